#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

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

// The settings file keeps the banner's place in the monitor's own pixels, so that a place
// saved at one scale means the same on the screen at another. monitorPixels and
// monitorUnits are the monitor's width in its pixels and in the program's units (pixels
// divided by the monitor's scale).

// The banner's width at start, in the program's units, from the width saved in pixels: a
// banner that spanned its monitor, or that is wider than this one, spans it; a narrower
// one keeps its size on the screen. A saved width equal to the monitor's in the program's
// units spans it too: earlier versions saved those.
int restoredBannerWidth(int savedPixels, int monitorPixels, int monitorUnits);

// The banner's bottom edge at start, from its saved top and height (any units, the work
// area's; a saved height that is none counts as its height now): the bottom edge it had,
// moved down so that its top, at its height now, lies inside the work area, and never
// below the work area.
int restoredBannerBottom(int savedTop, int savedHeight, int height, const QRect& workArea);

// Where the banner's top goes for its height: its bottom edge stays where it is, so a
// taller text grows it upwards; a bottom edge below the work area is brought up onto the
// work area's bottom.
int bannerTop(int bottom, int height, const QRect& workArea);

// The banner's top and height in the program's units.
struct Span
{
    int top = 0;
    int height = 0;
};

// A banner of at least height units standing on the work area's bottom edge, which lies at
// bottomPixels (the first pixel row below the work area) on a monitor whose corner lies
// at origin, the same in pixels and in units, at the given scale. The window system puts
// a window's top at origin + round((top - origin) * scale) and makes it round(height *
// scale) rows tall: a top in units alone ends the banner a row above or below the edge at
// fractional scales. So the top is chosen, and where no top lands exactly the height grows
// by a unit or a few, so that the bottom meets the edge; where none does (at a scale of 2
// only every other row is reached), the bottom lies on the nearest row above it.
Span bannerOnWorkAreaBottom(int bottomPixels, int origin, double scale, int height);

// The tallest the banner may be on a monitor of that height: a third of it.
int maxBannerHeight(int monitorHeight);

} // namespace MonitorLayout
