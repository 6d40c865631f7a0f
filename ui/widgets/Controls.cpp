/*
 * Small subclasses that turn events Qt's classes do not signal into signals, plus a menu helper.
 * ClickLabel remembers in m_pressed whether a left press started on it and emits clicked only on
 * the matching release inside it; keys and click() emit the same signal. DropDownComboBox
 * announces the list before Qt opens it, and ToolButton reports when the pointer has left it.
 */
#include "Controls.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

ClickLabel::ClickLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setFocusPolicy(Qt::TabFocus); // a click does its work and leaves the focus where it was
}

void ClickLabel::click()
{
    emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so that the keypad's Enter counts like Return.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (held == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // The focus frame is told the colour it is drawn on, which the style can use to choose a frame
    // colour that shows.
    frame.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears the flag, so a right press followed by a left release
    // is no click.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press inside followed by a release outside the label emits nothing.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit clicked();
    }
}

DropDownComboBox::DropDownComboBox(QWidget* parent)
    : QComboBox(parent)
{ }

void DropDownComboBox::showPopup()
{
    // Emitted before the base call, so items a handler adds are already there when the list is
    // sized and shown.
    emit droppedDown();
    QComboBox::showPopup();
}

ToolButton::ToolButton(QWidget* parent)
    : QToolButton(parent)
{ }

void ToolButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    emit mouseLeft();
}

QAction* AddMenuItem(QMenu* menu, const QString& caption, const char* objectName)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(objectName));
    return action;
}
