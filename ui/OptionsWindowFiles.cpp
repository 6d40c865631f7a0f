// The quote-file commands of the options window: the drop-down box of the data folder's
// files, choosing, creating, deleting, saving and merging files, and opening the folder.
//
// A file is always named by the box's text and must lie directly in the data folder:
// a name that could reach outside it ("..", "a/b", an empty name) is refused before any
// file is touched.

#include "OptionsWindow.h"

#include "ComboCompleter.h"
#include "DataFileName.h"
#include "Dialogs.h"
#include "FileFunctions.h"
#include "MemoEditor.h"
#include "RunAndWait.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// A box with only an OK button.
void tell(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
    Dialogs::show(parent, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

void OptionsWindow::setUpFileCommands()
{
    auto* completer = new ComboCompleter(ComboBox1);
    // A click in the opened list, Up or Down on the closed box (QComboBox reports those as
    // activations too, so one signal runs the handler once), or a completion.
    connect(completer, &ComboCompleter::entryChosen, this, &OptionsWindow::ComboBox1Select);
    connect(ComboBox1, &DropDownComboBox::droppedDown, this, &OptionsWindow::ComboBox1DropDown);
    connect(btn_New, &QToolButton::clicked, this, &OptionsWindow::btn_NewClick);
    connect(btn_Del, &QToolButton::clicked, this, &OptionsWindow::btn_DelClick);
    connect(btn_Save, &QToolButton::clicked, this, &OptionsWindow::btn_SaveClick);
    connect(btn_Save, &ToolButton::mouseLeft, this, &OptionsWindow::btn_SaveMouseLeave);
    connect(btn_Merge, &QToolButton::clicked, this, &OptionsWindow::btn_MergeClick);
    connect(Label5, &ClickLabel::clicked, this, &OptionsWindow::Label5Click);
}

void OptionsWindow::RefreshFileList()
{
    ComboList::setEntries(ComboBox1, ListFiles(Paths.DataDir, QStringLiteral("*.*")));
}

void OptionsWindow::ComboBox1DropDown()
{
    RefreshFileList();
}

void OptionsWindow::ComboBox1Select()
{
    const QString name = ComboList::currentName(ComboBox1);
    if (!DataFileName::isValid(name)) {
        return;
    }
    const QString path = DataFileName::path(Paths.DataDir, name);
    if (DataFileName::namesFileEntry(path)) {
        // A file that cannot be read leaves the editor, the counter and the hint alone.
        if (!loadQuoteFile(path)) {
            return;
        }
        Rotation.ReadPos = 0;
        Rotation.UpdateCounter();
        syncRotationLabels();
    }
    Rotation.SelectCurrentLine();
    ComboBox1->setToolTip(path);
}

void OptionsWindow::btn_NewClick()
{
    const QString name = ComboList::currentName(ComboBox1);
    if (!DataFileName::isValid(name)) {
        tell(this, QStringLiteral("新建失败"), QMessageBox::Critical);
        return;
    }
    const QString path = DataFileName::path(Paths.DataDir, name);
    const QFileInfo existing(path);
    if (existing.isFile() && existing.size() > 0) {
        const QString question = QStringLiteral("文件\"%1\"已存在，确定要清空吗？").arg(name);
        if (Dialogs::show(this, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes) {
            return;
        }
    }
    Memo1->setText(QString());
    QString error;
    if (!CreateEmptyFile(path, &error)) {
        Dialogs::reportError(this, error);
        return;
    }
    // The editor now holds the new empty file, which reads back in the default encoding.
    CurrentEncoding = QuoteEncoding::System;
    ComboList::appendEntry(ComboBox1, name);
}

void OptionsWindow::btn_DelClick()
{
    const QString question = QStringLiteral("删除文件:\"%1\"").arg(ComboBox1->currentText());
    if (Dialogs::show(this, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes) {
        return;
    }
    const QString name = ComboList::currentName(ComboBox1);
    const QString path = DataFileName::path(Paths.DataDir, name);
    // A file that stays (refused by the system) keeps its entry: nothing else changes.
    if (!DataFileName::isValid(name) || !isFile(path) || !QFile::remove(path)) {
        tell(this, QStringLiteral("删除失败"), QMessageBox::Critical);
        return;
    }
    ComboList::removeSelectedEntry(ComboBox1);
    ComboList::selectFirstEntry(ComboBox1);
    ComboBox1Select();
}

void OptionsWindow::btn_SaveClick()
{
    // Saving never creates a file: a new name is made with "新建" first. A name that
    // cannot be a file of the data folder has no file either.
    const QString name = ComboList::currentName(ComboBox1);
    const QString path = DataFileName::path(Paths.DataDir, name);
    if (!DataFileName::isValid(name) || !DataFileName::namesFileEntry(path)) {
        tell(this, QStringLiteral("保存失败"), QMessageBox::Information);
        return;
    }
    QString error;
    if (!QuoteFile::write(path, Memo1->text(), CurrentEncoding, &error)) {
        Dialogs::reportError(this, error);
        return;
    }
    // The greyed button is the sign of the save, until the pointer leaves it.
    btn_Save->setEnabled(false);
}

void OptionsWindow::btn_SaveMouseLeave()
{
    btn_Save->setEnabled(true);
}

void OptionsWindow::btn_MergeClick()
{
    // The editor is not read again: a shown all.txt keeps its old text until chosen again.
    hide();
    RunAndWait(mergeToolPath());
    show();
    bringToFront();
}

void OptionsWindow::Label5Click()
{
    const QString folder = Paths.DataDir;
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(folder);
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
