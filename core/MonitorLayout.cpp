/*
 * Computes where a banner may sit from monitor rectangles and panel struts, as plain integer
 * arithmetic with no display and no shared state. Strut::fromValues turns a raw strut property
 * into edge strips, workArea takes those strips off a monitor, and monitorAt picks the monitor for
 * an anchor point. The banner functions then derive a width, bottom edge, top and pixel-exact span
 * from saved values and the current work area, so a caller chains them, for example workArea into
 * restoredBannerBottom into bannerTop. Intermediate sums are done in qint64 and clamped back into
 * int.
 */
#include "MonitorLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace MonitorLayout {

Strut Strut::fromValues(const QList<quint32>& values, const QSize& desktop)
{
    Strut strut;
    // Fewer than four values cannot be read as a strut, so an all-zero strut comes back; workArea
    // skips every strip of thickness 0.
    if (values.size() < 4) {
        return strut;
    }
    // Sizes beyond any desktop are cut to it, so the arithmetic below cannot overflow.
    const auto at = [&](int i) {
        // A value of 0xFFFFFFFF becomes 536870911 rather than a negative int, so desktop size
        // minus thickness stays in range.
        return int(std::min<quint32>(values.at(i), quint32(INT_MAX / 4)));
    };
    strut.left = at(0);
    strut.right = at(1);
    strut.top = at(2);
    strut.bottom = at(3);
    if (values.size() >= 12) {
        strut.leftStartY = at(4);
        strut.leftEndY = at(5);
        strut.rightStartY = at(6);
        strut.rightEndY = at(7);
        strut.topStartX = at(8);
        strut.topEndX = at(9);
        strut.bottomStartX = at(10);
        strut.bottomEndX = at(11);
    } else {
        // With only four values each strip spans its whole edge, and the start fields stay 0; a
        // 1920x1080 desktop gives leftEndY 1079 and topEndX 1919.
        strut.leftEndY = strut.rightEndY = desktop.height() - 1;
        strut.topEndX = strut.bottomEndX = desktop.width() - 1;
    }
    return strut;
}

namespace {

// Whether [start, end] overlaps [first, last].
bool overlaps(int start, int end, int first, int last)
{
    // Both ranges are inclusive, so [0, 9] and [9, 20] overlap on pixel 9.
    return start <= last && end >= first;
}

} // namespace

QRect workArea(const QRect& monitor, const QSize& desktop, const QList<Strut>& struts)
{
    // Edges as first and one-past-last pixels.
    int left = monitor.left();
    int top = monitor.top();
    // Right and bottom are exclusive: a monitor at x 1920 that is 1280 wide gets right 3200.
    int right = monitor.left() + monitor.width();
    int bottom = monitor.top() + monitor.height();
    for (const Strut& s : struts) {
        // Each strip is a rectangle of the desktop; it counts where it meets the monitor.
        if (s.left > 0 && overlaps(s.leftStartY, s.leftEndY, monitor.top(), monitor.bottom())
            && s.left > monitor.left()) {
            // A left strip's thickness is an x from the desktop's left edge, so it cuts only when
            // it reaches past this monitor's left edge, and it is capped at the monitor's right
            // edge; max keeps the deepest of several struts.
            left = std::max(left, std::min(s.left, monitor.left() + monitor.width()));
        }
        // On a 3200-wide desktop a right thickness of 40 gives 3160, which cuts the monitor [1920,
        // 3200) but not [0, 1920), since 3160 is not below 1920.
        const int rightEdge = desktop.width() - s.right;
        if (s.right > 0 && overlaps(s.rightStartY, s.rightEndY, monitor.top(), monitor.bottom())
            && rightEdge < monitor.left() + monitor.width()) {
            // The max keeps the edge from moving left of the monitor when a strip covers all of
            // it.
            right = std::min(right, std::max(rightEdge, monitor.left()));
        }
        if (s.top > 0 && overlaps(s.topStartX, s.topEndX, monitor.left(), monitor.right()) && s.top > monitor.top()) {
            top = std::max(top, std::min(s.top, monitor.top() + monitor.height()));
        }
        // Same as the right side, but on rows: a bottom thickness of 40 on a 1080-high desktop
        // starts the strip at row 1040.
        const int bottomEdge = desktop.height() - s.bottom;
        if (s.bottom > 0 && overlaps(s.bottomStartX, s.bottomEndX, monitor.left(), monitor.right())
            && bottomEdge < monitor.top() + monitor.height()) {
            bottom = std::min(bottom, std::max(bottomEdge, monitor.top()));
        }
    }
    // Strips from both sides can meet or cross; the result is then empty, anchored at the
    // monitor's corner.
    if (right <= left || bottom <= top) {
        return QRect(monitor.topLeft(), QSize(0, 0));
    }
    return QRect(left, top, right - left, bottom - top);
}

int monitorAt(const QList<QRect>& monitors, const QPoint& point)
{
    // An exact hit wins first; where monitors overlap, the lowest index is taken.
    for (int i = 0; i < monitors.size(); ++i) {
        if (monitors.at(i).contains(point)) {
            return i;
        }
    }
    int nearest = -1;
    qint64 nearestDistance = 0;
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect& m = monitors.at(i);
        if (m.isEmpty() || point.x() < m.left() || point.x() > m.right()) {
            continue;
        }
        // The vertical gap to the nearer edge, widened to qint64: y 1100 against a monitor
        // spanning rows 0 to 1079 gives 21.
        const qint64 distance = point.y() < m.top() ? qint64(m.top()) - point.y() : qint64(point.y()) - m.bottom();
        // Strict < keeps the earlier monitor on a tie; a point beside every monitor's columns
        // leaves -1.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool coversMonitor(const QRect& window, const QRect& monitor)
{
    // An empty monitor is never covered, so a zero-sized monitor never counts as full screen.
    return !monitor.isEmpty() && window.contains(monitor);
}

int bannerWidth(int width, int monitorBefore, int monitorNow)
{
    if (monitorNow <= 0) {
        return width;
    }
    // With width 1920, before 1920 and now 2560, the result is 2560. With 1000, before 1920 and
    // now 800, it is 800. With 1000, before 1920 and now 2560, it stays 1000.
    if (width == monitorBefore || width > monitorNow) {
        return monitorNow;
    }
    return width;
}

int restoredBannerWidth(int savedPixels, int monitorPixels, int monitorUnits)
{
    if (monitorPixels <= 0 || monitorUnits <= 0) {
        // Without monitor sizes the saved pixels are used as units, raised to at least 1.
        return std::max(savedPixels, 1);
    }
    if (savedPixels >= monitorPixels || savedPixels == monitorUnits) {
        return monitorUnits;
    }
    // Rounds to the nearest unit: 1500 pixels on a monitor of 3840 pixels and 2560 units gives
    // (3840000 + 1920) / 3840 = 1000; the clamp keeps the result within 1 to monitorUnits.
    const qint64 units = (qint64(savedPixels) * monitorUnits + monitorPixels / 2) / monitorPixels;
    return int(std::clamp<qint64>(units, 1, monitorUnits));
}

int restoredBannerBottom(int savedTop, int savedHeight, int height, const QRect& workArea)
{
    const qint64 top = std::max<qint64>(savedTop, workArea.top());
    qint64 bottom = top + (savedHeight >= 1 ? savedHeight : height);
    // With a work area from 0 and 1040 high, savedTop -50, savedHeight 30 and height 60, top
    // becomes 0 and bottom 30, then 60, which is under 1040 and kept.
    bottom = std::max<qint64>(bottom, qint64(workArea.top()) + height);
    const qint64 end = qint64(workArea.top()) + workArea.height(); // the first row below it
    return int(std::min(bottom, end));
}

int bannerTop(int bottom, int height, const QRect& workArea)
{
    const qint64 end = qint64(workArea.top()) + workArea.height();
    // With a bottom of 1100, a work area ending at 1040 and height 60, the top is 980.
    return int(std::clamp<qint64>(std::min<qint64>(bottom, end) - height, INT_MIN, INT_MAX));
}

Span bannerOnWorkAreaBottom(int bottomPixels, int origin, double scale, int height)
{
    const qint64 end = qint64(bottomPixels) - origin; // the edge's row from the corner
    constexpr int MaxGrowth = 4;
    constexpr qint64 MaxRows = qint64(1) << 24; // far beyond any monitor, far within an int
    // A NaN scale fails both comparisons, so it lands here too.
    if (!(scale > 0.01 && scale < 100) || height < 1 || height > MaxRows || end < 0 || end > MaxRows) {
        // No monitor the program can be on: the bottom in units, as at a scale of 1.
        return Span {int(std::clamp<qint64>(qint64(bottomPixels) - height, INT_MIN, INT_MAX)), height};
    }
    // The window system's rows for a length in units, as Qt rounds them.
    const auto rows = [scale](qint64 units) {
        return qint64(qRound(double(units) * scale));
    };
    // The last top (from the corner) whose row lies at or above the given one.
    const auto topAtOrAbove = [&](qint64 row) {
        // Steps down from a guess just past row / scale until the rounded row is no longer below
        // the given one.
        qint64 top = qint64(std::floor(double(row) / scale)) + 2;
        while (rows(top) > row) {
            --top;
        }
        return top;
    };
    for (int grown = 0; grown <= MaxGrowth; ++grown) {
        // At scale 1.5, end 1000 and height 30, height 30 gives 45 rows and no top reaches row
        // 955. Height 31 gives 47 rows, and top 635 reaches row 953 exactly, so the bottom meets
        // row 1000.
        const qint64 row = end - rows(qint64(height) + grown);
        const qint64 top = topAtOrAbove(row);
        if (rows(top) == row) {
            return Span {int(origin + top), height + grown};
        }
    }
    // If no growth lands exactly, the original height is used and the bottom sits on the nearest
    // reachable row above the edge.
    return Span {int(origin + topAtOrAbove(end - rows(height))), height};
}

int maxBannerHeight(int monitorHeight)
{
    // A monitor 1080 high gives 360; one under 3 high still gives 1.
    return std::max(monitorHeight / 3, 1);
}

} // namespace MonitorLayout
