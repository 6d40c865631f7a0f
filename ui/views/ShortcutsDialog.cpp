#include "ShortcutsDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

using Action = GlobalShortcuts::Action;

const char* const QtPressShortcut = "Press shortcut";

QString nativeText(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

// Keys that do their work alone: a combination of any other key without Ctrl, Alt or Meta
// would take that key away from typing in every program.
bool worksAlone(int key)
{
    return (key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Print || key == Qt::Key_SysReq
        || key == Qt::Key_Pause;
}

bool getsInTheWayOfTyping(QKeyCombination combination)
{
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(combination.keyboardModifiers() & commandKeys) && !worksAlone(combination.key());
}

// The program's commands, for the desktop's own keyboard settings, each with what it does.
QString commandsText()
{
    const QList<std::pair<QString, QString>> commands {
        {QStringLiteral("mottobar --toggle"), ShortcutsDialog::actionLabel(Action::ToggleBanner)},
        {QStringLiteral("mottobar --next"), ShortcutsDialog::actionLabel(Action::NextLine)},
        {QStringLiteral("mottobar --previous"), ShortcutsDialog::actionLabel(Action::PreviousLine)},
        {QStringLiteral("mottobar --pause"), ShortcutsDialog::tr("暂停")},
        {QStringLiteral("mottobar --resume"), ShortcutsDialog::tr("继续")},
        {QStringLiteral("mottobar --favorite"), ShortcutsDialog::actionLabel(Action::Favorite)},
        {QStringLiteral("mottobar --lock"), ShortcutsDialog::tr("锁定横幅")},
        {QStringLiteral("mottobar --unlock"), ShortcutsDialog::tr("解锁横幅")},
#ifndef Q_OS_WIN
        {QStringLiteral("mottobar --current | wl-copy"), ShortcutsDialog::actionLabel(Action::CopyLine)},
#endif
    };
    QString rows;
    for (const auto& [command, label] : commands) {
        rows += QStringLiteral("<tr><td><code>%1</code></td><td>%2</td></tr>").arg(command.toHtmlEscaped(), label);
    }
    return QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows);
}

} // namespace

ShortcutsDialog::ShortcutsDialog(GlobalShortcuts& shortcuts, const ShortcutTexts& saved, QWidget* parent)
    : QDialog(parent)
    , m_shortcuts(shortcuts)
    , m_saved(saved)
{
    setObjectName(QStringLiteral("ShortcutsDialog"));
    auto* layout = new QVBoxLayout(this);

    const QString note = shortcuts.whyNot();
    if (!note.isEmpty()) {
        auto* noteLabel = m_noteLabel = new QLabel(this);
        noteLabel->setObjectName(QStringLiteral("lbl_ShortcutsNote"));
        noteLabel->setWordWrap(true);
        auto* commands = m_commandsLabel = new QLabel(this);
        commands->setObjectName(QStringLiteral("lbl_ShortcutsCommands"));
        commands->setTextFormat(Qt::RichText);
        commands->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(noteLabel);
        layout->addWidget(commands);
    }

    auto* grid = new QGridLayout;
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        addRow(Action(i), grid);
    }
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    m_okButton->setObjectName(QStringLiteral("btn_OK"));
    m_cancelButton = buttons->button(QDialogButtonBox::Cancel);
    m_cancelButton->setObjectName(QStringLiteral("btn_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    retranslate();

    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        retrySaved(Action(i));
        m_opening[size_t(i)] = shortcuts.boundTo(Action(i));
        m_rows[size_t(i)].edit->setKeySequence(m_opening[size_t(i)]);
    }
}

// The fields lose the focus as QDialog takes the window down, after this part of the
// dialog is gone: they must not report it.
ShortcutsDialog::~ShortcutsDialog()
{
    for (const Row& row : m_rows) {
        row.edit->disconnect(this);
    }
}

void ShortcutsDialog::retranslate()
{
    setWindowTitle(tr("快捷键"));
    if (m_noteLabel) {
        m_noteLabel->setText(m_shortcuts.whyNot());
        m_commandsLabel->setText(commandsText());
    }
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        m_rows[size_t(i)].label->setText(actionLabel(Action(i)));
        m_rows[size_t(i)].clear->setText(tr("清除"));
        // Each row's button says whose combination it clears.
        m_rows[size_t(i)].clear->setAccessibleName(tr("清除“%1”").arg(actionLabel(Action(i))));
        // Qt's field says "press a shortcut" in the language it was made in; Qt's own
        // translation has the words (not the program's: hence no literal here).
        if (auto* field = m_rows[size_t(i)].edit->findChild<QLineEdit*>()) {
            field->setPlaceholderText(QKeySequenceEdit::tr(QtPressShortcut));
        }
    }
    m_okButton->setText(tr("确定"));
    m_cancelButton->setText(tr("取消"));
}

void ShortcutsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QDialog::changeEvent(event);
}

QString ShortcutsDialog::actionLabel(Action action)
{
    switch (action) {
    case Action::ToggleBanner:
        return tr("显示/隐藏横幅");
    case Action::NextLine:
        return tr("下一条");
    case Action::PreviousLine:
        return tr("上一条");
    case Action::Pause:
        return tr("暂停/继续");
    case Action::CopyLine:
        return tr("复制当前这一条");
    case Action::Favorite:
        return tr("收藏这一条");
    case Action::Lock:
        return tr("锁定/解锁横幅");
    }
    return {};
}

// label | field | 清除, and below the field the row's problem.
void ShortcutsDialog::addRow(Action action, QGridLayout* grid)
{
    const QString key = GlobalShortcuts::settingsKey(action);
    Row& row = m_rows[size_t(action)];
    row.edit = new QKeySequenceEdit(this);
    row.edit->setObjectName(QStringLiteral("edt_") + key);
    row.clear = new QPushButton(this);
    row.clear->setObjectName(QStringLiteral("btn_") + key + QStringLiteral("Clear"));
    row.problem = new QLabel(this);
    row.problem->setObjectName(QStringLiteral("lbl_") + key + QStringLiteral("Problem"));
    row.problem->setWordWrap(true);
    row.problem->hide();
    auto* label = row.label = new QLabel(this);
    label->setBuddy(row.edit);

    const bool enabled = m_shortcuts.canGrab();
    row.edit->setEnabled(enabled);
    row.clear->setEnabled(enabled);

    const int line = 2 * int(action);
    grid->addWidget(label, line, 0);
    grid->addWidget(row.edit, line, 1);
    grid->addWidget(row.clear, line, 2);
    grid->addWidget(row.problem, line + 1, 1, 1, 2);

    connect(row.edit, &QKeySequenceEdit::editingFinished, this, [this, action] { onEditingFinished(action); });
    connect(row.clear, &QPushButton::clicked, this, [this, action] { setBinding(action, QKeySequence()); });
}

// A saved combination that is not bound is bound now if it can be; if not, its row says why.
void ShortcutsDialog::retrySaved(Action action)
{
    const QKeySequence saved = QKeySequence::fromString(m_saved[size_t(action)], QKeySequence::PortableText);
    if (!m_shortcuts.canGrab() || saved.isEmpty() || saved == m_shortcuts.boundTo(action)) {
        return;
    }
    QString problem = refusal(action, saved);
    if (problem.isEmpty()) {
        problem = m_shortcuts.bind(action, saved);
    }
    showProblem(action, problem);
}

// The field was left, or a second passed since its last key: its first combination is
// bound. A field left as it was binds nothing.
void ShortcutsDialog::onEditingFinished(Action action)
{
    if (m_closed) {
        return; // the field loses the focus as the dialog closes
    }
    QKeySequenceEdit* edit = m_rows[size_t(action)].edit;
    const QKeySequence keys = edit->keySequence().isEmpty() ? QKeySequence() : QKeySequence(edit->keySequence()[0]);
    if (keys == m_shortcuts.boundTo(action)) {
        // Its own combination again: nothing to bind, and an earlier refusal no longer holds.
        edit->setKeySequence(keys);
        showProblem(action, QString());
        return;
    }
    setBinding(action, keys);
}

// Binds the combination, or with none lets the command's go; a saved one that could not be
// bound is dropped too.
void ShortcutsDialog::setBinding(Action action, const QKeySequence& keys)
{
    const QKeySequence before = m_shortcuts.boundTo(action);
    QString problem = refusal(action, keys);
    if (problem.isEmpty()) {
        problem = m_shortcuts.bind(action, keys);
    }
    // A platform may let go of the earlier combination when the new one fails.
    if (problem.isEmpty() || m_shortcuts.boundTo(action) != before) {
        m_changed[size_t(action)] = true;
    }
    showProblem(action, problem);
    // The field shows what is bound: a combination refused gives way to the earlier one.
    m_rows[size_t(action)].edit->setKeySequence(m_shortcuts.boundTo(action));
}

// What the dialog itself refuses: a combination of another command, a key for typing.
QString ShortcutsDialog::refusal(Action action, const QKeySequence& keys) const
{
    if (keys.isEmpty()) {
        return {};
    }
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        if (Action(i) != action && m_shortcuts.boundTo(Action(i)) == keys) {
            return tr("%1 已用于“%2”").arg(nativeText(keys), actionLabel(Action(i)));
        }
    }
    if (getsInTheWayOfTyping(keys[0])) {
        return tr("单独的 %1 会妨碍打字：请和 Ctrl 或 Alt 一起按").arg(nativeText(keys));
    }
    return {};
}

void ShortcutsDialog::showProblem(Action action, const QString& problem)
{
    QLabel* label = m_rows[size_t(action)].problem;
    label->setText(problem);
    label->setVisible(!problem.isEmpty());
}

// The minimum size the layout gives a window counts a line that wraps (the note, a problem
// line) as one row: a narrow dialog, or one in a large font, could be made too short for
// it and cut it off. The dialog is kept as tall as its layout needs at the width it has.
bool ShortcutsDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest) {
        fitHeightToWidth(); // a problem line shown or hidden; the layout has just been redone
    }
    return handled;
}

void ShortcutsDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        fitHeightToWidth();
    }
}

void ShortcutsDialog::fitHeightToWidth()
{
    const QLayout* rows = layout();
    if (!rows || !rows->hasHeightForWidth()) {
        return;
    }
    const int needed = rows->totalHeightForWidth(width());
    if (needed != minimumHeight()) {
        setMinimumHeight(needed); // grows the dialog when it is shorter
    }
}

ShortcutTexts ShortcutsDialog::chosenTexts() const
{
    ShortcutTexts texts = m_saved;
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        if (m_changed[size_t(i)]) {
            texts[size_t(i)] = m_shortcuts.boundTo(Action(i)).toString(QKeySequence::PortableText);
        }
    }
    return texts;
}

void ShortcutsDialog::accept()
{
    m_closed = true;
    emit chosen(chosenTexts());
    QDialog::accept();
}

void ShortcutsDialog::reject()
{
    m_closed = true;
    restoreOpening();
    QDialog::reject();
}

// Every changed command lets go of its combination first: commands that swapped
// combinations would otherwise each find its own taken by the other.
void ShortcutsDialog::restoreOpening()
{
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        if (m_shortcuts.boundTo(Action(i)) != m_opening[size_t(i)]) {
            m_shortcuts.bind(Action(i), QKeySequence());
        }
    }
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        if (m_shortcuts.boundTo(Action(i)) != m_opening[size_t(i)]) {
            m_shortcuts.bind(Action(i), m_opening[size_t(i)]);
        }
        m_rows[size_t(i)].edit->setKeySequence(m_opening[size_t(i)]);
    }
}
