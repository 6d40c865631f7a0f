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

// The file of the data folder under the collection's name, numbered or not, whose text
// (as the quote files are read) is this one; an empty string when there is none.
QString nameWithText(const QString& dataDir, const QString& sourceName, const QString& text);

// How an import went.
struct Imported
{
    QString name; // the file's name in the data folder; empty when it failed
    bool alreadyThere = false; // the folder held the same text already, and nothing was written
    QString error; // why it failed
};

// Copies the file into the data folder as UTF-8 with its mark, its text read by the quote
// files' rules and as a terminal shows it (FortuneText::plainText: without colour codes or
// overstrikes); the file itself is left as it is. A text the folder holds already under
// the collection's name is not copied again. Nothing in the folder is ever written over.
Imported importFile(const QString& source, const QString& dataDir);

} // namespace CollectionImport
