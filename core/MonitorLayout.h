#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the monitors lie on the desktop and what the panels keep for themselves. Plain
// rectangles in the window system's pixels, so the rules run without a display.
namespace MonitorLayout {

// A panel's reserved strips along the edges of the whole desktop (the root window), as
// X11 panels declare them in _NET_WM_STRUT_PARTIAL: each strip's thickness from its edge
// and the range it spans along that edge (first and last pixel). A plain _NET_WM_STRUT
// spans the whole edge.
struct Strut
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int leftStartY = 0;
    int leftEndY = 0;
    int rightStartY = 0;
    int rightEndY = 0;
    int topStartX = 0;
    int topEndX = 0;
    int bottomStartX = 0;
    int bottomEndX = 0;

    // From the property's 12 values (or 4, spanning whole edges of a desktop of that size).
    static Strut fromValues(const QList<quint32>& values, const QSize& desktop);
};

// The monitor less every strip that overlaps it: a strip takes from the monitor what it
// covers of it, up to the monitor's own edge on that side. A monitor covered whole keeps
// an empty work area at its top-left corner.
QRect workArea(const QRect& monitor, const QSize& desktop, const QList<Strut>& struts);

// The monitor a window anchored at the point belongs to: the one that holds the point;
// else, of those whose columns hold its x, the nearest above or below; else -1 (on none:
// the monitor it was on is gone).
int monitorAt(const QList<QRect>& monitors, const QPoint& point);

// True when the window covers the whole monitor (a full-screen window on it).
bool coversMonitor(const QRect& window, const QRect& monitor);

// The banner's width once its monitor has changed from one width to another: a banner as
// wide as the monitor was stays as wide as it is now; a narrower one keeps its width
// unless the monitor has become narrower still.
int bannerWidth(int width, int monitorBefore, int monitorNow);

} // namespace MonitorLayout
