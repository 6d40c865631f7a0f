#pragma once

#include "Editor.h"

// Whole-text clean-ups and additions on the editor. Each builds its result in one pass
// over the editor's text and puts it in place of the whole text through ReplaceSelText:
// one edit that one undo takes back, with one change notification (none on an empty
// editor). The line operations take every line in full, also past the 4096 characters
// that IEditor::line yields, so a long line is never cut.
class TextOperations
{
public:
    // Replaces the selection with s as one undoable edit.
    void ReplaceSelText(IEditor& edit, const QString& s) const;
    // Drops lines that are empty after trimming characters of code 32 or below; every kept
    // line ends with CR LF.
    void ClearBlankLine(IEditor& memo) const;
    // Removes U+0020 and U+3000.
    void ClearBlankSpace(IEditor& memo) const;
    // Removes the digits 0 to 9. A text without digits is left alone: no edit, and the
    // selection stays.
    void ClearNum(IEditor& memo) const;
    // Removes a-z and A-Z (exact ASCII only); a text without them is left alone like ClearNum.
    void ClearLetter(IEditor& memo) const;
    // "%d    %s" CR LF for every line, numbered from 0.
    void InsertNumber(IEditor& memo) const;
    // "%s%s" CR LF: str appended to every line.
    void InsertString(IEditor& memo, const QString& str) const;
};

// The one instance, alive for the whole process.
extern const TextOperations StringFunction;
