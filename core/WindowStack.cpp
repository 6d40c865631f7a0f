/*
 * Holds the top-level windows bottom first and keeps the order and flags current as the window
 * system reports each change. The change methods return whether anything changed. stacked() reads
 * the list in that same order and sorts each window into a kind for the banner.
 */
#include "WindowStack.h"

// Takes the list as given, bottom first, with no check for duplicate ids.
void WindowStack::reset(const QList<Window>& bottomToTop)
{
    m_windows = bottomToTop;
}

qsizetype WindowStack::indexOf(quint32 id) const
{
    for (qsizetype i = 0; i < m_windows.size(); ++i) {
        if (m_windows.at(i).id == id) {
            return i;
        }
    }
    return -1;
}

bool WindowStack::add(quint32 id, bool overrideRedirect)
{
    if (contains(id)) {
        return false;
    }
    // Appending puts the new window on top.
    m_windows.append(Window {id, false, overrideRedirect});
    return true;
}

bool WindowStack::remove(quint32 id)
{
    const qsizetype index = indexOf(id);
    if (index < 0) {
        return false;
    }
    m_windows.removeAt(index);
    return true;
}

bool WindowStack::restack(quint32 id, quint32 sibling, bool overrideRedirect)
{
    const qsizetype index = indexOf(id);
    if (index < 0) {
        return false;
    }
    // The flag is stored even when the order is left as it is, though the result is still false.
    m_windows[index].overrideRedirect = overrideRedirect;
    if (sibling == id) {
        return false;
    }
    qsizetype below = -1; // the window's new place is right after this one
    if (sibling != 0) {
        below = indexOf(sibling);
        if (below < 0) {
            return false;
        }
    }
    // When the window already sits directly above the sibling, nothing moves. With a sibling of 0,
    // below is -1, so a window at index 0 counts as already in place.
    if (below == index - 1) {
        return false;
    }
    const Window window = m_windows.takeAt(index);
    // Taking the window out shifts every later index down by one. For example, restack(A, C) on
    // [A,B,C] gives below 2, then 1, and the result is [B,C,A].
    if (below > index) {
        --below;
    }
    m_windows.insert(below + 1, window);
    return true;
}

bool WindowStack::toTop(quint32 id)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || index == m_windows.size() - 1) {
        return false;
    }
    m_windows.append(m_windows.takeAt(index));
    return true;
}

bool WindowStack::toBottom(quint32 id)
{
    const qsizetype index = indexOf(id);
    // A negative index means the window is not listed, and 0 means it is already at the bottom.
    if (index <= 0) {
        return false;
    }
    m_windows.prepend(m_windows.takeAt(index));
    return true;
}

bool WindowStack::setMapped(quint32 id, bool mapped, bool overrideRedirect)
{
    const qsizetype index = indexOf(id);
    if (index < 0) {
        return false;
    }
    Window& window = m_windows[index];
    // The old values are compared before they are overwritten.
    const bool changed = window.mapped != mapped || window.overrideRedirect != overrideRedirect;
    window.mapped = mapped;
    window.overrideRedirect = overrideRedirect;
    return changed;
}

bool WindowStack::setInputOnly(quint32 id, bool inputOnly)
{
    return setFlag(id, &Window::inputOnly, inputOnly);
}

bool WindowStack::setManagersOwn(quint32 id, bool managersOwn)
{
    return setFlag(id, &Window::managersOwn, managersOwn);
}

bool WindowStack::setFlag(quint32 id, bool Window::*flag, bool on)
{
    const qsizetype index = indexOf(id);
    // An unknown id or an unchanged value leaves the list alone and returns false.
    if (index < 0 || m_windows.at(index).*flag == on) {
        return false;
    }
    m_windows[index].*flag = on;
    return true;
}

QList<StackingRule::Stacked>
WindowStack::stacked(quint32 banner, const QList<quint32>& ownDialogs, const QList<quint32>& peerBanners) const
{
    using StackingRule::Kind;
    QList<StackingRule::Stacked> stack;
    stack.reserve(m_windows.size());
    for (const Window& window : m_windows) {
        Kind kind = Kind::Ignored;
        // The checks run in order, so the banner keeps its kind even when unmapped, and an
        // unmapped own dialog is Ignored.
        if (window.id == banner) {
            kind = Kind::Banner;
        } else if (!window.mapped || window.inputOnly || peerBanners.contains(window.id)) {
            kind = Kind::Ignored;
        } else if (ownDialogs.contains(window.id)) {
            kind = Kind::OwnDialog;
        } else if (window.overrideRedirect || window.managersOwn) {
            kind = Kind::Popup;
        } else {
            kind = Kind::Window;
        }
        stack.append({window.id, kind});
    }
    return stack;
}
