#pragma once

#include "StackingRule.h"

#include <QList>
#include <QtGlobal>

// The top-level windows of a desktop in their stacking order, bottom first, kept up to date
// from what the window system tells of each change (on X11 the root window's structure
// events), so that the order is known without asking the server for it again.
class WindowStack
{
public:
    struct Window
    {
        quint32 id = 0;
        bool mapped = false;
        // Not managed by the window manager: a menu, a tooltip, a screen locker.
        bool overrideRedirect = false;
        // Takes input and shows nothing, such as a window manager's guard laid over the
        // whole screen: what lies below it is seen, but gets no clicks.
        bool inputOnly = false;
        // Shown by the window manager itself, not as the frame of another program's
        // window: its menus, its window list, its on-screen displays.
        bool managersOwn = false;
    };

    // The whole order at once, bottom first.
    void reset(const QList<Window>& bottomToTop);
    const QList<Window>& windows() const { return m_windows; }
    bool contains(quint32 id) const { return indexOf(id) >= 0; }

    // Each returns whether the order, or which windows are mapped, changed.
    // A new window goes on top, unmapped; one already listed is left where it is.
    bool add(quint32 id, bool overrideRedirect);
    bool remove(quint32 id);
    // Directly above sibling; at the bottom when the sibling is 0. A sibling that is not
    // listed tells nothing: the window stays.
    bool restack(quint32 id, quint32 sibling, bool overrideRedirect);
    bool toTop(quint32 id);
    bool toBottom(quint32 id);
    bool setMapped(quint32 id, bool mapped, bool overrideRedirect);
    bool setInputOnly(quint32 id, bool inputOnly);
    bool setManagersOwn(quint32 id, bool managersOwn);

    // The windows bottom first, each with what it is to the banner: the program's own
    // dialogs and other copies' banners are given by their ids. A window that shows
    // nothing is no popup: a banner below it would be seen and never get a click.
    QList<StackingRule::Stacked>
    stacked(quint32 banner, const QList<quint32>& ownDialogs, const QList<quint32>& peerBanners) const;

private:
    qsizetype indexOf(quint32 id) const;
    bool setFlag(quint32 id, bool Window::*flag, bool on);

    QList<Window> m_windows;
};
