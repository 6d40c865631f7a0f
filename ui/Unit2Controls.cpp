/*
 * Widget subclasses that add signals: a label that emits clicked for a left click, a combo box
 * that announces its list before it opens, and a tool button that reports the mouse leaving.
 */
#include "Unit2Controls.h"

#include <QMouseEvent>

TClickLabel::TClickLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{ }

void TClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label, or a press by another button, ends the press without a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit clicked();
    }
}

TDropDownComboBox::TDropDownComboBox(QWidget* parent)
    : QComboBox(parent)
{ }

void TDropDownComboBox::showPopup()
{
    emit droppedDown();
    QComboBox::showPopup();
}

TToolButton::TToolButton(QWidget* parent)
    : QToolButton(parent)
{ }

void TToolButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    emit mouseLeft();
}
