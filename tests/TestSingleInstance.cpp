// One copy per settings file. A second start asks the running copy to show itself and
// ends once it answers; a lock left by a copy that no longer runs does not count; a copy
// that does not answer is reported, and this one may take its place.
//
// The other copies are child processes: this test program started in a helper mode, so
// that their program's name is this one's. The test waits for the lines they print.

#include "Dialogs.h"
#include "SingleInstance.h"
#ifdef Q_OS_LINUX
#include "StartingProcess.h"
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

using Claim = SingleInstance::Claim;

namespace {

// Long enough for a child process to start and speak on a busy machine.
constexpr int GenerousMs = 60000;

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

const char* nameOf(Claim claim)
{
    switch (claim) {
    case Claim::Alone:
        return "alone";
    case Claim::Shown:
        return "shown";
    case Claim::Silent:
        return "silent";
    }
    return "";
}

// Returns once standard input ends: the test closed it, or ended.
void readUntilEnd()
{
    while (std::getchar() != EOF) { }
}

// --copy <ini>: a running copy. Claims; says "claimed" once its event loop runs and
// "shown" on each request; ends with its standard input.
int runCopy(QCoreApplication& app, const QString& ini)
{
    SingleInstance instance(ini);
    if (instance.claim() != Claim::Alone) {
        return 1;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, [] { say("shown"); });
    QTimer::singleShot(0, [] { say("claimed"); });
    std::thread input([&app] {
        readUntilEnd();
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    const int status = app.exec();
    input.join();
    return status;
}

// --hang <ini>: a copy that hangs. Claims, says "claimed" and never runs its event loop;
// when its standard input ends it vanishes as a killed copy would, leaving all as it was.
int runHungCopy(const QString& ini)
{
    SingleInstance instance(ini);
    if (instance.claim() != Claim::Alone) {
        return 1;
    }
    say("claimed");
    readUntilEnd();
    std::_Exit(0);
}

// --ask <ini>: a later start. Says what it found, and ends.
int runLaterStart(const QString& ini)
{
    SingleInstance instance(ini);
    say(nameOf(instance.claim()));
    return 0;
}

// --wait: a process that is no copy. Says "waiting" and ends with its standard input.
int runWaiting()
{
    say("waiting");
    readUntilEnd();
    return 0;
}

std::optional<int> runHelper(int argc, char* argv[])
{
    const QByteArray mode = argc >= 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--wait") {
        return runWaiting();
    }
    if (argc != 3 || (mode != "--copy" && mode != "--hang" && mode != "--ask")) {
        return std::nullopt;
    }
    QCoreApplication app(argc, argv);
    const QString ini = QCoreApplication::arguments().at(2);
    if (mode == "--copy") {
        return runCopy(app, ini);
    }
    if (mode == "--hang") {
        return runHungCopy(ini);
    }
    return runLaterStart(ini);
}

void start(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
}

// Ends a helper that waits for its standard input to end.
bool endHelper(QProcess& process)
{
    process.closeWriteChannel();
    return process.waitForFinished(GenerousMs) && process.exitCode() == 0;
}

// Starts this test program in a helper mode.
void startHelper(QProcess& process, const QStringList& arguments)
{
    start(process, QCoreApplication::applicationFilePath(), arguments);
}

// Waits until the process prints the line; false when it ends first, or says nothing
// for long.
bool waitForLine(QProcess& process, const QByteArray& line)
{
    for (;;) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line) {
                return true;
            }
        }
        if (!process.waitForReadyRead(GenerousMs)) {
            return false;
        }
    }
}

// The process id of a process that has ended; 0 when none could be started.
qint64 endedProcessId()
{
    QProcess process;
    startHelper(process, {QStringLiteral("--wait")});
    if (!waitForLine(process, "waiting")) {
        return 0;
    }
    const qint64 pid = process.processId();
    return endHelper(process) ? pid : 0;
}

struct LockOwner
{
    qint64 pid = 0;
    QByteArray program; // empty: this test program's
    QByteArray host; // empty: this machine
};

// A lock as this process writes one (a QLockFile made in scratchDir), its owner changed.
// Another machine's lock carries that machine's ids as well.
QByteArray lockOf(const QString& scratchDir, const LockOwner& owner)
{
    const QString path = scratchDir + QStringLiteral("/scratch.lock");
    QLockFile real(path);
    if (!real.tryLock(0)) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    real.unlock();
    if (lines.size() < 5) {
        return {};
    }
    lines[0] = QByteArray::number(owner.pid);
    if (!owner.program.isEmpty()) {
        lines[1] = owner.program;
    }
    if (!owner.host.isEmpty()) {
        lines[2] = owner.host;
        lines[3] = owner.host + "-machine";
        lines[4] = owner.host + "-boot";
    }
    return lines.join('\n');
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString lockFile(const QString& ini)
{
    return ini + QStringLiteral(".lock");
}

qint64 lockOwner(const QString& ini)
{
    qint64 pid = 0;
    QLockFile(lockFile(ini)).getLockInfo(&pid, nullptr, nullptr);
    return pid;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runningCopyShowsItself();
    void otherSettingsFileIsAnotherProgram();
    void lockOfKilledCopyDoesNotCount();
    void staleLockIsTakenOver_data();
    void staleLockIsTakenOver();
    void hungCopyIsReported();
    void unclearLockIsReported_data();
    void unclearLockIsReported();
    void startAnywayBox_data();
    void startAnywayBox();
    void startingCopyIsKnown_data();
    void startingCopyIsKnown();

private:
    void verifyThisCopyRuns(std::unique_ptr<SingleInstance> instance, const QString& ini);

    QTemporaryDir m_scratch;
    QString m_otherProgram; // this test program under another name
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    const QFileInfo self(QCoreApplication::applicationFilePath());
    m_otherProgram = m_scratch.filePath(QStringLiteral("OtherProgram"));
    if (!self.suffix().isEmpty()) {
        m_otherProgram += QLatin1Char('.') + self.suffix();
    }
    QVERIFY(QFile::copy(self.filePath(), m_otherProgram));
}

// The instance holds the lock of ini (it goes when the instance does) and answers a
// later start.
void TestSingleInstance::verifyThisCopyRuns(std::unique_ptr<SingleInstance> instance, const QString& ini)
{
    QCOMPARE(lockOwner(ini), QCoreApplication::applicationPid());
    QSignalSpy asked(instance.get(), &SingleInstance::activationRequested);
    QProcess later;
    QSignalSpy ended(&later, &QProcess::finished);
    startHelper(later, {QStringLiteral("--ask"), ini});
    // This copy answers while the event loop runs.
    QVERIFY2(ended.wait(GenerousMs), "the later start did not end");
    QCOMPARE(later.readAllStandardOutput().trimmed(), QByteArrayLiteral("shown"));
    QVERIFY(!asked.isEmpty());
    instance.reset();
    QVERIFY2(!QFile::exists(lockFile(ini)), "the lock was not this copy's");
}

void TestSingleInstance::runningCopyShowsItself()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mottobar.ini"));
    QProcess copy;
    startHelper(copy, {QStringLiteral("--copy"), ini});
    QVERIFY2(waitForLine(copy, "claimed"), "the running copy did not start");

    for (int start = 0; start < 2; ++start) {
        SingleInstance next(ini);
        QCOMPARE(next.claim(), Claim::Shown);
        QVERIFY2(waitForLine(copy, "shown"), "the running copy was not asked");
    }
    QCOMPARE(lockOwner(ini), copy.processId());
    QVERIFY(endHelper(copy));
}

void TestSingleInstance::otherSettingsFileIsAnotherProgram()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.ini"));
    QProcess copy;
    startHelper(copy, {QStringLiteral("--copy"), first});
    QVERIFY2(waitForLine(copy, "claimed"), "the running copy did not start");

    SingleInstance other(dir.filePath(QStringLiteral("b.ini")));
    QCOMPARE(other.claim(), Claim::Alone);
    // The first copy still answers for its own settings file.
    SingleInstance next(first);
    QCOMPARE(next.claim(), Claim::Shown);
    QVERIFY(waitForLine(copy, "shown"));
    QVERIFY(endHelper(copy));
}

void TestSingleInstance::lockOfKilledCopyDoesNotCount()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mottobar.ini"));
    QProcess copy;
    startHelper(copy, {QStringLiteral("--copy"), ini});
    QVERIFY2(waitForLine(copy, "claimed"), "the running copy did not start");
    copy.kill();
    QVERIFY(copy.waitForFinished(GenerousMs));
    QVERIFY(QFile::exists(lockFile(ini)));

    auto next = std::make_unique<SingleInstance>(ini);
    QCOMPARE(next->claim(), Claim::Alone);
    verifyThisCopyRuns(std::move(next), ini);
}

// A lock naming this very process (a process id used again after a reboot; under Wine
// a session's first program always gets the same one), one that has ended, or one
// running another program was left by a copy that no longer runs: it is taken over at
// once, nobody asked.
void TestSingleInstance::staleLockIsTakenOver_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("ownerNamedInLock");
    QTest::newRow("this process") << QStringLiteral("this") << false;
    QTest::newRow("a process that ended") << QStringLiteral("ended") << false;
    QTest::newRow("another program") << QStringLiteral("other") << false;
    QTest::newRow("another program, named in the lock") << QStringLiteral("other") << true;
}

void TestSingleInstance::staleLockIsTakenOver()
{
    QFETCH(QString, owner);
    QFETCH(bool, ownerNamedInLock);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mottobar.ini"));
    QProcess other;
    LockOwner named;
    named.pid = QCoreApplication::applicationPid();
    if (owner == QLatin1String("ended")) {
        named.pid = endedProcessId();
        QVERIFY(named.pid > 0);
    } else if (owner == QLatin1String("other")) {
        start(other, m_otherProgram, {QStringLiteral("--wait")});
        QVERIFY2(waitForLine(other, "waiting"), "the other program did not start");
        named.pid = other.processId();
        if (ownerNamedInLock) {
            named.program = QFileInfo(m_otherProgram).fileName().toUtf8();
        }
    }
    QVERIFY(writeFile(lockFile(ini), lockOf(dir.path(), named)));

    auto next = std::make_unique<SingleInstance>(ini);
    QCOMPARE(next->claim(), Claim::Alone);
    verifyThisCopyRuns(std::move(next), ini);
    if (owner == QLatin1String("other")) {
        QCOMPARE(other.state(), QProcess::Running); // nothing done to it
        QVERIFY(endHelper(other));
    }
}

// A copy that hangs still takes connections, but never answers: it is reported, and may
// be taken over. A command sent to it says so once it has waited for it (10 s), instead
// of waiting on.
void TestSingleInstance::hungCopyIsReported()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mottobar.ini"));
    QProcess hung;
    startHelper(hung, {QStringLiteral("--hang"), ini});
    QVERIFY2(waitForLine(hung, "claimed"), "the hung copy did not start");

    int lines = 0;
    QCOMPARE(SingleInstance(ini).send({RemoteCommand::Kind::Next, 0}, [&lines](const QByteArray&) { ++lines; }),
             SingleInstance::Delivery::NoAnswer);
    QCOMPARE(lines, 0);

    auto next = std::make_unique<SingleInstance>(ini);
    QCOMPARE(next->claim(), Claim::Silent);
#ifdef Q_OS_WIN
    hung.kill();
    hung.waitForFinished(GenerousMs);
    QSKIP("Windows keeps the lock file of a copy that hangs open: it cannot be taken while that copy runs");
#else
    QVERIFY(next->takeOver());
    next->listen();
    verifyThisCopyRuns(std::move(next), ini);
    hung.kill();
    QVERIFY(hung.waitForFinished(GenerousMs));
#endif
}

// A lock of another machine, or one that cannot be read, may belong to a copy this one
// cannot see: it is reported, and may be taken over.
void TestSingleInstance::unclearLockIsReported_data()
{
    QTest::addColumn<bool>("anotherMachine");
    QTest::addColumn<QByteArray>("lock"); // when not another machine's
    QTest::newRow("another machine") << true << QByteArray();
    QTest::newRow("not a lock") << false << QByteArrayLiteral("not a lock\n");
    QTest::newRow("empty") << false << QByteArray();
}

void TestSingleInstance::unclearLockIsReported()
{
    QFETCH(bool, anotherMachine);
    QFETCH(QByteArray, lock);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mottobar.ini"));
    if (anotherMachine) {
        // A process that is gone here, which would make the lock stale on this machine.
        const qint64 pid = endedProcessId();
        QVERIFY(pid > 0);
        lock = lockOf(dir.path(), {pid, {}, QByteArrayLiteral("elsewhere")});
        QVERIFY(!lock.isEmpty());
    }
    QVERIFY(writeFile(lockFile(ini), lock));

    auto next = std::make_unique<SingleInstance>(ini);
    QCOMPARE(next->claim(), Claim::Silent);
    QVERIFY(next->takeOver());
    next->listen();
    verifyThisCopyRuns(std::move(next), ini);
}

void TestSingleInstance::startAnywayBox_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("starts");
    QTest::newRow("yes") << QMessageBox::Yes << true;
    QTest::newRow("no") << QMessageBox::No << false;
}

// Another copy seems to run but does not answer: the user is asked whether to start all
// the same, 否 by default.
void TestSingleInstance::startAnywayBox()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, starts);
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return; // not shown yet
        }
        answerer.stop();
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        if (QAbstractButton* button = box->button(answer)) {
            button->click();
        } else {
            box->done(QMessageBox::Cancel);
        }
    });
    answerer.start(10);
    QCOMPARE(Dialogs::askToStartAnyway(), starts);
    QCOMPARE(title, QStringLiteral("提示"));
    QCOMPARE(text, QStringLiteral("另一个 mottobar 似乎正在运行，但没有响应。\n仍要启动吗？"));
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(defaultButton, QMessageBox::No);
}

// A command run together with a start may look before the start has taken its lock: it
// waits for a process of the same program file, started without arguments moments ago.
// A cat reading its input stands in for such a start.
void TestSingleInstance::startingCopyIsKnown_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("sameProgram");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<bool>("starting");

    QTest::newRow("a plain start") << QStringList() << true << 0 << true;
    // An argument cat takes, so that it reads on as a start would wait.
    QTest::newRow("a command") << QStringList {QStringLiteral("-")} << true << 0 << false;
    QTest::newRow("another program") << QStringList() << false << 0 << false;
    QTest::newRow("a start long ago") << QStringList() << true << 11 << false;
}

void TestSingleInstance::startingCopyIsKnown()
{
#ifdef Q_OS_LINUX
    QFETCH(QStringList, arguments);
    QFETCH(bool, sameProgram);
    QFETCH(int, secondsLater);
    QFETCH(bool, starting);

    QProcess process;
    process.start(QStringLiteral("cat"), arguments);
    QVERIFY(process.waitForStarted());
    const auto end = qScopeGuard([&process] {
        process.kill();
        process.waitForFinished();
    });
    const QString folder = QStringLiteral("/proc/%1").arg(process.processId());
    // Started, cat runs cat: the exec has replaced the starting process.
    QVERIFY(QTest::qWaitFor([&] {
        return QFileInfo(QFile::symLinkTarget(folder + QStringLiteral("/exe"))).fileName() == QStringLiteral("cat");
    }));
    const QString program
        = sameProgram ? QFile::symLinkTarget(folder + QStringLiteral("/exe")) : QCoreApplication::applicationFilePath();
    const qint64 now = StartingProcess::ticksSinceBoot() + secondsLater * qint64(::sysconf(_SC_CLK_TCK));
    QCOMPARE(StartingProcess::isPlainStartOf(folder, program, now), starting);
#else
    QSKIP("only Linux tells of a process's program file and arguments through /proc");
#endif
}

// Started with a helper mode, this program is another copy instead of the tests.
int main(int argc, char* argv[])
{
    if (const std::optional<int> status = runHelper(argc, argv)) {
        return *status;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleInstance.moc"
