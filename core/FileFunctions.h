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

// Copies the sample quote files (every "*.txt" of sampleDir) into dataDir, leaving any
// file of the same name there alone. Returns how many were copied; a missing sampleDir
// copies none.
int CopySamples(const QString& sampleDir, const QString& dataDir);
