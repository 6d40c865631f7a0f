// One copy per settings file: a second start asks the first to show itself and ends; a
// lock left by a copy that was killed does not count.

#include "SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyAsksTheFirst();
    void otherSettingsFileIsAnotherProgram();
    void lockOfKilledCopyDoesNotCount();
};

void TestSingleInstance::secondCopyAsksTheFirst()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mottobar.ini"));
    SingleInstance first(ini);
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    QVERIFY(first.claim());

    SingleInstance second(ini);
    QVERIFY(!second.claim());
    QVERIFY(asked.wait(5000));
    QCOMPARE(asked.size(), 1);
}

void TestSingleInstance::otherSettingsFileIsAnotherProgram()
{
    QTemporaryDir dir;
    SingleInstance first(dir.filePath(QStringLiteral("a.ini")));
    SingleInstance second(dir.filePath(QStringLiteral("b.ini")));
    QVERIFY(first.claim());
    QVERIFY(second.claim());
}

void TestSingleInstance::lockOfKilledCopyDoesNotCount()
{
#ifndef Q_OS_UNIX
    QSKIP("a killed copy is made with fork");
#else
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("mottobar.ini"));
    // A copy that takes the lock and dies without giving it back.
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(ini + QStringLiteral(".lock"));
        lock.tryLock(0);
        _exit(lock.isLocked() ? 0 : 1);
    }
    int status = -1;
    QCOMPARE(waitpid(child, &status, 0), child);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(QFile::exists(ini + QStringLiteral(".lock")));

    SingleInstance next(ini);
    QVERIFY(next.claim());
#endif
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
