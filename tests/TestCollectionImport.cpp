// Collections taken into the data folder: which files are offered, the names they take
// (never one that is there already), their text as UTF-8 with its mark and as a terminal
// shows it (the fixtures in data/collections are in the shapes of Debian's files, with
// colour codes and overstrikes), and a text the folder holds already, not copied again.

#include "CollectionImport.h"
#include "FortuneText.h"
#include "QuoteFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

const QString Collections = QStringLiteral(MOTTOBAR_TEST_DATA "/collections/");
// Where Debian's fortunes-zh and fortunes-min install their collections.
const QString Fortunes = QStringLiteral("/usr/share/games/fortunes/");

// The lines the banner shows for the entries of a text in fortune form.
QStringList shownEntries(const QString& text)
{
    const QStringList lines = FortuneText::linesOf(text);
    QStringList shown;
    for (const FortuneText::Entry& entry : FortuneText::entries(lines)) {
        shown << FortuneText::entryLine(lines.mid(entry.first, entry.count));
    }
    return shown;
}

bool hasControls(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\r')
            && c != QLatin1Char('\n');
    });
}

} // namespace

class TestCollectionImport : public QObject
{
    Q_OBJECT

private slots:
    void offered_data();
    void offered();
    void namesAreNeverTaken();
    void importsAsUtf8WithMark_data();
    void importsAsUtf8WithMark();
    void importsWhatATerminalShows_data();
    void importsWhatATerminalShows();
    void debianCollections_data();
    void debianCollections();
    void sameTextIsNotCopiedAgain_data();
    void sameTextIsNotCopiedAgain();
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
    QCOMPARE(CollectionImport::importFile(source, dir.path()).name, QStringLiteral("tang300 (3).txt"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("tang300.txt"))), QByteArray("mine\r\n"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("tang300 (2).txt"))), QByteArray("mine too\r\n"));
}

void TestCollectionImport::importsAsUtf8WithMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("UTF-8 without a mark, LF")
        << QByteArray("\x1B[32m床前明月光\x1B[m\n%\n") << QByteArray("\xEF\xBB\xBF床前明月光\r\n%\r\n");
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
    const CollectionImport::Imported imported
        = CollectionImport::importFile(source, dir.filePath(QStringLiteral("Data")));
    QCOMPARE(imported.name, QStringLiteral("chinese.txt"));
    QVERIFY(!imported.alreadyThere);
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Data/chinese.txt"))), expected);
    QCOMPARE(readBytes(source), bytes); // the collection itself is left as it was
}

// The copy holds what a terminal shows of the collection: neither the colour codes around
// the titles and authors of Debian's Chinese collections (which the editor showed as a
// control character and "[32m") nor the backspaces of nroff's bold and underline.
void TestCollectionImport::importsWhatATerminalShows_data()
{
    QTest::addColumn<QString>("fixture");

    QTest::newRow("colour codes, as in Debian's tang300") << "tang300";
    QTest::newRow("overstrikes, as nroff writes them") << "fortunes";
}

void TestCollectionImport::importsWhatATerminalShows()
{
    QFETCH(QString, fixture);
#ifdef Q_OS_WIN
    if (fixture == QLatin1String("tang300")) {
        QSKIP("Windows reads a file without a mark in its ANSI code page, whatever its bytes");
    }
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = Collections + fixture;
    const QByteArray before = readBytes(source);
    QVERIFY(!before.isEmpty());

    const CollectionImport::Imported imported = CollectionImport::importFile(source, dir.path());

    QCOMPARE(imported.name, fixture + QStringLiteral(".txt"));
    QCOMPARE(readBytes(dir.filePath(imported.name)), readBytes(Collections + fixture + QStringLiteral(".txt")));
    QCOMPARE(readBytes(source), before);
}

// Debian's own collections, where they are installed: the copy holds no control character
// and its entries read as the collection's, so nothing that shows is lost.
void TestCollectionImport::debianCollections_data()
{
    QTest::addColumn<QString>("name");

    for (const char* name : {"tang300", "song100", "chinese", "fortunes", "literature"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestCollectionImport::debianCollections()
{
    QFETCH(QString, name);
#ifdef Q_OS_WIN
    QSKIP("Debian's collections are a Linux matter");
#endif
    // The Chinese ones are in zh/ or beside the others, by the release of fortunes-zh.
    QString source = Fortunes + QStringLiteral("zh/") + name;
    if (!QFileInfo::exists(source)) {
        source = Fortunes + name;
    }
    if (!QFileInfo::exists(source)) {
        QSKIP(qPrintable(source + QStringLiteral(" is not installed (fortunes-zh, fortunes-min)")));
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray before = readBytes(source);

    const CollectionImport::Imported imported = CollectionImport::importFile(source, dir.path());

    QCOMPARE(imported.name, name + QStringLiteral(".txt"));
    DecodedQuotes original;
    DecodedQuotes copy;
    QVERIFY(QuoteFile::read(source, original, nullptr));
    QVERIFY(QuoteFile::read(dir.filePath(imported.name), copy, nullptr));
    QCOMPARE(copy.encoding, QuoteEncoding::Utf8Bom);
    QVERIFY(!hasControls(copy.text));
    QCOMPARE(shownEntries(copy.text), shownEntries(original.text));
    QCOMPARE(readBytes(source), before);
}

// Taken again, a collection whose text the folder holds already under its name (numbered
// or not, in whatever encoding and line ends) is not copied; a different text of the same
// name takes the next number.
void TestCollectionImport::sameTextIsNotCopiedAgain_data()
{
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("heldNumbered");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("alreadyThere");

    const QString clean = QStringLiteral("《静夜思》\r\n床前明月光\r\n%\r\n");
    const QByteArray imported = "\xEF\xBB\xBF" + clean.toUtf8();
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray otherForm = utf16.encode(QString(clean).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    QTest::newRow("imported before") << imported << QByteArray() << "tang300.txt" << true;
    QTest::newRow("in UTF-16 with LF") << otherForm << QByteArray() << "tang300.txt" << true;
    QTest::newRow("under its number") << QByteArray("mine\r\n") << imported << "tang300 (2).txt" << true;
    QTest::newRow("a different text") << QByteArray("\xEF\xBB\xBF床前明月光\r\n") << QByteArray() << "tang300 (2).txt"
                                      << false;
    QTest::newRow("different texts under both names")
        << QByteArray("mine\r\n") << QByteArray("mine too\r\n") << "tang300 (3).txt" << false;
}

void TestCollectionImport::sameTextIsNotCopiedAgain()
{
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, heldNumbered);
    QFETCH(QString, name);
    QFETCH(bool, alreadyThere);
    QTemporaryDir dir;
    QVERIFY(dir.isValid() && QDir(dir.path()).mkpath(QStringLiteral("Data")));
    const QDir data(dir.filePath(QStringLiteral("Data")));
    QVERIFY(writeBytes(data.filePath(QStringLiteral("tang300.txt")), held));
    if (!heldNumbered.isNull()) {
        QVERIFY(writeBytes(data.filePath(QStringLiteral("tang300 (2).txt")), heldNumbered));
    }
    const QStringList before = data.entryList(QDir::Files);
    const QString source = dir.filePath(QStringLiteral("tang300"));
    QVERIFY(writeBytes(source, "\xEF\xBB\xBF\x1B[32m《静夜思》\x1B[m\n床前明月光\n%\n"));

    const CollectionImport::Imported imported = CollectionImport::importFile(source, data.path());

    QCOMPARE(imported.name, name);
    QCOMPARE(imported.alreadyThere, alreadyThere);
    QVERIFY(imported.error.isEmpty());
    QCOMPARE(readBytes(data.filePath(QStringLiteral("tang300.txt"))), held);
    if (!heldNumbered.isNull()) {
        QCOMPARE(readBytes(data.filePath(QStringLiteral("tang300 (2).txt"))), heldNumbered);
    }
    if (alreadyThere) {
        QCOMPARE(data.entryList(QDir::Files), before);
    } else {
        QCOMPARE(readBytes(data.filePath(name)), QByteArray("\xEF\xBB\xBF《静夜思》\r\n床前明月光\r\n%\r\n"));
    }
}

void TestCollectionImport::unreadableFileIsTold()
{
    QTemporaryDir dir;
    const CollectionImport::Imported imported
        = CollectionImport::importFile(dir.filePath(QStringLiteral("gone")), dir.path());
    QCOMPARE(imported.name, QString());
    QVERIFY(!imported.error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestCollectionImport)
#include "TestCollectionImport.moc"
