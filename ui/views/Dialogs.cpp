/*
 * Routes every message box, input box and file dialog through functions that first check a test
 * hook kept in a function-local static; when a hook is set, it answers and nothing is shown.
 * Otherwise each builds a modal dialog that is parented to the caller only while the caller is
 * visible and marked stay-on-top. Each also holds a FocusReturn until exec() returns, so the
 * caller's window and control get the focus back. The report and ask functions are thin wrappers
 * over show().
 */
#include "Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QWidget>

namespace Dialogs {
namespace {

// A hidden window as parent would put the box at the screen's corner.
QWidget* shownOrNone(QWidget* parent)
{
    return parent && parent->isVisible() ? parent : nullptr;
}

QString title()
{
    return QCoreApplication::translate("Dialogs", "提示");
}

// Function-local statics are built on first use, so a hook installed before any box is shown is
// found. An empty std::function tests false, which is how passing nullptr brings back real boxes.
Answerer& answerer()
{
    static Answerer instance;
    return instance;
}

InputAnswerer& inputAnswerer()
{
    static InputAnswerer instance;
    return instance;
}

} // namespace

QMessageBox::StandardButton show(QWidget* parent,
                                 const QString& text,
                                 QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    // The hook gets only the text and the icon; buttons and defaultButton are not passed, so it
    // must return a button the caller looks for.
    if (answerer()) {
        return answerer()(text, icon);
    }
    // Declared before the box, so it is destroyed after it: the box is gone first, then the focus
    // goes back.
    const FocusReturn focus(parent);
    QMessageBox box(icon, title(), text, buttons, shownOrNone(parent));
    box.setDefaultButton(defaultButton);
    // Above every window, the topmost banner and options window included.
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    // exec() returns the pressed button's StandardButton value as an int.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// window() lets a control inside a window serve as parent; the focus is restored on its top-level
// window.
FocusReturn::FocusReturn(QWidget* parent)
    : m_window(parent && parent->isVisible() ? parent->window() : nullptr)
{
    if (!m_window) {
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    // Prefers the application's focus widget when it lies in that window; otherwise the control
    // the window itself last focused.
    m_control = focused && focused->window() == m_window ? focused : m_window->focusWidget();
}

FocusReturn::~FocusReturn()
{
    // QPointer turns null if the window was destroyed while the dialog ran, so a deleted window is
    // skipped.
    if (!m_window || !m_window->isVisible()) {
        return;
    }
    m_window->activateWindow();
    // The control may have been hidden, disabled or deleted meanwhile; then only the window is
    // activated.
    if (m_control && m_control->isVisible() && m_control->isEnabled()) {
        m_control->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void reportError(QWidget* parent, const QString& text)
{
    show(parent, text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

void reportWarning(QWidget* parent, const QString& text)
{
    show(parent, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

bool askToStartAnyway()
{
    const QString text
        = QCoreApplication::translate("Dialogs", "另一个 mottobar 似乎正在运行，但没有响应。\n仍要启动吗？");
    // Only 是 returns true; any other answer, including a hook's, gives false.
    return show(nullptr, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool inputText(QWidget* parent, const QString& prompt, QString* text)
{
    if (inputAnswerer()) {
        return inputAnswerer()(prompt, text);
    }
    const FocusReturn focus(parent);
    QInputDialog dialog(shownOrNone(parent));
    dialog.setWindowTitle(title());
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString());
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // With a null text, the caller learns only whether the box was accepted.
    if (text) {
        *text = dialog.textValue();
    }
    return true;
}

void setAnswerer(Answerer answerer)
{
    Dialogs::answerer() = std::move(answerer);
}

void setInputAnswerer(InputAnswerer answerer)
{
    Dialogs::inputAnswerer() = std::move(answerer);
}

namespace {

FileChooser& fileChooser()
{
    static FileChooser instance;
    return instance;
}

// Hides the files a dialog is not to offer.
class OfferedFiles : public QSortFilterProxyModel
{
public:
    OfferedFiles(std::function<bool(const QString&)> offered, QObject* parent)
        : QSortFilterProxyModel(parent)
        , m_offered(std::move(offered))
    { }

protected:
    // Folders always pass so the user can still browse. With a source that is not a
    // QFileSystemModel, every row passes.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        return !files || files->isDir(index) || m_offered(files->fileName(index));
    }

private:
    std::function<bool(const QString&)> m_offered;
};

} // namespace

QStringList chooseFiles(QWidget* parent,
                        const QString& caption,
                        const QString& folder,
                        const std::function<bool(const QString& fileName)>& offered)
{
    if (fileChooser()) {
        // The chooser receives only the folder; caption and offered are not passed to it.
        return fileChooser()(folder);
    }
    const FocusReturn focus(parent);
    QFileDialog dialog(shownOrNone(parent), caption, folder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
#ifndef Q_OS_WIN
    // The dialog of Qt's own, which takes a filter of any kind: fortune files have no
    // ending that a name filter could pick out from their companions.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Parented to the dialog, the proxy is destroyed with it.
    dialog.setProxyModel(new OfferedFiles(offered, &dialog));
#else
    // On Windows the native dialog is kept and offered is not applied, so every file is listed.
    Q_UNUSED(offered)
#endif
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

void setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

} // namespace Dialogs
