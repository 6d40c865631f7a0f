#pragma once

#include "Editor.h"
#include "QuoteText.h"

#include <QStringList>

#include <functional>

// An editor held in memory: the editor of the tests and benchmarks. It keeps a
// selection, a first visible line, a horizontal scroll flag, undo and redo stacks
// and counts its change notifications.
//
// Like a plain text widget it shows every physical line, the empty one after a
// last line break too, and scrolls vertically only as far as puts the last
// physical line at the bottom: the first visible line stays within
// [0, max(0, physicalCount - visibleLines)]. Setting a text puts the caret at its
// start and shows its first line; replacing the selection puts the caret after the
// new text. A start of -1 in select() leaves the caret where the selection began.
class MemoryEditor : public IEditor
{
public:
    MemoryEditor() = default;
    explicit MemoryEditor(const QString& text, int visibleLines = 10);

    QString text() const override { return m_text; }
    void setText(const QString& text) override;
    quint64 revision() const override { return m_revision; }
    int count() const override { return index().count(); }
    QString line(int i) const override;
    int lineStart(int i) const override;
    void select(int start, int length) override;
    void selectAll() override;
    void replaceSelection(const QString& text) override;
    int caretLine() const override;
    void scrollLines(int k) override;
    void scrollToLeftmost() override { m_scrolledSideways = false; }

    // What a test looks at.
    int selectionStart() const { return m_selStart; }
    int selectionLength() const { return m_selLength; }
    QString selectedText() const;
    int firstVisibleLine() const { return m_firstVisible; }
    bool scrolledSideways() const { return m_scrolledSideways; }
    int changeCount() const { return m_changes; }
    void resetChangeCount() { m_changes = 0; }
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    // Takes back the last replaceSelection; a change like any other. Nothing when
    // there is nothing to undo.
    void undo();
    // Puts back the edit undone last, unless an edit or setText came since; a change like
    // any other. Nothing when there is nothing to redo.
    void redo();
    // Number of characters that fit across; a caret further right scrolls sideways.
    void setVisibleColumns(int columns) { m_visibleColumns = columns; }
    int visibleLines() const { return m_visibleLines; }
    void setVisibleLines(int lines);
    // Called after every change notification, like a widget's textChanged signal.
    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    const LineIndex& lineIndex() const { return index(); }

private:
    void changed();
    // After undo or redo put another text in place.
    void textRestored();
    void clampSelection();
    void scrollCaretIntoView();
    int maxFirstVisible() const;
    const LineIndex& index() const;

    QString m_text;
    quint64 m_revision = 0;
    mutable LineIndex m_index;
    mutable bool m_indexStale = false;
    QStringList m_undo; // the texts before each edit
    QStringList m_redo; // the texts after each edit undone
    int m_selStart = 0;
    int m_selLength = 0;
    int m_firstVisible = 0;
    int m_visibleLines = 10;
    int m_visibleColumns = 80;
    bool m_scrolledSideways = false;
    int m_changes = 0;
    std::function<void()> m_onChange;
};
