// End to end: the built program on a private X display with a window manager (openbox),
// a compositor (xcompmgr) and a tray (trayer), driven the way a user drives it (xdotool
// moves and clicks) and looked at the way a user sees it (window geometry, a screenshot).
// One program run goes through start-up, the banner's place, its text, the tray toggle
// and quitting from the tray menu; the test functions run in that order.

#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "WaitUntil.h"

#ifdef Q_OS_LINUX
#include "FileReads.h"
#endif

#include "FortuneText.h"
#include "XdotoolShell.h"

#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>
#endif

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kPanelHeight = 28;
// A panel whose top edge no scale from 1 to 2 reaches by rounding alone: at 1.25 and 1.75
// the banner placed in whole units ended a row above it, at 1.5 a row on it.
constexpr int kThickPanelHeight = 32;
constexpr int kWaitMs = 5000;
// The display and the desktop's helpers may start slowly on a busy machine.
constexpr int kStartMs = 10000;
// Fewer colours than this in the banner's rectangle mean that no text is drawn there.
constexpr int kMinTextColours = 10;
// Longer than any double-click interval, so two clicks count as two.
constexpr int kClickGapMs = 700;
// Places in the options window, from its inside's corner: the editor's empty lower part,
// the file box's text and the tool bar's 保存.
constexpr QPoint kEditorPoint(300, 320);
constexpr QPoint kFileBoxPoint(130, 108);
constexpr QPoint kSaveButtonPoint(305, 109);

// The usual wait: what a user would see within 5 s.
bool waitUntil(const std::function<bool()>& check)
{
    return ::waitUntil(check, kWaitMs);
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startUpShowsBannerAtLeftEdgeAbovePanel();
    void startUpMergesDataFolder();
    void bannerShowsText();
    void bannerMovedBelowWorkAreaComesBack();
    void dragFollowsPointerAndSnapsBack();
    void trayClickTogglesOptionsWindow();
    void exitFromTrayMenuSavesSettings();
    void fifoInDataFolderBlocksNothing();
    void secondStartShowsTheFirstCopy();
    void topMostBannerStaysAboveFullScreenWindow();
    void hiddenWhileFullScreenWindowIsActive();
    void outlineSetsLettersOffBlackWindow();
    void twoMonitorsKeepEachPanelFree();
    void bandFollowsTheCompositor();
    void popupsStayAboveTheBanner();
    void typedLinesAreNeverLost();
    void bandFollowsItsMonitorsSize();
    void commandLineDrivesTheRunningCopy();
    void commandsWaitForACopyThatStarts_data();
    void commandsWaitForACopyThatStarts();
    void otherProgramsEditsAreFollowed();
    void bandSpansTheScreenAtAnyScale_data();
    void bandSpansTheScreenAtAnyScale();
    void tallTextsKeepTheBottomEdge();
    void fortuneCollectionsShowWholeEntries_data();
    void fortuneCollectionsShowWholeEntries();
    void shortcutHidesAndShowsTheBanner();
    void lockedBandLetsClicksThroughAndFades();
    void menusKeepTheLineTheyOpenedOn();
    void undoneEditsLeaveNothingKept();
    void windowManagersMenuStaysAboveTheBanner();
    // Last: it starts the display anew, with a thicker panel.
    void bandMeetsThePanelAtAnyScale_data();
    void bandMeetsThePanelAtAnyScale();

private:
    struct FoundWindow
    {
        QString id;
        QRect rect;
    };

    QString run(const QString& program, const QStringList& args, bool* ok = nullptr) const;
    QStringList visibleWindows(const QStringList& extra = {}) const;
    QRect geometry(const QString& id) const;
    QRect workArea() const;
    QSize screenSize() const;
    QRect trayRect() const;
    bool findBanner(FoundWindow& banner) const;
    bool findTrayIcon(FoundWindow& icon) const;
    bool optionsWindowVisible() const;
    int bannerColours(const QString& shot) const;
    bool click(const QRect& rect, int button) const;
    QString programOutput() const;
    void startDisplay(const QSize& size);
    QString startHelper(const QString& program,
                        const QStringList& args,
                        const QString& readiness,
                        const std::function<bool()>& ready);
    void startDesktop(int screenHeight, int panelHeight = kPanelHeight);
    void makeCopy(const QString& name, const QByteArray& ini);
    void startProgram();
    void startCopy(const QString& name, const QByteArray& ini);
    QString startXterm(const QString& title, const QStringList& args);
    bool hasState(const QString& id, const char* state) const;
    QImage screenshot(const QString& name) const;
    bool chooseFromTrayMenu(const QString& key);
    bool setScreenMode(const QString& mode);
    QPoint clientOrigin(const QString& id) const;
    bool messageBoxShown() const;
    bool xdotool(const QStringList& args) const;
    QString openOptionsFromTray();
    bool clickInside(const QString& window, const QPoint& offset) const;
    bool captionBecomes(const QString& window, const QString& caption) const;
    QString dataFileText(const QString& name) const;
    void checkBannerSpans(int screenWidth, const QString& when);
    QList<quint32> stackingOrder() const;
    quint32 topLevelOf(quint32 window) const;
    QString windowInfo(quint32 window) const;
    quint32 popupAt(const QPoint& point, quint32 except) const;
    quint32 windowManagersMenuAcross(const QRect& rect) const;
    void checkPopupAboveBanner(quint32 popup, const QString& what, const QString& shot);
    QList<QPoint> darkPixels(const QRect& rect) const;
    bool pointTo(const QPoint& point) const;
    bool clickGivesFocus(const QPoint& point, int button, const QString& window, const QString& elsewhere);
    QString shownLine();
    QScopeGuard<std::function<void()>> endsWithTheTest();
    bool lineChangesWithin(const QString& line, int ms);
    struct CommandResult
    {
        int status = -1;
        QString out;
        QString err;
    };
    CommandResult command(const QStringList& args);

    ProcessGuard m_guard;
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    QProcess* m_xvfb = nullptr;
    QProcess* m_program = nullptr;
    QString m_programPath;
    FoundWindow m_banner;
};

QString TestEndToEnd::run(const QString& program, const QStringList& args, bool* ok) const
{
    QProcess process;
    process.setProcessEnvironment(m_env);
    process.start(program, args);
    const bool finished = process.waitForStarted(kWaitMs) && process.waitForFinished(kWaitMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Ids of the visible windows of the program, narrowed by extra search conditions.
QStringList TestEndToEnd::visibleWindows(const QStringList& extra) const
{
    QStringList args {QStringLiteral("search"),
                      QStringLiteral("--all"),
                      QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"),
                      QString::number(m_program->processId())};
    args << extra;
    return run(QStringLiteral("xdotool"), args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The window's rectangle on the screen (xdotool translates to root coordinates).
QRect TestEndToEnd::geometry(const QString& id) const
{
    bool ok = false;
    const QString shell
        = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &ok);
    if (!ok)
        return {};
    return xdotoolShellRect(shell);
}

// The first desktop's work area from the window manager's _NET_WORKAREA.
QRect TestEndToEnd::workArea() const
{
    const QString text = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(text);
    if (!match.hasMatch())
        return {};
    return QRect(
        match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
}

// The screen as it is now (a test before may have changed its mode).
QSize TestEndToEnd::screenSize() const
{
    const QStringList size
        = run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    return size.size() == 2 ? QSize(size.at(0).toInt(), size.at(1).toInt()) : QSize();
}

QRect TestEndToEnd::trayRect() const
{
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"),
                                 QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--class"),
                                 QStringLiteral("trayer")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids.isEmpty() ? QRect() : geometry(ids.first());
}

// The banner: the program's visible window that spans most of the screen's width.
bool TestEndToEnd::findBanner(FoundWindow& banner) const
{
    for (const QString& id : visibleWindows()) {
        const QRect rect = geometry(id);
        if (rect.width() >= kScreenWidth / 2) { // half on one of two monitors
            banner = {id, rect};
            return true;
        }
    }
    return false;
}

// The tray icon: the program's visible window docked inside trayer's panel.
bool TestEndToEnd::findTrayIcon(FoundWindow& icon) const
{
    const QRect tray = trayRect();
    for (const QString& id : visibleWindows()) {
        const QRect rect = geometry(id);
        if (!rect.isEmpty() && tray.contains(rect)) {
            icon = {id, rect};
            return true;
        }
    }
    return false;
}

bool TestEndToEnd::optionsWindowVisible() const
{
    return !visibleWindows({QStringLiteral("--name"), QStringLiteral("^选项$")}).isEmpty();
}

bool TestEndToEnd::click(const QRect& rect, int button) const
{
    const QPoint centre = rect.center();
    bool ok = false;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"),
         QString::number(centre.x()),
         QString::number(centre.y()),
         QStringLiteral("click"),
         QString::number(button)},
        &ok);
    return ok;
}

QString TestEndToEnd::programOutput() const
{
    return m_program ? QString::fromLocal8Bit(m_program->readAll()) : QString();
}

// Xvfb on a free display number; -displayfd writes the number once the server is ready.
// -noreset: otherwise the server resets whenever its last client leaves (after each
// xprop or xdotool run before the window manager connects) and turns clients away.
void TestEndToEnd::startDisplay(const QSize& size)
{
    int display = 200 + QCoreApplication::applicationPid() % 100;
    for (int attempt = 0; attempt < 20 && !m_xvfb; ++attempt, ++display) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
            continue;
        QProcess* xvfb = m_guard.start(QStringLiteral("Xvfb"),
                                       {QStringLiteral(":%1").arg(display),
                                        QStringLiteral("-displayfd"),
                                        QStringLiteral("1"),
                                        QStringLiteral("-screen"),
                                        QStringLiteral("0"),
                                        QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                        QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp"),
                                        QStringLiteral("-noreset")},
                                       m_env,
                                       QProcess::SeparateChannels);
        const bool ready
            = waitUntil([&] { return xvfb->state() == QProcess::NotRunning || xvfb->canReadLine(); }, kStartMs);
        if (ready && xvfb->state() != QProcess::NotRunning && xvfb->readLine().trimmed().toInt() == display) {
            m_xvfb = xvfb;
            m_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
        }
    }
    QVERIFY2(m_xvfb, "Xvfb did not start on any free display number");
    // Clients may still be turned away for a moment after Xvfb names its display.
    QVERIFY2(waitUntil(
                 [&] {
                     bool ok = false;
                     run(QStringLiteral("xdpyinfo"), {}, &ok);
                     return ok;
                 },
                 kStartMs),
             "Xvfb does not accept clients");
}

// Starts one helper of the desktop and waits until ready() holds. Returns why it failed,
// or nothing.
QString TestEndToEnd::startHelper(const QString& program,
                                  const QStringList& args,
                                  const QString& readiness,
                                  const std::function<bool()>& ready)
{
    QProcess* process = m_guard.start(program, args, m_env);
    const auto ended = [process] {
        return process->state() == QProcess::NotRunning;
    };
    if (waitUntil([&] { return ended() || ready(); }, kStartMs) && !ended())
        return {};
    const QString display = m_xvfb->state() == QProcess::NotRunning
        ? QStringLiteral("Xvfb has ended: %1, status %2").arg(m_xvfb->errorString()).arg(m_xvfb->exitCode())
        : QStringLiteral("Xvfb runs");
    return QStringLiteral("%1 did not %2 within %3 s (%4; %5); its output: %6")
        .arg(program, readiness)
        .arg(kStartMs / 1000)
        .arg(display)
        .arg(!ended() ? QStringLiteral("still running")
                      : QStringLiteral("ended: %1, status %2").arg(process->errorString()).arg(process->exitCode()))
        .arg(QString::fromLocal8Bit(process->readAll()).trimmed());
}

void TestEndToEnd::startDesktop(int screenHeight, int panelHeight)
{
    QString failure = startHelper(QStringLiteral("openbox"), {}, QStringLiteral("announce itself"), [&] {
        return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains(QLatin1String("window id"));
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    failure = startHelper(QStringLiteral("xcompmgr"), {}, QStringLiteral("take over compositing"), [&] {
        bool ok = false;
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^xcompmgr$")},
            &ok);
        return ok;
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The panel reserves its strip at the bottom, so the work area ends above it.
    const QStringList trayer {QStringLiteral("--edge"),
                              QStringLiteral("bottom"),
                              QStringLiteral("--align"),
                              QStringLiteral("right"),
                              QStringLiteral("--widthtype"),
                              QStringLiteral("pixel"),
                              QStringLiteral("--width"),
                              QStringLiteral("150"),
                              QStringLiteral("--height"),
                              QString::number(panelHeight),
                              QStringLiteral("--SetDockType"),
                              QStringLiteral("true"),
                              QStringLiteral("--SetPartialStrut"),
                              QStringLiteral("true"),
                              QStringLiteral("--transparent"),
                              QStringLiteral("false")};
    QRect panel;
    QRect work;
    failure
        = startHelper(QStringLiteral("trayer"), trayer, QStringLiteral("show its panel and reserve its strip"), [&] {
              panel = trayRect();
              work = workArea();
              return !panel.isEmpty() && work.height() == screenHeight - panelHeight;
          });
    QVERIFY2(failure.isEmpty(),
             qPrintable(QStringLiteral("%1; panel %2,%3 %4x%5, work area height %6")
                            .arg(failure)
                            .arg(panel.x())
                            .arg(panel.y())
                            .arg(panel.width())
                            .arg(panel.height())
                            .arg(work.height())));
}

void TestEndToEnd::initTestCase()
{
#ifdef Q_OS_WIN
    QSKIP("it drives an X11 desktop; under Wine tests/windows/smoke.sh runs the Windows program instead");
#endif
    // A missing tool skips the test on a developer's machine; on CI it fails, so that CI
    // never passes without running it.
    const bool onCi = qgetenv("CI") == "true";
    for (const char* tool : {"Xvfb",
                             "openbox",
                             "xcompmgr",
                             "trayer",
                             "xdotool",
                             "xprop",
                             "xdpyinfo",
                             "import",
                             "convert",
                             "xterm",
                             "wmctrl",
                             "xrandr"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            const QString missing
                = QStringLiteral("%1 is not installed (scripts/deps test installs it)").arg(QLatin1String(tool));
            if (onCi)
                QFAIL(qPrintable(missing));
            QSKIP(qPrintable(missing));
        }
    }
    QVERIFY2(m_dir.isValid(), "cannot create a temporary folder");

    m_env = x11Environment();
    m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")); // the tray icon docks through XEmbed
    // The program's own language, whatever the machine's: the tests read its texts and
    // press its menus' keys.
    m_env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    m_env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_env.remove(QStringLiteral("LANGUAGE"));
    QVERIFY(useOwnRuntime(m_env, m_dir.filePath(QStringLiteral("runtime"))));

    startDisplay(QSize(kScreenWidth, kScreenHeight));
    if (QTest::currentTestFailed())
        return;
    startDesktop(kScreenHeight);
    if (QTest::currentTestFailed())
        return;

    // The program keeps its Data folder and settings file beside itself: run a copy in a
    // fresh folder, with the merge tool beside it and one quote file to merge.
    startCopy(QStringLiteral("app"), {});
}

void TestEndToEnd::cleanupTestCase()
{
    m_guard.stopAll();
}

void TestEndToEnd::startUpShowsBannerAtLeftEdgeAbovePanel()
{
    const QRect work = workArea();
    qInfo() << "banner" << m_banner.id << m_banner.rect << "work area" << work;
    QCOMPARE(m_banner.rect.x(), 0);
    QCOMPARE(m_banner.rect.width(), kScreenWidth);
    QVERIFY(m_banner.rect.height() > 0);
    QVERIFY2(m_banner.rect.y() + m_banner.rect.height() <= work.y() + work.height(),
             "the banner reaches below the work area");
    QVERIFY2(m_banner.rect.y() + m_banner.rect.height() <= kScreenHeight - kPanelHeight, "the banner covers the panel");
}

void TestEndToEnd::startUpMergesDataFolder()
{
    // Automatic merging is on by default: the merge tool beside the program puts the lines
    // of quotes.txt into all.txt. It runs once the banner is up, so the test waits for the
    // file to hold them, as a user opening all.txt a moment later would find it.
    const QString path = QFileInfo(m_programPath).dir().filePath(QStringLiteral("Data/all.txt"));
    QByteArray text;
    const bool merged = waitUntil(
        [&] {
            QFile all(path);
            text = all.open(QIODevice::ReadOnly) ? all.readAll() : QByteArray();
            return QString::fromUtf8(text).contains(QStringLiteral("天行健，君子以自强不息。"));
        },
        kStartMs);
    QVERIFY2(QFile::exists(path), "Data/all.txt was not created");
    QVERIFY2(merged,
             qPrintable(QStringLiteral("Data/all.txt does not hold the lines of Data/quotes.txt within %1 s: the merge "
                                       "tool did not run (%2 bytes)")
                            .arg(kStartMs / 1000)
                            .arg(text.size())));
}

// Colours in the banner's rectangle on a screenshot saved as shot; -1 when it failed.
int TestEndToEnd::bannerColours(const QString& shot) const
{
    bool ok = false;
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot}, &ok);
    if (!ok)
        return -1;
    const QRect r = geometry(m_banner.id);
    const QString crop = QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    const QString colours = run(QStringLiteral("convert"),
                                {shot,
                                 QStringLiteral("-crop"),
                                 crop,
                                 QStringLiteral("+repage"),
                                 QStringLiteral("-format"),
                                 QStringLiteral("%k"),
                                 QStringLiteral("info:")},
                                &ok);
    return ok ? colours.toInt() : -1;
}

void TestEndToEnd::bannerShowsText()
{
    // Antialiased letters on the band (or on whatever shows through it) give the banner's
    // rectangle many colours; an empty band, or a banner cut away, gives one or two. The
    // screenshot stays beside the test program.
    const QString shot
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TestEndToEnd-screen.png"));
    int colours = -1;
    const bool drawn = waitUntil([&] {
        colours = bannerColours(shot);
        return colours >= kMinTextColours;
    });
    qInfo() << "screenshot:" << shot << "colours inside the banner:" << colours;
    QVERIFY2(colours >= 0, "could not take or read a screenshot (import, convert)");
    QVERIFY2(drawn,
             qPrintable(QStringLiteral("the banner's rectangle on the screen has only %1 colour(s): no text is drawn "
                                       "(see %2)")
                            .arg(colours)
                            .arg(shot)));
}

void TestEndToEnd::bannerMovedBelowWorkAreaComesBack()
{
    // Moved by someone else to the right and over the panel, the banner returns to the
    // left edge with its bottom on the top of the panel.
    const int workBottom = workArea().bottom() + 1;
    bool ok = false;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowmove"), m_banner.id, QStringLiteral("200"), QString::number(kScreenHeight - 10)},
        &ok);
    QVERIFY2(ok, "xdotool could not move the banner");
    QRect rect;
    const bool back = waitUntil([&] {
        rect = geometry(m_banner.id);
        return rect.x() == 0 && rect.y() + rect.height() == workBottom;
    });
    QVERIFY2(back,
             qPrintable(QStringLiteral("after a move to (200, %1) the banner stays at %2,%3 %4x%5; expected x 0 and "
                                       "bottom %6")
                            .arg(kScreenHeight - 10)
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(workBottom)));
    m_banner.rect = rect;
}

// Held and moved, the topmost banner (outside the window manager's care) follows the
// pointer, over the panel too; released, it goes back to the left edge and above the panel.
void TestEndToEnd::dragFollowsPointerAndSnapsBack()
{
    const QRect start = geometry(m_banner.id);
    const QPoint grip(start.left() + 40, start.center().y());
    const auto xdotool = [&](const QStringList& args) {
        bool ok = false;
        run(QStringLiteral("xdotool"), args, &ok);
        return ok;
    };
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y())}));
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 4; ++step) {
        QVERIFY(xdotool({QStringLiteral("mousemove"),
                         QString::number(grip.x() + 50 * step),
                         QString::number(grip.y() + 10 * step)}));
        QTest::qWait(50);
    }
    QRect held;
    const bool followed = waitUntil([&] {
        held = geometry(m_banner.id);
        return held.topLeft() == start.topLeft() + QPoint(200, 40);
    });
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QVERIFY2(followed,
             qPrintable(QStringLiteral("while held the banner lies at %1,%2; expected %3,%4")
                            .arg(held.x())
                            .arg(held.y())
                            .arg(start.x() + 200)
                            .arg(start.y() + 40)));
    const int workBottom = workArea().bottom() + 1;
    QRect released;
    QVERIFY2(waitUntil([&] {
                 released = geometry(m_banner.id);
                 return released.x() == 0 && released.bottom() + 1 == workBottom;
             }),
             qPrintable(QStringLiteral("released, the banner lies at %1,%2").arg(released.x()).arg(released.y())));
    m_banner.rect = released;
}

void TestEndToEnd::trayClickTogglesOptionsWindow()
{
    FoundWindow icon;
    QVERIFY2(waitUntil([&] { return findTrayIcon(icon); }), "no tray icon of the program docked in trayer within 5 s");
    qInfo() << "tray icon" << icon.id << icon.rect;

    QVERIFY(click(icon.rect, 1));
    QVERIFY2(waitUntil([&] { return optionsWindowVisible(); }), "a click on the tray icon did not show \"选项\"");
    QVERIFY2(waitUntil([&] { return !visibleWindows().contains(m_banner.id); }),
             "the banner stays visible while the options window is shown");

    QTest::qWait(kClickGapMs);
    QVERIFY(click(icon.rect, 1));
    QVERIFY2(waitUntil([&] { return !optionsWindowVisible(); }),
             "a second click on the tray icon did not hide \"选项\"");
    QVERIFY2(waitUntil([&] { return visibleWindows().contains(m_banner.id); }),
             "the banner did not come back when the options window was hidden");
    QTest::qWait(kClickGapMs);
}

void TestEndToEnd::exitFromTrayMenuSavesSettings()
{
    FoundWindow icon;
    QVERIFY2(findTrayIcon(icon), "the tray icon is gone");
    const int workBottom = workArea().bottom() + 1;
    const int windowsBefore = visibleWindows().size();
    QVERIFY(click(icon.rect, 3));
    QVERIFY2(waitUntil([&] { return visibleWindows().size() > windowsBefore; }),
             "a right click on the tray icon opened no menu");
    // "退出(&E)": the menu takes the key E.
    bool ok = false;
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("e")}, &ok);
    QVERIFY(ok);
    QVERIFY2(m_program->waitForFinished(kWaitMs), "\"退出(&E)\" did not end the program within 5 s");
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);

    QFile ini(m_programPath + QStringLiteral(".ini"));
    QVERIFY2(ini.open(QIODevice::ReadOnly | QIODevice::Text), "quitting left no mottobar.ini beside the program");
    const QString text = QString::fromUtf8(ini.readAll());
    QStringList sections;
    QHash<QString, QString> mainForm;
    QString section;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            sections << section;
        } else if (section == QLatin1String("MainForm") && line.contains(QLatin1Char('='))) {
            mainForm.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    QCOMPARE(sections,
             QStringList({QStringLiteral("SpinEdit"),
                          QStringLiteral("Label"),
                          QStringLiteral("ReadPosition"),
                          QStringLiteral("MainForm")}));
    // The banner's placement: at the left edge, as wide as the screen, its bottom on the
    // panel where it was pushed back to (its height follows the text of each tick).
    QCOMPARE(mainForm.value(QStringLiteral("Left")), QStringLiteral("0"));
    QCOMPARE(mainForm.value(QStringLiteral("width")), QString::number(kScreenWidth));
    QCOMPARE(mainForm.value(QStringLiteral("Top")).toInt() + mainForm.value(QStringLiteral("Height")).toInt(),
             workBottom);
}

// A FIFO named all.txt (and another named like a quote file) would block whoever opens
// it. A second run of the program beside such a folder still shows its banner and tray
// icon, and says what is wrong with all.txt.
void TestEndToEnd::fifoInDataFolderBlocksNothing()
{
#ifndef Q_OS_LINUX
    QSKIP("FIFOs are Unix files");
#else
    makeCopy(QStringLiteral("fifo"), {});
    if (QTest::currentTestFailed())
        return;
    const QString data = QFileInfo(m_programPath).dir().filePath(QStringLiteral("Data/"));
    for (const char* name : {"all.txt", "x.txt"}) {
        bool ok = false;
        run(QStringLiteral("mkfifo"), {data + QLatin1String(name)}, &ok);
        QVERIFY2(ok, name);
    }
    startProgram();
    if (QTest::currentTestFailed())
        return;
    FoundWindow icon;
    QVERIFY2(waitUntil([&] { return findTrayIcon(icon); }), "no tray icon of the program docked in trayer within 5 s");
    QVERIFY2(waitUntil([&] {
                 return !visibleWindows({QStringLiteral("--name"), QStringLiteral("^提示$")}).isEmpty();
             }),
             "no message box says that all.txt cannot be made");
    QVERIFY(m_program->state() == QProcess::Running);
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
#endif
}

// A second start beside the same settings file shows the running copy's options window and
// ends at once; only the first copy stays.
void TestEndToEnd::secondStartShowsTheFirstCopy()
{
    startCopy(QStringLiteral("twice"), {});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!optionsWindowVisible());

    QProcess* second = m_guard.start(m_programPath, {}, m_env);
    QVERIFY2(second->waitForFinished(kWaitMs), "the second start did not end within 5 s");
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(waitUntil([&] { return optionsWindowVisible(); }), "the first copy's options window did not appear");
    QCOMPARE(m_program->state(), QProcess::Running);
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
}

// Makes a copy of the program in a fresh folder named name, beside the merge tool, with
// the quote file and the given settings file.
void TestEndToEnd::makeCopy(const QString& name, const QByteArray& ini)
{
    const QString folder = m_dir.filePath(name);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Data")));
    m_programPath = folder + QStringLiteral("/mottobar");
    QVERIFY(QFile::copy(QStringLiteral(MOTTOBAR_PATH), m_programPath));
    QVERIFY(QFile::copy(QStringLiteral(UNITEXT_PATH), folder + QStringLiteral("/Unitext")));
    QVERIFY(
        QFile::copy(QStringLiteral(MOTTOBAR_TEST_DATA "/e2e/quotes.txt"), folder + QStringLiteral("/Data/quotes.txt")));
    if (!ini.isEmpty()) {
        QFile file(m_programPath + QStringLiteral(".ini"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size());
    }
}

// Starts the copy made last and waits for its banner.
void TestEndToEnd::startProgram()
{
    m_program = m_guard.start(m_programPath, {}, m_env);
    QVERIFY2(m_program->waitForStarted(kWaitMs), "the program did not start");
    QVERIFY2(waitUntil([&] { return m_program->state() != QProcess::Running || findBanner(m_banner); }, kStartMs),
             "no banner window appeared within 10 s");
    QVERIFY2(m_program->state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended at start-up: ") + programOutput()));
}

void TestEndToEnd::startCopy(const QString& name, const QByteArray& ini)
{
    makeCopy(name, ini);
    if (!QTest::currentTestFailed())
        startProgram();
}

// An xterm titled title, waited for until it is shown and active; returns its window id.
QString TestEndToEnd::startXterm(const QString& title, const QStringList& args)
{
    m_guard.start(QStringLiteral("xterm"), QStringList {QStringLiteral("-T"), title} + args, m_env);
    QString id;
    waitUntil([&] {
        const QStringList ids = run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"),
                                     QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"),
                                     QLatin1Char('^') + title + QLatin1Char('$')})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        id = ids.isEmpty() ? QString() : ids.first();
        return !id.isEmpty() && run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == id;
    });
    return id;
}

bool TestEndToEnd::hasState(const QString& id, const char* state) const
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")})
        .contains(QLatin1String(state));
}

// The whole screen as the user sees it, also saved beside the test program.
QImage TestEndToEnd::screenshot(const QString& name) const
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    bool ok = false;
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, &ok);
    QImage image;
    if (ok && image.load(path))
        qInfo() << "screenshot:" << path;
    return image.convertToFormat(QImage::Format_RGB32);
}

// Opens the tray icon's menu with a right click and chooses an item with the keys.
bool TestEndToEnd::chooseFromTrayMenu(const QString& key)
{
    FoundWindow icon;
    if (!waitUntil([&] { return findTrayIcon(icon); }))
        return false;
    // A click right after another menu has closed, or a window has been made, is now and
    // then not taken as one: the user would click again, and so does the test.
    const int windowsBefore = visibleWindows().size();
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        QTest::qWait(kClickGapMs);
        opened = click(icon.rect, 3) && waitUntil([&] { return visibleWindows().size() > windowsBefore; }, 2000);
    }
    if (!opened)
        return false;
    bool ok = false;
    run(QStringLiteral("xdotool"), QStringList {QStringLiteral("key")} + key.split(QLatin1Char(' ')), &ok);
    return ok && waitUntil([&] {
               return m_program->state() != QProcess::Running || visibleWindows().size() == windowsBefore;
           });
}

// "总在最前(T)" keeps the banner above a focused full-screen window, which window managers
// put above every window they keep on top; the band blends with the window's colour.
void TestEndToEnd::topMostBannerStaysAboveFullScreenWindow()
{
    startCopy(QStringLiteral("fullscreen"), {});
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), m_banner.id, QStringLiteral("_NET_WM_WINDOW_OPACITY")})
            .contains(QLatin1String("not found")),
        "the banner asks the compositor for a window opacity");
    const QString xterm = startXterm(QStringLiteral("e2e-fullscreen"),
                                     {QStringLiteral("-fullscreen"), QStringLiteral("-bg"), QStringLiteral("#2040c0")});
    QVERIFY2(!xterm.isEmpty(), "the full-screen xterm did not appear and become active");
    QVERIFY2(hasState(xterm, "_NET_WM_STATE_FULLSCREEN"), "the xterm is not full screen");
    QCOMPARE(geometry(xterm), QRect(0, 0, kScreenWidth, kScreenHeight));

    // The banner's pixels are on the screen: letters, and the band mixed with the blue
    // beneath it (a band at 180 of 255 over #2040c0), not the xterm's plain blue.
    QImage shot;
    const QRect banner = geometry(m_banner.id);
    const auto bandOverBlue = [&] {
        shot = screenshot(QStringLiteral("TestEndToEnd-fullscreen.png"));
        if (shot.isNull())
            return false;
        const QColor band = shot.pixelColor(banner.left() + 2, banner.center().y());
        return band.red() > 150 && band.blue() > band.red() + 20 && band.blue() < 0xF0;
    };
    QVERIFY2(waitUntil(bandOverBlue),
             qPrintable(QStringLiteral("the banner at %1,%2 is not above the full-screen xterm (pixel %3)")
                            .arg(banner.x())
                            .arg(banner.y())
                            .arg(shot.isNull() ? QStringLiteral("none")
                                               : shot.pixelColor(banner.left() + 2, banner.center().y()).name())));
    QVERIFY2(
        bannerColours(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TestEndToEnd-fullscreen-crop.png")))
            >= kMinTextColours,
        "no letters on the banner above the full-screen xterm");
}

// "全屏时隐藏(&F)", chosen from the tray menu, hides the banner while a full-screen window is
// active on its monitor, and shows it again once that window leaves full screen.
void TestEndToEnd::hiddenWhileFullScreenWindowIsActive()
{
    const QString xterm = run(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^e2e-fullscreen$")});
    QVERIFY2(!xterm.isEmpty(), "the full-screen xterm of the last test is gone");
    const auto setFullScreen = [&](bool on) {
        bool ok = false;
        run(QStringLiteral("wmctrl"),
            {QStringLiteral("-i"),
             QStringLiteral("-r"),
             xterm,
             QStringLiteral("-b"),
             on ? QStringLiteral("add,fullscreen") : QStringLiteral("remove,fullscreen")},
            &ok);
        return ok && waitUntil([&] { return hasState(xterm, "_NET_WM_STATE_FULLSCREEN") == on; });
    };
    // The full-screen window covers the tray: out of full screen to reach the menu.
    QVERIFY(setFullScreen(false));
    QVERIFY2(chooseFromTrayMenu(QStringLiteral("f")), "could not choose \"全屏时隐藏(&F)\" from the tray menu");
    QVERIFY2(visibleWindows().contains(m_banner.id), "the banner is hidden without a full-screen window");

    bool ok = false;
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), xterm}, &ok);
    QVERIFY(setFullScreen(true));
    QVERIFY2(waitUntil([&] { return !visibleWindows().contains(m_banner.id); }),
             "the banner stays on the screen above the active full-screen xterm");
    screenshot(QStringLiteral("TestEndToEnd-hidden.png"));
    QVERIFY(setFullScreen(false));
    QVERIFY2(waitUntil([&] { return visibleWindows().contains(m_banner.id); }),
             "the banner did not come back when the xterm left full screen");

    // "总在最前(T)" unchecked (the second item): the window manager keeps the banner, as a
    // window that stays on top and has no taskbar entry, where it was.
    const QRect before = geometry(m_banner.id);
    const auto bypassesWindowManager = [&](const QString& id) {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
            .contains(QLatin1String("Override Redirect State: yes"));
    };
    QVERIFY2(bypassesWindowManager(m_banner.id), "the topmost banner is left to the window manager");
    QVERIFY2(chooseFromTrayMenu(QStringLiteral("Down Down Return")), "could not choose \"总在最前(T)\"");
    QString banner;
    QVERIFY2(waitUntil([&] {
                 const QStringList ids = visibleWindows();
                 for (const QString& id : ids) {
                     if (geometry(id) == before && !bypassesWindowManager(id) && hasState(id, "_NET_WM_STATE_ABOVE")
                         && hasState(id, "_NET_WM_STATE_SKIP_TASKBAR"))
                         banner = id;
                 }
                 return !banner.isEmpty();
             }),
             "without \"总在最前(T)\" the banner is not a managed topmost window in its place");

    QVERIFY2(chooseFromTrayMenu(QStringLiteral("e")), "could not choose \"退出(&E)\" from the tray menu");
    // The menu's closing was waited for: the program may have ended already.
    QVERIFY2(m_program->state() == QProcess::NotRunning || m_program->waitForFinished(kWaitMs),
             "\"退出(&E)\" did not end the program within 5 s");
    QCOMPARE(m_program->exitCode(), 0);
    QFile ini(m_programPath + QStringLiteral(".ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray saved = ini.readAll();
    QVERIFY(saved.contains("HideInFullScreen=1"));
    QVERIFY(saved.contains("TopMost=0"));
    run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), xterm});
}

// "背景透明" over a black window: the dark letters come with a light halo.
void TestEndToEnd::outlineSetsLettersOffBlackWindow()
{
    const QString black = startXterm(
        QStringLiteral("e2e-black"),
        {QStringLiteral("-bg"), QStringLiteral("black"), QStringLiteral("-geometry"), QStringLiteral("200x50+0+0")});
    QVERIFY2(!black.isEmpty(), "the black xterm did not appear");
    startCopy(QStringLiteral("outline"), "[MainForm]\r\nBackTransparent=1\r\nTop=300\r\n");
    if (QTest::currentTestFailed())
        return;
    const QRect banner = geometry(m_banner.id);
    const QRect blackRect = geometry(black);
    QVERIFY2(blackRect.contains(banner.center()),
             qPrintable(QStringLiteral("the black xterm at %1,%2 %3x%4 does not lie beneath the banner at %5,%6 %7x%8")
                            .arg(blackRect.x())
                            .arg(blackRect.y())
                            .arg(blackRect.width())
                            .arg(blackRect.height())
                            .arg(banner.x())
                            .arg(banner.y())
                            .arg(banner.width())
                            .arg(banner.height())));
    const QRect overBlack = banner & blackRect;
    QVERIFY(overBlack.width() > banner.width() / 2);
    int light = 0;
    int dark = 0;
    QVERIFY(waitUntil([&] {
        const QImage shot = screenshot(QStringLiteral("TestEndToEnd-outline.png"));
        light = dark = 0;
        for (int y = overBlack.top(); y <= overBlack.bottom() && !shot.isNull(); ++y) {
            for (int x = overBlack.left(); x <= overBlack.right(); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                light += grey > 120 ? 1 : 0;
                dark += grey < 40 ? 1 : 0;
            }
        }
        return light > 100;
    }));
    qInfo() << "light pixels" << light << "dark pixels" << dark << "in the banner" << banner;
    QVERIFY(dark > light); // the background shows through: black
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
    run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), black});
}

// Two monitors on one screen, the panel on the right one: the banner on the right
// monitor stays above the panel, on the left monitor it may reach the bottom; it takes
// the width of its monitor, and comes back to the primary monitor when its monitor goes.
void TestEndToEnd::twoMonitorsKeepEachPanelFree()
{
    const int half = kScreenWidth / 2;
    bool ok = false;
    run(QStringLiteral("xrandr"),
        {QStringLiteral("--setmonitor"),
         QStringLiteral("e2e-left"),
         QStringLiteral("%1/170x%2/210+0+0").arg(half).arg(kScreenHeight),
         QStringLiteral("screen")},
        &ok);
    QVERIFY2(ok, "xrandr could not make the left monitor");
    run(QStringLiteral("xrandr"),
        {QStringLiteral("--setmonitor"),
         QStringLiteral("e2e-right"),
         QStringLiteral("%1/170x%2/210+%1+0").arg(half).arg(kScreenHeight),
         QStringLiteral("none")},
        &ok);
    QVERIFY2(ok, "xrandr could not make the right monitor");
    const QRect panel = trayRect();
    QVERIFY2(panel.left() >= half, "the panel is not on the right monitor");

    startCopy(QStringLiteral("monitors"),
              QStringLiteral("[MainForm]\r\nLeft=%1\r\nTop=3000\r\nwidth=%1\r\n").arg(half).toLatin1());
    if (QTest::currentTestFailed())
        return;
    QRect rect;
    QVERIFY2(waitUntil([&] {
                 rect = geometry(m_banner.id);
                 return rect.x() == half && rect.bottom() + 1 == panel.top();
             }),
             qPrintable(QStringLiteral("placed below the right monitor, the banner lies at %1,%2 %3x%4; expected x %5 "
                                       "and its bottom on the panel at %6")
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(half)
                            .arg(panel.top())));
    QCOMPARE(rect.width(), half);
    screenshot(QStringLiteral("TestEndToEnd-monitors.png"));

    // Moved down on the left monitor, which has no panel: it keeps to that monitor's
    // bottom edge.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowmove"), m_banner.id, QStringLiteral("100"), QString::number(kScreenHeight - 5)},
        &ok);
    QVERIFY(ok);
    QVERIFY2(waitUntil([&] {
                 rect = geometry(m_banner.id);
                 return rect.x() == 0 && rect.bottom() + 1 == kScreenHeight;
             }),
             qPrintable(QStringLiteral("on the left monitor the banner lies at %1,%2 %3x%4")
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height())));

    FoundWindow icon;
    QVERIFY2(findTrayIcon(icon), "the tray icon is gone");
    QVERIFY(click(icon.rect, 1));
    QVERIFY2(waitUntil([&] { return optionsWindowVisible(); }), "a click on the tray icon did not show \"选项\"");
    QTest::qWait(kClickGapMs);
    QVERIFY(click(icon.rect, 1));
    QVERIFY2(waitUntil([&] { return visibleWindows().contains(m_banner.id); }), "the banner did not come back");

    // Back on the right monitor, then that monitor is unplugged.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowmove"), m_banner.id, QString::number(half + 10), QStringLiteral("100")},
        &ok);
    QVERIFY(waitUntil([&] { return geometry(m_banner.id).x() == half; }));
    run(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QStringLiteral("e2e-right")}, &ok);
    QVERIFY2(ok, "xrandr could not remove the right monitor");
    QVERIFY2(waitUntil([&] {
                 rect = geometry(m_banner.id);
                 return rect.x() == 0 && rect.width() == half;
             }),
             qPrintable(QStringLiteral("after its monitor went, the banner lies at %1,%2 %3x%4")
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height())));
    run(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QStringLiteral("e2e-left")});
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
}

// The band's translucency is in its pixels: with no compositing manager they would show
// darkened, so the band is then drawn opaque; when one starts again it blends again.
void TestEndToEnd::bandFollowsTheCompositor()
{
    startCopy(QStringLiteral("compositor"), {});
    if (QTest::currentTestFailed())
        return;
    const QRect banner = geometry(m_banner.id);
    const QPoint band(banner.left() + 2, banner.center().y());
    QColor seen;
    const auto bandIs = [&](int grey, const char* shot) {
        return waitUntil([&] {
            seen = screenshot(QLatin1String(shot)).pixelColor(band);
            return qAbs(seen.red() - grey) <= 3 && seen.red() == seen.green() && seen.green() == seen.blue();
        });
    };
    // clBtnFace (#F0F0F0) at 180 of 255 over the grey root window (#808080).
    const int blended = (0xF0 * 180 + 0x80 * 75) / 255;
    QVERIFY2(bandIs(blended, "TestEndToEnd-composited.png"),
             qPrintable(QStringLiteral("the band is %1, not blended with the root").arg(seen.name())));

    const QString compositor = run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^xcompmgr$")});
    bool ok = false;
    run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), compositor}, &ok);
    QVERIFY2(ok, "could not end xcompmgr");
    QVERIFY2(bandIs(0xF0, "TestEndToEnd-uncomposited.png"),
             qPrintable(QStringLiteral("without a compositor the band is %1, not #f0f0f0").arg(seen.name())));

    m_guard.start(QStringLiteral("xcompmgr"), {}, m_env);
    QVERIFY2(bandIs(blended, "TestEndToEnd-composited-again.png"),
             qPrintable(QStringLiteral("with the compositor back the band is %1").arg(seen.name())));
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
}

// The root's children, top first, as xwininfo lists them.
QList<quint32> TestEndToEnd::stackingOrder() const
{
    QList<quint32> ids;
    const QString text = run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = child.match(line);
        if (match.hasMatch())
            ids.append(match.captured(1).toUInt(nullptr, 16));
    }
    return ids;
}

QString TestEndToEnd::windowInfo(quint32 window) const
{
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(window)})
        + QLatin1Char('\n') + run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
}

// The root's child that holds the window: itself, or the window manager's frame.
quint32 TestEndToEnd::topLevelOf(quint32 window) const
{
    const QRegularExpression parent(QStringLiteral("Parent window id: (0x[0-9a-f]+)"));
    const QRegularExpression root(QStringLiteral("Root window id: (0x[0-9a-f]+)"));
    for (int depth = 0; depth < 8; ++depth) {
        const QString info = windowInfo(window);
        const quint32 up = parent.match(info).captured(1).toUInt(nullptr, 16);
        if (up == 0 || up == root.match(info).captured(1).toUInt(nullptr, 16))
            return window;
        window = up;
    }
    return 0;
}

// A shown window outside the window manager's care (a menu) that holds the point.
quint32 TestEndToEnd::popupAt(const QPoint& point, quint32 except) const
{
    for (const quint32 id : stackingOrder()) {
        if (id == except)
            continue;
        const QString info = windowInfo(id);
        if (info.contains(QLatin1String("IsViewable")) && info.contains(QLatin1String("Override Redirect State: yes"))
            && geometry(QString::number(id)).contains(point))
            return id;
    }
    return 0;
}

// Two and a half seconds after the popup opened (the banner checks its place once a
// second), the popup lies above the banner, and its rows across the band show the
// popup's own pixels, not the band's.
void TestEndToEnd::checkPopupAboveBanner(quint32 popup, const QString& what, const QString& shot)
{
    QTest::qWait(2500);
    const quint32 banner = topLevelOf(m_banner.id.toUInt());
    const QList<quint32> order = stackingOrder();
    QVERIFY2(order.contains(popup) && order.contains(banner), qPrintable(what + QStringLiteral(": a window is gone")));
    QVERIFY2(order.indexOf(popup) < order.indexOf(banner),
             qPrintable(QStringLiteral("%1 lies below the banner in the stacking order").arg(what)));

    const QRect bannerRect = geometry(m_banner.id);
    const QRect popupRect = geometry(QString::number(popup));
    const QRect across = bannerRect & popupRect;
    QVERIFY2(across.height() > 0, qPrintable(what + QStringLiteral(" does not cross the band")));
    const QImage screen = screenshot(shot);
    const QString own = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TestEndToEnd-popup.png"));
    bool ok = false;
    run(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(popup), own}, &ok);
    const QImage popupImage = QImage(own).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(ok && !screen.isNull() && popupImage.size() == popupRect.size(),
             "could not take the screen's and the popup's pictures");
    // Pixels of the rows across the band that differ from the popup's own picture, laid
    // where the popup lies give or take its border (the window's place may or may not
    // count it, its picture does not hold it); the best fit counts.
    const auto differingAt = [&](const QPoint& shift) {
        int count = 0;
        for (int y = across.top(); y <= across.bottom(); ++y) {
            for (int x = across.left(); x <= across.right(); ++x) {
                const QPoint inPopup = QPoint(x, y) - popupRect.topLeft() - shift;
                if (!popupImage.rect().contains(inPopup))
                    continue; // the border
                const QColor seen = screen.pixelColor(x, y);
                const QColor drawn = popupImage.pixelColor(inPopup);
                count += qMax(qMax(qAbs(seen.red() - drawn.red()), qAbs(seen.green() - drawn.green())),
                              qAbs(seen.blue() - drawn.blue()))
                        > 8
                    ? 1
                    : 0;
            }
        }
        return count;
    };
    const int pixels = across.width() * across.height();
    int differing = pixels;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx)
            differing = qMin(differing, differingAt(QPoint(dx, dy)));
    }
    qInfo() << what << "across the band:" << across << differing << "of" << pixels << "pixels differ";
    QVERIFY2(differing * 100 <= pixels,
             qPrintable(QStringLiteral("%1: %2 of its %3 pixels in the band's rows are not its own (see %4)")
                            .arg(what)
                            .arg(differing)
                            .arg(pixels)
                            .arg(shot)));
}

// Another program's menu opened across the band, and the banner's own menu, stay above
// the topmost banner and can be read; so does the menu over a banner that is not kept
// topmost, as before.
void TestEndToEnd::popupsStayAboveTheBanner()
{
    const QString xterm = startXterm(QStringLiteral("e2e-popups"),
                                     {QStringLiteral("-geometry"),
                                      QStringLiteral("100x30+50+150"),
                                      QStringLiteral("-bg"),
                                      QStringLiteral("#204020")});
    QVERIFY2(!xterm.isEmpty(), "the xterm did not appear");
    const auto xdotool = [&](const QStringList& args) {
        bool ok = false;
        run(QStringLiteral("xdotool"), args, &ok);
        return ok;
    };
    // The xterm's main menu, held open with Ctrl and the left button above the band.
    const auto xtermMenu = [&](const QString& shot) {
        const QRect band = geometry(m_banner.id);
        const QPoint press(150, band.top() - 20);
        QVERIFY(xdotool({QStringLiteral("mousemove"),
                         QString::number(press.x()),
                         QString::number(press.y()),
                         QStringLiteral("keydown"),
                         QStringLiteral("ctrl"),
                         QStringLiteral("mousedown"),
                         QStringLiteral("1")}));
        quint32 menu = 0;
        const bool opened = waitUntil([&] {
            menu = popupAt(QPoint(press.x(), band.center().y()), m_banner.id.toUInt());
            return menu != 0;
        });
        if (opened)
            checkPopupAboveBanner(menu, QStringLiteral("the xterm's menu"), shot);
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
        QVERIFY2(opened, "Ctrl and a click in the xterm opened no menu across the band");
    };

    startCopy(QStringLiteral("popups"), "[MainForm]\r\nTop=300\r\n");
    if (QTest::currentTestFailed())
        return;
    xtermMenu(QStringLiteral("TestEndToEnd-xterm-menu.png"));
    if (QTest::currentTestFailed())
        return;

    // The banner's own menu, opened with a right click near the band's top edge.
    const QRect band = geometry(m_banner.id);
    const QPoint press(band.left() + 600, band.top() + 2);
    QVERIFY(click(QRect(press, QSize(1, 1)), 3));
    quint32 menu = 0;
    const bool opened = waitUntil([&] {
        menu = popupAt(QPoint(press.x() + 10, band.center().y()), m_banner.id.toUInt());
        return menu != 0;
    });
    if (opened)
        checkPopupAboveBanner(
            menu, QStringLiteral("the banner's menu"), QStringLiteral("TestEndToEnd-banner-menu.png"));
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY2(opened, "a right click on the banner opened no menu");
    if (QTest::currentTestFailed())
        return;
    m_program->kill();
    m_program->waitForFinished(kWaitMs);

    // Without "总在最前(T)" the window manager keeps the banner; the menu is above it.
    startCopy(QStringLiteral("popups-managed"), "[MainForm]\r\nTopMost=0\r\nTop=300\r\n");
    if (QTest::currentTestFailed())
        return;
    xtermMenu(QStringLiteral("TestEndToEnd-xterm-menu-managed.png"));
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
    run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), xterm});
}

// The window's inside on the screen (xdotool adds the frame's offset once more).
QPoint TestEndToEnd::clientOrigin(const QString& id) const
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
    const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
    return QPoint(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt());
}

bool TestEndToEnd::messageBoxShown() const
{
    return !visibleWindows({QStringLiteral("--name"), QStringLiteral("^提示$")}).isEmpty();
}

QString TestEndToEnd::dataFileText(const QString& name) const
{
    QFile file(QFileInfo(m_programPath).dir().filePath(QStringLiteral("Data/") + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A line typed into the editor survives the user's answers and a kill: choosing another
// file asks first (取消 keeps everything as it was, 是 saves), and a line typed and then
// lost to kill -9 is offered back at the next start.
void TestEndToEnd::typedLinesAreNeverLost()
{
    makeCopy(QStringLiteral("edits"), {});
    if (QTest::currentTestFailed())
        return;
    QFile other(QFileInfo(m_programPath).dir().filePath(QStringLiteral("Data/b.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("b line\r\n") > 0);
    other.close();
    startProgram();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitUntil([&] { return dataFileText(QStringLiteral("all.txt")).contains(QStringLiteral("千里之行")); },
                       kStartMs),
             "the merge at start did not end");
    QString options = openOptionsFromTray();
    QVERIFY2(!options.isEmpty(), "a click on the tray icon did not show \"选项\"");
    const auto clickAt = [&](const QPoint& offset) {
        return clickInside(options, offset);
    };
    const auto captionIs = [&](const QString& caption) {
        return captionBecomes(options, caption);
    };
    QVERIFY(clickAt(kEditorPoint));
    QVERIFY(xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("typed line one")}));
    QVERIFY2(captionIs(QStringLiteral("选项*")), "the caption does not show the unsaved edits");

    // Another file chosen with the arrow keys on the file box: the question comes first.
    QString key;
    for (const QString& candidate : {QStringLiteral("Up"), QStringLiteral("Down")}) {
        QVERIFY(clickAt(kFileBoxPoint));
        QVERIFY(xdotool({QStringLiteral("key"), candidate}));
        if (waitUntil([&] { return messageBoxShown(); }, 2000)) {
            key = candidate;
            break;
        }
    }
    QVERIFY2(!key.isEmpty(), "choosing another file asked nothing");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")})); // 取消
    QVERIFY(waitUntil([&] { return !messageBoxShown(); }));
    // The options window has the keyboard focus again, so typing goes on at once.
    QVERIFY2(waitUntil([&] { return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}) == options; }),
             "after the box closed, the options window does not have the keyboard focus");
    QVERIFY(!dataFileText(QStringLiteral("all.txt")).contains(QStringLiteral("typed line one")));
    QVERIFY2(captionIs(QStringLiteral("选项*")), "取消 dropped the edits");

    QVERIFY(clickAt(kFileBoxPoint));
    QVERIFY(xdotool({QStringLiteral("key"), key}));
    QVERIFY2(waitUntil([&] { return messageBoxShown(); }), "choosing another file again asked nothing");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")})); // 是
    QVERIFY2(
        waitUntil([&] { return dataFileText(QStringLiteral("all.txt")).contains(QStringLiteral("typed line one")); }),
        "是 did not save the typed line into all.txt");
    QVERIFY2(captionIs(QStringLiteral("选项")), "after saving, the caption still shows unsaved edits");

    // A line typed into the other file, then the program killed once the pause has passed.
    QVERIFY(clickAt(kEditorPoint));
    QVERIFY(xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("typed line two")}));
    const QString kept = m_programPath + QStringLiteral(".ini.unsaved");
    QVERIFY2(waitUntil([&] {
                 QFile file(kept);
                 return file.open(QIODevice::ReadOnly) && file.readAll().contains("typed line two");
             }),
             "the typed line was not kept beside the settings file");
    m_program->kill();
    m_program->waitForFinished(kWaitMs);

    startProgram();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitUntil([&] { return messageBoxShown(); }, kStartMs), "the next start did not offer the kept line back");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")})); // 是
    QVERIFY(waitUntil([&] { return !messageBoxShown(); }));
    // The line taken back is shown at once, unsaved.
    QVERIFY2(waitUntil([&] {
                 const QStringList ids = visibleWindows({QStringLiteral("--name"), QStringLiteral("^选项")});
                 options = ids.isEmpty() ? QString() : ids.first();
                 return !options.isEmpty();
             }),
             "the line offered back is not shown in the options window");
    QVERIFY2(captionIs(QStringLiteral("选项*")), "the line offered back is not unsaved in the editor");
    // --quit asks too; 取消 keeps the program, and --quit says so with status 1.
    QProcess* quitting = m_guard.start(m_programPath, {QStringLiteral("--quit")}, m_env, QProcess::SeparateChannels);
    QVERIFY2(waitUntil([&] { return messageBoxShown(); }), "--quit with unsaved edits asked nothing");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")})); // 取消
    QVERIFY2(quitting->waitForFinished(kWaitMs), "--quit did not return after 取消");
    QCOMPARE(quitting->exitCode(), 1);
    const QString said = QString::fromUtf8(quitting->readAllStandardError());
    QVERIFY2(said.count(QLatin1Char('\n')) == 1 && said.contains(QLatin1String("cancelled")), qPrintable(said));
    QCOMPARE(m_program->state(), QProcess::Running);
    // "退出(&E)" asks; 是 saves the line into its file.
    FoundWindow icon;
    QVERIFY(findTrayIcon(icon));
    const int windowsBefore = visibleWindows().size();
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
        QTest::qWait(kClickGapMs); // a click right after a window was made may not be taken
        if (click(icon.rect, 3) && waitUntil([&] { return visibleWindows().size() > windowsBefore; }, 2000)) {
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("e")}));
            asked = waitUntil([&] { return messageBoxShown(); });
        }
    }
    QVERIFY2(asked, "quitting from the tray menu with unsaved edits asked nothing");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY2(m_program->waitForFinished(kWaitMs), "the program did not end after 是");
    QStringList holding;
    for (const QString& name : {QStringLiteral("b.txt"), QStringLiteral("quotes.txt")}) {
        if (dataFileText(name).contains(QStringLiteral("typed line two")))
            holding << name;
    }
    QCOMPARE(holding.size(), 1);
    QVERIFY(!QFileInfo::exists(kept));
}

bool TestEndToEnd::xdotool(const QStringList& args) const
{
    bool ok = false;
    run(QStringLiteral("xdotool"), args, &ok);
    return ok;
}

// A click on the tray icon; the id of the options window it shows, empty when none.
QString TestEndToEnd::openOptionsFromTray()
{
    FoundWindow icon;
    if (!waitUntil([&] { return findTrayIcon(icon); }) || !click(icon.rect, 1))
        return {};
    QString options;
    waitUntil([&] {
        const QStringList ids = visibleWindows({QStringLiteral("--name"), QStringLiteral("^选项")});
        options = ids.isEmpty() ? QString() : ids.first();
        return !options.isEmpty();
    });
    return options;
}

// A left click at offset from the inside corner of the window.
bool TestEndToEnd::clickInside(const QString& window, const QPoint& offset) const
{
    const QPoint at = clientOrigin(window) + offset;
    return xdotool({QStringLiteral("mousemove"),
                    QString::number(at.x()),
                    QString::number(at.y()),
                    QStringLiteral("click"),
                    QStringLiteral("1")});
}

bool TestEndToEnd::captionBecomes(const QString& window, const QString& caption) const
{
    return waitUntil([&] {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}) == caption;
    });
}

bool TestEndToEnd::setScreenMode(const QString& mode)
{
    bool ok = false;
    run(QStringLiteral("xrandr"),
        {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"), mode},
        &ok);
    return ok;
}

// Within 3 s the banner is as wide as the screen, at its left edge, inside it and above
// the panel.
void TestEndToEnd::checkBannerSpans(int screenWidth, const QString& when)
{
    QRect rect;
    QRect work;
    const bool spans = waitUntil(
        [&] {
            rect = geometry(m_banner.id);
            work = workArea();
            return rect.x() == 0 && rect.width() == screenWidth && rect.y() >= 0 && rect.bottom() <= work.bottom();
        },
        3000);
    QVERIFY2(spans,
             qPrintable(QStringLiteral("%1: the banner lies at %2,%3 %4x%5; expected x 0, %6 wide, its bottom above %7")
                            .arg(when)
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(screenWidth)
                            .arg(work.bottom() + 1)));
}

// A banner as wide as its monitor stays so when the monitor's resolution changes, smaller
// and larger, whichever it started at. On a display of its own, 1920 x 1080 at most, with
// a second mode of 1280 x 720.
void TestEndToEnd::bandFollowsItsMonitorsSize()
{
    m_guard.stopAll(); // the other display and its desktop
    m_xvfb = nullptr;
    startDisplay(QSize(1920, 1080));
    if (QTest::currentTestFailed())
        return;
    startDesktop(1080);
    if (QTest::currentTestFailed())
        return;
    bool ok = false;
    run(QStringLiteral("xrandr"),
        {QStringLiteral("--newmode"),
         QStringLiteral("1280x720"),
         QStringLiteral("74.25"),
         QStringLiteral("1280"),
         QStringLiteral("1390"),
         QStringLiteral("1430"),
         QStringLiteral("1650"),
         QStringLiteral("720"),
         QStringLiteral("725"),
         QStringLiteral("730"),
         QStringLiteral("750")},
        &ok);
    QVERIFY2(ok, "xrandr could not make the 1280x720 mode");
    run(QStringLiteral("xrandr"),
        {QStringLiteral("--addmode"), QStringLiteral("screen"), QStringLiteral("1280x720")},
        &ok);
    QVERIFY2(ok, "xrandr could not give the screen the 1280x720 mode");

    startCopy(QStringLiteral("resolution-large"), {});
    if (QTest::currentTestFailed())
        return;
    checkBannerSpans(1920, QStringLiteral("started at 1920x1080"));
    QVERIFY(setScreenMode(QStringLiteral("1280x720")));
    checkBannerSpans(1280, QStringLiteral("switched from 1920x1080 to 1280x720"));
    QVERIFY(setScreenMode(QStringLiteral("1920x1080")));
    checkBannerSpans(1920, QStringLiteral("switched back to 1920x1080"));
    m_program->kill();
    m_program->waitForFinished(kWaitMs);

    QVERIFY(setScreenMode(QStringLiteral("1280x720")));
    startCopy(QStringLiteral("resolution-small"), {});
    if (QTest::currentTestFailed())
        return;
    checkBannerSpans(1280, QStringLiteral("started at 1280x720"));
    QVERIFY(setScreenMode(QStringLiteral("1920x1080")));
    checkBannerSpans(1920, QStringLiteral("grown from 1280x720 to 1920x1080"));
    screenshot(QStringLiteral("TestEndToEnd-resolution.png"));
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
}

// Runs the program with a command for the running copy and waits for it to end.
TestEndToEnd::CommandResult TestEndToEnd::command(const QStringList& args)
{
    QProcess* process = m_guard.start(m_programPath, args, m_env, QProcess::SeparateChannels);
    CommandResult result;
    if (!process->waitForFinished(kWaitMs) || process->exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process->exitCode();
    result.out = QString::fromUtf8(process->readAllStandardOutput());
    result.err = QString::fromUtf8(process->readAllStandardError());
    return result;
}

// The command line reaches the running copy: the lines go on in the file's order, also
// while paused (the banner is hidden meanwhile), --follow prints each new line, and
// without a running copy a command says so and ends with 3.
void TestEndToEnd::commandLineDrivesTheRunningCopy()
{
    startCopy(QStringLiteral("commands"),
              "[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=quotes.txt\r\n"
              "[MainForm]\r\nAutoMerge=0\r\n");
    if (QTest::currentTestFailed())
        return;
    const auto bannerShown = [&] {
        return visibleWindows().contains(m_banner.id);
    };

    QCOMPARE(command({QStringLiteral("--pause")}).status, 0);
    QVERIFY2(waitUntil([&] { return !bannerShown(); }), "--pause left the banner on the screen");
    QFile file(QStringLiteral(MOTTOBAR_TEST_DATA "/e2e/quotes.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines
        = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 3);
    // The rotation stands still while paused: each --next moves it one line.
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(command({QStringLiteral("--next")}).status, 0);
        const CommandResult current = command({QStringLiteral("--current")});
        QCOMPARE(current.status, 0);
        QVERIFY2(current.out.endsWith(QLatin1Char('\n')) && current.out.count(QLatin1Char('\n')) == 1,
                 qPrintable(current.out));
        shown << current.out.trimmed();
    }
    const int first = int(lines.indexOf(shown.at(1)));
    QVERIFY2(first >= 0, qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(shown.at(2), lines.at((first + 1) % lines.size()));
    QCOMPARE(command({QStringLiteral("--previous")}).status, 0);
    QCOMPARE(command({QStringLiteral("--current")}).out.trimmed(), shown.at(1));
    QVERIFY(!bannerShown());

    QCOMPARE(command({QStringLiteral("--resume")}).status, 0);
    QVERIFY2(waitUntil([&] { return bannerShown(); }), "--resume did not bring the banner back");

    // Three ticks of a second: at least three lines.
    QProcess* follow = m_guard.start(m_programPath, {QStringLiteral("--follow")}, m_env, QProcess::SeparateChannels);
    QByteArray followed;
    const bool three = waitUntil(
        [&] {
            followed += follow->readAllStandardOutput();
            return followed.count('\n') >= 3;
        },
        kWaitMs);
    QVERIFY2(three, followed.constData());
    QCOMPARE(follow->state(), QProcess::Running);

    QCOMPARE(command({QStringLiteral("--toggle")}).status, 0);
    QVERIFY2(waitUntil([&] { return !bannerShown(); }), "--toggle did not hide the banner");
    QCOMPARE(command({QStringLiteral("--toggle")}).status, 0);
    QVERIFY2(waitUntil([&] { return bannerShown(); }), "--toggle did not show the banner again");

    // --quit returns once the program has ended, after it wrote its settings on its way out.
    const QString settings = m_programPath + QStringLiteral(".ini");
    QVERIFY(QFile::remove(settings));
    QCOMPARE(command({QStringLiteral("--quit")}).status, 0);
    QVERIFY2(QFile::exists(settings), "--quit returned before the program had ended");
    QVERIFY2(m_program->waitForFinished(kWaitMs), "--quit did not end the program");
    QCOMPARE(m_program->exitCode(), 0);
    QVERIFY2(follow->waitForFinished(kWaitMs), "--follow did not end with the program");
    QCOMPARE(follow->exitCode(), 0);

    const CommandResult alone = command({QStringLiteral("--current")});
    QCOMPARE(alone.status, 3);
    QVERIFY(alone.out.isEmpty());
    QVERIFY2(alone.err.count(QLatin1Char('\n')) == 1 && alone.err.contains(QLatin1String("no copy")),
             qPrintable(alone.err));
}

void TestEndToEnd::commandsWaitForACopyThatStarts_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("comesUp"); // else the copy ends before it ever listens
    QTest::addColumn<int>("status");
    QTest::newRow("--current") << "--current" << true << 0;
    QTest::newRow("--follow") << "--follow" << true << 0;
    QTest::newRow("--next") << "--next" << true << 0;
    QTest::newRow("--quit") << "--quit" << true << 0;
    QTest::newRow("--current, the copy ends while it starts") << "--current" << false << 3;
}

// A command sent right after a start ("mottobar & mottobar --current") finds the copy
// holding its settings file's lock, but not listening yet: it waits for it and is carried
// out once the copy is up; when the copy ends instead, it says that none runs. The start is
// held in that state for as long as the test needs: the display stands still, so the
// copy, which takes the lock first thing, waits for the display's greeting.
void TestEndToEnd::commandsWaitForACopyThatStarts()
{
#ifndef Q_OS_LINUX
    QSKIP("the display is held still with a signal");
#else
    QFETCH(QString, option);
    QFETCH(bool, comesUp);
    QFETCH(int, status);
    static int copies = 0;
    makeCopy(QStringLiteral("starting%1").arg(++copies),
             "[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=quotes.txt\r\n"
             "[MainForm]\r\nAutoMerge=0\r\n");
    if (QTest::currentTestFailed())
        return;
    const QString lock = m_programPath + QStringLiteral(".ini.lock");
    const auto display = pid_t(m_xvfb->processId());
    const auto resumeDisplay = [display] {
        ::kill(display, SIGCONT);
    };
    const auto resume = qScopeGuard(resumeDisplay);
    QVERIFY(::kill(display, SIGSTOP) == 0);
    m_program = m_guard.start(m_programPath, {}, m_env);
    const auto ownsLock = [&] {
        qint64 pid = 0;
        return QLockFile(lock).getLockInfo(&pid, nullptr, nullptr) && pid == m_program->processId();
    };
    QVERIFY2(waitUntil(ownsLock, kStartMs), "the starting copy took no lock before it reached the display");

    FileReads reads(lock);
    QProcess* sent = m_guard.start(m_programPath, {option}, m_env, QProcess::SeparateChannels);
    // It looks at the lock, finds no channel, and looks again.
    QVERIFY(waitUntil([&] { return reads.count() >= 2 || sent->state() == QProcess::NotRunning; }, kStartMs));
    QVERIFY2(sent->state() == QProcess::Running,
             qPrintable(QStringLiteral("%1 did not wait for the starting copy: status %2, %3")
                            .arg(option)
                            .arg(sent->exitCode())
                            .arg(QString::fromLocal8Bit(sent->readAllStandardError()).trimmed())));
    if (comesUp) {
        resumeDisplay();
    } else {
        m_program->kill();
        QVERIFY(m_program->waitForFinished(kWaitMs));
    }

    if (option == QLatin1String("--follow")) {
        QByteArray followed;
        QVERIFY2(waitUntil(
                     [&] {
                         followed += sent->readAllStandardOutput();
                         return followed.contains('\n');
                     },
                     kStartMs),
                 "--follow printed no line once the copy was up");
        QVERIFY2(!followed.startsWith('\n'), "--follow printed an empty line");
        QCOMPARE(command({QStringLiteral("--quit")}).status, 0);
    }
    QVERIFY2(sent->waitForFinished(kStartMs), qPrintable(option + QStringLiteral(" did not end")));
    const QString err = QString::fromLocal8Bit(sent->readAllStandardError());
    QVERIFY2(sent->exitStatus() == QProcess::NormalExit && sent->exitCode() == status,
             qPrintable(QStringLiteral("status %1: %2").arg(sent->exitCode()).arg(err)));
    if (option == QLatin1String("--current")) {
        const QString out = QString::fromUtf8(sent->readAllStandardOutput());
        // The banner's line, or nothing when no copy took the command.
        QVERIFY2(comesUp ? out.count(QLatin1Char('\n')) == 1 && !out.trimmed().isEmpty() : out.isEmpty(),
                 qPrintable(out));
    }
    if (!comesUp) {
        QVERIFY2(err.contains(QLatin1String("no copy")), qPrintable(err));
        return;
    }
    if (option == QLatin1String("--quit") || option == QLatin1String("--follow")) {
        QVERIFY2(m_program->waitForFinished(kWaitMs), "--quit did not end the copy");
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
        return;
    }
    QCOMPARE(command({QStringLiteral("--quit")}).status, 0);
    QVERIFY(m_program->waitForFinished(kWaitMs));
#endif
}

// Another program's save reaches the banner and the options window, whichever way it
// writes: sed -i (a new file renamed over the old one), an editor's temporary file renamed
// over it, cp (in place). A line typed in the options window never writes over a line
// added outside: 保存 asks first, and 否 keeps both.
void TestEndToEnd::otherProgramsEditsAreFollowed()
{
    startCopy(QStringLiteral("outside"),
              "[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=quotes.txt\r\n"
              "[MainForm]\r\nAutoMerge=0\r\n");
    if (QTest::currentTestFailed())
        return;
    const QString quotes = QFileInfo(m_programPath).dir().filePath(QStringLiteral("Data/quotes.txt"));
    const auto shows = [&](const QString& line) {
        return waitUntil([&] { return command({QStringLiteral("--current")}).out.trimmed() == line; }, kStartMs);
    };
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    bool ok = false;
    run(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("s/.*/sed line/"), quotes}, &ok);
    QVERIFY(ok);
    QVERIFY2(shows(QStringLiteral("sed line")), "after sed -i, the banner does not show the new line");

    const QString temporary = QFileInfo(quotes).dir().filePath(QStringLiteral(".quotes.txt.swp"));
    QVERIFY(write(temporary, "renamed line\n"));
    run(QStringLiteral("mv"), {temporary, quotes}, &ok);
    QVERIFY(ok);
    QVERIFY2(shows(QStringLiteral("renamed line")), "after a rename over it, the banner does not show the new line");

    const QString source = m_dir.filePath(QStringLiteral("copied.txt"));
    QVERIFY(write(source, "copied line\n"));
    run(QStringLiteral("cp"), {source, quotes}, &ok);
    QVERIFY(ok);
    QVERIFY2(shows(QStringLiteral("copied line")), "after cp over it, the banner does not show the new line");

    // The options window shows the file as it is on disk.
    const QString options = openOptionsFromTray();
    QVERIFY2(!options.isEmpty(), "a click on the tray icon did not show \"选项\"");
    QVERIFY(clickInside(options, kEditorPoint));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
    QVERIFY2(waitUntil([&] {
                 return run(QStringLiteral("xclip"),
                            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")})
                     == QLatin1String("copied line");
             }),
             "the options window does not show the file as it is on disk");

    // A line typed, a line added outside, then 保存: asked, and 否 writes nothing.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+End")}));
    QVERIFY(xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("typed line")}));
    QVERIFY2(captionBecomes(options, QStringLiteral("选项*")), "the caption does not show the typed line");
    QFile file(quotes);
    QVERIFY(file.open(QIODevice::Append) && file.write("added outside\n") > 0);
    file.close();
    QVERIFY(clickInside(options, kSaveButtonPoint));
    QVERIFY2(waitUntil([&] { return messageBoxShown(); }), "保存 over a file changed outside asked nothing");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")})); // 否, the default
    QVERIFY(waitUntil([&] { return !messageBoxShown(); }));
    QCOMPARE(dataFileText(QStringLiteral("quotes.txt")), QStringLiteral("copied line\nadded outside\n"));
    QVERIFY2(captionBecomes(options, QStringLiteral("选项*")), "否 dropped the typed line");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}));
    QVERIFY2(waitUntil([&] {
                 return run(QStringLiteral("xclip"),
                            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")})
                     .contains(QLatin1String("typed line"));
             }),
             "the typed line is neither in the file nor in the editor");
    m_program->kill(); // its options window would lie over the windows of later tests
    m_program->waitForFinished(kWaitMs);
}

void TestEndToEnd::bandSpansTheScreenAtAnyScale_data()
{
    QTest::addColumn<QString>("writtenAt"); // QT_SCALE_FACTOR of the run that wrote the settings
    QTest::addColumn<QString>("startedAt"); // of the next start; empty: Xft.dpi 144 instead

    QTest::newRow("written at 1, started at 1.5") << "1"
                                                  << "1.5";
    QTest::newRow("written at 1, started at 2") << "1"
                                                << "2";
    QTest::newRow("written at 1.5, started at 2") << "1.5"
                                                  << "2";
    QTest::newRow("written at 2, started at 1.5") << "2"
                                                  << "1.5";
    QTest::newRow("written at 2, started at 1") << "2"
                                                << "1";
    QTest::newRow("written at 1.5, started at 1") << "1.5"
                                                  << "1";
    QTest::newRow("written at 1, started with Xft.dpi 144") << "1"
                                                            << "";
}

// A band that spanned the screen when the program ended spans it at the next start,
// whatever the scale of either run; its letters grow with the scale.
void TestEndToEnd::bandSpansTheScreenAtAnyScale()
{
    QFETCH(QString, writtenAt);
    QFETCH(QString, startedAt);

    static int copies = 0;
    makeCopy(QStringLiteral("scale%1").arg(++copies), "[MainForm]\r\nAutoMerge=0\r\n");
    if (QTest::currentTestFailed())
        return;
    const QProcessEnvironment plain = m_env;
    const QString resources = m_dir.filePath(QStringLiteral("xft-dpi"));
    const auto restore = qScopeGuard([&] {
        m_env = plain;
        if (startedAt.isEmpty())
            run(QStringLiteral("xrdb"), {QStringLiteral("-remove")});
        if (m_program && m_program->state() == QProcess::Running)
            command({QStringLiteral("--quit")});
    });
    const QSize screen = screenSize();
    const auto spansTheScreen = [&](QRect* rect) {
        return waitUntil([&] {
            *rect = geometry(m_banner.id);
            return rect->x() == 0 && rect->width() == screen.width() && rect->y() >= 0
                && rect->y() + rect->height() <= screen.height();
        });
    };

    m_env.insert(QStringLiteral("QT_SCALE_FACTOR"), writtenAt);
    startProgram();
    if (QTest::currentTestFailed())
        return;
    QRect before;
    QVERIFY2(spansTheScreen(&before),
             qPrintable(QStringLiteral("at %1 the band lies at %2,%3 %4x%5")
                            .arg(writtenAt)
                            .arg(before.x())
                            .arg(before.y())
                            .arg(before.width())
                            .arg(before.height())));
    QCOMPARE(command({QStringLiteral("--quit")}).status, 0);
    QVERIFY(m_program->waitForFinished(kWaitMs));

    if (startedAt.isEmpty()) {
        m_env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        QFile file(resources);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Xft.dpi: 144\n") > 0);
        file.close();
        bool ok = false;
        run(QStringLiteral("xrdb"), {QStringLiteral("-merge"), resources}, &ok);
        QVERIFY2(ok, "xrdb could not set Xft.dpi");
    } else {
        m_env.insert(QStringLiteral("QT_SCALE_FACTOR"), startedAt);
    }
    startProgram();
    if (QTest::currentTestFailed())
        return;
    QRect after;
    QVERIFY2(spansTheScreen(&after),
             qPrintable(QStringLiteral("the band lies at %1,%2 %3x%4 on a %5x%6 screen")
                            .arg(after.x())
                            .arg(after.y())
                            .arg(after.width())
                            .arg(after.height())
                            .arg(screen.width())
                            .arg(screen.height())));
    if (writtenAt == QLatin1String("1") && startedAt != QLatin1String("2")) {
        // At 1.5 the letters, and the band with them, are half as tall again.
        QVERIFY2(after.height() >= 1.3 * before.height(),
                 qPrintable(QStringLiteral("%1 high at 1, %2 at 1.5").arg(before.height()).arg(after.height())));
    }
}

// Lines of one row, of two rows and of 2,000 characters, on a band placed on the panel:
// its bottom edge stays on the panel for each, it grows upwards, and it is never taller
// than a third of the screen; --current tells the whole line.
void TestEndToEnd::tallTextsKeepTheBottomEdge()
{
    makeCopy(QStringLiteral("tall"),
             "[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=tall.txt\r\n"
             "[MainForm]\r\nAutoMerge=0\r\nTop=5000\r\n");
    if (QTest::currentTestFailed())
        return;
    const QString shortLine = QStringLiteral("千里之行，始于足下。");
    const QString twoRows = shortLine.repeated(8);
    const QString longLine = QStringLiteral("山重水复疑无路，柳暗花明又一村。").repeated(125);
    QCOMPARE(longLine.size(), 2000);
    QFile file(QFileInfo(m_programPath).dir().filePath(QStringLiteral("Data/tall.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write((shortLine + QStringLiteral("\r\n") + twoRows + QStringLiteral("\r\n") + longLine
                        + QStringLiteral("\r\n"))
                           .toUtf8())
            > 0);
    file.close();
    startProgram();
    if (QTest::currentTestFailed())
        return;
    const auto quit = qScopeGuard([&] { command({QStringLiteral("--quit")}); });
    const int workBottom = workArea().bottom() + 1;
    const int screenHeight = screenSize().height();

    // A sample counts when the line is the same before and after the band is measured.
    QMap<QString, int> heights;
    QStringList wrong;
    const bool seenAll = waitUntil(
        [&] {
            const QString line = command({QStringLiteral("--current")}).out.trimmed();
            const QRect rect = geometry(m_banner.id);
            if (line.isEmpty() || command({QStringLiteral("--current")}).out.trimmed() != line)
                return false;
            if (rect.y() + rect.height() != workBottom || rect.height() > screenHeight / 3)
                wrong << QStringLiteral("%1 characters: %2,%3 %4x%5")
                             .arg(line.size())
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height());
            if (line == shortLine || line == twoRows || line == longLine)
                heights[line] = rect.height();
            return heights.size() == 3;
        },
        4 * kStartMs);
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QStringLiteral("the band's bottom is to stay at %1: ").arg(workBottom)
                        + wrong.join(QStringLiteral("; "))));
    QVERIFY2(seenAll, qPrintable(QStringLiteral("lines seen: %1").arg(heights.size())));
    QVERIFY(heights.value(twoRows) > heights.value(shortLine));
    QVERIFY(heights.value(longLine) > heights.value(twoRows));
}

void TestEndToEnd::fortuneCollectionsShowWholeEntries_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("scale");

    QTest::newRow("tang300 at 1") << "tang300"
                                  << "1";
    QTest::newRow("tang300 at 2") << "tang300"
                                  << "2";
    QTest::newRow("fortunes") << "fortunes"
                              << "1";
}

// Debian's collections as shown files: each line the banner shows is a whole entry, its
// author at the end, with no control character and no "%"; --favorite twice keeps it once.
void TestEndToEnd::fortuneCollectionsShowWholeEntries()
{
    QFETCH(QString, collection);
    QFETCH(QString, scale);
    const QString source = QStringLiteral("/usr/share/games/fortunes/") + collection;
    if (!QFileInfo::exists(source)) {
        const QString missing = source + QStringLiteral(" is not installed (scripts/deps test installs it)");
        if (qgetenv("CI") == "true")
            QFAIL(qPrintable(missing));
        QSKIP(qPrintable(missing));
    }
    static int copies = 0;
    makeCopy(QStringLiteral("fortunes%1").arg(++copies),
             QStringLiteral("[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=%1.txt\r\n"
                            "[MainForm]\r\nAutoMerge=0\r\nTop=5000\r\n")
                 .arg(collection)
                 .toUtf8());
    if (QTest::currentTestFailed())
        return;
    const QString data = QFileInfo(m_programPath).dir().filePath(QStringLiteral("Data/"));
    QVERIFY(QFile::copy(source, data + collection + QStringLiteral(".txt")));
    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = FortuneText::linesOf(QString::fromUtf8(file.readAll()));
    QSet<QString> entries;
    for (const FortuneText::Entry& entry : FortuneText::entries(lines))
        entries.insert(FortuneText::entryLine(lines.mid(entry.first, entry.count)));
    QVERIFY(entries.size() > 50);

    const QProcessEnvironment plain = m_env;
    m_env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    const auto restore = qScopeGuard([&] {
        m_env = plain;
        command({QStringLiteral("--quit")});
    });
    startProgram();
    if (QTest::currentTestFailed())
        return;

    QStringList seen;
    const bool enough = waitUntil(
        [&] {
            const QString line = command({QStringLiteral("--current")}).out.trimmed();
            if (!line.isEmpty() && line != QLatin1String("Hello World!") && !seen.contains(line))
                seen << line;
            return seen.size() >= 3;
        },
        4 * kStartMs);
    QVERIFY2(enough, qPrintable(seen.join(QLatin1Char('\n'))));
    for (const QString& line : std::as_const(seen)) {
        QVERIFY2(entries.contains(line), qPrintable(QStringLiteral("not a whole entry: ") + line));
        QVERIFY2(std::none_of(line.cbegin(), line.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }),
                 qPrintable(line));
        QVERIFY2(!line.split(QLatin1Char(' ')).contains(QStringLiteral("%")), qPrintable(line));
    }
    if (collection == QLatin1String("tang300")) {
        for (const QString& line : std::as_const(seen))
            QVERIFY2(line.contains(QStringLiteral(" ——") + QChar(0x2060)),
                     qPrintable(QStringLiteral("no author: ") + line));
        screenshot(QStringLiteral("TestEndToEnd-tang300-%1.png").arg(scale));
    }

    // Paused, the line stays: kept twice, it is in 收藏.txt once, as its entry.
    QCOMPARE(command({QStringLiteral("--pause")}).status, 0);
    const QString kept = command({QStringLiteral("--current")}).out.trimmed();
    QCOMPARE(command({QStringLiteral("--favorite")}).status, 0);
    QCOMPARE(command({QStringLiteral("--favorite")}).status, 0);
    QString favorites;
    QVERIFY2(waitUntil([&] {
                 QFile saved(data + QStringLiteral("收藏.txt"));
                 favorites = saved.open(QIODevice::ReadOnly) ? QString::fromUtf8(saved.readAll()) : QString();
                 return !favorites.isEmpty();
             }),
             "--favorite made no 收藏.txt");
    const QStringList savedLines = FortuneText::linesOf(favorites);
    const QList<FortuneText::Entry> savedEntries = FortuneText::entries(savedLines);
    QCOMPARE(savedEntries.size(), 1);
    QCOMPARE(FortuneText::entryLine(savedLines.mid(savedEntries.first().first, savedEntries.first().count)), kept);
}

// A combination of the settings file's [Shortcuts] works whichever program has the focus,
// also with NumLock on; another copy that wants the same one is told that it is held.
void TestEndToEnd::shortcutHidesAndShowsTheBanner()
{
    const QByteArray ini = "[MainForm]\r\nAutoMerge=0\r\n[Shortcuts]\r\nToggleBanner=Ctrl+Alt+M\r\n";
    startCopy(QStringLiteral("shortcuts"), ini);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!messageBoxShown(), "a message box came up at start-up");
    const QString xterm = startXterm(QStringLiteral("e2e-keys"), {});
    QVERIFY2(!xterm.isEmpty(), "the xterm did not get the focus");
    const auto bannerShown = [&] {
        return visibleWindows().contains(m_banner.id);
    };
    const auto press = [&](const QString& keys) {
        bool ok = false;
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}, &ok);
        return ok;
    };

    for (const bool numLock : {false, true}) {
        const char* with = numLock ? " with NumLock on" : "";
        if (numLock)
            QVERIFY(press(QStringLiteral("Num_Lock")));
        QVERIFY(press(QStringLiteral("ctrl+alt+m")));
        QVERIFY2(waitUntil([&] { return !bannerShown(); }),
                 qPrintable(QStringLiteral("Ctrl+Alt+M did not hide the banner") + QLatin1String(with)
                            + run(QStringLiteral("xset"), {QStringLiteral("q")}) + programOutput()));
        QVERIFY(press(QStringLiteral("ctrl+alt+m")));
        QVERIFY2(waitUntil([&] { return bannerShown(); }),
                 qPrintable(QStringLiteral("Ctrl+Alt+M did not show the banner again") + QLatin1String(with)));
    }
    QVERIFY(press(QStringLiteral("Num_Lock")));

    // A second copy (another folder, another settings file) with the same combination.
    QProcess* first = m_program;
    makeCopy(QStringLiteral("shortcuts-too"), ini);
    QProcess* second = m_guard.start(m_programPath, {}, m_env);
    m_program = second; // the message box is the second copy's
    const bool told = waitUntil([&] { return messageBoxShown(); }, kStartMs);
    m_program = first;
    QVERIFY2(told, "the second copy did not tell that Ctrl+Alt+M is held by another program");
    second->kill();
    second->waitForFinished(kWaitMs);
    QVERIFY(press(QStringLiteral("ctrl+alt+m")));
    QVERIFY2(waitUntil([&] { return !bannerShown(); }), "the first copy lost its shortcut");
    first->kill();
    first->waitForFinished(kWaitMs);
    run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), xterm});
}

// The screen's dark pixels in rect: the band's letters over a white window, not faded.
QList<QPoint> TestEndToEnd::darkPixels(const QRect& rect) const
{
    const QImage shot = screenshot(QStringLiteral("TestEndToEnd-lock.png"));
    QList<QPoint> dark;
    for (int y = rect.top(); y <= rect.bottom() && !shot.isNull(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(shot.pixel(x, y)) < 140)
                dark.append(QPoint(x, y));
        }
    }
    return dark;
}

// Moves the pointer to point as a mouse would: xdotool puts it there (a warp, which no
// device's motion goes with) and then moves it one pixel and back, as the device.
bool TestEndToEnd::pointTo(const QPoint& point) const
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())})
        && xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("1"), QStringLiteral("0")})
        && xdotool(
               {QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-1"), QStringLiteral("0")});
}

// With the focus on elsewhere, a click of button at point (the band's letters) gives
// window the focus: the window manager got the click, not the band.
bool TestEndToEnd::clickGivesFocus(const QPoint& point, int button, const QString& window, const QString& elsewhere)
{
    if (!xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), elsewhere}))
        return false;
    if (!waitUntil([&] { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == elsewhere; }))
        return false;
    if (!click(QRect(point, QSize(1, 1)), button))
        return false;
    return waitUntil([&] { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == window; });
}

// "锁定横幅(&L)": clicks on the letters reach the white window below the band, its menu no
// longer opens, and the band fades while the pointer rests on it; the lock outlives a
// restart, and --unlock gives the band its menu back.
void TestEndToEnd::lockedBandLetsClicksThroughAndFades()
{
    const QString white = startXterm(
        QStringLiteral("e2e-white"),
        {QStringLiteral("-bg"), QStringLiteral("white"), QStringLiteral("-geometry"), QStringLiteral("300x20+0+250")});
    QVERIFY2(!white.isEmpty(), "the white xterm did not appear");
    QVERIFY(xdotool({QStringLiteral("windowraise"), white})); // above what earlier tests left
    const QString other
        = startXterm(QStringLiteral("e2e-other"), {QStringLiteral("-geometry"), QStringLiteral("40x5+900+20")});
    QVERIFY2(!other.isEmpty(), "the second xterm did not appear");
    const QByteArray ini = "[SpinEdit]\r\nValue=60\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=quotes.txt\r\n"
                           "[MainForm]\r\nAutoMerge=0\r\nBackTransparent=1\r\nOutline=0\r\nTop=300\r\n";
    startCopy(QStringLiteral("lock"), ini);
    if (QTest::currentTestFailed())
        return;
    QRect band = geometry(m_banner.id);
    const QRect whiteRect = geometry(white);
    QVERIFY2(whiteRect.contains(QPoint(band.left() + 20, band.top())) && whiteRect.contains(QPoint(600, band.bottom())),
             "the white xterm does not lie beneath the band");
    QList<QPoint> letters;
    band &= whiteRect; // the letters are over the white window only
    QVERIFY2(waitUntil([&] { return (letters = darkPixels(band)).size() > 50; }), "no letters on the band");
    const int unfaded = int(letters.size());
    const QPoint letter = letters.at(letters.size() / 2);

    QCOMPARE(command({QStringLiteral("--lock")}).status, 0);
    QVERIFY2(clickGivesFocus(letter, 1, white, other), "a click on the locked band's letters did not reach the xterm");
    const int windowsBefore = int(visibleWindows().size());
    QVERIFY2(clickGivesFocus(letter, 3, white, other), "a right click on the locked band did not reach the xterm");
    QCOMPARE(int(visibleWindows().size()), windowsBefore); // no menu

    // The pointer rests on the letters: they fade over the white window; away, they return.
    QVERIFY(pointTo(letter));
    QVERIFY2(waitUntil([&] { return darkPixels(band).size() < unfaded / 10; }),
             "the band did not fade under the pointer");
    QVERIFY(pointTo(QPoint(900, 600)));
    QVERIFY2(waitUntil([&] { return darkPixels(band).size() > unfaded / 2; }),
             "the band did not come back when the pointer left it");
    QVERIFY(pointTo(letter));
    QVERIFY2(waitUntil([&] { return darkPixels(band).size() < unfaded / 10; }),
             "the band did not fade when the pointer came back");

    // Kept across a restart.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("900"), QStringLiteral("600")}));
    QCOMPARE(command({QStringLiteral("--quit")}).status, 0);
    QVERIFY(m_program->waitForFinished(kWaitMs));
    QFile settings(m_programPath + QStringLiteral(".ini"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY2(settings.readAll().contains("Locked=1"), "the settings file does not keep the lock");
    startProgram();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitUntil([&] { return darkPixels(band).size() > unfaded / 2; }), "no letters after the restart");
    QVERIFY2(clickGivesFocus(letter, 1, white, other), "after a restart the band took the click");

    // Unlocked, a right click opens the band's menu again.
    QCOMPARE(command({QStringLiteral("--unlock")}).status, 0);
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), other}));
    const int windowsUnlocked = int(visibleWindows().size());
    QVERIFY(click(QRect(letter, QSize(1, 1)), 3));
    QVERIFY2(waitUntil([&] { return visibleWindows().size() > windowsUnlocked; }),
             "after --unlock a right click opened no menu");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    m_program->kill();
    m_program->waitForFinished(kWaitMs);
    run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), white});
    run(QStringLiteral("xdotool"), {QStringLiteral("windowkill"), other});
}

// Ends the program when the test function ends, however it ends: a failed check leaves no
// menu or window over later tests.
QScopeGuard<std::function<void()>> TestEndToEnd::endsWithTheTest()
{
    return QScopeGuard<std::function<void()>>([this] {
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); // a menu left open
        m_program->kill();
        m_program->waitForFinished(kWaitMs);
    });
}

// The line the band shows, as --current tells it.
QString TestEndToEnd::shownLine()
{
    return command({QStringLiteral("--current")}).out.trimmed();
}

// Whether the band moves on from line within ms milliseconds.
bool TestEndToEnd::lineChangesWithin(const QString& line, int ms)
{
    return ::waitUntil([&] { return shownLine() != line; }, ms);
}

// While one of the program's menus is open the band keeps its line, however short the
// interval, and 收藏这一条 and 复制 take the line shown when the menu opened; once the menu
// closes the rotation goes on.
void TestEndToEnd::menusKeepTheLineTheyOpenedOn()
{
    startCopy(QStringLiteral("menu-hold"),
              "[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=quotes.txt\r\n"
              "[MainForm]\r\nAutoMerge=0\r\nTop=300\r\n");
    if (QTest::currentTestFailed())
        return;
    const auto end = endsWithTheTest();
    // Three intervals: long enough for the rotation to move on twice.
    constexpr int kThreeIntervalsMs = 3000;
    QString line = shownLine();
    QVERIFY2(lineChangesWithin(line, kWaitMs), "the rotation does not run");

    const auto openBannerMenu = [&] {
        const int windowsBefore = int(visibleWindows().size());
        const QRect band = geometry(m_banner.id);
        return click(QRect(QPoint(band.left() + 600, band.center().y()), QSize(1, 1)), 3)
            && waitUntil([&] { return visibleWindows().size() > windowsBefore; });
    };
    const QString favorites = QStringLiteral("收藏.txt");
    QVERIFY2(openBannerMenu(), "a right click on the band opened no menu");
    line = shownLine();
    QVERIFY2(!lineChangesWithin(line, kThreeIntervalsMs), "the band moved on while its menu was open");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("v")})); // 收藏这一条(&V)
    QVERIFY2(waitUntil([&] { return !dataFileText(favorites).isEmpty(); }), "收藏这一条 kept nothing");
    QCOMPARE(dataFileText(favorites).remove(QChar(0xFEFF)).trimmed(), line);
    QVERIFY2(lineChangesWithin(line, kWaitMs), "the rotation did not go on after the menu closed");

    QVERIFY2(openBannerMenu(), "a second right click on the band opened no menu");
    line = shownLine();
    QVERIFY2(!lineChangesWithin(line, kThreeIntervalsMs), "the band moved on while its menu was open");
    // 嵌入桌面, then 复制.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QVERIFY2(waitUntil([&] {
                 return run(QStringLiteral("xclip"),
                            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")})
                     == line;
             }),
             "复制 did not copy the line shown when the menu opened");

    // The tray's menu holds the band too.
    line = shownLine();
    FoundWindow icon;
    QVERIFY(findTrayIcon(icon));
    const int windowsBefore = int(visibleWindows().size());
    QVERIFY(click(icon.rect, 3));
    QVERIFY2(waitUntil([&] { return visibleWindows().size() > windowsBefore; }), "the tray menu did not open");
    line = shownLine();
    QVERIFY2(!lineChangesWithin(line, kThreeIntervalsMs), "the band moved on while the tray menu was open");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY2(lineChangesWithin(line, kWaitMs), "the rotation did not go on after the tray menu closed");
}

// Edits undone back to the file's text leave no kept copy behind, so the next start
// offers nothing back.
void TestEndToEnd::undoneEditsLeaveNothingKept()
{
    startCopy(QStringLiteral("undo"),
              "[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=quotes.txt\r\n"
              "[MainForm]\r\nAutoMerge=0\r\n");
    if (QTest::currentTestFailed())
        return;
    const auto end = endsWithTheTest();
    const QString options = openOptionsFromTray();
    QVERIFY2(!options.isEmpty(), "a click on the tray icon did not show \"选项\"");
    QVERIFY(clickInside(options, kEditorPoint));
    const QString typed = QStringLiteral("undo me");
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), typed}));
    QVERIFY2(captionBecomes(options, QStringLiteral("选项*")), "the caption does not show the edit");
    const QString kept = m_programPath + QStringLiteral(".ini.unsaved");
    QVERIFY2(waitUntil([&] { return QFileInfo::exists(kept); }), "the edit was not kept beside the settings file");

    // As many undos as letters typed: each takes back a step, and one past the first edit
    // takes back nothing.
    QStringList undos {QStringLiteral("key")};
    for (qsizetype i = 0; i < typed.size(); ++i)
        undos << QStringLiteral("ctrl+z");
    QVERIFY(xdotool(undos));
    QVERIFY2(captionBecomes(options, QStringLiteral("选项")), "undoing every edit did not clear the caption's \"*\"");
    QVERIFY2(waitUntil([&] { return !QFileInfo::exists(kept); }),
             "the kept copy stays after the edits were undone back to the file's text");

    m_program->kill();
    m_program->waitForFinished(kWaitMs);
    startProgram();
    if (QTest::currentTestFailed())
        return;
    // The offer would come before the rotation's first step; two steps have gone by.
    QString line = shownLine();
    QVERIFY2(lineChangesWithin(line, kWaitMs), "the rotation does not run after the restart");
    line = shownLine();
    QVERIFY2(lineChangesWithin(line, kWaitMs), "the rotation does not run after the restart");
    QVERIFY2(!messageBoxShown(), "the next start offered edits back that were the file's own text");
}

// The window manager's own menu across the rectangle: a window of its own, not kept from
// it with override-redirect, of the menu's type.
quint32 TestEndToEnd::windowManagersMenuAcross(const QRect& rect) const
{
    for (const quint32 id : stackingOrder()) {
        if (windowInfo(id).contains(QLatin1String("IsViewable")) && geometry(QString::number(id)).intersects(rect)
            && run(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_WINDOW_TYPE")})
                   .contains(QLatin1String("_NET_WM_WINDOW_TYPE_POPUP_MENU")))
            return id;
    }
    return 0;
}

// openbox's menu, opened by a right click on the desktop through the locked band, lies
// above the band, which moves on every second meanwhile.
void TestEndToEnd::windowManagersMenuStaysAboveTheBanner()
{
    startCopy(QStringLiteral("wm-menu"),
              "[SpinEdit]\r\nValue=1\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=quotes.txt\r\n"
              "[MainForm]\r\nAutoMerge=0\r\nLocked=1\r\nTop=650\r\n");
    if (QTest::currentTestFailed())
        return;
    const auto end = endsWithTheTest();
    const QRect band = geometry(m_banner.id);
    const QPoint press(200, band.center().y());
    QVERIFY(click(QRect(press, QSize(1, 1)), 3));
    quint32 menu = 0;
    QVERIFY2(waitUntil([&] { return (menu = windowManagersMenuAcross(band)) != 0; }),
             "a right click on the desktop through the locked band opened no menu of the window manager's across it");
    checkPopupAboveBanner(menu, QStringLiteral("openbox's menu"), QStringLiteral("TestEndToEnd-openbox-menu.png"));
}

void TestEndToEnd::bandMeetsThePanelAtAnyScale_data()
{
    QTest::addColumn<QString>("scale"); // QT_SCALE_FACTOR; empty: none
    QTest::addColumn<int>("dpi"); // Xft.dpi; 0: none
    for (const char* scale : {"1", "1.25", "1.5", "1.75", "2"})
        QTest::addRow("scale %s", scale) << QString::fromLatin1(scale) << 0;
    for (int dpi : {96, 120, 144})
        QTest::addRow("Xft.dpi %d", dpi) << QString() << dpi;
}

// A band of one row placed on the panel ends exactly where the work area ends, in the
// screen's own pixels, at every scale: no row of the desktop shows between them and the
// band covers no row of the panel.
void TestEndToEnd::bandMeetsThePanelAtAnyScale()
{
    QFETCH(QString, scale);
    QFETCH(int, dpi);
    if (screenSize() != QSize(kScreenWidth, kScreenHeight)
        || workArea().height() != kScreenHeight - kThickPanelHeight) {
        m_guard.stopAll(); // the other display and its desktop
        m_xvfb = nullptr;
        startDisplay(QSize(kScreenWidth, kScreenHeight));
        if (QTest::currentTestFailed())
            return;
        startDesktop(kScreenHeight, kThickPanelHeight);
        if (QTest::currentTestFailed())
            return;
    }
    static int copies = 0;
    makeCopy(QStringLiteral("panel%1").arg(++copies), "[MainForm]\r\nAutoMerge=0\r\nTop=5000\r\n");
    if (QTest::currentTestFailed())
        return;
    const QProcessEnvironment plain = m_env;
    const auto restore = qScopeGuard([&] {
        m_env = plain;
        if (dpi > 0)
            run(QStringLiteral("xrdb"), {QStringLiteral("-remove")});
        if (m_program && m_program->state() == QProcess::Running) {
            command({QStringLiteral("--quit")});
            m_program->waitForFinished(kWaitMs);
        }
    });
    if (!scale.isEmpty())
        m_env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    if (dpi > 0) {
        const QString resources = m_dir.filePath(QStringLiteral("xft-dpi"));
        QFile file(resources);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray("Xft.dpi: ") + QByteArray::number(dpi)) > 0);
        file.close();
        bool ok = false;
        run(QStringLiteral("xrdb"), {QStringLiteral("-merge"), resources}, &ok);
        QVERIFY2(ok, "xrdb could not set Xft.dpi");
    }
    startProgram();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(command({QStringLiteral("--current")}).status, 0); // up, its start-up over
    QRect rect;
    QRect work;
    const bool meets = waitUntil([&] {
        rect = geometry(m_banner.id);
        work = workArea();
        return !rect.isEmpty() && !work.isEmpty() && rect.y() + rect.height() == work.y() + work.height();
    });
    QVERIFY2(meets,
             qPrintable(QStringLiteral("the band lies at %1,%2 %3x%4, its bottom at %5; the work area ends at %6")
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(rect.y() + rect.height())
                            .arg(work.y() + work.height())));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "TestEndToEnd.moc"
