#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Opening and replacing the program's own files (quote files, all.txt, the settings
// file) so that nothing is lost and nothing hangs.
//
// Only a regular file, or a link to one, is ever opened: a FIFO, socket or device named
// like one of our files would block or never end, so it is refused with a reason instead.
// Each function that fails sets reason to a few words saying why, in the system's words
// where the system gave them ("No space left on device").
namespace FileAccess {

// Why the path may not be opened as one of our files: it names something that exists
// but is not a regular file, or a link whose target is missing. Empty when it names a
// regular file (through links or not) or nothing at all.
QString refusal(const QString& path);

// Opens an existing regular file for reading without ever blocking on the open, and
// leaves it open in file. False with reason otherwise.
bool openForReading(const QString& path, QFile& file, QString* reason);

// Replaces the file's whole content with bytes in one step: a temporary file beside it
// gets every byte, is flushed, and only then takes the file's place. On any failure (a
// full disk, a size limit, a folder that may not be written) the old file stays byte for
// byte and reason says why. A link is followed, so the file it points to is replaced.
bool replaceContents(const QString& path, const QByteArray& bytes, QString* reason);

// Creates the file, or empties an existing regular one, without blocking. A dangling
// link is refused, so nothing is created where it points.
bool createEmpty(const QString& path, QString* reason);

} // namespace FileAccess
