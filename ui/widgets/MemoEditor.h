#pragma once

#include "Editor.h"
#include "QuoteText.h"

#include <QPlainTextEdit>

#include <optional>

class QTextBlock;

// The options window's editor: a plain-text editor that never wraps, exposing the
// quote list through IEditor. Lines are text blocks; positions count each break as
// two characters (CR LF), as the quote logic expects.
//
// Taking a long list into a text document is slow (seconds for a million lines), so a
// text set while the editor is hidden is kept aside and answered from a line index;
// the document takes it the next time the editor is shown, and the selection and
// scrolling asked for meanwhile are applied then. A selection replaced meanwhile waits
// too: the document takes the text before it and then the edit, which undo takes back.
//
// Besides the platform's own keys, Ctrl+Y and Ctrl+Shift+Z redo everywhere; Alt with a
// digit types nothing (the text operations show Alt+1 .. Alt+4 in their captions only).
class MemoEditor : public QPlainTextEdit, public IEditor
{
    Q_OBJECT

public:
    explicit MemoEditor(QWidget* parent = nullptr);

    QString text() const override;
    void setText(const QString& text) override;
    // The text as it is now is the file's: undoing back to it later takes every edit back.
    void markClean();
    // Whether the text differs from where markClean() left it, as undo and redo tell.
    bool differsFromClean() const;
    quint64 revision() const override { return m_revision; }
    int count() const override;
    QString line(int i) const override;
    int lineStart(int i) const override;
    void select(int start, int length) override;
    void selectAll() override;
    void replaceSelection(const QString& text) override;
    int caretLine() const override;
    void scrollLines(int k) override;
    void scrollToLeftmost() override;

    // False while a text set during hiding waits for the document.
    bool isFilled() const { return !m_deferred; }
    // Moves a waiting text into the document now (before using QPlainTextEdit's own API).
    void ensureFilled();

signals:
    // Fires once after every real change of the text, typed or set.
    void memoChanged();
    // Fires after a change that is an edit of the user's (typed, pasted, undone or a
    // replaced selection), not after setText.
    void edited();
    // After the default double-click handling (which selects the word under the pointer).
    void doubleClicked();
    void mouseEntered();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    // A selection replaced while the text waits: the document is to take the text before
    // the edit, then the edit as one undoable step.
    struct WaitingEdit
    {
        QString before;
        int start = 0; // positions in before, CR LF counted as two
        int end = 0;
        QString inserted;
    };

    void onTextChanged();
    void fill();
    void replaceWaitingSelection(const QString& text);
    void replaceDocumentRange(int start, int end, const QString& text);
    int toDocumentPosition(int position) const;
    int textLength() const;
    int documentLineCount() const;
    int visibleLineCount() const;
    void scrollDeferredCaretIntoView();

    // A text waiting for the document, with the state asked for meanwhile.
    struct Deferred
    {
        QString text;
        LineIndex index;
        int anchor = 0; // positions in the text, CR LF counted as two
        int caret = 0;
        int firstVisibleLine = 0;
        bool leftmost = true;
        std::optional<WaitingEdit> edit;
    };

    Deferred m_wait;
    bool m_deferred = false;
    bool m_cleanWaits = false; // markClean() for the text that waits
    bool m_quiet = false; // our own edits report their change themselves
    quint64 m_revision = 0;
};
