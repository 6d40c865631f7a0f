// The channel between the copies, as a start with a command uses it: the running copy
// (this test program) takes the commands of later starts, answers "current" and "follow"
// with its line, ignores a request that is none, and answers several starts at once.
//
// The later starts are child processes: this test program started in a helper mode, so
// that their program's name is this one's. The test runs its event loop while it waits
// for what they print, so that the running copy answers.

#include "SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>

using Claim = SingleInstance::Claim;
using Delivery = SingleInstance::Delivery;
using RemoteCommand::Kind;

Q_DECLARE_METATYPE(RemoteCommand::Kind)

namespace {

// Long enough for a child process to start and speak on a busy machine.
constexpr int GenerousMs = 60000;

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray nameOf(Delivery delivery)
{
    switch (delivery) {
    case Delivery::Done:
        return "done";
    case Delivery::NoCopy:
        return "no copy";
    case Delivery::NoAnswer:
        return "no answer";
    }
    return {};
}

// --send <ini> <word> [number]: a later start with a command. Prints each reply line, then
// "status: " and what came of it. The number is sent as it is, even one no copy takes.
std::optional<int> runHelper(int argc, char* argv[])
{
    if ((argc != 4 && argc != 5) || QByteArray(argv[1]) != "--send") {
        return std::nullopt;
    }
    QCoreApplication app(argc, argv);
    const std::optional<RemoteCommand::Request> word = RemoteCommand::decode(argv[3]);
    if (!word) {
        return 2;
    }
    RemoteCommand::Request request = *word;
    if (argc == 5) {
        request.minutes = QByteArray(argv[4]).toInt();
    }
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    const Delivery delivery = instance.send(request, [](const QByteArray& line) { say(line); });
    say("status: " + nameOf(delivery));
    return 0;
}

void startSending(QProcess& process, const QString& ini, const QStringList& request)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), QStringList {QStringLiteral("--send"), ini} + request);
}

QByteArrayList linesOf(QProcess& process)
{
    QByteArrayList lines;
    while (process.canReadLine()) {
        lines.append(process.readLine().trimmed());
    }
    return lines;
}

// Runs the event loop until the process ends (at most for long); the lines it printed.
QByteArrayList finishedLines(QProcess& process)
{
    QSignalSpy finished(&process, &QProcess::finished);
    if (process.state() != QProcess::NotRunning && !finished.wait(GenerousMs)) {
        return {"(it did not end)"};
    }
    return linesOf(process);
}

// A later start with the request; the lines it printed once it ended.
QByteArrayList sendFromAnotherStart(const QString& ini, const QStringList& request)
{
    QProcess process;
    startSending(process, ini, request);
    return finishedLines(process);
}

// Runs the event loop until the process prints the line; false when it ends first, or
// says nothing for long. Lines before it are left behind.
bool waitForLine(QProcess& process, const QByteArray& line)
{
    QSignalSpy output(&process, &QProcess::readyReadStandardOutput);
    for (;;) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line) {
                return true;
            }
        }
        if (process.state() == QProcess::NotRunning || !output.wait(GenerousMs)) {
            return false;
        }
    }
}

// Runs the event loop until the process prints a whole line; that line, empty when it
// ends first or says nothing for long.
QByteArray nextLine(QProcess& process)
{
    QSignalSpy output(&process, &QProcess::readyReadStandardOutput);
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || !output.wait(GenerousMs)) {
            return {};
        }
    }
    return process.readLine().trimmed();
}

// The running copy: it claims the settings file, and keeps the commands it receives.
struct RunningCopy
{
    explicit RunningCopy(const QString& ini)
        : instance(std::make_unique<SingleInstance>(ini))
        , received(instance.get(), &SingleInstance::commandReceived)
    {
        QObject::connect(instance.get(),
                         &SingleInstance::commandReceived,
                         [this](const RemoteCommand::Request& request) { commands.append(request); });
    }

    // Runs the event loop until the copy has received count commands in all.
    bool waitForCommands(int count)
    {
        while (commands.size() < count) {
            if (!received.wait(GenerousMs)) {
                return false;
            }
        }
        return commands.size() == count;
    }

    std::unique_ptr<SingleInstance> instance;
    QSignalSpy received;
    QList<RemoteCommand::Request> commands;
};

} // namespace

class TestChannel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commandFromAnotherStart_data();
    void commandFromAnotherStart();
    void currentLine();
    void lineWaitsForStartUp();
    void quitWaitsForTheEnd();
    void followerGetsEachNewLine();
    void goneFollowerIsDropped();
    void requestThatIsNoneIsIgnored();
    void severalStartsAtOnce();
    void noCopyRuns();

private:
    QString m_ini;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestChannel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_ini = m_dir->filePath(QStringLiteral("mottobar.ini"));
}

void TestChannel::commandFromAnotherStart_data()
{
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("minutes");
    QTest::newRow("next") << QStringList {"next"} << Kind::Next << 0;
    QTest::newRow("previous") << QStringList {"previous"} << Kind::Previous << 0;
    QTest::newRow("pause") << QStringList {"pause"} << Kind::Pause << 0;
    QTest::newRow("pause 90") << QStringList {"pause", "90"} << Kind::Pause << 90;
    QTest::newRow("resume") << QStringList {"resume"} << Kind::Resume << 0;
    QTest::newRow("toggle") << QStringList {"toggle"} << Kind::Toggle << 0;
    QTest::newRow("options") << QStringList {"options"} << Kind::Options << 0;
}

// The later start hears "ok" and ends; the running copy runs the command once.
void TestChannel::commandFromAnotherStart()
{
    QFETCH(QStringList, request);
    QFETCH(Kind, kind);
    QFETCH(int, minutes);
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);

    QCOMPARE(sendFromAnotherStart(m_ini, request), QByteArrayList({"ok", "status: done"}));
    QVERIFY(copy.waitForCommands(1));
    QCOMPARE(copy.commands.constFirst().kind, kind);
    QCOMPARE(copy.commands.constFirst().minutes, minutes);
}

// "current" prints the line the banner shows, as one line.
void TestChannel::currentLine()
{
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);
    QCOMPARE(sendFromAnotherStart(m_ini, {"current"}), QByteArrayList({"", "status: done"}));

    copy.instance->setCurrentLine(QStringLiteral(" 千里之行，\n始于足下 "));
    QCOMPARE(sendFromAnotherStart(m_ini, {"current"}), QByteArrayList({"千里之行， 始于足下", "status: done"}));
    QVERIFY(copy.commands.isEmpty());
}

// While the copy starts, "current" and "follow" wait for its first line instead of
// printing an empty one.
void TestChannel::lineWaitsForStartUp()
{
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);
    copy.instance->holdLinesUntilReady();
    QProcess current;
    QProcess follower;
    startSending(current, m_ini, {"current"});
    startSending(follower, m_ini, {"follow"});
    QTRY_COMPARE_WITH_TIMEOUT(copy.instance->requestsWaitingForLine(), 2, GenerousMs);

    copy.instance->setCurrentLine(QStringLiteral("第一行"));
    copy.instance->setLineReady();
    QCOMPARE(finishedLines(current), QByteArrayList({"第一行", "status: done"}));
    QCOMPARE(nextLine(follower), QByteArrayLiteral("第一行"));
    copy.instance->setCurrentLine(QStringLiteral("two"));
    QCOMPARE(nextLine(follower), QByteArrayLiteral("two"));
    copy.instance.reset();
    QCOMPARE(finishedLines(follower), QByteArrayList({"status: done"}));
}

// "quit" hears "ok" at once, then waits: until the copy has ended (the process: see the
// end-to-end test), or until it says that it goes on because its user cancelled.
void TestChannel::quitWaitsForTheEnd()
{
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);
    QProcess quitting;
    startSending(quitting, m_ini, {"quit"});
    QVERIFY(copy.waitForCommands(1));
    QCOMPARE(copy.commands.constFirst().kind, Kind::Quit);
    QVERIFY(waitForLine(quitting, "ok"));
    copy.instance->tellQuitCancelled();
    QCOMPARE(finishedLines(quitting).join("|"), QByteArray("cancelled|status: done"));
}

// "follow" prints the line, then each new one, until the running copy ends.
void TestChannel::followerGetsEachNewLine()
{
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);
    copy.instance->setCurrentLine(QStringLiteral("one"));
    QProcess follower;
    startSending(follower, m_ini, {"follow"});
    QVERIFY2(waitForLine(follower, "one"), "the follower did not get the line shown");

    copy.instance->setCurrentLine(QStringLiteral("two"));
    QCOMPARE(nextLine(follower), QByteArrayLiteral("two"));
    copy.instance->setCurrentLine(QStringLiteral("two")); // the same line: nothing new
    copy.instance->setCurrentLine(QStringLiteral("three\nfour"));
    QCOMPARE(nextLine(follower), QByteArrayLiteral("three four"));

    copy.instance.reset();
    QCOMPARE(finishedLines(follower), QByteArrayList({"status: done"}));
    QCOMPARE(follower.exitCode(), 0);
    QVERIFY(copy.commands.isEmpty());
}

// A follower that goes is dropped; the others get the next line all the same.
void TestChannel::goneFollowerIsDropped()
{
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);
    copy.instance->setCurrentLine(QStringLiteral("one"));
    QProcess gone;
    QProcess staying;
    startSending(gone, m_ini, {"follow"});
    startSending(staying, m_ini, {"follow"});
    QVERIFY(waitForLine(gone, "one"));
    QVERIFY(waitForLine(staying, "one"));
    gone.kill();
    QVERIFY(gone.waitForFinished(GenerousMs));

    copy.instance->setCurrentLine(QStringLiteral("two"));
    QVERIFY(waitForLine(staying, "two"));
    copy.instance->setCurrentLine(QStringLiteral("three"));
    QVERIFY(waitForLine(staying, "three"));
    QCOMPARE(sendFromAnotherStart(m_ini, {"current"}), QByteArrayList({"three", "status: done"}));
    copy.instance.reset();
    QCOMPARE(finishedLines(staying), QByteArrayList({"status: done"}));
}

// A request that is none of the commands (here a pause longer than a week) gets no reply
// and runs nothing; the copy answers the next start as before.
void TestChannel::requestThatIsNoneIsIgnored()
{
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);

    QCOMPARE(sendFromAnotherStart(m_ini, {"pause", "999999"}), QByteArrayList({"status: no answer"}));
    QCOMPARE(sendFromAnotherStart(m_ini, {"next"}), QByteArrayList({"ok", "status: done"}));
    QVERIFY(copy.waitForCommands(1));
    QCOMPARE(copy.commands.constFirst().kind, Kind::Next);
}

void TestChannel::severalStartsAtOnce()
{
    RunningCopy copy(m_ini);
    QCOMPARE(copy.instance->claim(), Claim::Alone);
    copy.instance->setCurrentLine(QStringLiteral("同一行"));
    constexpr int Starts = 4;
    std::array<QProcess, Starts> starts;
    for (QProcess& start : starts) {
        startSending(start, m_ini, {"current"});
    }
    for (QProcess& start : starts) {
        QCOMPARE(finishedLines(start), QByteArrayList({"同一行", "status: done"}));
    }
}

void TestChannel::noCopyRuns()
{
    QCOMPARE(sendFromAnotherStart(m_ini, {"current"}), QByteArrayList({"status: no copy"}));
}

// Started with a helper mode, this program is a later start instead of the tests.
int main(int argc, char* argv[])
{
    if (const std::optional<int> status = runHelper(argc, argv)) {
        return *status;
    }
    QCoreApplication app(argc, argv);
    TestChannel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestChannel.moc"
