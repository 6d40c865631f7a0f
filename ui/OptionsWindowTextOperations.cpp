// The string-operations menu of the options window (the drop-down menu of btn_CMD): each
// item applies one text operation of StringFunction to the editor.

#include "OptionsWindow.h"

#include "Dialogs.h"
#include "MemoEditor.h"
#include "TextOperations.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Lets a menu's items be chosen with the left mouse button only: other buttons pressed
// or released on the menu do nothing (Qt would take any button's release as a choice).
class LeftButtonOnly : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* menu = static_cast<QWidget*>(watched);
            // A press outside the menu still closes it.
            if (mouse->button() != Qt::LeftButton && menu->rect().contains(mouse->position().toPoint())) {
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void OptionsWindow::setUpStringMenu()
{
    // The constructor builds the menu with its captions; the shortcuts Alt+1 to Alt+4 are
    // part of the captions only, so pressing them runs nothing.
    connect(B1, &QAction::triggered, this, &OptionsWindow::B1Click);
    connect(S1, &QAction::triggered, this, &OptionsWindow::S1Click);
    connect(N4, &QAction::triggered, this, &OptionsWindow::N4Click);
    connect(L1, &QAction::triggered, this, &OptionsWindow::L1Click);
    connect(mni_InsertNum, &QAction::triggered, this, &OptionsWindow::mni_InsertNumClick);
    connect(mni_String, &QAction::triggered, this, &OptionsWindow::mni_StringClick);

    auto* leftButtonOnly = new LeftButtonOnly(PopupMenu2);
    PopupMenu2->installEventFilter(leftButtonOnly);
    N3->installEventFilter(leftButtonOnly);
}

void OptionsWindow::B1Click()
{
    StringFunction.ClearBlankLine(*Memo1);
}

void OptionsWindow::S1Click()
{
    StringFunction.ClearBlankSpace(*Memo1);
}

void OptionsWindow::N4Click()
{
    StringFunction.ClearNum(*Memo1);
}

void OptionsWindow::L1Click()
{
    StringFunction.ClearLetter(*Memo1);
}

void OptionsWindow::mni_InsertNumClick()
{
    StringFunction.InsertNumber(*Memo1);
}

void OptionsWindow::mni_StringClick()
{
    // Cancelled, or confirmed empty: nothing happens.
    QString text;
    if (Dialogs::inputText(this, QStringLiteral("放在每行的最右边的字符串"), &text) && !text.isEmpty()) {
        StringFunction.InsertString(*Memo1, text);
    }
}
