/*
 * Connects the options window's file box and buttons to the quote editor and the data folder's
 * files: choosing, reloading, creating, deleting and saving a file. Every successful read goes
 * loadQuoteFile, then replaceText, then settle, which marks the editor clean, points the FileWatch
 * at the file and clears the modified flag. m_modified, m_editedName and m_encoding describe the
 * editor's text, and the watch's known state says whether the file changed on disk since it was
 * read or written. Outside changes reload the editor only while it holds no edits; otherwise a
 * hint is shown. Signals tell the owner when edits are settled, when the modified flag flips and
 * when the rotation must be shown again.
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
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>

namespace {

// A box with only an OK button.
void tell(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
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
    connect(&m_window, &OptionsWindow::fileListOpening, this, &QuoteFileCommands::RefreshFileList);
    connect(&m_window, &OptionsWindow::newFileClicked, this, &QuoteFileCommands::onNewFile);
    connect(&m_window, &OptionsWindow::deleteFileClicked, this, &QuoteFileCommands::onDeleteFile);
    connect(&m_window, &OptionsWindow::saveFileClicked, this, &QuoteFileCommands::onSaveFile);
    connect(&m_window, &OptionsWindow::dataFolderClicked, this, &QuoteFileCommands::onDataFolder);
    connect(&m_window, &OptionsWindow::quoteTextEdited, this, &QuoteFileCommands::onEdited);
    // The user chose to reload the changed file. Its text replaces the edits, so they count as
    // settled, and the counter and rotation are refreshed. A failed read has already been reported
    // and changes nothing.
    connect(&m_window, &OptionsWindow::reloadChangedFileClicked, this, [this] {
        m_window.hideFileChanged();
        if (loadQuoteFile(m_watch.file())) {
            emit editsSettled();
            m_rotation.UpdateCounter();
            emit rotationChanged();
        }
    });
    connect(&m_watch, &FileWatch::changed, this, &QuoteFileCommands::onFileChangedOnDisk);
}

void QuoteFileCommands::onEdited()
{
    // The text counts as modified when it did not come from a file (restored edits), when it
    // differs from the editor's clean state, or when its file no longer exists on disk.
    setModified(!m_fromFile || m_window.quoteEditor()->differsFromClean() || !QFileInfo::exists(m_watch.file()));
}

// Called only once the editor holds exactly what the file at path holds. A different file moves
// the watch there. The same file has its present state taken as the known one, so the write or
// read just done is not seen as another program's change.
void QuoteFileCommands::settle(const QString& path)
{
    m_window.quoteEditor()->markClean();
    m_fromFile = true;
    if (QFileInfo(path) != QFileInfo(m_watch.file())) {
        m_watch.setFile(path);
    } else {
        m_watch.markKnown();
    }
    m_window.hideFileChanged();
    setModified(false);
}

void QuoteFileCommands::checkFile()
{
    // While the watch follows the file by itself, this check is skipped. checkFileNow below checks
    // in either case.
    if (!m_watch.isWatching()) {
        m_watch.check();
    }
}

void QuoteFileCommands::checkFileNow()
{
    m_watch.check();
}

void QuoteFileCommands::onFileChangedOnDisk()
{
    if (!m_watch.changedSinceKnown()) {
        m_window.hideFileChanged(); // back as the editor has it
        return;
    }
    if (!QFileInfo::exists(m_watch.file())) {
        // Deleted: the editor's text is all there is of it now.
        m_window.hideFileChanged();
        setModified(true);
        return;
    }
    // Edits would be lost by a reload, so only the hint naming the edited file is shown, and the
    // user decides.
    if (m_modified) {
        m_window.showFileChanged(m_editedName);
        return;
    }
    reloadKeepingPlace();
}

void QuoteFileCommands::reloadKeepingPlace()
{
    MemoEditor* editor = m_window.quoteEditor();
    // The scroll position is taken before the reload, because replacing the text resets it.
    const int scroll = editor->verticalScrollBar()->value();
    if (!loadQuoteFile(m_watch.file())) {
        return;
    }
    editor->verticalScrollBar()->setValue(scroll);
    // The file may now be shorter: with ReadPos 12 and a count() of 8, ReadPos becomes 8. A
    // negative ReadPos becomes 0.
    m_rotation.ReadPos = qBound(0, m_rotation.ReadPos, m_rotation.count());
    m_rotation.UpdateCounter();
    emit rotationChanged();
}

void QuoteFileCommands::setModified(bool modified)
{
    // Unchanged values return early, so modifiedChanged and the window's modified mark change only
    // on a real flip.
    if (modified == m_modified) {
        return;
    }
    m_modified = modified;
    m_window.setWindowModified(modified);
    emit modifiedChanged(modified);
}

// Returns true when the caller may go on: nothing to save, a save that succeeded, or edits the
// user dropped with No. It returns false for Cancel, for a closed box, or for a failed save.
bool QuoteFileCommands::askToSaveEdits()
{
    if (!m_modified) {
        return true;
    }
    const QString question = tr("文件\"%1\"的内容已修改，是否保存？").arg(m_editedName);
    switch (Dialogs::show(&m_window,
                          question,
                          QMessageBox::Question,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                          QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return saveEditsTo(m_editedName);
    case QMessageBox::No:
        setModified(false);
        emit editsSettled();
        return true;
    default:
        return false;
    }
}

// The restored text counts as unsaved edits of name. m_fromFile is false, so onEdited keeps it
// modified even if it equals the clean state. The watch follows the named data file, or nothing
// when the name is not valid.
void QuoteFileCommands::restoreEdits(const QString& name, const QString& text, QuoteEncoding encoding)
{
    m_editedName = name;
    m_encoding = encoding;
    showEditedName();
    replaceText(text);
    m_fromFile = false;
    m_watch.setFile(DataFileName::isValid(name) ? DataFileName::path(m_paths.DataDir, name) : QString());
    setModified(true);
}

void QuoteFileCommands::replaceText(const QString& text)
{
    // The rotation is told first, before the editor's text changes.
    m_rotation.textReplaced();
    m_window.quoteEditor()->setText(text);
}

void QuoteFileCommands::showEditedName()
{
    DropDownComboBox* box = m_window.fileBox();
    {
        // Signals are blocked while the index moves, so no handler connected to the box runs. The
        // edit text is set after the blocker ends.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(ComboList::entryNaming(box, m_editedName));
    }
    box->setEditText(m_editedName);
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
    // With m_skipAllTxt set, a name resolving to the AllTxtPath file is not read at start-up.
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
    // On failure the error is reported and the editor, name, encoding and watch keep their state.
    if (!QuoteFile::read(path, decoded, &error)) {
        m_reportError(error);
        return false;
    }
    m_encoding = decoded.encoding;
    replaceText(decoded.text);
    // The name is taken from the path before settle, so hints and questions name the file now in
    // the editor.
    m_editedName = QFileInfo(path).fileName();
    settle(path);
    return true;
}

void QuoteFileCommands::onFileChosen()
{
    const QString name = currentName();
    if (!DataFileName::isValid(name)) {
        return;
    }
    const QString path = DataFileName::path(m_paths.DataDir, name);
    // Only a name that resolves to a file entry is read. Otherwise the current line is still
    // selected and the tooltip still shows the path.
    if (DataFileName::namesFileEntry(path)) {
        // Unsaved edits are asked about first; cancelled, the box names their file again.
        if (!askToSaveEdits()) {
            showEditedName();
            return;
        }
        // A file that cannot be read leaves the editor, the counter and the hint alone.
        if (!loadQuoteFile(path)) {
            return;
        }
        // A newly chosen file starts its rotation from the beginning (ReadPos 0).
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
        tell(&m_window, tr("新建失败"), QMessageBox::Critical);
        return;
    }
    const QString path = DataFileName::path(m_paths.DataDir, name);
    if (!askToSaveEdits()) {
        return;
    }
    const QFileInfo existing(path);
    // Only an existing file with content asks before being emptied. A missing or empty file goes
    // straight on, and No is the default answer.
    if (existing.isFile() && existing.size() > 0) {
        const QString question = tr("文件\"%1\"已存在，确定要清空吗？").arg(name);
        if (Dialogs::show(
                &m_window, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes) {
            return;
        }
    }
    // The editor is emptied and unmodified before the file is made, so a failed creation leaves it
    // empty under the new name without a watched file.
    replaceText(QString());
    m_editedName = name;
    setModified(false);
    QString error;
    if (!CreateEmptyFile(path, &error)) {
        Dialogs::reportError(&m_window, error);
        return;
    }
    settle(path);
    // The editor now holds the new empty file, which reads back in the default encoding.
    m_encoding = QuoteEncoding::System;
    ComboList::appendEntry(m_window.fileBox(), name);
}

void QuoteFileCommands::onDeleteFile()
{
    const QString question = tr("删除文件:\"%1\"").arg(m_window.fileBox()->currentText());
    if (Dialogs::show(&m_window, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes) {
        return;
    }
    const QString name = currentName();
    const QString path = DataFileName::path(m_paths.DataDir, name);
    // True when the entry to delete is the file whose text is in the editor. An empty edited name
    // never matches.
    const bool editedFile
        = QFileInfo(path) == QFileInfo(DataFileName::path(m_paths.DataDir, m_editedName)) && !m_editedName.isEmpty();
    // Another file's deletion reads the list's first file into the editor: its edits are
    // asked about before anything is deleted.
    if (DataFileName::isValid(name) && QFileInfo(path).isFile() && !editedFile && !askToSaveEdits()) {
        return;
    }
    // A file that stays (refused by the system) keeps its entry: nothing else changes.
    if (!DataFileName::isValid(name) || !QFileInfo(path).isFile() || !QFile::remove(path)) {
        tell(&m_window, tr("删除失败"), QMessageBox::Critical);
        return;
    }
    // The deleted file was the edited one, so its unsaved edits are dropped without a question.
    if (editedFile && m_modified) {
        // The user deleted the very file the edits were made to: they go with it.
        setModified(false);
        emit editsSettled();
    }
    // The entry goes away and the first entry is chosen and read, as a user's choice would be.
    ComboList::removeSelectedEntry(m_window.fileBox());
    ComboList::selectFirstEntry(m_window.fileBox());
    onFileChosen();
}

void QuoteFileCommands::onSaveFile()
{
    if (saveEditsTo(currentName())) {
        m_window.showSaved();
    }
}

// Saving never creates a file: a new name is made with "新建" first. A name that cannot be
// a file of the data folder has no file either.
bool QuoteFileCommands::saveEditsTo(const QString& name)
{
    const QString path = DataFileName::path(m_paths.DataDir, name);
    if (!DataFileName::isValid(name) || !DataFileName::namesFileEntry(path)) {
        tell(&m_window, tr("保存失败"), QMessageBox::Information);
        return false;
    }
    // Another program's changes are never written over without a question.
    if (QFileInfo(path) == QFileInfo(m_watch.file()) && QFileInfo::exists(path) && m_watch.changedSinceKnown()) {
        const QString question = tr("文件\"%1\"已被其他程序修改，仍要保存吗？").arg(QFileInfo(path).fileName());
        if (Dialogs::show(
                &m_window, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes) {
            return false;
        }
    }
    QString error;
    // The text is written in the encoding the file was read in, or the one set by onNewFile or
    // restoreEdits.
    if (!QuoteFile::write(path, m_window.quoteEditor()->text(), m_encoding, &error)) {
        Dialogs::reportError(&m_window, error);
        return false;
    }
    m_editedName = QFileInfo(path).fileName();
    // Read before settle clears m_modified, so editsSettled is emitted only when there were edits
    // to settle.
    const bool hadEdits = m_modified;
    settle(path);
    if (hadEdits) {
        emit editsSettled();
    }
    return true;
}

void QuoteFileCommands::onDataFolder()
{
    const QString folder = m_paths.DataDir;
    // A missing data folder is created first, so the file manager has something to open.
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(folder);
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        m_reportError(tr("无法打开文件夹\"%1\"：没有能打开它的文件管理器。").arg(QDir::toNativeSeparators(folder)));
    }
}
