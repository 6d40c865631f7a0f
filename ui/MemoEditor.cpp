/*
 * A plain-text editor widget that answers the IEditor calls with text whose line breaks are two
 * characters, while its QTextDocument holds one separator per break. Text and document positions
 * are converted both ways using block numbers. While the widget is hidden, setText does not fill
 * the document: the text, a line index, the selection and the scroll state wait in m_wait, and
 * every query answers from them. fill() applies them on show or before the first edit. m_quiet
 * mutes textChanged around programmatic changes so that each one emits memoChanged exactly once.
 */
#include "MemoEditor.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// The text as the document will hold it: a lone CR or LF becomes CR LF, and so do the
// characters the document itself takes as paragraph breaks, so that the text read back
// and the positions answered before and after filling the document agree.
QString prepared(const QString& text)
{
    QString result = QuoteText::normalizeLineBreaks(text);
    // Each separator present is replaced by QuoteText::LineBreak; the contains check skips the
    // replace when the text has none.
    for (const QChar separator : {QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)}) {
        if (result.contains(separator)) {
            result.replace(separator, QuoteText::LineBreak);
        }
    }
    return result;
}

// Callers add in 64 bits first, so an anchor of 5 plus a length of INT_MAX clamps to the bound
// instead of overflowing.
int clampToInt(qint64 value, int low, int high)
{
    return int(std::clamp<qint64>(value, low, high));
}

} // namespace

TMemoEditor::TMemoEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // With no wrapping each block is one visual line, so vertical scroll bar values count lines;
    // fill writes a stored first line straight into the bar.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::ArrowCursor);

    // The line taken last stays visibly marked while another control has the focus.
    QPalette colors = palette();
    colors.setColor(QPalette::Inactive, QPalette::Highlight, colors.color(QPalette::Active, QPalette::Highlight));
    colors.setColor(
        QPalette::Inactive, QPalette::HighlightedText, colors.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colors);

    // textChanged also fires for setPlainText and insertText; onTextChanged passes on only user
    // edits.
    connect(this, &QPlainTextEdit::textChanged, this, &TMemoEditor::onTextChanged);
}

void TMemoEditor::onTextChanged()
{
    if (!m_quiet) {
        emit memoChanged();
    }
}

QString TMemoEditor::text() const
{
    // While deferred the document still holds the previous content, so the waiting text is the
    // answer.
    if (m_deferred) {
        return m_wait.text;
    }
    // toRawText separates blocks with U+2029, which becomes a full line break here.
    QString result = document()->toRawText();
    result.replace(QChar(QChar::ParagraphSeparator), QuoteText::LineBreak);
    return result;
}

void TMemoEditor::setText(const QString& text)
{
    QString wanted = prepared(text);
    // Comparing the prepared form means "a\nb" against a held "a\r\nb" changes nothing and emits
    // nothing.
    if (wanted == this->text()) {
        return;
    }
    // Hidden: only a line index is built, which count, line, lineStart and caretLine answer from
    // until fill.
    if (!isVisible()) {
        m_wait = Deferred();
        m_wait.index = TLineIndex(wanted);
        m_wait.text = std::move(wanted);
        m_deferred = true;
        emit memoChanged();
        return;
    }
    // Shown: any waiting text is dropped, since the document now holds the newer one.
    m_wait = Deferred();
    m_deferred = false;
    m_quiet = true;
    setPlainText(wanted);
    m_quiet = false;
    emit memoChanged();
}

void TMemoEditor::ensureFilled()
{
    fill();
}

void TMemoEditor::fill()
{
    if (!m_deferred) {
        return;
    }
    // m_deferred is cleared before filling, so that from here on every query answers from the
    // document.
    const Deferred wait = std::move(m_wait);
    m_wait = Deferred();
    m_deferred = false;

    m_quiet = true;
    setPlainText(wait.text);
    m_quiet = false;

    // Anchor and caret are stored as text positions and mapped into the document; setting the
    // anchor first keeps the selection's direction.
    QTextCursor cursor(document());
    cursor.setPosition(toDocumentPosition(wait.anchor));
    cursor.setPosition(toDocumentPosition(wait.caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    // Set after ensureCursorVisible so that the stored first line wins over the scroll that call
    // made.
    verticalScrollBar()->setValue(wait.firstVisibleLine);
    if (wait.leftmost) {
        horizontalScrollBar()->setValue(0);
    }
}

int TMemoEditor::documentLineCount() const
{
    const QTextDocument* doc = document();
    // "a\r\nb\r\n" has three blocks, the last empty, so the count is 2; an empty text has one
    // block and counts 0.
    const int blocks = doc->blockCount();
    // A last empty line (the text ends with a break, or is empty) is not counted.
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

int TMemoEditor::count() const
{
    return m_deferred ? m_wait.index.count() : documentLineCount();
}

QString TMemoEditor::line(int i) const
{
    if (m_deferred) {
        // Out-of-range indexes are left to the waiting line index.
        return m_wait.index.line(m_wait.text, i);
    }
    if (i < 0 || i >= documentLineCount()) {
        return QString();
    }
    return document()->findBlockByNumber(i).text().left(QuoteText::MaxLineLength);
}

int TMemoEditor::lineStart(int i) const
{
    if (m_deferred) {
        return m_wait.index.lineStart(i);
    }
    if (i < 0 || i >= documentLineCount()) {
        return -1;
    }
    // Every break before line i counts two characters here and one in the document.
    return document()->findBlockByNumber(i).position() + i;
}

int TMemoEditor::toDocumentPosition(int position) const
{
    // Any position at or before 0 maps to the document start.
    if (position <= 0) {
        return 0;
    }
    const QTextDocument* doc = document();
    // The last line whose start, counted with CR LF, lies at or before the position.
    int low = 0;
    // Binary search over blocks; rounding middle up lets low = middle make progress.
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        // Summed in 64 bits so that a block near INT_MAX plus its number cannot overflow.
        if (qint64(doc->findBlockByNumber(middle).position()) + middle <= position) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    // In "ab\r\nc", position 3 (the LF) is column 3 of block 0, whose length is 3, so it maps to
    // 2, the end of "ab".
    const int column = position - (block.position() + low);
    // A position inside the break or past the end stays at the end of the line.
    return block.position() + std::min(column, block.length() - 1);
}

int TMemoEditor::toTextPosition(int position) const
{
    // Adds the breaks before the position: document position 3, the 'c' of "ab", separator, "c",
    // lies in block 1, giving 4.
    return position + document()->findBlock(position).blockNumber();
}

void TMemoEditor::select(int start, int length)
{
    if (m_deferred) {
        const int size = int(m_wait.text.size());
        // -1 collapses to the lower end, as selectionStart does on the shown path.
        if (start == -1) {
            m_wait.anchor = m_wait.caret = std::min(m_wait.anchor, m_wait.caret);
            return;
        }
        // A negative length counts as 0, and the caret is clamped to the text's end.
        m_wait.anchor = std::clamp(start, 0, size);
        m_wait.caret = clampToInt(qint64(m_wait.anchor) + std::max(length, 0), m_wait.anchor, size);
        scrollDeferredCaretIntoView();
        return;
    }
    QTextCursor cursor = textCursor();
    if (start == -1) {
        cursor.setPosition(cursor.selectionStart());
        setTextCursor(cursor);
        return;
    }
    const QTextDocument* doc = document();
    // Text length: characterCount counts a final separator, hence -1, and each break adds one;
    // "ab", separator, "c" gives 5 - 1 + 1 = 5.
    const int size = doc->characterCount() - 1 + (doc->blockCount() - 1);
    const int anchor = std::clamp(start, 0, size);
    const int caret = clampToInt(qint64(anchor) + std::max(length, 0), anchor, size);
    cursor.setPosition(toDocumentPosition(anchor));
    cursor.setPosition(toDocumentPosition(caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TMemoEditor::selectAll()
{
    if (m_deferred) {
        m_wait.anchor = 0;
        m_wait.caret = int(m_wait.text.size());
        return;
    }
    QPlainTextEdit::selectAll();
}

void TMemoEditor::replaceSelection(const QString& text)
{
    // The edit needs the document to hold any waiting text first.
    fill();
    QString inserted = prepared(text);
    // Breaks become the document's separator, which is also what selectedText returns, so the
    // comparison below is like for like.
    inserted.replace(QuoteText::LineBreak, QString(QChar(QChar::ParagraphSeparator)));

    QTextCursor cursor = textCursor();
    if (cursor.selectedText() == inserted) {
        // Nothing would change: no edit to undo and no change to report.
        cursor.setPosition(cursor.selectionEnd());
        setTextCursor(cursor);
        return;
    }
    m_quiet = true;
    cursor.insertText(inserted);
    m_quiet = false;
    // insertText leaves the cursor after the new text with nothing selected.
    setTextCursor(cursor);
    ensureCursorVisible();
    emit memoChanged();
}

int TMemoEditor::caretLine() const
{
    if (m_deferred) {
        return m_wait.index.lineAt(std::min(m_wait.anchor, m_wait.caret));
    }
    return document()->findBlock(textCursor().selectionStart()).blockNumber();
}

int TMemoEditor::visibleLineCount() const
{
    // At least 1, even for a zero-height viewport or a zero line spacing.
    return std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
}

void TMemoEditor::scrollDeferredCaretIntoView()
{
    const int visible = visibleLineCount();
    const int caretLine = m_wait.index.lineAt(m_wait.caret);
    if (caretLine < m_wait.firstVisibleLine) {
        m_wait.firstVisibleLine = caretLine;
    } else if (caretLine >= m_wait.firstVisibleLine + visible) {
        m_wait.firstVisibleLine = caretLine - visible + 1;
    }
    // A scrollToLeftmost made earlier is dropped, because the caret moved after it.
    m_wait.leftmost = false;
}

void TMemoEditor::scrollLines(int k)
{
    if (m_deferred) {
        // 25 physical lines with 10 visible allow a first line of 0 to 15.
        const int last = std::max(0, m_wait.index.physicalCount() - visibleLineCount());
        m_wait.firstVisibleLine = clampToInt(qint64(m_wait.firstVisibleLine) + k, 0, last);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // Added in 64 bits so that a huge k clamps to the bar's range instead of overflowing.
    bar->setValue(clampToInt(qint64(bar->value()) + k, bar->minimum(), bar->maximum()));
}

void TMemoEditor::scrollToLeftmost()
{
    if (m_deferred) {
        m_wait.leftmost = true;
        return;
    }
    horizontalScrollBar()->setValue(0);
}

void TMemoEditor::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    // A text set while hidden goes into the document on the first show.
    fill();
}

void TMemoEditor::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The keypad flag is masked off, so Ctrl+A counts only with Ctrl alone held.
    if (event->key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        selectAll();
        event->accept();
        return;
    }
    // What Ctrl+A types (code 1) is never inserted, whatever else was held with it.
    if (event->text() == QString(QChar(1))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemoEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    // Emitted after the base handling, so the double-click's selection is already made.
    emit doubleClicked();
}

void TMemoEditor::enterEvent(QEnterEvent* event)
{
    QPlainTextEdit::enterEvent(event);
    emit mouseEntered();
}
