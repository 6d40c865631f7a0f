// End to end on the desktops most people use: the built program on GNOME Shell and on
// KWin, Wayland compositors that run it through their own XWayland. On each the banner
// appears, stays above a focused native Wayland window, stays below another X program's
// popup, opens its menu on a right click, and from "选项(&O)" the options window, whose
// Alt+F4 ends the program with its settings written. Input comes as the compositor's own
// (as from a user's mouse and keyboard) and what is checked is what the compositor shows.

#include "GnomeShellSession.h"
#include "KWinSession.h"

#include "XdotoolShell.h"

#include <QtTest>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QSet>

namespace {

constexpr int kWaitMs = 15000;
// Fewer colours than this in a window's rectangle mean that nothing is drawn there.
constexpr int kMinColours = 10;
const QColor kWaylandColour(0xff, 0x00, 0xff);
const QColor kXWindowColour(0x00, 0xa0, 0x00);
const QColor kPopupColour(0xff, 0xd0, 0x00);

bool near(QRgb pixel, const QColor& colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 24 && qAbs(qGreen(pixel) - colour.green()) < 24
        && qAbs(qBlue(pixel) - colour.blue()) < 24;
}

int colours(const QImage& image, const QRect& rect)
{
    QSet<QRgb> seen;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            seen.insert(image.pixel(x, y));
    }
    return int(seen.size());
}

// The share of the rectangle's pixels that are of the colour.
double share(const QImage& image, const QRect& rect, const QColor& colour)
{
    const QRect inside = rect.intersected(image.rect());
    qint64 count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += near(image.pixel(x, y), colour) ? 1 : 0;
    }
    return inside.isEmpty() ? 0.0 : double(count) / double(inside.width() * inside.height());
}

// The share of the rectangle's pixels that differ between two pictures of the screen.
double changed(const QImage& now, const QImage& before, const QRect& rect)
{
    const QRect inside = rect.intersected(now.rect()).intersected(before.rect());
    qint64 count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += now.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    }
    return inside.isEmpty() ? 0.0 : double(count) / double(inside.width() * inside.height());
}

} // namespace

class TestDesktops : public QObject
{
    Q_OBJECT

private slots:
    void gnomeShell();
    void kwin();

private:
    void runOn(DesktopSession& desktop);
    void startProgram();
    void bannerAppears();
    void bannerAboveWaylandWindow();
    void popupAboveBanner();
    void menuOpensOptions();
    void altF4EndsProgram();

    QStringList visibleWindows() const;
    QRect geometry(const QString& id) const;
    bool pointAt(const QPoint& point);
    bool click(Qt::MouseButton button);
    QImage look(const QString& step);
    QProcess* startPlainWindow(const QString& platform, const QStringList& args);

    DesktopSession* m_desktop = nullptr;
    QString m_folder;
    QProcess* m_program = nullptr;
    QString m_bannerId;
    QRect m_banner;
    QString m_optionsId;
};

void TestDesktops::gnomeShell()
{
    GnomeShellSession desktop;
    runOn(desktop);
}

void TestDesktops::kwin()
{
    KWinSession desktop;
    runOn(desktop);
}

// Each step stops the run at its first failure; the desktop ends with the session.
void TestDesktops::runOn(DesktopSession& desktop)
{
    m_desktop = &desktop;
    QString why;
    QVERIFY2(desktop.start(&why), qPrintable(why));
    for (void (TestDesktops::*step)() : {&TestDesktops::startProgram,
                                         &TestDesktops::bannerAppears,
                                         &TestDesktops::bannerAboveWaylandWindow,
                                         &TestDesktops::popupAboveBanner,
                                         &TestDesktops::menuOpensOptions,
                                         &TestDesktops::altF4EndsProgram}) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestDesktops::startProgram()
{
    m_folder = m_desktop->folder() + QStringLiteral("/program");
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/Data")));
    QVERIFY(QFile::copy(QStringLiteral(MOTTOBAR_PATH), m_folder + QStringLiteral("/mottobar")));
    QVERIFY(QFile::copy(QStringLiteral(UNITEXT_PATH), m_folder + QStringLiteral("/Unitext")));
    QVERIFY(QFile::copy(QStringLiteral(MOTTOBAR_TEST_DATA "/e2e/quotes.txt"),
                        m_folder + QStringLiteral("/Data/quotes.txt")));
    // Started as the desktop starts a program: both displays are there to choose from.
    m_program = m_desktop->processes().start(m_folder + QStringLiteral("/mottobar"), {}, m_desktop->environment());
    QVERIFY2(m_program->waitForStarted(), qPrintable(m_program->errorString()));
}

// The banner is mapped, spans most of the screen's width and shows its line.
void TestDesktops::bannerAppears()
{
    const int screenWidth = m_desktop->screenSize().width();
    const bool mapped = DesktopSession::waitUntil(
        [&] {
            for (const QString& id : visibleWindows()) {
                const QRect rect = geometry(id);
                if (rect.width() >= screenWidth / 2) {
                    m_bannerId = id;
                    m_banner = rect;
                    return true;
                }
            }
            return false;
        },
        kWaitMs);
    QVERIFY2(mapped,
             qPrintable(QStringLiteral("no banner mapped: %1").arg(QString::fromLocal8Bit(m_program->readAll()))));
    QImage shot;
    QVERIFY2(DesktopSession::waitUntil(
                 [&] {
                     shot = look(QStringLiteral("banner"));
                     return colours(shot, m_banner) >= kMinColours;
                 },
                 kWaitMs),
             qPrintable(QStringLiteral("the screenshot shows no line in the banner's place %1,%2 %3x%4")
                            .arg(m_banner.x())
                            .arg(m_banner.y())
                            .arg(m_banner.width())
                            .arg(m_banner.height())));
}

// A native Wayland window, maximized and focused, covers the screen around the banner and
// not the banner.
void TestDesktops::bannerAboveWaylandWindow()
{
    QProcess* window = startPlainWindow(QStringLiteral("wayland"), {kWaylandColour.name()});
    QVERIFY2(DesktopSession::waitUntil([&] { return window->readAllStandardOutput().contains("active"); }, kWaitMs),
             "the Wayland window did not get the focus");
    const QPoint above(m_banner.center().x(), m_banner.top() - 40);
    const QPoint below(m_banner.center().x(), m_banner.bottom() + 40);
    QImage shot;
    const bool covered = DesktopSession::waitUntil(
        [&] {
            shot = look(QStringLiteral("wayland-window"));
            return !shot.isNull() && near(shot.pixel(above), kWaylandColour) && near(shot.pixel(below), kWaylandColour);
        },
        kWaitMs);
    QVERIFY2(covered, "the Wayland window is not seen around the banner");
    QVERIFY2(share(shot, m_banner, kWaylandColour) < 0.01, "the Wayland window covers the banner");
    QVERIFY2(colours(shot, m_banner) >= kMinColours, "the banner shows no line above the Wayland window");
}

// Another X program's popup opened over the banner lies above it.
void TestDesktops::popupAboveBanner()
{
    const QRect popup(m_banner.center().x() + 100, m_banner.top() - 10, 200, m_banner.height() + 20);
    QProcess* program = startPlainWindow(QStringLiteral("xcb"),
                                         {kXWindowColour.name(),
                                          QString::number(popup.x()),
                                          QString::number(popup.y()),
                                          QString::number(popup.width()),
                                          QString::number(popup.height()),
                                          kPopupColour.name()});
    QVERIFY2(DesktopSession::waitUntil([&] { return program->readAllStandardOutput().contains("popup"); }, kWaitMs),
             "the X program's popup was not drawn");
    const QPoint inBanner(popup.center().x(), m_banner.center().y());
    QImage shot;
    QVERIFY2(DesktopSession::waitUntil(
                 [&] {
                     shot = look(QStringLiteral("x-popup"));
                     return !shot.isNull() && near(shot.pixel(inBanner), kPopupColour);
                 },
                 kWaitMs),
             "the X program's popup is not seen over the banner");
    QVERIFY2(share(shot, m_banner, kXWindowColour) < 0.01, "the X program's window covers the banner");
    program->terminate();
    QVERIFY(program->waitForFinished(kWaitMs));
}

// A right click on the banner opens its menu, which stays open while the pointer goes to
// "选项(&O)"; a click there opens the options window.
void TestDesktops::menuOpensOptions()
{
    QVERIFY2(pointAt(QPoint(m_banner.left() + m_banner.width() / 4, m_banner.center().y())),
             "the pointer does not reach the banner");
    QVERIFY(click(Qt::RightButton));
    QString menuId;
    QRect menu;
    const bool opened = DesktopSession::waitUntil(
        [&] {
            for (const QString& id : visibleWindows()) {
                if (id != m_bannerId) {
                    menuId = id;
                    menu = geometry(id);
                    return !menu.isEmpty();
                }
            }
            return false;
        },
        kWaitMs);
    QVERIFY2(opened, "a right click on the banner opens no menu");
    QImage shown;
    QVERIFY2(DesktopSession::waitUntil(
                 [&] {
                     shown = look(QStringLiteral("menu"));
                     return colours(shown, menu) >= kMinColours;
                 },
                 kWaitMs),
             "the menu is not seen");
    // The banner's menu without a tray: 嵌入桌面, 复制, 收藏这一条(&V), 选项(&O), 退出. While
    // the menu holds the pointer, an X server under a compositor may place the pointer over
    // no window of its own: the item lit under the pointer tells that the menu follows it.
    const QPoint options(menu.center().x(), menu.top() + menu.height() * 7 / 10);
    const QRect item(menu.left() + 4, options.y() - 3, menu.width() - 8, 7);
    QVERIFY(m_desktop->moveTo(options));
    QVERIFY2(DesktopSession::waitUntil([&] { return changed(look(QStringLiteral("menu-item")), shown, item) > 0.3; },
                                       kWaitMs),
             "选项(&O) is not lit under the pointer");
    QVERIFY2(visibleWindows().contains(menuId), "the menu closed before an item was picked");
    QVERIFY(click(Qt::LeftButton));
    QVERIFY2(DesktopSession::waitUntil(
                 [&] {
                     const QString found = m_desktop->run(QStringLiteral("xdotool"),
                                                          {QStringLiteral("search"),
                                                           QStringLiteral("--onlyvisible"),
                                                           QStringLiteral("--name"),
                                                           QStringLiteral("^选项$")});
                     m_optionsId = found.section(QLatin1Char('\n'), 0, 0);
                     return !m_optionsId.isEmpty();
                 },
                 kWaitMs),
             "选项(&O) in the banner's menu opens no options window");
    QVERIFY2(DesktopSession::waitUntil([&] { return !visibleWindows().contains(menuId); }, kWaitMs),
             "the menu stays open after its item was picked");
}

// Alt+F4 on the options window, once it has the focus, ends the program, which writes its
// settings file.
void TestDesktops::altF4EndsProgram()
{
    const auto active = [&] {
        return m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == m_optionsId;
    };
    QVERIFY2(DesktopSession::waitUntil(active, kWaitMs), "the options window does not get the focus");
    QVERIFY(m_desktop->keys({QStringLiteral("Alt_L"), QStringLiteral("F4")}));
    QVERIFY2(m_program->waitForFinished(kWaitMs), "Alt+F4 on the options window does not end the program");
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    QFile settings(m_folder + QStringLiteral("/mottobar.ini"));
    QVERIFY2(settings.open(QIODevice::ReadOnly), "no settings file written");
    const QByteArray text = settings.readAll();
    QVERIFY2(text.contains("[MainForm]") && text.contains("Top="), text.constData());
}

// The program's mapped windows, as X ids.
QStringList TestDesktops::visibleWindows() const
{
    return m_desktop
        ->run(QStringLiteral("xdotool"),
              {QStringLiteral("search"),
               QStringLiteral("--all"),
               QStringLiteral("--onlyvisible"),
               QStringLiteral("--pid"),
               QString::number(m_program->processId())})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect TestDesktops::geometry(const QString& id) const
{
    const QString shell = m_desktop->run(QStringLiteral("xdotool"),
                                         {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    return xdotoolShellRect(shell);
}

// Moves the pointer and waits until the X server has it there, as a user's click comes
// only once the pointer is seen in its place.
bool TestDesktops::pointAt(const QPoint& point)
{
    const QString there = QStringLiteral("X=%1\nY=%2\n").arg(point.x()).arg(point.y());
    return m_desktop->moveTo(point)
        && DesktopSession::waitUntil(
               [&] {
                   return m_desktop
                       ->run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")})
                       .startsWith(there);
               },
               kWaitMs);
}

bool TestDesktops::click(Qt::MouseButton button)
{
    return m_desktop->button(button, true) && m_desktop->button(button, false);
}

// A screenshot, kept beside the test as <desktop>-<step>.png for a look after a failure.
QImage TestDesktops::look(const QString& step)
{
    const QImage shot = m_desktop->screenshot();
    QString name = m_desktop->name().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    shot.save(QStringLiteral("%1-%2.png").arg(name, step));
    return shot.convertToFormat(QImage::Format_RGB32);
}

QProcess* TestDesktops::startPlainWindow(const QString& platform, const QStringList& args)
{
    QProcessEnvironment env = m_desktop->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess* process
        = m_desktop->processes().start(QStringLiteral(PLAINWINDOW_PATH), args, env, QProcess::SeparateChannels);
    return process;
}

QTEST_GUILESS_MAIN(TestDesktops)
#include "TestDesktops.moc"
