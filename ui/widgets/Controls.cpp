#include "Controls.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

ClickLabel::ClickLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{ }

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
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
