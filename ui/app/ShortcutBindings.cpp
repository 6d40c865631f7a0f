/*
 * Binds the settings file's saved global shortcuts and runs the shortcuts dialog. bindSaved()
 * parses each saved text, binds it and gathers one line per failure into a single message.
 * showDialog() keeps at most one dialog, followed by m_dialog, and writes each choice to the
 * settings file as it comes.
 */
#include "ShortcutBindings.h"

#include "IniFile.h"
#include "ShortcutSettings.h"
#include "ShortcutsDialog.h"

#include <QKeySequence>

ShortcutBindings::ShortcutBindings(IniFile& settingsFile, QObject* parent)
    : QObject(parent)
    , m_settingsFile(settingsFile)
    , m_shortcuts(GlobalShortcuts::create())
{
    connect(m_shortcuts.get(), &GlobalShortcuts::activated, this, &ShortcutBindings::activated);
}

ShortcutBindings::~ShortcutBindings()
{
    // Deletes a dialog that is still open; once it has closed and deleted itself, m_dialog is null
    // and nothing is deleted.
    delete m_dialog;
}

QString ShortcutBindings::bindSaved()
{
    const ShortcutTexts texts = LoadShortcuts(m_settingsFile);
    QStringList problems;
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        const QString text = texts.at(size_t(i)).trimmed();
        // A blank entry leaves the action unbound and is no problem.
        if (text.isEmpty()) {
            continue;
        }
        const auto action = GlobalShortcuts::Action(i);
        const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
        // Where nothing can be grabbed at all, the first saved combination gets whyNot() and the
        // loop stops right after it, so the message then has one line, not one per action.
        const QString problem = m_shortcuts->canGrab() ? m_shortcuts->bind(action, keys) : m_shortcuts->whyNot();
        if (!problem.isEmpty()) {
            problems << tr("“%1”（%2）：%3")
                            .arg(
                                keys.toString(QKeySequence::NativeText), ShortcutsDialog::actionLabel(action), problem);
        }
        if (!m_shortcuts->canGrab()) {
            break; // the same words for every one
        }
    }
    if (problems.isEmpty()) {
        return {};
    }
    return tr("以下快捷键未能启用：\n%1\n可在托盘菜单的“快捷键”中另设。").arg(problems.join(QLatin1Char('\n')));
}

// The banner, the tray and the shortcuts go on while the dialog is up; what it chose goes
// to the settings file at once.
void ShortcutBindings::showDialog()
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    auto* dialog = new ShortcutsDialog(*m_shortcuts, LoadShortcuts(m_settingsFile));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ShortcutsDialog::chosen, this, [this](const ShortcutTexts& texts) {
        QString error;
        if (!SaveShortcuts(m_settingsFile, texts, &error)) {
            emit saveFailed(error);
        }
    });
    m_dialog = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
