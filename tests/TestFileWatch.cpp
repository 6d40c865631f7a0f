// A followed file's changes as the comparison at each tick finds them, where the system
// tells nothing: what was read or written last is known, and each change is told once.

#include "FileWatch.h"
#include "TestFiles.h"

#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the file a modification time of seconds ago, as a file last written then has.
bool age(const QString& path, int seconds)
{
    QFile file(path);
    return file.open(QIODevice::Append)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

} // namespace

class TestFileWatch : public QObject
{
    Q_OBJECT

private slots:
    void checkFindsChanges_data();
    void checkFindsChanges();
    void knownAfterWriting();
};

void TestFileWatch::checkFindsChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changed");

    QTest::newRow("untouched") << "none" << false;
    QTest::newRow("rewritten, another size") << "longer" << true;
    QTest::newRow("rewritten, same size, later") << "later" << true;
    QTest::newRow("replaced by a rename") << "rename" << true;
    QTest::newRow("deleted") << "delete" << true;
}

void TestFileWatch::checkFindsChanges()
{
    QFETCH(QString, how);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeBytes(path, "a1\r\n"));
    // Written a minute ago: a write now has another time, also within the same millisecond.
    QVERIFY(age(path, 60));
    FileWatch watch;
    watch.setFile(path);
    QSignalSpy told(&watch, &FileWatch::changed);

    if (how == QLatin1String("longer")) {
        QVERIFY(writeBytes(path, "a1\r\na2\r\n"));
    } else if (how == QLatin1String("later")) {
        QVERIFY(writeBytes(path, "b1\r\n"));
    } else if (how == QLatin1String("rename")) {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("a1\r\n") == 4 && file.commit());
#ifdef Q_OS_UNIX
        QVERIFY(age(path, 60)); // the same size and time: only the file itself tells it apart
#endif
    } else if (how == QLatin1String("delete")) {
        QVERIFY(QFile::remove(path));
    }
    watch.check();
    QCOMPARE(told.count(), changed ? 1 : 0);
    QCOMPARE(watch.changedSinceKnown(), changed);
    watch.check(); // told once
    QCOMPARE(told.count(), changed ? 1 : 0);
}

// What the program wrote itself is what it knows: no change to tell.
void TestFileWatch::knownAfterWriting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeBytes(path, "a1\r\n"));
    FileWatch watch;
    watch.setFile(path);
    QSignalSpy told(&watch, &FileWatch::changed);
    QVERIFY(writeBytes(path, "a1\r\na2\r\n"));
    watch.markKnown();
    watch.check();
    QVERIFY(!watch.changedSinceKnown());
    QCOMPARE(told.count(), 0);
}

QTEST_GUILESS_MAIN(TestFileWatch)
#include "TestFileWatch.moc"
