#pragma once

#include "Editor.h"

// Whole-text clean-ups and additions on the editor. Each builds its result in one pass
// over the editor's text. The line operations take every line in full, also past the
// 4096 characters that IEditor::line yields, so a long line is never cut. Those that go
// through ReplaceSelText make one undoable edit (one change notification, none on an
// empty editor); ClearNum and ClearLetter set the text at most once.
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
    // Removes the digits 0 to 9; sets the text once (not undoable, the undo history emptied),
    // or, when there is no digit, leaves text and undo history alone.
    void ClearNum(IEditor& memo) const;
    // Removes a-z and A-Z (exact ASCII only); set once like ClearNum, or left alone.
    void ClearLetter(IEditor& memo) const;
    // "%d    %s" CR LF for every line, numbered from 0.
    void InsertNumber(IEditor& memo) const;
    // "%s%s" CR LF: str appended to every line.
    void InsertString(IEditor& memo, const QString& str) const;
};

// The one instance, alive for the whole process.
extern const TextOperations StringFunction;
