#pragma once

#include <QStringList>
#include <optional>

namespace CommandLine {

// The program's command line. With no arguments: nothing (the program starts). --help and
// --version print on standard output and give 0; anything else is named in one line on
// standard error with the usage, and gives 64, as the merge tool does.
std::optional<int> handle(const QStringList& arguments);

} // namespace CommandLine
