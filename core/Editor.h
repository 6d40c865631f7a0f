#pragma once

#include <QString>

// The operations the quote logic needs from a multi-line text editor. Lines are
// separated by CR LF; character positions count a line break as two characters.
// The Qt widget and the in-memory editor of the tests both implement it.
class IEditor
{
public:
    virtual ~IEditor() = default;

    // The whole text. Setting it replaces everything, is not an undoable edit and
    // empties the undo history. Setting a text equal to the current one changes
    // nothing and fires no change notification.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;

    // A number that changes whenever the text changes (each change notification), so that
    // what is found in the text is found again only then.
    virtual quint64 revision() const = 0;

    // Count N: lines of the text, a last empty line not counted.
    virtual int count() const = 0;
    // Line(i) without its break, at most its first 4096 characters; empty for i >= N or i < 0.
    virtual QString line(int i) const = 0;
    // Position of the first character of line i, or -1 when line i does not exist.
    virtual int lineStart(int i) const = 0;

    // Selects length characters from start with the caret at the end and scrolls it
    // into view. A start of -1 removes the selection.
    virtual void select(int start, int length) = 0;
    virtual void selectAll() = 0;
    // Replaces the selection with text as one edit that one undo takes back, giving back
    // exactly the text before it (line breaks too); redo puts the edit back. After
    // selectAll() it replaces the whole text, undoably, unlike setText. Replacing the
    // selection with the same text is no edit and no change. The caret ends after text.
    virtual void replaceSelection(const QString& text) = 0;
    // Line that holds the start of the selection (the caret when nothing is selected).
    virtual int caretLine() const = 0;

    // Scrolls by k lines, positive down, clamped by the editor.
    virtual void scrollLines(int k) = 0;
    virtual void scrollToLeftmost() = 0;
};
