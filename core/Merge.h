#pragma once

#include <QString>
#include <QTextStream>

// Exit statuses of the merge tool.
enum TMergeStatus {
    MergeOk = 0,
    MergeSkippedFiles = 1, // a file could not be read and was left out
    MergeWriteFailed = 2,  // all.txt could not be written; the old one is whole
};

// Merges every "*.txt" directly in dataDir except "all.txt" (names compared without regard
// to case), in name order, read by the quote-file rules: blank lines and lines seen before
// are dropped, the rest written to all.txt as UTF-8 with its mark, each line followed by
// CR LF, replaced atomically and left untouched when its bytes would not change. Warnings
// and errors go to err, one line each.
int MergeDataFolder(const QString& dataDir, QTextStream& err);
