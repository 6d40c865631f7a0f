#pragma once

#include "Editor.h"

// Whole-text clean-ups and additions on the editor.
class TStringFunction
{
public:
    // Replaces the selection with s as one undoable edit.
    void ReplaceSelText(IEditor& edit, const QString& s) const;
    // Drops lines that are empty after trimming characters of code 32 or below; every kept
    // line ends with CR LF.
    void ClearBlankLine(IEditor& memo) const;
    // Removes U+0020 and U+3000.
    void ClearBlankSpace(IEditor& memo) const;
    // Removes the digits 0 to 9; sets the text once (not undoable), or leaves it alone.
    void ClearNum(IEditor& memo) const;
    // Removes a-z and A-Z; sets the text once (not undoable), or leaves it alone.
    void ClearLetter(IEditor& memo) const;
    // "%d    %s" CR LF for every line, numbered from 0.
    void InsertNumber(IEditor& memo) const;
    // "%s%s" CR LF: str appended to every line.
    void InsertString(IEditor& memo, const QString& str) const;
};

// The one instance, alive for the whole process.
extern const TStringFunction StringFunction;
