/*
 * Backs the file box and the file buttons of the options window: the constructor ties each of the
 * window's signals to a handler, and the handlers read, create, delete and save quote files in the
 * data folder. The encoding of the last file read is kept, so a save writes the text back in that
 * encoding. Choosing a file that loads resets the rotation's read position and emits
 * rotationChanged. Read errors go through the report callback given to the constructor; the other
 * failures show a box at once.
 */
#include "QuoteFileCommands.h"

#include "ComboCompleter.h"
#include "Controls.h"
#include "DataFileName.h"
#include "Dialogs.h"
#include "FileFunctions.h"
#include "MemoEditor.h"
#include "OptionsWindow.h"
#include "QuoteRotation.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// A box with only an OK button.
void tell(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
    // OK is the only button and also the default.
    Dialogs::show(parent, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

QuoteFileCommands::QuoteFileCommands(
    OptionsWindow& window, QuoteRotation& rotation, const ProgramPaths& paths, ErrorReport reportError, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_rotation(rotation)
    , m_paths(paths)
    , m_reportError(std::move(reportError))
{
    connect(&m_window, &OptionsWindow::fileChosen, this, &QuoteFileCommands::onFileChosen);
    // The list is rebuilt each time it opens, so files added or removed outside the program show
    // up.
    connect(&m_window, &OptionsWindow::fileListOpening, this, &QuoteFileCommands::RefreshFileList);
    connect(&m_window, &OptionsWindow::newFileClicked, this, &QuoteFileCommands::onNewFile);
    connect(&m_window, &OptionsWindow::deleteFileClicked, this, &QuoteFileCommands::onDeleteFile);
    connect(&m_window, &OptionsWindow::saveFileClicked, this, &QuoteFileCommands::onSaveFile);
    connect(&m_window, &OptionsWindow::dataFolderClicked, this, &QuoteFileCommands::onDataFolder);
}

QString QuoteFileCommands::currentName() const
{
    return ComboList::currentName(m_window.fileBox());
}

void QuoteFileCommands::RefreshFileList()
{
    ComboList::setEntries(m_window.fileBox(), ListFiles(m_paths.DataDir, QStringLiteral("*.*")));
}

void QuoteFileCommands::readCurrentFile()
{
    // A name from the settings file is used only when it names an entry of the data
    // folder itself; anything else reads nothing.
    const QString name = m_window.fileBox()->currentText();
    if (!DataFileName::isValid(name)) {
        return;
    }
    const QString path = DataFileName::path(m_paths.DataDir, name);
    // QFileInfo equality compares the two paths, so a name that leads to all.txt is skipped only
    // while m_skipAllTxt is set.
    if (m_skipAllTxt && QFileInfo(path) == QFileInfo(m_paths.AllTxtPath)) {
        return;
    }
    if (DataFileName::namesFileEntry(path)) {
        loadQuoteFile(path);
    }
}

bool QuoteFileCommands::loadQuoteFile(const QString& path)
{
    DecodedQuotes decoded;
    QString error;
    if (!QuoteFile::read(path, decoded, &error)) {
        m_reportError(error);
        return false;
    }
    // Kept for onSaveFile, which writes in this encoding.
    m_encoding = decoded.encoding;
    m_window.quoteEditor()->setText(decoded.text);
    return true;
}

void QuoteFileCommands::onFileChosen()
{
    const QString name = currentName();
    if (!DataFileName::isValid(name)) {
        return;
    }
    const QString path = DataFileName::path(m_paths.DataDir, name);
    // A valid name that is not a file entry loads nothing, but the current line is still selected
    // and the tooltip still shows the path.
    if (DataFileName::namesFileEntry(path)) {
        // A file that cannot be read leaves the editor, the counter and the hint alone.
        if (!loadQuoteFile(path)) {
            return;
        }
        // The new file is read from its first line.
        m_rotation.ReadPos = 0;
        m_rotation.UpdateCounter();
        emit rotationChanged();
    }
    m_rotation.SelectCurrentLine();
    m_window.fileBox()->setToolTip(path);
}

void QuoteFileCommands::onNewFile()
{
    const QString name = currentName();
    if (!DataFileName::isValid(name)) {
        tell(&m_window, QStringLiteral("新建失败"), QMessageBox::Critical);
        return;
    }
    const QString path = DataFileName::path(m_paths.DataDir, name);
    const QFileInfo existing(path);
    // Only an existing file with content asks first, with No as the default; a missing or empty
    // file is made without asking.
    if (existing.isFile() && existing.size() > 0) {
        const QString question = QStringLiteral("文件\"%1\"已存在，确定要清空吗？").arg(name);
        if (Dialogs::show(
                &m_window, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes) {
            return;
        }
    }
    m_window.quoteEditor()->setText(QString());
    QString error;
    if (!CreateEmptyFile(path, &error)) {
        Dialogs::reportError(&m_window, error);
        return;
    }
    // The editor now holds the new empty file, which reads back in the default encoding.
    m_encoding = QuoteEncoding::System;
    ComboList::appendEntry(m_window.fileBox(), name);
}

void QuoteFileCommands::onDeleteFile()
{
    const QString question = QStringLiteral("删除文件:\"%1\"").arg(m_window.fileBox()->currentText());
    // The default answer here is Yes.
    if (Dialogs::show(&m_window, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes) {
        return;
    }
    const QString name = currentName();
    const QString path = DataFileName::path(m_paths.DataDir, name);
    // A file that stays (refused by the system) keeps its entry: nothing else changes.
    if (!DataFileName::isValid(name) || !QFileInfo(path).isFile() || !QFile::remove(path)) {
        tell(&m_window, QStringLiteral("删除失败"), QMessageBox::Critical);
        return;
    }
    ComboList::removeSelectedEntry(m_window.fileBox());
    // After a delete the first entry is chosen and read as if picked by hand, which resets the
    // read position to 0.
    ComboList::selectFirstEntry(m_window.fileBox());
    onFileChosen();
}

void QuoteFileCommands::onSaveFile()
{
    // Saving never creates a file: a new name is made with "新建" first. A name that
    // cannot be a file of the data folder has no file either.
    const QString name = currentName();
    const QString path = DataFileName::path(m_paths.DataDir, name);
    if (!DataFileName::isValid(name) || !DataFileName::namesFileEntry(path)) {
        tell(&m_window, QStringLiteral("保存失败"), QMessageBox::Information);
        return;
    }
    QString error;
    // The encoding is that of the last file read, or System after a new file.
    if (!QuoteFile::write(path, m_window.quoteEditor()->text(), m_encoding, &error)) {
        Dialogs::reportError(&m_window, error);
        return;
    }
    m_window.showSaved();
}

void QuoteFileCommands::onDataFolder()
{
    const QString folder = m_paths.DataDir;
    if (!QFileInfo(folder).isDir()) {
        // The folder and any missing parents are made first, so the system's file manager has a
        // folder to open.
        QDir().mkpath(folder);
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
