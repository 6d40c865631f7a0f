/*
 * Qt Test cases for the file helpers, data file names, program path rules, the autostart entry,
 * sample copying and the program runner, most of them working in throwaway folders made with
 * QTemporaryDir. initTestCase builds one shared folder in m_folder that the listing rows read, and
 * cleanupTestCase gives its read-only subfolder back its write bit. Data-driven tests pair a _data
 * slot, which adds columns and rows, with a slot that reads each row through QFETCH. The runner
 * tests write small shell scripts and skip themselves on Windows.
 */
#include "Autostart.h"
#include "DataFileName.h"
#include "FileFunctions.h"
#include "Platform.h"
#include "ProgramPaths.h"
#include "RunAndWait.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// Writes bytes to path, replacing any earlier content, and returns false if opening fails or fewer
// bytes were written. Permissions are set only after close and only when some are given: the empty
// default leaves the mode as created, while QFile::ReadOwner alone yields a file its owner can no
// longer write.
bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return false;
    }
    file.close();
    return !permissions || file.setPermissions(permissions);
}

// Returns the whole content, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorts a copy taken by value. QStringList::sort is case-sensitive by default, which puts
// ".dotfile" before "B.TXT" before "a.txt" before "新.txt", the order the expected lists are
// written in.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Read and search for owner and group but no write bit for anyone; it makes a folder read-only,
// and with WriteOwner added it undoes that.
const QFile::Permissions ReadOnlyDir = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;

} // namespace

// QTEST_GUILESS_MAIN runs the private slots in their declared order, with initTestCase first and
// cleanupTestCase last.
class TestFileFunctions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listFiles_data();
    void listFiles();
    void createEmptyFile_data();
    void createEmptyFile();
    void createEmptyFileFails_data();
    void createEmptyFileFails();

    void dataFileName_data();
    void dataFileName();
    void dataFilePath();

    void programPaths_data();
    void programPaths();
    void mergeToolBesideProgram();
    void mergeToolOfInstalledProgram();
    void copySamplesOfLanguage_data();
    void copySamplesOfLanguage();
    void copySamplesKeepsUsersFiles();
    void shippedSamples_data();
    void shippedSamples();
    void autostartEntry_data();
    void autostartEntry();
    void filesBesideOrPerUser_data();
    void filesBesideOrPerUser();

    void runAndWaitWaitsForTheProgram();
    void runAndWaitTakesBareNameFromCurrentFolder();
    void runAndWaitReportsProgramThatCannotStart_data();
    void runAndWaitReportsProgramThatCannotStart();
    void runAndWaitTellsHowTheProgramEnded_data();
    void runAndWaitTellsHowTheProgramEnded();

private:
    // Writes an executable shell script to path that records its argument count in marker; returns
    // the path, or an empty string when writing or setting the mode fails.
    QString writeScript(const QString& path, const QString& marker);

    // Shared folder for the listing tests; QTemporaryDir removes it with its contents when the
    // test object goes away, after cleanupTestCase has made it writable again.
    QTemporaryDir m_folder;
};

// The folder every listing test looks at: one entry of each kind that matters.
void TestFileFunctions::initTestCase()
{
    // Every later step creates entries in this folder, and a failed check in initTestCase stops
    // the whole run, so no test reads a half-built folder.
    QVERIFY(m_folder.isValid());
    const QDir dir(m_folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("plain")));
    QVERIFY(dir.mkdir(QStringLiteral(".hidden")));
    QVERIFY(dir.mkdir(QStringLiteral("readonly")));
    // Only readonly loses its write bit, and nothing is ever created inside it.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("readonly")), ReadOnlyDir));
    // The link points at plain, yet the listing rows expect "link" to be listed while plain itself
    // is left out.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("plain")), dir.filePath(QStringLiteral("link"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.txt")), "a"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("B.TXT")), "b"));
    // A non-ASCII name checks that listing and mask matching keep the whole Unicode name.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("新.txt")), "x"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("noext")), "n"));
    // A hidden file beside the .hidden folder, so the listings must hold both a hidden file and a
    // hidden folder.
    QVERIFY(writeFile(dir.filePath(QStringLiteral(".dotfile")), "d"));
    // Only top-level names are expected, so a listing that descended into plain would fail the
    // "every name" row.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain/inner.txt")), "i"));
}

void TestFileFunctions::cleanupTestCase()
{
    // A folder without write permission for its owner would stop the clean-up of non-root users.
    QFile::setPermissions(QDir(m_folder.path()).filePath(QStringLiteral("readonly")), ReadOnlyDir | QFile::WriteOwner);
}

void TestFileFunctions::listFiles_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("expected");

    // Everything except the plain subfolder: hidden and read-only folders, a link to a
    // folder (on Windows a shortcut, a file), files with and without a dot, and no "." or
    // "..". A folder counts as read-only where the file system keeps that: Windows does,
    // Wine keeps no read-only attribute on a folder, and then it is a plain one.
    QStringList every {".dotfile", ".hidden", "B.TXT", "a.txt", "link", "noext", "readonly", QStringLiteral("新.txt")};
    const QFileInfo readOnly(QDir(m_folder.path()).filePath(QStringLiteral("readonly")));
    // If WriteOwner is still set, the folder kept no read-only mark; it then counts as a plain
    // folder and is dropped from the expected names.
    if (readOnly.permissions().testFlag(QFileDevice::WriteOwner)) {
        qInfo("this file system keeps no read-only attribute on a folder");
        every.removeOne(QStringLiteral("readonly"));
    }
    // Both "*.*" and "*" must give the same names, so "*.*" also matches names without a dot, such
    // as "noext" and "link".
    QTest::newRow("every name") << "*.*" << every;
    QTest::newRow("star alone") << "*" << every;
    // Matching ignores case: "*.txt" must also pick up "B.TXT".
    QTest::newRow("extension, any case") << "*.txt" << QStringList {"B.TXT", "a.txt", QStringLiteral("新.txt")};
    // A mask naming the writable folder itself still finds nothing, since such folders are never
    // listed.
    QTest::newRow("plain folder by name") << "plain" << QStringList {};
    QTest::newRow("no match") << "*.md" << QStringList {};
}

void TestFileFunctions::listFiles()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, expected);
    QCOMPARE(sorted(ListFiles(m_folder.path(), mask)), expected);
}

void TestFileFunctions::createEmptyFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    // The new file has a non-ASCII name; the existing one starts with two CRLF lines to show its
    // content is dropped entirely.
    QTest::newRow("new file") << QStringLiteral("新.txt") << false;
    QTest::newRow("existing file is truncated") << "old.txt" << true;
}

void TestFileFunctions::createEmptyFile()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    // Only the existing-file row gets content beforehand; in both rows the result must be a
    // regular file of size 0.
    if (exists) {
        QVERIFY(writeFile(path, "line one\r\nline two\r\n"));
    }

    QString error;
    QVERIFY(CreateEmptyFile(path, &error));
    // On success the error output is left empty.
    QVERIFY(error.isEmpty());
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestFileFunctions::createEmptyFileFails_data()
{
    QTest::addColumn<QString>("name");

    // Three ways creation must fail: a missing parent folder, a folder already at the path, and a
    // regular file standing where a parent folder is needed.
    QTest::newRow("missing folder") << "missing/a.txt";
    QTest::newRow("folder of that name") << "folder";
    QTest::newRow("parent is a file") << "file/a.txt";
}

void TestFileFunctions::createEmptyFileFails()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // Every row gets the same layout; only the name asked for differs.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(writeFile(QDir(dir.path()).filePath(QStringLiteral("file")), "keep"));
    const QString path = QDir(dir.path()).filePath(name);

    QString error;
    QVERIFY(!CreateEmptyFile(path, &error));
    // The message must hold the path in the platform's separators, for example with backslashes on
    // Windows; on failure the message itself is printed.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    // A null error pointer is accepted, and the call still reports failure.
    QVERIFY(!CreateEmptyFile(path, nullptr));
    // No failing call may touch the existing file: it still holds "keep" afterwards.
    QCOMPARE(readFile(QDir(dir.path()).filePath(QStringLiteral("file"))), QByteArray("keep"));
}

// Whether each name is valid on Linux and macOS and on Windows; isValid follows the rules
// of the platform the test runs on, and the Windows rules are checked everywhere.
void TestFileFunctions::dataFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("validOnWindows");

    QTest::newRow("text file") << "a.txt" << true << true;
    QTest::newRow("chinese") << QStringLiteral("新.txt") << true << true;
    QTest::newRow("no extension") << "abc" << true << true;
    QTest::newRow("hidden") << ".hidden" << true << true;
    QTest::newRow("blank inside") << "a b.txt" << true << true;
    QTest::newRow("dots inside") << "a..b" << true << true;
    // Invalid everywhere: an empty name, dot names, anything holding either platform's separator,
    // and control characters from tab up to 0x7f.
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("dot") << "." << false << false;
    QTest::newRow("dot dot") << ".." << false << false;
    QTest::newRow("parent folder") << "../x" << false << false;
    QTest::newRow("slash") << "a/b" << false << false;
    QTest::newRow("absolute") << "/etc/passwd" << false << false;
    QTest::newRow("backslash") << "a\\b" << false << false;
    QTest::newRow("tab") << "a\tb" << false << false;
    QTest::newRow("control character") << "x\x01" << false << false;
    QTest::newRow("line break") << "a\nb" << false << false;
    QTest::newRow("delete") << "a\x7f" << false << false;

    // A drive or a file's alternate stream.
    QTest::newRow("drive") << "C:x.txt" << true << false;
    QTest::newRow("alternate stream") << "a.txt:hidden" << true << false;
    QTest::newRow("drive only") << "c:" << true << false;

    // Device names, whatever their case and extension.
    QTest::newRow("CON") << "CON" << true << false;
    QTest::newRow("con") << "con" << true << false;
    QTest::newRow("Prn") << "Prn" << true << false;
    QTest::newRow("aux with extension") << "aux.txt" << true << false;
    QTest::newRow("nul with extension") << "nul.txt" << true << false;
    QTest::newRow("nul with two extensions") << "NUL.tar.gz" << true << false;
    // Blanks between a device name and its extension still make the device.
    QTest::newRow("blank before extension") << "CON .txt" << true << false;
    QTest::newRow("COM1") << "COM1" << true << false;
    QTest::newRow("com9 with extension") << "com9.log" << true << false;
    // A superscript digit after COM is expected to name a device on Windows, while COM10 below is
    // not.
    QTest::newRow("COM superscript") << QStringLiteral("COM¹.txt") << true << false;
    QTest::newRow("LPT1") << "LPT1" << true << false;
    QTest::newRow("lpt9") << "lpt9" << true << false;
    // Names that only begin or end like a device.
    QTest::newRow("console") << "console.txt" << true << true;
    // Two digits after COM make an ordinary name, as does a letter after LPT.
    QTest::newRow("COM10") << "COM10" << true << true;
    QTest::newRow("COM without number") << "COM.txt" << true << true;
    QTest::newRow("LPT letter") << "LPTX" << true << true;
    QTest::newRow("nul as extension") << "quotes.nul" << true << true;
    // A blank before the device name keeps the name apart from it, unlike a blank after it.
    QTest::newRow("blank before nul") << " nul.txt" << true << true;
    QTest::newRow("nul inside") << "my nul.txt" << true << true;

    // Windows drops a last dot or blank: another name than the one asked for.
    QTest::newRow("last dot") << "a." << true << false;
    QTest::newRow("dots only") << "..." << true << false;
    QTest::newRow("last blank") << "a.txt " << true << false;
    // Only a trailing blank is dropped on Windows; a leading one keeps the name valid there too.
    QTest::newRow("first blank") << " a.txt" << true << true;

    // Characters Windows does not allow in a name.
    QTest::newRow("less than") << "a<b" << true << false;
    QTest::newRow("greater than") << "a>b" << true << false;
    QTest::newRow("double quote") << "a\"b" << true << false;
    QTest::newRow("bar") << "a|b" << true << false;
    QTest::newRow("question mark") << "a?.txt" << true << false;
    // The star is part of the name here, not a mask; only Windows refuses it.
    QTest::newRow("star") << "*.txt" << true << false;
}

void TestFileFunctions::dataFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(bool, validOnWindows);
    QCOMPARE(DataFileName::isValidOnWindows(name), validOnWindows);
    // OnWindows picks the column, so for example "a<b" must be accepted by isValid on Linux but
    // refused on Windows.
    QCOMPARE(DataFileName::isValid(name), OnWindows ? validOnWindows : valid);
}

void TestFileFunctions::dataFilePath()
{
    // The joined path comes back in native separators, so on Windows the expected value is
    // "\A\Data\新.txt".
    QCOMPARE(DataFileName::path(QStringLiteral("/A/Data"), QStringLiteral("新.txt")),
             QDir::toNativeSeparators(QStringLiteral("/A/Data/新.txt")));
}

void TestFileFunctions::programPaths_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("allTxt");
    QTest::addColumn<QString>("ini");

    // An absolute path starts with a drive on Windows.
    const QString root = OnWindows ? QStringLiteral("C:/") : QStringLiteral("/");
    // Data and its all.txt go beside the program, and the settings file adds ".ini" to the
    // program's file name.
    QTest::newRow("no extension") << root + "A/x" << root + "A/Data" << root + "A/Data/all.txt" << root + "A/x.ini";
    // The extension stays in the settings name: C:/A/x.exe gives C:/A/x.exe.ini, not C:/A/x.ini.
    QTest::newRow("extension is kept") << root + "A/x.exe" << root + "A/Data" << root + "A/Data/all.txt"
                                       << root + "A/x.exe.ini";
    // A program at the root gets its Data folder at the root, without a doubled separator such as
    // "//Data".
    QTest::newRow("root folder") << root + "x" << root + "Data" << root + "Data/all.txt" << root + "x.ini";
}

void TestFileFunctions::programPaths()
{
    QFETCH(QString, program);
    QFETCH(QString, dataDir);
    QFETCH(QString, allTxt);
    QFETCH(QString, ini);

    const ProgramPaths paths = ProgramPaths::beside(program);
    QCOMPARE(paths.DataDir, QDir::toNativeSeparators(dataDir));
    QCOMPARE(paths.AllTxtPath, QDir::toNativeSeparators(allTxt));
    QCOMPARE(paths.IniPath, QDir::toNativeSeparators(ini));
}

void TestFileFunctions::autostartEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("exec");

    // %1 stands for the temporary folder and is filled in by the test; the Exec value holds the
    // whole path in double quotes.
    QTest::newRow("plain") << "mottobar" << QByteArray("\"%1/mottobar\"");
    QTest::newRow("blank") << "my bar" << QByteArray("\"%1/my bar\"");
    // In the file each of $, " and ` follows two backslashes, so a$b becomes a\\$b: the desktop
    // entry format escapes it once inside the quotes, and the string value doubles that backslash.
    QTest::newRow("reserved characters") << "a$b\"c`d" << QByteArray("\"%1/a\\\\$b\\\\\"c\\\\`d\"");
    // A percent sign is doubled, since a single one starts a field code in an Exec line.
    QTest::newRow("percent") << "100%" << QByteArray("\"%1/100%%\"");
}

// The login's entry runs this very program, its path quoted as desktop entries want; on
// Windows the value "mottobar" of the user's Run key, the path in double quotes.
void TestFileFunctions::autostartEntry()
{
    QFETCH(QString, name);
#ifdef Q_OS_WIN
    if (name.contains(u'"')) {
        QSKIP("Windows allows no double quote in a file name");
    }
    QSettings run(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                  QSettings::NativeFormat);
    const QVariant before = run.value(QStringLiteral("mottobar")); // the user's own, put back below
    QTemporaryDir dir;
    const QString program = dir.filePath(name);
    QString error;
    // Removing any entry first gives the opening isEnabled check a known state; the value saved in
    // before is written back at the end.
    QVERIFY(Autostart::disable(QString(), &error));
    QVERIFY(!Autostart::isEnabled(QString(), program));

    QVERIFY2(Autostart::enable(QString(), program, &error), qPrintable(error));
    // sync makes this QSettings reread the registry, which Autostart wrote through its own handle,
    // before the value is compared.
    run.sync();
    QCOMPARE(run.value(QStringLiteral("mottobar")).toString(),
             QLatin1Char('"') + QDir::toNativeSeparators(program) + QLatin1Char('"'));
    QVERIFY(Autostart::isEnabled(QString(), program));
    QVERIFY(Autostart::isEnabled(QString(), program.toUpper())); // names are not case-sensitive
    // A different program path does not count, so isEnabled compares the stored path rather than
    // only checking that a value exists.
    QVERIFY(!Autostart::isEnabled(QString(), program + QStringLiteral("2")));

    QVERIFY(Autostart::disable(QString(), &error));
    run.sync();
    QVERIFY(!run.contains(QStringLiteral("mottobar")));
    QVERIFY(!Autostart::isEnabled(QString(), program));
    QVERIFY(Autostart::disable(QString(), &error)); // nothing left to remove
    // Restored only when the user had an entry; otherwise the earlier disable already left none.
    if (before.isValid()) {
        run.setValue(QStringLiteral("mottobar"), before);
    }
#else
    QFETCH(QByteArray, exec);
    QTemporaryDir dir;
    // The autostart folder does not exist yet, so enable must create it together with its parents.
    const QString folder = dir.filePath(QStringLiteral("config/autostart"));
    const QString program = dir.filePath(name);
    QVERIFY(!Autostart::isEnabled(folder, program));

    QString error;
    QVERIFY2(Autostart::enable(folder, program, &error), qPrintable(error));
    const QByteArray entry = readFile(folder + QStringLiteral("/mottobar.desktop"));
    // replace changes the fetched array in place, putting the temporary folder's UTF-8 path where
    // %1 stands; the Exec line must be whole, between two line feeds.
    QVERIFY2(entry.contains("\nExec=" + exec.replace("%1", dir.path().toUtf8()) + "\n"), entry.constData());
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(Autostart::isEnabled(folder, program));
    QVERIFY(!Autostart::isEnabled(folder, program + QStringLiteral("2")));

    // Appending Hidden=true imitates a desktop switching the entry off without deleting it;
    // isEnabled must then report false even though the file and its Exec line remain.
    QVERIFY(writeFile(folder + QStringLiteral("/mottobar.desktop"), entry + "Hidden=true\n"));
    QVERIFY(!Autostart::isEnabled(folder, program)); // switched off by the desktop
    // disable removes the file itself, not just the Hidden flag.
    QVERIFY(Autostart::disable(folder, &error));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/mottobar.desktop")));
    QVERIFY(Autostart::disable(folder, &error)); // nothing left to remove
#endif
}

// Each language has its samples in the folder of its code; a code without one, or that is
// no code, gets zh_CN's. Samples lying loose in the sample folder are no language's.
void TestFileFunctions::copySamplesOfLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    const QString chinese = QStringLiteral("格言.txt");
    QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << chinese << QByteArray("千里之行，始于足下。\n");
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << chinese << QByteArray("千里之行，始於足下。\n");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Proverbs.txt") << QByteArray("Know thyself.\n");
    // fr has no folder, and de exists only as a file named like a language, so both fall back to
    // zh_CN's sample.
    QTest::newRow("no folder") << QStringLiteral("fr") << chinese << QByteArray("千里之行，始于足下。\n");
    QTest::newRow("a file, no folder") << QStringLiteral("de") << chinese << QByteArray("千里之行，始于足下。\n");
    // An empty code, a path that climbs back to the sample folder itself and one that leaves it
    // all count as no code, so none of them may copy loose.txt.
    QTest::newRow("empty") << QString() << chinese << QByteArray("千里之行，始于足下。\n");
    QTest::newRow("the sample folder") << QStringLiteral("en/..") << chinese << QByteArray("千里之行，始于足下。\n");
    QTest::newRow("a path") << QStringLiteral("../samples/en") << chinese << QByteArray("千里之行，始于足下。\n");
}

void TestFileFunctions::copySamplesOfLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QDir root(dir.path());
    // Every row gets the same tree: three language folders, the de file, and a loose sample at the
    // top that is never copied.
    for (const char* folder : {"Data", "samples/zh_CN", "samples/zh_TW", "samples/en"}) {
        QVERIFY(root.mkpath(QString::fromLatin1(folder)));
    }
    QVERIFY(writeFile(root.filePath(QStringLiteral("samples/zh_CN/格言.txt")), "千里之行，始于足下。\n"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("samples/zh_TW/格言.txt")), "千里之行，始於足下。\n"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("samples/en/Proverbs.txt")), "Know thyself.\n"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("samples/de")), "Erkenne dich selbst.\n"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("samples/loose.txt")), "loose\n"));

    // CopySamples returns how many files it copied, exactly one here, and Data must then hold that
    // file and nothing else.
    QCOMPARE(CopySamples(root.filePath(QStringLiteral("samples")), root.filePath(QStringLiteral("Data")), language), 1);
    QCOMPARE(QDir(root.filePath(QStringLiteral("Data"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList {name});
    QCOMPARE(readFile(root.filePath(QStringLiteral("Data/") + name)), content);
}

// The samples are copied once; a file of the user's with the same name stays, also when it
// is zh_CN's sample a language without samples falls back to.
void TestFileFunctions::copySamplesKeepsUsersFiles()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("samples/zh_TW")) && root.mkpath(QStringLiteral("samples/zh_CN")));
    QVERIFY(root.mkdir(QStringLiteral("Data")));
    // The source a.txt can only be read; its copy must still be writable by its owner, as checked
    // below.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("samples/zh_TW/a.txt")), "a\r\n", QFile::ReadOwner));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("samples/zh_TW/b.txt")), "b\r\n"));
    // readme has no .txt ending and must stay behind.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("samples/zh_TW/readme")), "not quotes"));
    // Both zh_CN and the user's Data hold a b.txt, so neither language's version may replace the
    // user's.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("samples/zh_CN/b.txt")), "b of zh_CN\r\n"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("Data/b.txt")), "mine\r\n"));
    const QString samples = dir.filePath(QStringLiteral("samples"));
    const QString data = dir.filePath(QStringLiteral("Data"));

    // Only a.txt is copied: b.txt is already in Data and readme is no sample, so the count is 1.
    QCOMPARE(CopySamples(samples, data, QStringLiteral("zh_TW")), 1);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Data/a.txt"))), QByteArray("a\r\n"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Data/a.txt"))).permissions() & QFileDevice::WriteOwner);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Data/b.txt"))), QByteArray("mine\r\n"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Data/readme"))));
    // fr falls back to zh_CN, whose only sample b.txt is already in Data, so nothing is copied and
    // the count is 0.
    QCOMPARE(CopySamples(samples, data, QStringLiteral("fr")), 0);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Data/b.txt"))), QByteArray("mine\r\n"));
    // A missing sample folder copies nothing and gives 0.
    QCOMPARE(CopySamples(dir.filePath(QStringLiteral("missing")), data, QStringLiteral("zh_CN")), 0);
}

namespace {

// A character of the scripts of China, Japan and Korea, their punctuation and full-width
// forms included.
bool isCjk(char32_t c)
{
    // Ranges of code points: 0x4E00, for example, lies in the first range and counts, while any
    // Latin letter, accented ones included, is below 0x2E80 and does not.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

} // namespace

// The sample quotes as shipped: each language copies its own, written as the packaging
// expects them (UTF-8 without a mark, which the Windows packaging adds; a line feed after
// each line, no empty line), in that language's letters only: no Chinese ones in the
// English samples, and in the Traditional ones none of the forms used in Simplified
// Chinese alone.
void TestFileFunctions::shippedSamples_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("cjk");
    QTest::addColumn<QString>("foreign");

    // foreign lists characters that must appear in none of the language's lines; an empty string
    // means no such check.
    QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << true << QString();
    // zh_TW lines may hold CJK text, but none of the characters listed here.
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << true
                           << QStringLiteral("们这说为会学书长时见国过东车门马鱼与无从气后个来对观觉问难听将爱"
                                             "尽处应义乐经师贤岁亲远动头劳务胜忧虑");
    QTest::newRow("en") << QStringLiteral("en") << false << QString();
}

void TestFileFunctions::shippedSamples()
{
    QFETCH(QString, language);
    QFETCH(bool, cjk);
    QFETCH(QString, foreign);
    // MOTTOBAR_SAMPLES must expand to a string literal, since it is joined to "/" by literal
    // concatenation inside QStringLiteral; each language is a subfolder of it.
    const QDir folder(QStringLiteral(MOTTOBAR_SAMPLES "/") + language);
    const QStringList names = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // An empty list fails and prints the folder path, so a missing folder cannot pass by leaving
    // nothing to check.
    QVERIFY2(!names.isEmpty(), qPrintable(folder.path()));

    for (const QString& name : names) {
        const QByteArray bytes = readFile(folder.filePath(name));
        // No leading UTF-8 byte order mark.
        QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), qPrintable(name));
        // Must end with a line feed and contain no carriage return and no empty line, which means
        // neither a leading line feed nor two in a row.
        QVERIFY2(bytes.endsWith('\n') && !bytes.contains('\r') && !bytes.startsWith('\n') && !bytes.contains("\n\n"),
                 qPrintable(name));
        // A new decoder for each file, so hasError reports only this file's invalid UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        QVERIFY2(!utf8.hasError(), qPrintable(name));
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // toUcs4 joins surrogate pairs, so characters above 0xFFFF, as in the last range of
            // isCjk, are tested whole.
            const QList<uint> letters = line.toUcs4();
            QVERIFY2(cjk || std::none_of(letters.begin(), letters.end(), isCjk),
                     qPrintable(name + QStringLiteral(": ") + line));
            // Each character is checked on its own, so a failure names the file, the character and
            // the line.
            for (const QChar c : foreign) {
                QVERIFY2(!line.contains(c),
                         qPrintable(name + QStringLiteral(": ") + c + QStringLiteral(" in ") + line));
            }
        }
    }

    QTemporaryDir data;
    // Copying into an empty folder must give exactly the .txt files checked above, byte for byte;
    // the count returned is not checked here.
    CopySamples(QStringLiteral(MOTTOBAR_SAMPLES), data.path(), language);
    // Both lists are sorted by name, so they are equal only if no other file was copied and none
    // was left out.
    QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), names);
    for (const QString& name : names) {
        QCOMPARE(readFile(data.filePath(name)), readFile(folder.filePath(name)));
    }
}

// An installed program finds the tool in <prefix>/libexec/mottobar; one beside it wins.
void TestFileFunctions::mergeToolOfInstalledProgram()
{
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("libexec/mottobar")));
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Unitext.exe");
#else
    const QString name = QStringLiteral("Unitext");
#endif
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString installed = prefix.filePath(QStringLiteral("libexec/mottobar/") + name);
    QVERIFY(writeFile(installed, "tool"));
    // With only the libexec copy present, mergeTool, given the bin folder, finds the tool in the
    // libexec folder beside bin.
    QCOMPARE(ProgramPaths::mergeTool(bin), QDir::toNativeSeparators(installed));
    QVERIFY(writeFile(QDir(bin).filePath(name), "tool"));
    // Once a tool also lies in bin itself, that one is returned instead.
    QCOMPARE(ProgramPaths::mergeTool(bin), QDir::toNativeSeparators(QDir(bin).filePath(name)));
}

void TestFileFunctions::filesBesideOrPerUser_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("portable");

    QTest::newRow("folder that may be written") << "writable" << true;
    QTest::newRow("installed in a system folder") << "system" << false;
    QTest::newRow("system folder, even with a settings file") << "system with ini" << false;
    QTest::newRow("read-only folder") << "read-only" << false;
    QTest::newRow("read-only folder holding its settings file") << "read-only with ini" << true;
    QTest::newRow("read-only folder holding Data") << "read-only with Data" << true;
    QTest::newRow("folder the Windows installer marked") << "marked" << false;
    QTest::newRow("marked folder, even with a settings file") << "marked with ini" << false;
    QTest::newRow("marked folder on Windows") << "marked on Windows" << false;
}

// Portable beside a program that may write there or already keeps its files there; per
// user for an installed one, in the XDG folders (or below HOME when they are not set).
void TestFileFunctions::filesBesideOrPerUser()
{
    QFETCH(QString, situation);
    QFETCH(bool, portable);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/mottobar");
    ProgramPaths::Environment environment;
    environment.home = dir.filePath(QStringLiteral("home"));
    environment.configHome = dir.filePath(QStringLiteral("config"));
    // The situation is matched by its beginning and its end, so one row can combine a place with a
    // file; "system with ini", for example, sets systemFolders and writes the settings file.
    if (situation.startsWith(QLatin1String("system"))) {
        // The temporary folder itself is declared a system folder, which puts app below it.
        environment.systemFolders = {dir.path()};
    }
    if (situation.endsWith(QLatin1String("with ini"))) {
        QVERIFY(writeFile(program + QStringLiteral(".ini"), "[Label]\r\n"));
    }
    if (situation.endsWith(QLatin1String("with Data"))) {
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Data")));
    }
    if (situation.startsWith(QLatin1String("marked"))) {
        QVERIFY(writeFile(QDir(folder).filePath(ProgramPaths::InstalledMark), "installed\r\n"));
    }
    const bool windows = situation.endsWith(QLatin1String("on Windows"));
    // Only this row switches the environment to Windows rules and gives it an AppData folder.
    if (windows) {
        environment.windows = true;
        environment.appData = dir.filePath(QStringLiteral("AppData/Roaming"));
    }
    if (situation.startsWith(QLatin1String("read-only"))) {
        // Some users can still write into a folder without its write bit; then a read-only row
        // cannot be set up, so write permission is restored before the test skips.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (QFileInfo(folder).isWritable()) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user may write into any folder");
        }
    }

    // fromProgram looks at the folder while it is still read-only; write permission is restored
    // right after, before any QCOMPARE can return early and leave the temporary folder
    // undeletable.
    const ProgramPaths paths = ProgramPaths::fromProgram(program, environment);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(paths.portable, portable);
    if (portable) {
        QCOMPARE(paths.IniPath, QDir::toNativeSeparators(program + QStringLiteral(".ini")));
        QCOMPARE(paths.DataDir, QDir::toNativeSeparators(folder + QStringLiteral("/Data")));
    } else if (windows) {
        // Both in %APPDATA%\mottobar; the installer puts the samples beside the program.
        QCOMPARE(paths.IniPath,
                 QDir::toNativeSeparators(dir.filePath(QStringLiteral("AppData/Roaming/mottobar/mottobar.ini"))));
        QCOMPARE(paths.DataDir,
                 QDir::toNativeSeparators(dir.filePath(QStringLiteral("AppData/Roaming/mottobar/Data"))));
        QCOMPARE(paths.SampleDir, QDir::toNativeSeparators(folder + QStringLiteral("/samples")));
    } else {
        QCOMPARE(paths.IniPath, QDir::toNativeSeparators(dir.filePath(QStringLiteral("config/mottobar/mottobar.ini"))));
        // No XDG_DATA_HOME: below HOME.
        QCOMPARE(paths.DataDir,
                 QDir::toNativeSeparators(dir.filePath(QStringLiteral("home/.local/share/mottobar/Data"))));
        // Installed samples are expected under the parent of the program's folder: for
        // dir/app/mottobar that is dir/share/mottobar.
        QCOMPARE(paths.SampleDir, QDir::toNativeSeparators(dir.filePath(QStringLiteral("share/mottobar"))));
    }
    // In every case all.txt lies directly in whichever DataDir was chosen.
    QCOMPARE(paths.AllTxtPath, QDir::toNativeSeparators(paths.DataDir + QStringLiteral("/all.txt")));
}

void TestFileFunctions::mergeToolBesideProgram()
{
#ifdef Q_OS_WIN
    const QString expected = QStringLiteral("/A/Unitext.exe");
#else
    const QString expected = QStringLiteral("/A/Unitext");
#endif
    // The result is the given folder joined with the tool's file name, which ends in .exe only on
    // Windows, in native separators.
    QCOMPARE(ProgramPaths::mergeTool(QStringLiteral("/A")), QDir::toNativeSeparators(expected));
}

// A script that takes a moment, then writes its argument count to the marker file.
QString TestFileFunctions::writeScript(const QString& path, const QString& marker)
{
    // The marker path is single-quoted for the shell; sleep 0.2 lets the script outlast a start
    // that does not wait, and $# is the argument count, 0 when started without arguments.
    const QByteArray script = "#!/bin/sh\nsleep 0.2\necho $# > '" + marker.toUtf8() + "'\n";
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Read, write and execute for the owner; without the execute bit the script could not be
    // started.
    return writeFile(path, script, executable) ? path : QString();
}

// Starts the program and lets the event loop run until it has ended; false when it
// cannot be started.
bool runAndWait(const QString& program)
{
    RunAndWait run;
    QSignalSpy finished(&run, &RunAndWait::finished);
    if (!run.start(program)) {
        return false;
    }
    // True only when exactly one finished signal arrives within 10 seconds and its first argument
    // is RunOutcome::Finished, so a crash or a time-out also gives false.
    return finished.wait(10000) && finished.size() == 1
        && finished.first().first().value<RunOutcome>() == RunOutcome::Finished;
}

void TestFileFunctions::runAndWaitWaitsForTheProgram()
{
#ifdef Q_OS_WIN
    QSKIP("needs a shell script");
#endif
    QTemporaryDir dir;
    const QString marker = QDir(dir.path()).filePath(QStringLiteral("marker"));
    const QString script = writeScript(QDir(dir.path()).filePath(QStringLiteral("tool")), marker);
    QVERIFY(!script.isEmpty());

    QVERIFY(runAndWait(script));
    // The marker is written at the script's very end, so it exists only if we waited.
    QCOMPARE(readFile(marker), QByteArray("0\n"));
}

void TestFileFunctions::runAndWaitTakesBareNameFromCurrentFolder()
{
#ifdef Q_OS_WIN
    QSKIP("needs a shell script");
#endif
    QTemporaryDir dir;
    const QString marker = QDir(dir.path()).filePath(QStringLiteral("marker"));
    QVERIFY(!writeScript(QDir(dir.path()).filePath(QStringLiteral("tool")), marker).isEmpty());

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // A bare name with no slash, which must be found in the current folder.
    const bool ran = runAndWait(QStringLiteral("tool"));
    // The old folder is restored before any check, so a failure cannot leave later tests in a
    // temporary folder that is about to be deleted.
    QDir::setCurrent(previous);

    QVERIFY(ran);
    QCOMPARE(readFile(marker), QByteArray("0\n"));
}

void TestFileFunctions::runAndWaitReportsProgramThatCannotStart_data()
{
    QTest::addColumn<QString>("program");

    QTest::newRow("empty") << "";
    QTest::newRow("missing file") << "/nonexistent/Unitext";
    // "sh" lies along the search path but not in the current folder.
    QTest::newRow("bare name not searched along the path") << "sh";
    // plain.txt exists in the current folder but has no execute bit.
    QTest::newRow("not executable") << "plain.txt";
}

void TestFileFunctions::runAndWaitReportsProgramThatCannotStart()
{
    QFETCH(QString, program);
    QTemporaryDir dir;
    QVERIFY(writeFile(QDir(dir.path()).filePath(QStringLiteral("plain.txt")), "not a program"));

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool ran = runAndWait(program);
    QDir::setCurrent(previous);

    QVERIFY(!ran);
}

void TestFileFunctions::runAndWaitTellsHowTheProgramEnded_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<RunOutcome>("outcome");

    // A non-zero exit status still counts as Finished; only a signal gives Crashed.
    QTest::newRow("exits, whatever its status") << QByteArray("exit 3") << RunOutcome::Finished;
    // The shell sends a segmentation fault signal to itself.
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << RunOutcome::Crashed;
    // exec replaces the shell with sleep, so the time limit has to end the sleep process itself,
    // which would otherwise run 30 seconds.
    QTest::newRow("hangs past the time limit") << QByteArray("exec sleep 30") << RunOutcome::TimedOut;
}

// The caller's event loop keeps running while the program does; a program that hangs is
// ended at the time limit.
void TestFileFunctions::runAndWaitTellsHowTheProgramEnded()
{
#ifdef Q_OS_WIN
    QSKIP("needs a shell script");
#endif
    QFETCH(QByteArray, script);
    QFETCH(RunOutcome, outcome);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("tool"));
    QVERIFY(writeFile(path, "#!/bin/sh\n" + script + "\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    RunAndWait run;
    QSignalSpy finished(&run, &RunAndWait::finished);
    // The second argument is the time limit, 500 ms, well inside the 10-second wait below.
    QVERIFY(run.start(path, 500));
    QVERIFY(run.isRunning());
    QVERIFY(!run.start(path, 500)); // one at a time
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    // A 10 ms timer counts turns of the event loop while finished.wait spins it; a hang until the
    // 500 ms limit allows about 50 ticks, so more than 10 shows the loop was not blocked.
    tick.start(10);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<RunOutcome>(), outcome);
    // isRunning is false again once finished has been emitted, whatever the outcome.
    QVERIFY(!run.isRunning());
    if (outcome == RunOutcome::TimedOut) {
        QVERIFY2(ticks > 10, "the event loop did not run while the program ran");
    }
}

// Builds a main that creates a core application without a GUI and runs every slot of
// TestFileFunctions.
QTEST_GUILESS_MAIN(TestFileFunctions)
#include "TestFileFunctions.moc"
