/*
 * Ties a single-shot timer to the editor's text signal, so that the kept-edits file is rewritten
 * once typing pauses, and removes that file when the commands report the edits settled or the text
 * is undone to its saved state. keepNow flushes a write still pending before an ending that asks
 * nothing, and offerKeptEdits reads the file at start-up and either restores the edits into the
 * commands or deletes it.
 */
#include "EditsKeeper.h"

#include "Dialogs.h"
#include "KeptEdits.h"
#include "MemoEditor.h"
#include "OptionsWindow.h"
#include "QuoteFileCommands.h"

#include <QDir>

EditsKeeper::EditsKeeper(QuoteFileCommands& commands, OptionsWindow& window, const QString& path, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
    , m_window(window)
    , m_path(path)
{
    // With keystrokes 200 ms apart, the write comes 1000 ms after the last one, not after the
    // first.
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &EditsKeeper::write);
    connect(&m_window, &OptionsWindow::quoteTextEdited, this, &EditsKeeper::onTextChanged);
    connect(&m_commands, &QuoteFileCommands::editsSettled, this, &EditsKeeper::onSettled);
}

void EditsKeeper::onTextChanged()
{
    // Each change starts the pause again: a copy is written once typing stops.
    if (m_commands.isModified()) {
        m_pause.start();
        return;
    }
    // Undone back to the text last read or saved: there is nothing left to keep.
    m_pause.stop();
    removeKept();
}

void EditsKeeper::onSettled()
{
    m_pause.stop();
    removeKept();
}

void EditsKeeper::removeKept()
{
    QString reason;
    if (!KeptEditsFile::remove(m_path, &reason)) {
        Dialogs::reportError(&m_window,
                             tr("暂存未保存修改的文件\"%1\"无法删除：%2\n下次启动时它会再次被提出，届时可选择\"否\"。")
                                 .arg(QDir::toNativeSeparators(m_path), reason));
    }
}

void EditsKeeper::keepNow()
{
    // With no pause running there is nothing waiting: the last write already ran, or the text is
    // unmodified.
    if (m_pause.isActive()) {
        m_pause.stop();
        write();
    }
}

void EditsKeeper::write()
{
    // Checked again at write time: nothing is kept for text that matches the file.
    if (!m_commands.isModified()) {
        return;
    }
    const KeptEdits edits {m_commands.editedName(), m_commands.currentEncoding(), m_window.quoteEditor()->text()};
    QString reason;
    if (KeptEditsFile::write(m_path, edits, &reason)) {
        m_failureReported = false;
        return;
    }
    // Told once until a write succeeds again, not at every pause in typing.
    if (!m_failureReported) {
        m_failureReported = true;
        Dialogs::reportError(&m_window,
                             tr("未保存的修改无法暂存到\"%1\"：%2").arg(QDir::toNativeSeparators(m_path), reason));
    }
}

bool EditsKeeper::offerKeptEdits()
{
    KeptEdits edits;
    QString reason;
    // No file means nothing to offer, and no dialog is shown.
    switch (KeptEditsFile::read(m_path, &edits, &reason)) {
    case KeptEditsFile::ReadResult::None:
        return false;
    case KeptEditsFile::ReadResult::Damaged: {
        // setAside gives an empty path when it could not move the file; the message then leaves
        // out the new place.
        const QString aside = KeptEditsFile::setAside(m_path);
        Dialogs::reportError(
            &m_window,
            tr("上次保留的未保存修改\"%1\"无法读取（%2），未使用。%3")
                .arg(QDir::toNativeSeparators(m_path),
                     reason,
                     aside.isEmpty() ? QString() : tr("它已移至\"%1\"。").arg(QDir::toNativeSeparators(aside))));
        return false;
    }
    case KeptEditsFile::ReadResult::Read:
        break;
    }
    const QString question
        = tr("上次退出时，文件\"%1\"有未保存的修改，已保留下来。\n是否恢复这些修改？").arg(edits.name);
    if (Dialogs::show(&m_window, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes) {
        m_commands.restoreEdits(edits.name, edits.text, edits.encoding);
        return true;
    }
    // Declined edits are deleted so that the next start does not ask again.
    removeKept();
    return false;
}
