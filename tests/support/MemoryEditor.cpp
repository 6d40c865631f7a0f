/*
 * Keeps a text in memory as an editor would, with a selection, whole-text undo and redo stacks,
 * and a first visible line. Each change marks the line index stale and goes through changed().
 * That counts the change and calls the callback. The index is rebuilt only when it is next asked
 * for, so several edits in a row cost one rebuild.
 */
#include "MemoryEditor.h"

#include <algorithm>
#include <utility>

MemoryEditor::MemoryEditor(const QString& text, int visibleLines)
    : m_text(text)
    , m_index(text)
    , m_visibleLines(std::max(1, visibleLines))
{ }

const LineIndex& MemoryEditor::index() const
{
    // Because this method is const, rebuilding here needs the index and its flag to be mutable.
    if (m_indexStale) {
        m_index = LineIndex(m_text);
        m_indexStale = false;
    }
    return m_index;
}

void MemoryEditor::setText(const QString& text)
{
    // An equal text changes nothing, so the history, the selection and the change count are all
    // kept.
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_indexStale = true;
    m_undo.clear();
    m_redo.clear();
    m_selStart = 0;
    m_selLength = 0;
    m_firstVisible = 0;
    m_scrolledSideways = false;
    changed();
}

QString MemoryEditor::line(int i) const
{
    return index().line(m_text, i);
}

int MemoryEditor::lineStart(int i) const
{
    return index().lineStart(i);
}

void MemoryEditor::select(int start, int length)
{
    // A start of -1 drops only the length and keeps the caret where it was.
    if (start == -1) {
        m_selLength = 0; // the caret stays where the selection began
        return;
    }
    m_selStart = start;
    m_selLength = length;
    clampSelection();
    scrollCaretIntoView();
}

void MemoryEditor::selectAll()
{
    select(0, int(m_text.size()));
}

QString MemoryEditor::selectedText() const
{
    return m_text.mid(m_selStart, m_selLength);
}

void MemoryEditor::replaceSelection(const QString& text)
{
    // The whole text replaced (the text operations) is taken as it is, not copied piece by piece.
    const bool whole = m_selStart == 0 && m_selLength == m_text.size();
    // For example, "abcdef" with start 2 and length 2, replaced by "X", gives "abXef" with the
    // caret at 3.
    QString result = whole ? text : m_text.left(m_selStart) + text + m_text.mid(m_selStart + m_selLength);
    // A replacement that leaves the text as it was adds no undo step and no change, but the caret
    // still moves past the inserted text.
    if (result == m_text) {
        m_selStart += int(text.size());
        m_selLength = 0;
        return;
    }
    // Undo keeps the whole previous text. A new edit drops the redo stack.
    m_undo.append(m_text);
    m_redo.clear();
    m_text = std::move(result);
    m_indexStale = true;
    m_selStart += int(text.size());
    m_selLength = 0;
    scrollCaretIntoView();
    changed();
}

int MemoryEditor::caretLine() const
{
    return index().lineAt(m_selStart);
}

void MemoryEditor::scrollLines(int k)
{
    // The sum is taken in 64 bits so that a large k cannot overflow before it is clamped.
    const qint64 wanted = qint64(m_firstVisible) + k;
    m_firstVisible = int(std::clamp<qint64>(wanted, 0, maxFirstVisible()));
}

void MemoryEditor::setVisibleLines(int lines)
{
    m_visibleLines = std::max(1, lines);
    m_firstVisible = std::min(m_firstVisible, maxFirstVisible());
}

void MemoryEditor::undo()
{
    if (m_undo.isEmpty()) {
        return;
    }
    // The current text goes onto the other stack. The selection is not restored, only clamped to
    // the new size.
    m_redo.append(std::exchange(m_text, m_undo.takeLast()));
    textRestored();
}

void MemoryEditor::redo()
{
    if (m_redo.isEmpty()) {
        return;
    }
    m_undo.append(std::exchange(m_text, m_redo.takeLast()));
    textRestored();
}

void MemoryEditor::textRestored()
{
    m_indexStale = true;
    clampSelection();
    m_firstVisible = std::min(m_firstVisible, maxFirstVisible());
    changed();
}

void MemoryEditor::changed()
{
    ++m_revision;
    ++m_changes;
    if (m_onChange) {
        m_onChange();
    }
}

void MemoryEditor::clampSelection()
{
    const int size = int(m_text.size());
    m_selStart = std::clamp(m_selStart, 0, size);
    // The length is clamped after the start. With size 5, start 7 and length 3, the result is
    // start 5 and length 0.
    m_selLength = std::clamp(m_selLength, 0, size - m_selStart);
}

int MemoryEditor::maxFirstVisible() const
{
    // For example, 10 physical lines with 4 visible allow the first visible line to go up to 6.
    return std::max(0, index().physicalCount() - m_visibleLines);
}

void MemoryEditor::scrollCaretIntoView()
{
    const int caret = m_selStart + m_selLength;
    const int caretLine = index().lineAt(caret);
    if (caretLine < m_firstVisible) {
        m_firstVisible = caretLine;
    } else if (caretLine >= m_firstVisible + m_visibleLines) {
        m_firstVisible = caretLine - m_visibleLines + 1;
    }
    m_firstVisible = std::clamp(m_firstVisible, 0, maxFirstVisible());
    // The column is counted from the start of the physical line, and the sideways flag is worked
    // out again on each call.
    const int column = caret - index().physicalStart(caretLine);
    m_scrolledSideways = column > m_visibleColumns;
}
