#pragma once

#include <QList>
#include <QtGlobal>

// Where the topmost banner belongs among the desktop's windows: above every window of
// another program (full-screen ones included), below every popup (menus, tooltips,
// drop-down lists, input-method candidates, notifications, screen lockers: windows the
// window manager does not manage, and the window manager's own menus, window lists and
// on-screen displays) and below the program's own dialogs.
namespace StackingRule {

enum class Kind {
    Banner, // the banner itself
    Window, // a window the banner stays above
    Popup, // a window the banner stays below
    OwnDialog, // one of the program's own dialogs: the banner stays below it wherever it lies
    Ignored, // not shown, or another copy's banner
};

struct Stacked
{
    quint32 id = 0;
    Kind kind = Kind::Ignored;
};

struct Placement
{
    enum Mode {
        Stay, // where it is is right
        Below, // directly below sibling
        Top, // above every window
    };
    Mode mode = Stay;
    quint32 sibling = 0;

    bool operator==(const Placement& other) const { return mode == other.mode && sibling == other.sibling; }
};

// The banner's place, given the windows bottom first. Its place is right when it lies
// above the highest window and no popup lies between that window and the banner; popups
// below the highest window (a desktop widget at the bottom) do not matter. Otherwise it
// goes directly below the lowest popup above the highest window, or on top when there is
// none. A list without the banner leaves it where it is.
Placement place(const QList<Stacked>& bottomToTop);

} // namespace StackingRule
