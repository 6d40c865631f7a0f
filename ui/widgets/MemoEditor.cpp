#include "MemoEditor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

const QChar ParagraphBreak(QChar::ParagraphSeparator);
// Texts longer than this take a noticeable time to fill the document: show a wait cursor.
constexpr qsizetype SlowFillLength = 1 << 20;

bool isDocumentBreak(QChar c)
{
    // What a text document takes as the end of a paragraph besides CR and LF.
    return c == ParagraphBreak || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// Each character for which isBreak holds becomes replacement, in one pass (QString::replace
// moves the rest of the text for every batch of matches: slow for a million lines).
template<typename Predicate> QString replaceEach(const QString& text, Predicate isBreak, QStringView replacement)
{
    qsizetype matches = 0;
    for (const QChar c : text) {
        matches += isBreak(c) ? 1 : 0;
    }
    if (matches == 0) {
        return text;
    }
    QString result(text.size() + matches * (replacement.size() - 1), Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        if (isBreak(c)) {
            out = std::copy(replacement.begin(), replacement.end(), out);
        } else {
            *out++ = c;
        }
    }
    return result;
}

// The text as the document will hold it: a lone CR or LF becomes CR LF, and so do the
// characters the document itself takes as paragraph breaks, so that the text read back
// and the positions answered before and after filling the document agree.
QString prepared(const QString& text)
{
    return replaceEach(QuoteText::normalizeLineBreaks(text), isDocumentBreak, QuoteText::LineBreak);
}

// A prepared text with each CR LF as the document's paragraph break.
QString toDocumentText(const QString& text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    while (in != end) {
        if (*in == u'\r' && in + 1 != end && in[1] == u'\n') {
            *out++ = ParagraphBreak;
            in += 2;
        } else {
            *out++ = *in++;
        }
    }
    result.truncate(out - result.constData());
    return result;
}

int clampToInt(qint64 value, int low, int high)
{
    return int(std::clamp<qint64>(value, low, high));
}

// A position between the CR and the LF of a break moves to the end of its line, as in the
// document, which holds each break as one character.
int outsideBreak(const QString& text, int position)
{
    if (position > 0 && position < text.size() && text.at(position - 1) == u'\r' && text.at(position) == u'\n') {
        return position - 1;
    }
    return position;
}

// Ctrl+Y and Ctrl+Shift+Z, whichever of them the platform takes for redo.
bool isRedoKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
        || (key->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
}

// Alt with a digit, on the main keys or the keypad, Shift or not. AltGr, which types
// characters on some layouts, comes as Ctrl+Alt and is not one of them.
bool isAltDigit(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return modifiers == Qt::AltModifier && key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
}

} // namespace

MemoEditor::MemoEditor(QWidget* parent)
    : QPlainTextEdit(parent)
{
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

    connect(this, &QPlainTextEdit::textChanged, this, &MemoEditor::onTextChanged);
}

void MemoEditor::onTextChanged()
{
    // While a text waits, the document holds an old one that is no longer the editor's text.
    if (!m_quiet && !m_deferred) {
        ++m_revision;
        emit memoChanged();
        emit edited();
    }
}

QString MemoEditor::text() const
{
    if (m_deferred) {
        return m_wait.text;
    }
    return replaceEach(
        document()->toRawText(), [](QChar c) { return c == ParagraphBreak; }, QuoteText::LineBreak);
}

void MemoEditor::setText(const QString& text)
{
    QString wanted = prepared(text);
    // The lengths tell most texts apart without building the whole text of the document.
    if (wanted.size() == textLength() && wanted == this->text()) {
        return;
    }
    m_cleanWaits = false;
    if (!isVisible()) {
        m_wait = Deferred();
        m_wait.index = LineIndex(wanted);
        m_wait.text = std::move(wanted);
        m_deferred = true;
        document()->clearUndoRedoStacks(); // the old text's edits cannot be taken back any more
        ++m_revision;
        emit memoChanged();
        return;
    }
    m_wait = Deferred();
    m_deferred = false;
    m_quiet = true;
    setPlainText(wanted);
    m_quiet = false;
    ++m_revision;
    emit memoChanged();
}

void MemoEditor::markClean()
{
    if (m_deferred) {
        m_cleanWaits = true;
    } else {
        document()->setModified(false);
    }
}

bool MemoEditor::differsFromClean() const
{
    if (m_deferred) {
        return !m_cleanWaits || m_wait.edit.has_value();
    }
    return document()->isModified();
}

void MemoEditor::ensureFilled()
{
    fill();
}

void MemoEditor::fill()
{
    if (!m_deferred) {
        return;
    }
    const Deferred wait = std::move(m_wait);
    m_wait = Deferred();
    m_deferred = false;

    const bool slow = wait.text.size() > SlowFillLength;
    if (slow) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    m_quiet = true;
    if (wait.edit) {
        setPlainText(wait.edit->before);
        replaceDocumentRange(wait.edit->start, wait.edit->end, wait.edit->inserted);
    } else {
        setPlainText(wait.text);
    }
    m_quiet = false;
    if (std::exchange(m_cleanWaits, false)) {
        document()->setModified(false);
        if (wait.edit) {
            document()->setModified(true); // the edit made while hidden is no part of the file
        }
    }
    if (slow) {
        QGuiApplication::restoreOverrideCursor();
    }

    QTextCursor cursor(document());
    cursor.setPosition(toDocumentPosition(wait.anchor));
    cursor.setPosition(toDocumentPosition(wait.caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    verticalScrollBar()->setValue(wait.firstVisibleLine);
    if (wait.leftmost) {
        horizontalScrollBar()->setValue(0);
    }
}

int MemoEditor::documentLineCount() const
{
    const QTextDocument* doc = document();
    const int blocks = doc->blockCount();
    // A last empty line (the text ends with a break, or is empty) is not counted.
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

int MemoEditor::textLength() const
{
    if (m_deferred) {
        return int(m_wait.text.size());
    }
    // The document counts each break as one character, the text as two.
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int MemoEditor::count() const
{
    return m_deferred ? m_wait.index.count() : documentLineCount();
}

QString MemoEditor::line(int i) const
{
    if (m_deferred) {
        return m_wait.index.line(m_wait.text, i);
    }
    if (i < 0 || i >= documentLineCount()) {
        return QString();
    }
    return document()->findBlockByNumber(i).text().left(QuoteText::MaxLineLength);
}

int MemoEditor::lineStart(int i) const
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

int MemoEditor::toDocumentPosition(int position) const
{
    if (position <= 0) {
        return 0;
    }
    const QTextDocument* doc = document();
    // The last line whose start, counted with CR LF, lies at or before the position.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (qint64(doc->findBlockByNumber(middle).position()) + middle <= position) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int column = position - (block.position() + low);
    // A position inside the break or past the end stays at the end of the line.
    return block.position() + std::min(column, block.length() - 1);
}

void MemoEditor::select(int start, int length)
{
    if (m_deferred) {
        const int size = int(m_wait.text.size());
        if (start == -1) {
            m_wait.anchor = m_wait.caret = std::min(m_wait.anchor, m_wait.caret);
            return;
        }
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
    const int size = textLength();
    const int anchor = std::clamp(start, 0, size);
    const int caret = clampToInt(qint64(anchor) + std::max(length, 0), anchor, size);
    cursor.setPosition(toDocumentPosition(anchor));
    cursor.setPosition(toDocumentPosition(caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MemoEditor::selectAll()
{
    if (m_deferred) {
        m_wait.anchor = 0;
        m_wait.caret = int(m_wait.text.size());
        return;
    }
    QPlainTextEdit::selectAll();
}

void MemoEditor::replaceSelection(const QString& text)
{
    // One edit waits with the text; another fills the document first, so that each stays
    // an undo step of its own.
    if (m_deferred && !m_wait.edit) {
        replaceWaitingSelection(text);
        return;
    }
    fill();
    const QString inserted = toDocumentText(prepared(text));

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
    setTextCursor(cursor);
    ensureCursorVisible();
    ++m_revision;
    emit memoChanged();
    emit edited();
}

// The waiting text takes the edit at once and remembers the text before it, which the
// document takes first when it is filled.
void MemoEditor::replaceWaitingSelection(const QString& text)
{
    const QStringView before(m_wait.text);
    const int start = outsideBreak(m_wait.text, std::min(m_wait.anchor, m_wait.caret));
    const int end = outsideBreak(m_wait.text, std::max(m_wait.anchor, m_wait.caret));
    QString inserted = prepared(text);
    if (before.sliced(start, end - start) == inserted) {
        m_wait.anchor = m_wait.caret = end;
        return;
    }
    QString after;
    after.reserve(before.size() - (end - start) + inserted.size());
    after.append(before.first(start)).append(inserted).append(before.sliced(end));

    const int caret = start + int(inserted.size());
    m_wait.index = LineIndex(after);
    m_wait.edit = WaitingEdit {std::exchange(m_wait.text, std::move(after)), start, end, std::move(inserted)};
    m_wait.anchor = m_wait.caret = caret;
    scrollDeferredCaretIntoView();
    ++m_revision;
    emit memoChanged();
    emit edited();
}

// Replaces the characters from start to end (positions in the text, CR LF counted as two)
// as one undoable edit.
void MemoEditor::replaceDocumentRange(int start, int end, const QString& text)
{
    QTextCursor cursor(document());
    cursor.setPosition(toDocumentPosition(start));
    cursor.setPosition(toDocumentPosition(end), QTextCursor::KeepAnchor);
    cursor.insertText(toDocumentText(text));
}

int MemoEditor::caretLine() const
{
    if (m_deferred) {
        return m_wait.index.lineAt(std::min(m_wait.anchor, m_wait.caret));
    }
    return document()->findBlock(textCursor().selectionStart()).blockNumber();
}

int MemoEditor::visibleLineCount() const
{
    return std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
}

void MemoEditor::scrollDeferredCaretIntoView()
{
    const int visible = visibleLineCount();
    const int caretLine = m_wait.index.lineAt(m_wait.caret);
    if (caretLine < m_wait.firstVisibleLine) {
        m_wait.firstVisibleLine = caretLine;
    } else if (caretLine >= m_wait.firstVisibleLine + visible) {
        m_wait.firstVisibleLine = caretLine - visible + 1;
    }
    m_wait.leftmost = false;
}

void MemoEditor::scrollLines(int k)
{
    if (m_deferred) {
        const int last = std::max(0, m_wait.index.physicalCount() - visibleLineCount());
        m_wait.firstVisibleLine = clampToInt(qint64(m_wait.firstVisibleLine) + k, 0, last);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(clampToInt(qint64(bar->value()) + k, bar->minimum(), bar->maximum()));
}

void MemoEditor::scrollToLeftmost()
{
    if (m_deferred) {
        m_wait.leftmost = true;
        return;
    }
    horizontalScrollBar()->setValue(0);
}

void MemoEditor::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    fill();
}

// Enter and Esc without modifiers belong to the editor while it has the focus: Enter starts
// a new line and Esc does nothing, whatever shortcuts the window gives these keys. So do
// the redo keys, also where the platform takes only one of them for redo.
bool MemoEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool enterOrEsc = modifiers == Qt::NoModifier
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape);
        if (enterOrEsc || isRedoKey(key)) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void MemoEditor::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->accept();
        return;
    }
    // Tab is a character here; Ctrl+Tab and Ctrl+Shift+Tab take the focus on to the next or
    // the previous control, so that the keyboard can leave the editor. (QPlainTextEdit
    // keeps the focus in an editable text whose Tab types: the widget's own step is taken.)
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_A && modifiers == Qt::ControlModifier) {
        selectAll();
        event->accept();
        return;
    }
    if (isRedoKey(event)) {
        redo();
        event->accept();
        return;
    }
    // Taken, so that nothing else acts on it either (Windows would answer with its beep).
    if (isAltDigit(event)) {
        event->accept();
        return;
    }
    // What Ctrl+A types (code 1) is never inserted, whatever else was held with it.
    if (event->text() == QString(QChar(1))) {
        event->accept();
        return;
    }
    // Shift+Enter (and the platform's other line-separator keys) would put U+2028 inside the
    // line: shown as a break, yet neither counted nor saved as one. It starts a new line here.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent enter(QEvent::KeyPress,
                        Qt::Key_Return,
                        Qt::NoModifier,
                        QStringLiteral("\r"),
                        event->isAutoRepeat(),
                        ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void MemoEditor::enterEvent(QEnterEvent* event)
{
    QPlainTextEdit::enterEvent(event);
    emit mouseEntered();
}
