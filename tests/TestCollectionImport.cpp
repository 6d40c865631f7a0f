// Collections taken into the data folder: which files are offered, the names they take
// (never one that is there already), and their text as UTF-8 with its mark.

#include "CollectionImport.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestCollectionImport : public QObject
{
    Q_OBJECT

private slots:
    void offered_data();
    void offered();
    void namesAreNeverTaken();
    void importsAsUtf8WithMark_data();
    void importsAsUtf8WithMark();
    void unreadableFileIsTold();
};

void TestCollectionImport::offered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");

    QTest::newRow("a fortune file") << "tang300" << true;
    QTest::newRow("its index") << "tang300.dat" << false;
    QTest::newRow("the marker of its UTF-8 copy") << "chinese.u8" << false;
    QTest::newRow("a text file") << "quotes.txt" << true;
}

void TestCollectionImport::offered()
{
    QFETCH(QString, name);
    QFETCH(bool, offered);
    QCOMPARE(CollectionImport::isOffered(name), offered);
}

void TestCollectionImport::namesAreNeverTaken()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(CollectionImport::freeName(dir.path(), QStringLiteral("/usr/share/games/fortunes/zh/tang300")),
             QStringLiteral("tang300.txt"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("tang300.txt")), "mine\r\n"));
    QCOMPARE(CollectionImport::freeName(dir.path(), QStringLiteral("tang300")), QStringLiteral("tang300 (2).txt"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("tang300 (2).txt")), "mine too\r\n"));
    QCOMPARE(CollectionImport::freeName(dir.path(), QStringLiteral("tang300")), QStringLiteral("tang300 (3).txt"));
    QCOMPARE(CollectionImport::freeName(dir.path(), QStringLiteral("quotes.txt")), QStringLiteral("quotes.txt"));

    // Imported again, the collection goes beside the user's files, which stay.
    const QString source = dir.filePath(QStringLiteral("tang300"));
    QVERIFY(writeBytes(source, "床前明月光\n%\n"));
    QString error;
    QCOMPARE(CollectionImport::importFile(source, dir.path(), &error), QStringLiteral("tang300 (3).txt"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("tang300.txt"))), QByteArray("mine\r\n"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("tang300 (2).txt"))), QByteArray("mine too\r\n"));
}

void TestCollectionImport::importsAsUtf8WithMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("UTF-8 without a mark, LF")
        << QByteArray("\x1B[32m床前明月光\x1B[m\n%\n") << QByteArray("\xEF\xBB\xBF\x1B[32m床前明月光\x1B[m\r\n%\r\n");
    QTest::newRow("GB18030") << QByteArray("\xC4\xE3\xBA\xC3\n%\n") << QByteArray("\xEF\xBB\xBF你好\r\n%\r\n");
    QTest::newRow("English") << QByteArray("-- Stanislaw Lem\n") << QByteArray("\xEF\xBB\xBF-- Stanislaw Lem\r\n");
}

void TestCollectionImport::importsAsUtf8WithMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
#ifdef Q_OS_WIN
    if (QByteArray(QTest::currentDataTag()) != "English") {
        QSKIP("Windows reads a file without a mark in its ANSI code page, whatever its bytes");
    }
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid() && QDir(dir.path()).mkpath(QStringLiteral("Data")));
    const QString source = dir.filePath(QStringLiteral("chinese"));
    QVERIFY(writeBytes(source, bytes));
    QString error;
    const QString name = CollectionImport::importFile(source, dir.filePath(QStringLiteral("Data")), &error);
    QCOMPARE(name, QStringLiteral("chinese.txt"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Data/chinese.txt"))), expected);
    QCOMPARE(readBytes(source), bytes); // the collection itself is left as it was
}

void TestCollectionImport::unreadableFileIsTold()
{
    QTemporaryDir dir;
    QString error;
    QCOMPARE(CollectionImport::importFile(dir.filePath(QStringLiteral("gone")), dir.path(), &error), QString());
    QVERIFY(!error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestCollectionImport)
#include "TestCollectionImport.moc"
