#include "ComboCompleter.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace {

// The text of a line edit with its caret and selection.
struct EditState
{
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionEnd = -1;

    static EditState of(const QLineEdit* edit)
    {
        EditState state;
        state.text = edit->text();
        state.cursor = edit->cursorPosition();
        if (edit->hasSelectedText()) {
            state.selectionStart = edit->selectionStart();
            state.selectionEnd = edit->selectionEnd();
        }
        return state;
    }

    void restore(QLineEdit* edit) const
    {
        if (edit->text() != text) {
            edit->setText(text);
        }
        if (selectionStart < 0) {
            edit->setCursorPosition(cursor);
        } else if (cursor == selectionStart) {
            edit->setSelection(selectionEnd, selectionStart - selectionEnd);
        } else {
            edit->setSelection(selectionStart, selectionEnd - selectionStart);
        }
    }
};

// Selects the entry (or none for -1) without reporting it and without touching the
// box's text: QComboBox would show the entry's text, or clear the text for none.
void selectKeepingText(QComboBox* combo, int row)
{
    QLineEdit* edit = combo->lineEdit();
    const EditState kept = EditState::of(edit);
    {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(row);
    }
    kept.restore(edit);
}

// A key press that types a character (not Backspace, Delete, Ctrl+V and the like).
bool typesCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    // Ctrl with a letter is a command; Ctrl with Alt is AltGr on Windows, which types.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
        return false;
    }
    const char16_t first = text.at(0).unicode();
    return first >= 32 && first != 127;
}

} // namespace

ComboCompleter::ComboCompleter(QComboBox* combo)
    : QObject(combo)
    , m_combo(combo)
{
    Q_ASSERT(combo->lineEdit());
    QLineEdit* edit = combo->lineEdit();
    combo->setCompleter(nullptr);
    // The box would choose the entry equal to its text when it loses the focus.
    disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);

    // Keys reach the box first, which hands them to its line edit directly (past the line
    // edit's filters); tests and input methods may address the line edit itself.
    combo->installEventFilter(this);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, &ComboCompleter::textEdited);
    // Programmatic changes block the box's signals, so this is always the user.
    connect(combo, &QComboBox::activated, this, &ComboCompleter::entryChosen);
}

bool ComboCompleter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        m_typing = typesCharacter(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::InputMethod:
        m_typing = !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty();
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
        m_typing = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ComboCompleter::textEdited(const QString& text)
{
    const bool typed = std::exchange(m_typing, false);
    QLineEdit* edit = m_combo->lineEdit();
    if (!typed || edit->cursorPosition() != text.size()) {
        selectKeepingText(m_combo, -1);
        return;
    }
    int row = -1;
    for (int i = 0; i < m_combo->count(); ++i) {
        if (m_combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        selectKeepingText(m_combo, -1);
        return;
    }
    const bool chosen = row != m_combo->currentIndex();
    const QString entry = m_combo->itemText(row);
    {
        const QSignalBlocker quiet(m_combo);
        m_combo->setCurrentIndex(row);
    }
    // The typed letters as typed, then the rest of the entry, selected.
    edit->setText(text + entry.mid(text.size()));
    edit->setSelection(int(text.size()), int(entry.size() - text.size()));
    if (chosen) {
        emit entryChosen();
    }
}

namespace ComboList {

void setEntries(QComboBox* combo, const QStringList& names)
{
    QLineEdit* edit = combo->lineEdit();
    const EditState kept = EditState::of(edit);
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(names);
        combo->setCurrentIndex(entryNaming(combo, kept.text));
    }
    kept.restore(edit);
}

void appendEntry(QComboBox* combo, const QString& name)
{
    QLineEdit* edit = combo->lineEdit();
    const EditState kept = EditState::of(edit);
    const int row = combo->currentIndex();
    {
        const QSignalBlocker quiet(combo);
        combo->addItem(name);
        // Into an empty list QComboBox selects the new entry by itself.
        combo->setCurrentIndex(row);
    }
    kept.restore(edit);
}

bool removeSelectedEntry(QComboBox* combo)
{
    const int row = combo->currentIndex();
    if (row < 0) {
        return false;
    }
    QLineEdit* edit = combo->lineEdit();
    const EditState kept = EditState::of(edit);
    {
        const QSignalBlocker quiet(combo);
        combo->removeItem(row);
        combo->setCurrentIndex(-1);
    }
    kept.restore(edit);
    return true;
}

bool selectFirstEntry(QComboBox* combo)
{
    if (combo->count() == 0) {
        return false;
    }
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(0);
    // QComboBox leaves the text alone when the entry was selected already.
    combo->setEditText(combo->itemText(0));
    return true;
}

int entryNaming(const QComboBox* combo, const QString& text)
{
    const int exact = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : combo->findText(text, Qt::MatchFixedString);
}

QString currentName(const QComboBox* combo)
{
    const QString text = combo->currentText();
    const int row = combo->currentIndex();
    if (row >= 0) {
        const QString entry = combo->itemText(row);
        if (entry != text && entry.compare(text, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return text;
}

} // namespace ComboList
