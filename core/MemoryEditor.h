#pragma once

#include "Editor.h"
#include "QuoteText.h"

#include <QStringList>

// An editor held in memory: the editor of the tests and benchmarks. It keeps a
// selection, a first visible line, a horizontal scroll flag, an undo stack and
// counts its change notifications.
class TMemoryEditor : public IEditor
{
public:
    TMemoryEditor() = default;
    explicit TMemoryEditor(const QString& text, int visibleLines = 10);

    QString text() const override { return m_text; }
    void setText(const QString& text) override;
    int count() const override { return m_index.count(); }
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
    void undo();
    // Number of characters that fit across; a selection ending further right scrolls sideways.
    void setVisibleColumns(int columns) { m_visibleColumns = columns; }

private:
    void changed();

    QString m_text;
    TLineIndex m_index;
    QStringList m_undo;
    int m_selStart = 0;
    int m_selLength = 0;
    int m_firstVisible = 0;
    int m_visibleLines = 10;
    int m_visibleColumns = 80;
    bool m_scrolledSideways = false;
    int m_changes = 0;
};
