#pragma once

#include <QString>

// File names of the data folder. A name must name an entry directly inside the folder:
// an empty name, ".", "..", or one holding "/", "\" or a control character is refused,
// so nothing outside the folder is ever read, written or deleted.
namespace DataFileName {

bool isValid(const QString& name);
// dataDir + separator + name, in the platform's own separators.
QString path(const QString& dataDir, const QString& name);
// True when the path names an entry that stands where a quote file would, a folder
// aside: a file, a link (even a dangling one) or a special file such as a FIFO. Reading
// or writing it then either works or says why it cannot.
bool namesFileEntry(const QString& path);

} // namespace DataFileName
