// End to end: the built program on a private X display and a session bus of the test's
// own, with the real dunst as its notification server. While dunst is paused (dunstctl
// set-paused true) the banner is hidden, and it comes back when the pause ends or dunst
// goes; a dunst started after the program is followed as well. The test functions run in
// their order, on one program run.

#include "PrivateBus.h"
#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "VirtualDisplay.h"
#include "WaitUntil.h"
#include "XdotoolShell.h"

#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;
// What a user may wait for the banner to go or come back after switching do-not-disturb.
constexpr int kFollowMs = 3000;
// The display, the bus, dunst and the program may start slowly on a busy machine.
constexpr int kStartMs = 10000;

} // namespace

class TestDoNotDisturbEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pausedDunstHidesTheBanner();
    void bannerComesBackWhenDunstEnds();
    void dunstStartedLaterIsFollowed();

private:
    QString run(const QString& program, const QStringList& args, bool* ok = nullptr) const;
    bool bannerShown() const;
    void startDunst();
    bool setPaused(bool paused) const;
    QString programOutput() const;

    VirtualDisplay m_display;
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    ProcessGuard m_guard;
    QProcess* m_dunst = nullptr;
    QProcess* m_program = nullptr;
};

QString TestDoNotDisturbEndToEnd::run(const QString& program, const QStringList& args, bool* ok) const
{
    QProcess process;
    process.setProcessEnvironment(m_env);
    process.start(program, args);
    const bool finished = process.waitForStarted(kStartMs) && process.waitForFinished(kStartMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The banner as a user sees it: a mapped window of the program across most of the screen.
bool TestDoNotDisturbEndToEnd::bannerShown() const
{
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"),
                                 QStringLiteral("--all"),
                                 QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"),
                                 QString::number(m_program->processId())})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QRect rect = xdotoolShellRect(
            run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}));
        if (rect.width() >= kScreenWidth / 2)
            return true;
    }
    return false;
}

// dunst on the test's display and bus, waited for until dunstctl reaches it.
void TestDoNotDisturbEndToEnd::startDunst()
{
    m_dunst = m_guard.start(QStringLiteral("dunst"), {}, m_env);
    QVERIFY2(m_dunst->waitForStarted(kStartMs),
             qPrintable(QStringLiteral("dunst did not start: ") + m_dunst->errorString()));
    const bool answers = waitUntil(
        [&] {
            bool ok = false;
            const QString paused = run(QStringLiteral("dunstctl"), {QStringLiteral("is-paused")}, &ok);
            return m_dunst->state() == QProcess::NotRunning || (ok && paused == QLatin1String("false"));
        },
        kStartMs);
    QVERIFY2(answers && m_dunst->state() == QProcess::Running,
             qPrintable(QStringLiteral("dunst did not come up (%1, status %2): %3")
                            .arg(m_dunst->errorString())
                            .arg(m_dunst->exitCode())
                            .arg(QString::fromLocal8Bit(m_dunst->readAll()))));
}

bool TestDoNotDisturbEndToEnd::setPaused(bool paused) const
{
    bool ok = false;
    run(QStringLiteral("dunstctl"),
        {QStringLiteral("set-paused"), paused ? QStringLiteral("true") : QStringLiteral("false")},
        &ok);
    return ok;
}

QString TestDoNotDisturbEndToEnd::programOutput() const
{
    return m_program ? QString::fromLocal8Bit(m_program->readAll()) : QString();
}

void TestDoNotDisturbEndToEnd::initTestCase()
{
    // A missing tool skips the test on a developer's machine; on CI it fails, so that CI
    // never passes without running it.
    const bool onCi = qgetenv("CI") == "true";
    for (const char* tool : {"Xvfb", "xdotool", "xdpyinfo", "dbus-daemon", "dunst", "dunstctl"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            const QString missing
                = QStringLiteral("%1 is not installed (scripts/deps test installs it)").arg(QLatin1String(tool));
            if (onCi)
                QFAIL(qPrintable(missing));
            QSKIP(qPrintable(missing));
        }
    }
    QVERIFY2(m_dir.isValid(), "cannot create a temporary folder");
    QString why;
    QVERIFY2(m_display.start(&why, kStartMs, QSize(kScreenWidth, kScreenHeight)), qPrintable(why));

    // The program's GNOME setting is its own (a desktop's show-banners off would hide the
    // banner too), and dunst reads no configuration of the user's.
    m_env = x11Environment();
    m_env.insert(QStringLiteral("DISPLAY"), m_display.name());
    m_env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    QVERIFY(useOwnRuntime(m_env, m_dir.filePath(QStringLiteral("runtime"))));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("config/dunst"))));
    QFile dunstrc(m_dir.filePath(QStringLiteral("config/dunst/dunstrc")));
    QVERIFY(dunstrc.open(QIODevice::WriteOnly));
    dunstrc.close();

    const QString address = PrivateBus::start(m_guard, m_env, m_dir.path(), &why);
    QVERIFY2(!address.isEmpty(), qPrintable(why));
    m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    startDunst();
    if (QTest::currentTestFailed())
        return;

    // A copy of the program in a folder of its own keeps its settings and Data beside itself.
    const QString folder = m_dir.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Data")));
    const QString program = folder + QStringLiteral("/mottobar");
    QVERIFY(QFile::copy(QStringLiteral(MOTTOBAR_PATH), program));
    QVERIFY(QFile::copy(QStringLiteral(UNITEXT_PATH), folder + QStringLiteral("/Unitext")));
    QVERIFY(
        QFile::copy(QStringLiteral(MOTTOBAR_TEST_DATA "/e2e/quotes.txt"), folder + QStringLiteral("/Data/quotes.txt")));
    QFile ini(program + QStringLiteral(".ini"));
    const QByteArray settings = "[MainForm]\r\nAutoMerge=0\r\nHideWhenBusy=1\r\n";
    QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write(settings) == settings.size());
    ini.close();

    m_program = m_guard.start(program, {}, m_env);
    QVERIFY2(m_program->waitForStarted(kStartMs), "the program did not start");
    QVERIFY2(waitUntil([&] { return m_program->state() != QProcess::Running || bannerShown(); }, kStartMs),
             qPrintable(QStringLiteral("no banner appeared within 10 s: ") + programOutput()));
    QVERIFY2(m_program->state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended at start-up: ") + programOutput()));
}

void TestDoNotDisturbEndToEnd::cleanupTestCase()
{
    m_guard.stopAll();
}

void TestDoNotDisturbEndToEnd::pausedDunstHidesTheBanner()
{
    QVERIFY(setPaused(true));
    QVERIFY2(waitUntil([&] { return !bannerShown(); }, kFollowMs),
             qPrintable(QStringLiteral("dunst's pause did not hide the banner within 3 s; ") + programOutput()));
    QVERIFY(setPaused(false));
    QVERIFY2(waitUntil([&] { return bannerShown(); }, kFollowMs),
             qPrintable(QStringLiteral("the end of dunst's pause did not bring the banner back within 3 s; ")
                        + programOutput()));
}

// A paused dunst that ends says nothing more: the banner comes back.
void TestDoNotDisturbEndToEnd::bannerComesBackWhenDunstEnds()
{
    QVERIFY(setPaused(true));
    QVERIFY2(waitUntil([&] { return !bannerShown(); }, kFollowMs), "dunst's pause did not hide the banner within 3 s");
    m_dunst->terminate();
    QVERIFY2(waitUntil([&] { return m_dunst->state() == QProcess::NotRunning; }, kStartMs),
             qPrintable(QStringLiteral("dunst did not end: ") + m_dunst->errorString()));
    QVERIFY2(
        waitUntil([&] { return bannerShown(); }, kFollowMs),
        qPrintable(QStringLiteral("the banner did not come back within 3 s after dunst ended; ") + programOutput()));
}

void TestDoNotDisturbEndToEnd::dunstStartedLaterIsFollowed()
{
    startDunst();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(setPaused(true));
    QVERIFY2(waitUntil([&] { return !bannerShown(); }, kFollowMs),
             "the pause of a dunst started after the program did not hide the banner within 3 s");
    QVERIFY(setPaused(false));
    QVERIFY2(waitUntil([&] { return bannerShown(); }, kFollowMs),
             "the end of its pause did not bring the banner back within 3 s");
}

QTEST_GUILESS_MAIN(TestDoNotDisturbEndToEnd)
#include "TestDoNotDisturbEndToEnd.moc"
