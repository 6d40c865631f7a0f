// Work areas of monitors with panels on some of them, and the monitor a window belongs to.

#include "MonitorLayout.h"

#include <QtTest>

#include <climits>

using MonitorLayout::Strut;

namespace {

// Two monitors side by side, 640 x 800 each, on a desktop of 1280 x 800.
const QSize Desktop(1280, 800);
const QRect Left(0, 0, 640, 800);
const QRect Right(640, 0, 640, 800);

// A panel of the given thickness along the bottom edge, spanning [startX, endX].
Strut bottomPanel(int thickness, int startX, int endX)
{
    return Strut::fromValues({0, 0, 0, quint32(thickness), 0, 0, 0, 0, 0, 0, quint32(startX), quint32(endX)}, Desktop);
}

} // namespace

class TestMonitorLayout : public QObject
{
    Q_OBJECT

private slots:
    void workArea_data();
    void workArea();
    void monitorAt_data();
    void monitorAt();
    void coversMonitor();
    void bannerWidth_data();
    void bannerWidth();
    void restoredBannerWidth_data();
    void restoredBannerWidth();
    void restoredBannerBottom_data();
    void restoredBannerBottom();
    void bannerTop_data();
    void bannerTop();
    void bannerOnWorkAreaBottom_data();
    void bannerOnWorkAreaBottom();
};

void TestMonitorLayout::workArea_data()
{
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QList<Strut>>("struts");
    QTest::addColumn<QRect>("expected");

    const Strut trayOnRight = bottomPanel(28, 1130, 1279);
    QTest::newRow("no panel") << Left << QList<Strut> {} << Left;
    // The panel in the right monitor's corner takes nothing from the left monitor.
    QTest::newRow("panel on the other monitor") << Left << QList<Strut> {trayOnRight} << Left;
    QTest::newRow("panel on this monitor") << Right << QList<Strut> {trayOnRight} << QRect(640, 0, 640, 772);
    QTest::newRow("panel across both") << Left << QList<Strut> {bottomPanel(30, 0, 1279)} << QRect(0, 0, 640, 770);
    // A plain _NET_WM_STRUT spans the whole edge of the desktop.
    QTest::newRow("whole-edge top strut")
        << Right << QList<Strut> {Strut::fromValues({0, 0, 24, 0}, Desktop)} << QRect(640, 24, 640, 776);
    // A left panel on the left monitor, a right one on the right monitor.
    const Strut leftPanel = Strut::fromValues({48, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0}, Desktop);
    const Strut rightPanel = Strut::fromValues({0, 40, 0, 0, 0, 0, 0, 799, 0, 0, 0, 0}, Desktop);
    QTest::newRow("left panel, left monitor") << Left << QList<Strut> {leftPanel, rightPanel} << QRect(48, 0, 592, 800);
    QTest::newRow("right panel, right monitor")
        << Right << QList<Strut> {leftPanel, rightPanel} << QRect(640, 0, 600, 800);
    // Monitors of different heights: a bottom panel on the taller one lies below the
    // shorter one and takes nothing from it.
    QTest::newRow("bottom strut below a shorter monitor")
        << QRect(0, 0, 640, 600) << QList<Strut> {bottomPanel(28, 0, 1279)} << QRect(0, 0, 640, 600);
    QTest::newRow("panel covering the monitor")
        << Left << QList<Strut> {bottomPanel(900, 0, 1279)} << QRect(0, 0, 0, 0);
    QTest::newRow("absurd strut values") << Left
                                         << QList<Strut> {Strut::fromValues({0xFFFFFFFF, 0xFFFFFFFF, 0, 0}, Desktop)}
                                         << QRect(0, 0, 0, 0);
}

void TestMonitorLayout::workArea()
{
    QFETCH(QRect, monitor);
    QFETCH(QList<Strut>, struts);
    QFETCH(QRect, expected);
    const QRect area = MonitorLayout::workArea(monitor, Desktop, struts);
    QCOMPARE(area.topLeft(), expected.topLeft());
    QCOMPARE(area.size(), expected.size());
}

void TestMonitorLayout::monitorAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");
    QTest::newRow("on the left monitor") << QPoint(10, 10) << 0;
    QTest::newRow("on the boundary") << QPoint(640, 100) << 1;
    QTest::newRow("below the right monitor") << QPoint(700, 3000) << 1;
    QTest::newRow("above the left monitor") << QPoint(0, -50) << 0;
    QTest::newRow("right of every monitor") << QPoint(1920, 100) << -1;
    QTest::newRow("left of every monitor") << QPoint(-1, 100) << -1;
}

void TestMonitorLayout::monitorAt()
{
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    QCOMPARE(MonitorLayout::monitorAt({Left, Right}, point), expected);
}

void TestMonitorLayout::coversMonitor()
{
    QVERIFY(MonitorLayout::coversMonitor(Right, Right));
    QVERIFY(MonitorLayout::coversMonitor(QRect(0, 0, 1280, 800), Left));
    QVERIFY(!MonitorLayout::coversMonitor(QRect(640, 0, 640, 772), Right)); // a maximised window
    QVERIFY(!MonitorLayout::coversMonitor(Left, Right));
}

void TestMonitorLayout::bannerWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("expected");

    QTest::newRow("as wide as the monitor, which shrinks") << 1920 << 1920 << 1280 << 1280;
    QTest::newRow("as wide as the monitor, which grows") << 1280 << 1280 << 1920 << 1920;
    QTest::newRow("narrower, the monitor grows") << 800 << 1280 << 1920 << 800;
    QTest::newRow("narrower, the monitor shrinks but stays wider") << 800 << 1920 << 1280 << 800;
    QTest::newRow("narrower, the monitor becomes narrower still") << 1000 << 1920 << 800 << 800;
    QTest::newRow("wider than the monitor (saved so), which shrinks") << 1920 << 1280 << 1024 << 1024;
    QTest::newRow("the monitor's size unknown") << 1280 << 1280 << 0 << 1280;
}

void TestMonitorLayout::bannerWidth()
{
    QFETCH(int, width);
    QFETCH(int, before);
    QFETCH(int, now);
    QFETCH(int, expected);
    QCOMPARE(MonitorLayout::bannerWidth(width, before, now), expected);
}

// Saved in the monitor's pixels, restored in the program's units (pixels over the scale).
void TestMonitorLayout::restoredBannerWidth_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("monitorPixels");
    QTest::addColumn<int>("monitorUnits");
    QTest::addColumn<int>("expected");

    QTest::newRow("spanned at 1, now at 1") << 1920 << 1920 << 1920 << 1920;
    QTest::newRow("spanned at 1, now at 1.5") << 1920 << 1920 << 1280 << 1280;
    QTest::newRow("spanned at 1, now at 2") << 1920 << 1920 << 960 << 960;
    QTest::newRow("spanned at 2, now at 1") << 1920 << 1920 << 1920 << 1920;
    QTest::newRow("spanned a wider monitor") << 3840 << 1920 << 1280 << 1280;
    QTest::newRow("saved by an earlier version at 1.5, in units") << 1280 << 1920 << 1280 << 1280;
    QTest::newRow("half the monitor, now at 1.5") << 960 << 1920 << 1280 << 640;
    QTest::newRow("a third of the monitor, now at 2") << 640 << 1920 << 960 << 320;
    QTest::newRow("nothing saved that makes sense") << 0 << 1920 << 1280 << 1;
    QTest::newRow("negative") << -500 << 1920 << 1280 << 1;
    QTest::newRow("the monitor unknown") << 1500 << 0 << 0 << 1500;
}

void TestMonitorLayout::restoredBannerWidth()
{
    QFETCH(int, saved);
    QFETCH(int, monitorPixels);
    QFETCH(int, monitorUnits);
    QFETCH(int, expected);
    QCOMPARE(MonitorLayout::restoredBannerWidth(saved, monitorPixels, monitorUnits), expected);
}

void TestMonitorLayout::restoredBannerBottom_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("savedHeight");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<int>("expected");

    // The banner is 40 high now.
    const QRect work(0, 0, 1920, 1052); // a 28-pixel panel below
    QTest::newRow("inside") << 500 << 40 << work << 540;
    QTest::newRow("two rows high when saved: the bottom edge stays") << 500 << 80 << work << 580;
    QTest::newRow("on the panel's top") << 1012 << 40 << work << 1052;
    QTest::newRow("over the panel") << 1030 << 40 << work << 1052;
    QTest::newRow("below the screen") << 3000 << 40 << work << 1052;
    QTest::newRow("above the work area") << -200 << 40 << work << 40;
    QTest::newRow("above a top panel") << 10 << 40 << QRect(0, 30, 1920, 1050) << 70;
    QTest::newRow("saved lower than it is high, at the top") << 10 << 5 << work << 40;
    QTest::newRow("a huge saved height") << 100 << 910 << work << 1010;
    QTest::newRow("a height that is none") << 500 << -5 << work << 540;
    QTest::newRow("at the edge of the integers") << INT_MAX << INT_MAX << work << 1052;
}

void TestMonitorLayout::restoredBannerBottom()
{
    QFETCH(int, top);
    QFETCH(int, savedHeight);
    QFETCH(QRect, workArea);
    QFETCH(int, expected);
    QCOMPARE(MonitorLayout::restoredBannerBottom(top, savedHeight, 40, workArea), expected);
}

// The bottom edge stays while the text grows and shrinks.
void TestMonitorLayout::bannerTop_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");

    QTest::newRow("one row on the panel") << 1052 << 40 << 1012;
    QTest::newRow("two rows grow upwards") << 1052 << 80 << 972;
    QTest::newRow("back to one row") << 1052 << 40 << 1012;
    QTest::newRow("dropped higher, grows upwards") << 600 << 120 << 480;
    QTest::newRow("bottom below the work area") << 1080 << 40 << 1012;
    QTest::newRow("dropped near the top, grows over it") << 60 << 120 << -60;
}

void TestMonitorLayout::bannerTop()
{
    QFETCH(int, bottom);
    QFETCH(int, height);
    QFETCH(int, expected);
    QCOMPARE(MonitorLayout::bannerTop(bottom, height, QRect(0, 0, 1920, 1052)), expected);
}

void TestMonitorLayout::bannerOnWorkAreaBottom_data()
{
    QTest::addColumn<int>("bottomPixels");
    QTest::addColumn<int>("origin");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top"); // expected, in units
    QTest::addColumn<int>("expectedHeight");
    QTest::addColumn<int>("endsAt"); // the first pixel row below the band, as Qt places it

    // A work area ending at 768 (an 800-pixel screen, a 32-pixel panel); the text is 37
    // units tall.
    QTest::newRow("at 1") << 768 << 0 << 1.0 << 37 << 731 << 37 << 768;
    QTest::newRow("at 1.25 a unit taller") << 768 << 0 << 1.25 << 37 << 576 << 38 << 768;
    QTest::newRow("at 1.5 a unit taller") << 768 << 0 << 1.5 << 37 << 474 << 38 << 768;
    QTest::newRow("at 1.75 two units taller") << 768 << 0 << 1.75 << 37 << 400 << 39 << 768;
    QTest::newRow("at 1.75 as tall as the text") << 772 << 0 << 1.75 << 37 << 404 << 37 << 772;
    QTest::newRow("at 2") << 768 << 0 << 2.0 << 37 << 347 << 37 << 768;
    QTest::newRow("at 2 an odd row is out of reach: the row above") << 767 << 0 << 2.0 << 37 << 346 << 37 << 766;
    QTest::newRow("a monitor below another, at 1.5") << 1852 << 800 << 1.5 << 37 << 1464 << 37 << 1852;
}

// The band placed so that its bottom, as the window system gets it, meets the work area's
// bottom: Qt puts the top at origin + round((top - origin) * scale) and makes the window
// round(height * scale) rows tall.
void TestMonitorLayout::bannerOnWorkAreaBottom()
{
    QFETCH(int, bottomPixels);
    QFETCH(int, origin);
    QFETCH(double, scale);
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, expectedHeight);
    QFETCH(int, endsAt);
    const MonitorLayout::Span span = MonitorLayout::bannerOnWorkAreaBottom(bottomPixels, origin, scale, height);
    QCOMPARE(span.top, top);
    QCOMPARE(span.height, expectedHeight);
    const QPoint corner(0, origin);
    const QPoint placed = (QPoint(0, span.top) - corner) * scale + corner;
    QCOMPARE(placed.y() + (QSize(1, span.height) * scale).height(), endsAt);
}

QTEST_GUILESS_MAIN(TestMonitorLayout)
#include "TestMonitorLayout.moc"
