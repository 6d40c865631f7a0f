#pragma once

#include <QString>
#include <QTextStream>

// Exit statuses of the merge tool.
enum MergeStatus {
    MergeOk = 0,
    MergeSkippedFiles = 1, // a file could not be read and was left out; the rest was merged
    MergeWriteFailed = 2, // no data folder, or all.txt could not be written; the old one is whole
    MergeUsageError = 64, // the merge tool was given an argument it does not know
};

// Merges every "*.txt" file directly in dataDir except "all.txt" into "all.txt" of that
// folder. The lines all.txt already holds come first and are never dropped (but for blank
// and repeated ones), so a line typed into all.txt survives the merge; an all.txt that
// cannot be read is left as it is (MergeWriteFailed). Names are compared without regard to case, both for the ".txt"
// ending and for "all.txt"; hidden files count, folders do not. The files are taken in name
// order: names compared without regard to case, ties (names that differ only in case) by their UTF-16 code units. Each
// file is read by the quote-file rules (a mark picks UTF-8, UTF-16 LE or BE; without one the system code page, see
// QuoteFile::decode) and split into lines at its line breaks. A blank line (nothing but characters up to U+0020) is
// dropped, and so is a line that appeared before, compared exactly as read. The remaining lines are written to all.txt
// as UTF-8 with its mark, each followed by CR LF (0 bytes when no line is left); the file is replaced atomically and
// not touched at all when its bytes would not change; a full disk leaves the old one whole. A file that cannot be read
// is named on err and left out (MergeSkippedFiles): so is a FIFO, socket, device or dangling link with a ".txt" name
// (never opened, so nothing blocks), and a name that is not valid UTF-8 (shown with its bytes escaped). An all.txt that
// is such an entry is left alone (MergeWriteFailed). Warnings and errors go to err, one line each.
//
// When a file (all.txt included) is in fortune form (a line of "%" alone in it), all.txt is
// written in fortune form instead: entries of the fortune files whole, as their lines
// were, and each non-blank line of the other files an entry of its own, each entry followed
// by a "%" line; an entry that appeared before is dropped (not a line).
int MergeDataFolder(const QString& dataDir, QTextStream& err);
