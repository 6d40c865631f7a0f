#pragma once

#include <QString>

// Quote collections taken into the data folder from elsewhere (the fortune files that
// Debian's fortunes-zh and fortunes-min install, or any text file): each is copied as
// UTF-8 with its mark under a name of its own, so that it is a quote file like any other.
namespace CollectionImport {

// Whether a file is offered for import: not the index of a fortune file (".dat") nor the
// marker of its UTF-8 copy (".u8").
bool isOffered(const QString& fileName);

// The name the file takes in the data folder: its own with ".txt" appended (kept when it
// has it already); a name the folder holds already gets a number ("tang300 (2).txt").
QString freeName(const QString& dataDir, const QString& sourceName);

// Copies the file into the data folder as UTF-8 with its mark, its text read by the quote
// files' rules and never changed otherwise; returns the name it took, or an empty string
// with *error saying why. Nothing in the folder is ever written over.
QString importFile(const QString& source, const QString& dataDir, QString* error);

} // namespace CollectionImport
