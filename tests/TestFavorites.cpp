// 收藏.txt: the quote kept in the form its file had it, once; a file of plain lines that
// gets its first entry keeps every line as a quote of its own; a file that cannot be
// written is told and left whole.

#include "Favorites.h"
#include "Platform.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Favorites::Outcome;

Q_DECLARE_METATYPE(Favorites::Outcome)

class TestFavorites : public QObject
{
    Q_OBJECT

private slots:
    void add_data();
    void add();
    void unwritableFileIsTold();
};

void TestFavorites::add_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("after");

    const QByteArray mark("\xEF\xBB\xBF");
    QTest::newRow("a line into a new file") << QByteArray() << QStringList {"早起的鸟儿有虫吃"} << false
                                            << Outcome::Added << QByteArray("早起的鸟儿有虫吃\r\n");
    QTest::newRow("a line after the others") << QByteArray(mark + "甲\r\n乙") << QStringList {"丙"} << false
                                             << Outcome::Added << QByteArray(mark + "甲\r\n乙\r\n丙\r\n");
    QTest::newRow("a line that is there") << QByteArray(mark + "甲\r\n乙\r\n") << QStringList {"乙"} << false
                                          << Outcome::AlreadyThere << QByteArray(mark + "甲\r\n乙\r\n");
    QTest::newRow("an entry into a new file") << QByteArray() << QStringList {"床前明月光，", "    -- 李白"} << true
                                              << Outcome::Added << QByteArray("床前明月光，\r\n    -- 李白\r\n%\r\n");
    QTest::newRow("an entry that is there")
        << QByteArray(mark + "床前明月光，\r\n    -- 李白\r\n%\r\n") << QStringList {"床前明月光，", "    -- 李白"}
        << true << Outcome::AlreadyThere << QByteArray(mark + "床前明月光，\r\n    -- 李白\r\n%\r\n");
    QTest::newRow("a line into a file of entries: an entry of its own")
        << QByteArray(mark + "a1\r\na2\r\n%\r\n") << QStringList {"甲"} << false << Outcome::Added
        << QByteArray(mark + "a1\r\na2\r\n%\r\n甲\r\n%\r\n");
    QTest::newRow("the first entry into a file of lines: each line an entry")
        << QByteArray(mark + "甲\r\n\r\n乙\r\n") << QStringList {"a1", "a2"} << true << Outcome::Added
        << QByteArray(mark + "甲\r\n%\r\n乙\r\n%\r\na1\r\na2\r\n%\r\n");
}

void TestFavorites::add()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, lines);
    QFETCH(bool, entry);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(Favorites::fileName());
    if (!before.isEmpty()) {
        QVERIFY(writeBytes(path, before));
    }
    QString error;
    QCOMPARE(Favorites::add(path, {lines, entry}, &error), outcome);
    if (OnWindows && before.isEmpty()) {
        return; // a new file takes the ANSI code page there
    }
    QCOMPARE(readBytes(path), after);
}

// A place no file can be made in (its folder is a file): told, and nothing is made.
void TestFavorites::unwritableFileIsTold()
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("Data"));
    QVERIFY(writeBytes(notAFolder, "a file\r\n"));
    QString error;
    QCOMPARE(Favorites::add(QDir(notAFolder).filePath(Favorites::fileName()), {{QStringLiteral("甲")}, false}, &error),
             Outcome::Failed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(notAFolder), QByteArray("a file\r\n"));
}

QTEST_GUILESS_MAIN(TestFavorites)
#include "TestFavorites.moc"
