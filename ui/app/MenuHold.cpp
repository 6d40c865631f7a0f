/*
 * Counts open menus in a set fed by Show and Hide events and by destruction, and freezes the
 * band's line when the first one opens.
 */
#include "MenuHold.h"

#include <QEvent>
#include <QMenu>

MenuHold::MenuHold(QObject* parent)
    : QObject(parent)
{ }

void MenuHold::watch(QMenu* menu)
{
    menu->installEventFilter(this);
    connect(menu, &QObject::destroyed, this, [this](QObject* gone) { closed(gone); });
}

bool MenuHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        opened(watched);
    } else if (event->type() == QEvent::Hide) {
        closed(watched);
    }
    return false;
}

void MenuHold::opened(QObject* menu)
{
    const bool first = m_open.isEmpty();
    m_open.insert(menu);
    if (first) {
        m_line = m_shown;
        emit holdingChanged(true);
    }
}

void MenuHold::closed(QObject* menu)
{
    // remove fails for a menu not in the set, so a Hide after destruction, or a second Hide,
    // signals nothing.
    if (m_open.remove(menu) && m_open.isEmpty()) {
        emit holdingChanged(false);
    }
}

void MenuHold::lineShown(const QString& line)
{
    m_shown = line;
    if (!isHolding()) {
        m_line = line;
    }
}
