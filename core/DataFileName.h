#pragma once

#include <QString>

// File names of the data folder. A name must name an entry directly inside the folder:
// an empty name, ".", "..", or one holding "/", "\" or a control character is refused,
// so nothing outside the folder is ever read, written or deleted.
namespace DataFileName {

// By the rules of the platform the program runs on: isValidOnWindows on Windows.
bool isValid(const QString& name);
// Windows also reads some valid-looking names as something else: a ":" names a drive or
// a file's alternate stream, CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 (in any case,
// with any extension) name devices, and a last dot or blank is dropped. Such names are
// refused, and so are the characters < > " | ? * that Windows does not allow in names.
bool isValidOnWindows(const QString& name);
// dataDir + separator + name, in the platform's own separators.
QString path(const QString& dataDir, const QString& name);
// True when the path names an entry that stands where a quote file would, a folder
// aside: a file, a link (even a dangling one) or a special file such as a FIFO. Reading
// or writing it then either works or says why it cannot.
bool namesFileEntry(const QString& path);

} // namespace DataFileName
