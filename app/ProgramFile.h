#pragma once

#include <QString>

namespace ProgramFile {

// The program's own file, as QCoreApplication::applicationFilePath() names it, but known
// before the application object exists: a start takes its settings file's lock first
// thing. argv0 is the program's first argument (it may be null); it counts only where the
// system does not tell.
QString path(const char* argv0);

} // namespace ProgramFile
