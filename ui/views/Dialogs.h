#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can answer them.
namespace Dialogs {

// Shows a modal box titled "提示" and returns the button pressed. With no parent on the
// screen the box is centred on the screen under the pointer.
QMessageBox::StandardButton show(QWidget* parent,
                                 const QString& text,
                                 QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton);

// Shows an error's text in a critical box (the program's error report).
void reportError(QWidget* parent, const QString& text);

// Shows a warning's text in a warning box: something does not work as set, and the
// program goes on without it.
void reportWarning(QWidget* parent, const QString& text);

// Asks whether to start although another copy of the program seems to run but does not
// answer; true for 是. The box says 否 by default: two copies would overwrite each
// other's settings.
bool askToStartAnyway();

// Asks a text in an input box titled "提示"; false when cancelled.
bool inputText(QWidget* parent, const QString& prompt, QString* text);

// Tests install an answerer: it receives the box's text and icon and returns the answer
// instead of showing anything. Pass nullptr to show real boxes again.
using Answerer = std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::Icon icon)>;
void setAnswerer(Answerer answerer);
using InputAnswerer = std::function<bool(const QString& prompt, QString* text)>;
void setInputAnswerer(InputAnswerer answerer);

// Asks for files to open in a file dialog with the caption, starting in the folder; files
// that offered() refuses are not shown. None when cancelled.
QStringList chooseFiles(QWidget* parent,
                        const QString& caption,
                        const QString& folder,
                        const std::function<bool(const QString& fileName)>& offered);
// Tests install a chooser: it receives the starting folder and returns the files.
using FileChooser = std::function<QStringList(const QString& folder)>;
void setFileChooser(FileChooser chooser);

// While a box or dialog of the window is open: once it closed, the window and the control
// that had the keyboard focus have it again, so typing and undo work at once (some window
// managers give the focus to no window when a dialog closes).
class FocusReturn
{
public:
    explicit FocusReturn(QWidget* parent);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};

} // namespace Dialogs
