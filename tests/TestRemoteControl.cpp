// The pieces of controlling the program without its windows: the requests a start with a
// command sends to the running copy, the private folder their channel lies in, the lines
// "上一条" and "下一条" go through, and the pause with its end and tip.

#include "LineHistory.h"
#include "Pause.h"
#include "PrivateFolder.h"
#include "RemoteCommand.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using RemoteCommand::Kind;

Q_DECLARE_METATYPE(Kind)

class TestRemoteControl : public QObject
{
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void repliesAreOneLine();
    void privateFolder();
    void socketFolderIsTheUsersOwn();
    void historyGoesBackAndForth();
    void pauseEndsAtItsTime();
    void pauseTip_data();
    void pauseTip();
};

void TestRemoteControl::requests_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("known");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("minutes");

    QTest::newRow("show") << QByteArray("show\n") << true << Kind::Show << 0;
    QTest::newRow("next") << QByteArray("next\n") << true << Kind::Next << 0;
    QTest::newRow("previous") << QByteArray("previous\n") << true << Kind::Previous << 0;
    QTest::newRow("pause") << QByteArray("pause\n") << true << Kind::Pause << 0;
    QTest::newRow("pause 15") << QByteArray("pause 15\n") << true << Kind::Pause << 15;
    QTest::newRow("pause a week") << QByteArray("pause 10080\n") << true << Kind::Pause << 10080;
    QTest::newRow("resume") << QByteArray("resume\n") << true << Kind::Resume << 0;
    QTest::newRow("toggle") << QByteArray("toggle\n") << true << Kind::Toggle << 0;
    QTest::newRow("options") << QByteArray("options\n") << true << Kind::Options << 0;
    QTest::newRow("quit") << QByteArray("quit\n") << true << Kind::Quit << 0;
    QTest::newRow("current") << QByteArray("current\n") << true << Kind::Current << 0;
    QTest::newRow("follow") << QByteArray("follow\n") << true << Kind::Follow << 0;
    QTest::newRow("no LF") << QByteArray("next") << true << Kind::Next << 0;

    QTest::newRow("empty") << QByteArray("\n") << false << Kind::Show << 0;
    QTest::newRow("unknown") << QByteArray("reboot\n") << false << Kind::Show << 0;
    QTest::newRow("upper case") << QByteArray("NEXT\n") << false << Kind::Show << 0;
    QTest::newRow("argument to next") << QByteArray("next 3\n") << false << Kind::Show << 0;
    QTest::newRow("pause 0") << QByteArray("pause 0\n") << false << Kind::Show << 0;
    QTest::newRow("pause over a week") << QByteArray("pause 10081\n") << false << Kind::Show << 0;
    QTest::newRow("pause negative") << QByteArray("pause -5\n") << false << Kind::Show << 0;
    QTest::newRow("pause words") << QByteArray("pause ten\n") << false << Kind::Show << 0;
    QTest::newRow("two blanks") << QByteArray("pause  15\n") << false << Kind::Show << 0;
    QTest::newRow("CR LF") << QByteArray("next\r\n") << false << Kind::Show << 0;
    QTest::newRow("too long") << QByteArray(100, 'n') << false << Kind::Show << 0;
    QTest::newRow("NUL inside") << QByteArray("next\0x\n", 7) << false << Kind::Show << 0;
}

// Every request a command sends is read back as itself; anything else is no request.
void TestRemoteControl::requests()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, known);
    QFETCH(Kind, kind);
    QFETCH(int, minutes);

    const std::optional<RemoteCommand::Request> request = RemoteCommand::decode(line);
    QCOMPARE(request.has_value(), known);
    if (!known) {
        return;
    }
    QCOMPARE(request->kind, kind);
    QCOMPARE(request->minutes, minutes);
    QCOMPARE(RemoteCommand::decode(RemoteCommand::encode(*request))->minutes, minutes);
    QCOMPARE(RemoteCommand::encode(*request), line.endsWith('\n') ? line : line + '\n');
}

void TestRemoteControl::repliesAreOneLine()
{
    QCOMPARE(RemoteCommand::lineReply(QStringLiteral(" 天行健 ")), QByteArray("天行健\n"));
    QCOMPARE(RemoteCommand::lineReply(QStringLiteral("a\nb\rc\u2028d")), QByteArray("a b c d\n"));
    QCOMPARE(RemoteCommand::lineReply(QString()), QByteArray("\n"));
}

// The folder is made for its user alone; one open to others is closed; a link to a
// folder is not taken, wherever it points.
void TestRemoteControl::privateFolder()
{
#ifndef Q_OS_UNIX
    QSKIP("folders of the user's own are a Unix matter here");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto mode = [](const QString& path) {
        struct stat info = {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    const QString made = dir.filePath(QStringLiteral("made/run"));
    QCOMPARE(PrivateFolder::ensure(made), made);
    QCOMPARE(mode(made), 0700);

    const QString open = dir.filePath(QStringLiteral("open"));
    QVERIFY(QDir().mkdir(open));
    QVERIFY(::chmod(QFile::encodeName(open).constData(), 0777) == 0);
    QCOMPARE(PrivateFolder::ensure(open), open);
    QCOMPARE(mode(open), 0700);

    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(made, link));
    QCOMPARE(PrivateFolder::ensure(link), QString());

    const QString file = dir.filePath(QStringLiteral("file"));
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QCOMPARE(PrivateFolder::ensure(file), QString());

    if (::getuid() == 0) {
        // Another user's folder, even one open to all, is not taken.
        const QString others = dir.filePath(QStringLiteral("others"));
        QVERIFY(QDir().mkdir(others));
        QVERIFY(::chown(QFile::encodeName(others).constData(), 65534, 65534) == 0);
        QCOMPARE(PrivateFolder::ensure(others), QString());
    }
#endif
}

// The sockets lie in $XDG_RUNTIME_DIR when it is the user's own, else in the user's
// cache folder; never in a shared folder.
void TestRemoteControl::socketFolderIsTheUsersOwn()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows has no socket folder");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QString ownRuntime = dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(ownRuntime));
    QVERIFY(::chmod(QFile::encodeName(ownRuntime).constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ownRuntime));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    QStandardPaths::setTestModeEnabled(false);
    QCOMPARE(PrivateFolder::forSockets(), ownRuntime + QStringLiteral("/mottobar"));

    // A runtime folder open to others is not the user's own: the cache folder serves.
    QVERIFY(::chmod(QFile::encodeName(ownRuntime).constData(), 0755) == 0);
    QCOMPARE(PrivateFolder::forSockets(), dir.filePath(QStringLiteral("cache/mottobar/run")));
    qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(PrivateFolder::forSockets(), dir.filePath(QStringLiteral("cache/mottobar/run")));

    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
#endif
}

// Back shows the lines shown before, newest first; forward goes through them again in
// order; a new line after going back keeps the lines gone back over behind it.
void TestRemoteControl::historyGoesBackAndForth()
{
    LineHistory history;
    for (const char* line : {"a", "b", "c"}) {
        history.moveOn(QString::fromLatin1(line));
    }
    QCOMPARE(history.current(), QStringLiteral("c"));
    QVERIFY(history.back());
    QCOMPARE(history.current(), QStringLiteral("b"));
    QVERIFY(history.back());
    QCOMPARE(history.current(), QStringLiteral("a"));
    QVERIFY(history.back()); // the empty line before the first
    QVERIFY(!history.back());
    QVERIFY(history.forward());
    QCOMPARE(history.current(), QStringLiteral("a"));
    QVERIFY(history.forward());
    QVERIFY(history.forward());
    QCOMPARE(history.current(), QStringLiteral("c"));
    QVERIFY(history.isAtNewest());
    QVERIFY(!history.forward());

    QVERIFY(history.back()); // b
    history.moveOn(QStringLiteral("d"));
    QVERIFY(history.back());
    QCOMPARE(history.current(), QStringLiteral("c"));
    QVERIFY(history.back());
    QCOMPARE(history.current(), QStringLiteral("b"));

    history.replaceCurrent(QStringLiteral("x"));
    QVERIFY(history.isAtNewest());

    // Only so many earlier lines are kept.
    LineHistory longOne;
    for (int i = 0; i < LineHistory::Capacity + 50; ++i) {
        longOne.moveOn(QString::number(i));
    }
    int back = 0;
    while (longOne.back()) {
        ++back;
    }
    QCOMPARE(back, LineHistory::Capacity);
}

// A pause ends by itself at its time; one until resumed runs no timer at all.
void TestRemoteControl::pauseEndsAtItsTime()
{
    const auto timerRuns = [](const Pause& pause) {
        const QList<QTimer*> timers = pause.findChildren<QTimer*>();
        return std::any_of(timers.begin(), timers.end(), [](const QTimer* timer) { return timer->isActive(); });
    };
    Pause pause;
    QSignalSpy ended(&pause, &Pause::ended);
    pause.start(0);
    QVERIFY(pause.isActive());
    QVERIFY(!pause.until().isValid());
    QVERIFY(!timerRuns(pause));

    QElapsedTimer clock;
    clock.start();
    pause.start(300);
    QVERIFY(pause.isActive());
    QVERIFY(ended.wait(5000));
    // Not before its time (the wall clock it ends by counts whole milliseconds).
    QVERIFY2(clock.elapsed() >= 299, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!pause.isActive());
    QCOMPARE(ended.count(), 1);
    QVERIFY(!timerRuns(pause));

    pause.start(200);
    pause.stop();
    QVERIFY(!ended.wait(500));
}

void TestRemoteControl::pauseTip_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("daysBefore"); // how many days before the end "now" is
    QTest::addColumn<QString>("tip"); // %1: the end's time, %2 its month, %3 its day

    QTest::newRow("until resumed") << qint64(0) << 0 << QStringLiteral("已暂停，直到继续");
    QTest::newRow("today") << qint64(15 * 60 * 1000) << 0 << QStringLiteral("已暂停至 %1");
    QTest::newRow("another day") << qint64(15 * 60 * 1000) << 2 << QStringLiteral("已暂停至 %2月%3日 %1");
}

// The tray tip says until when: the time, with the day when that is not today.
void TestRemoteControl::pauseTip()
{
    QFETCH(qint64, ms);
    QFETCH(int, daysBefore);
    QFETCH(QString, tip);

    Pause pause;
    QCOMPARE(pause.tipText(), QString());
    pause.start(ms);
    const QDateTime end = pause.until();
    const QDateTime now = end.isValid() ? end.addDays(-daysBefore) : QDateTime::currentDateTime();
    if (end.isValid()) {
        tip.replace(QStringLiteral("%1"), end.time().toString(QStringLiteral("HH:mm")))
            .replace(QStringLiteral("%2"), QString::number(end.date().month()))
            .replace(QStringLiteral("%3"), QString::number(end.date().day()));
    }
    QCOMPARE(pause.tipText(now), tip);
}

QTEST_GUILESS_MAIN(TestRemoteControl)
#include "TestRemoteControl.moc"
