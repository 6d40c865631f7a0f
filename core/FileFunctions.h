#pragma once

#include <QString>
#include <QStringList>

// Names of the folder's entries that match the wildcard mask ("*.*" matches every name),
// in the order the file system enumerates them. "." and ".." are skipped, and so is a
// plain directory: one that is neither hidden (name starting with ".") nor read-only for
// its owner. Every other entry, files and other directories alike, is listed.
QStringList ListFiles(const QString& folder, const QString& mask);

// Creates the file, or truncates an existing one, to 0 bytes. False with error on failure.
bool CreateEmptyFile(const QString& path, QString* error);

// Copies the sample quote files of a language (every "*.txt" of the sub-folder of sampleDir
// named by its code: zh_CN, zh_TW, en) into dataDir, leaving any file of the same name there
// alone. A code that names no such folder (not one of letters and "_" only, or one that is
// not there) gets zh_CN's samples, the program's own language. Returns how many were
// copied; a missing folder copies none.
int CopySamples(const QString& sampleDir, const QString& dataDir, const QString& language);
