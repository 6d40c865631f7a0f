/*
 * Tests how shortcut texts are read from and written to the program's ini file through IniFile,
 * LoadShortcuts and SaveShortcuts. Each test first prepares a file in a temporary directory with
 * startFile: no file, a copied fixture, or the hand-written bytes. It then saves or loads, and
 * compares either the texts read back or the file's raw bytes. withoutShortcuts removes the
 * [Shortcuts] section from both the before and after bytes, so a save can be checked to leave
 * every other line unchanged.
 */
#include "IniFile.h"
#include "Platform.h"
#include "ShortcutSettings.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file whose [Shortcuts] section lies between two others, written by hand.
const QByteArray handWritten = "[SpinEdit]\r\n"
                               "Value=3\r\n"
                               "\r\n"
                               "[shortcuts]\r\n"
                               "  togglebanner = Ctrl+Alt+M\r\n"
                               "NextLine=\r\n"
                               "CopyLine=\"Ctrl+Shift+C\"\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "Keep=this\r\n";

QString fixture(const QString& name)
{
    return inSystemCodePage(QStringLiteral(MOTTOBAR_TEST_DATA "/settings/") + name);
}

// The file's bytes without its [Shortcuts] section: every other line, as it stands. A
// last line without a line break gets one (a section added after it needs it).
QByteArray withoutShortcuts(const QByteArray& file)
{
    QByteArray rest;
    bool inShortcuts = false;
    // Each pass takes one line including its '\n'. For "A\r\nB", the first pass takes "A\r\n" (end
    // 3), and the second takes "B" and appends '\n'.
    for (qsizetype begin = 0, end = 0; begin < file.size(); begin = end) {
        const qsizetype lineFeed = file.indexOf('\n', begin);
        end = lineFeed < 0 ? file.size() : lineFeed + 1;
        QByteArray line = file.mid(begin, end - begin);
        if (lineFeed < 0) {
            line += '\n';
        }
        // A header line sets the state before the line is appended. So the shortcuts header itself
        // is dropped, and the next header, such as "[Other]", clears the flag and is kept.
        // Trimming and lowercasing let "  [shortcuts]" match.
        if (line.trimmed().startsWith('[')) {
            inShortcuts = line.trimmed().toLower() == "[shortcuts]";
        }
        if (!inShortcuts) {
            rest += line;
        }
    }
    return rest;
}

ShortcutTexts texts(const QStringList& list)
{
    ShortcutTexts result;
    // Takes at most ShortcutCount entries. Entries past the list's end keep the value
    // ShortcutTexts gives them by default, so a five-item list leaves the last two keys unset.
    for (int i = 0; i < ShortcutCount && i < list.size(); ++i) {
        result[size_t(i)] = list.at(i);
    }
    return result;
}

QStringList listOf(const ShortcutTexts& texts)
{
    // Returns a QStringList so that QCOMPARE prints each entry when a test fails.
    return QStringList(texts.begin(), texts.end());
}

// The start of a file: none (empty name), a fixture, or the hand-written file.
bool startFile(const QString& start, const QString& path)
{
    if (start.isEmpty()) {
        return true;
    }
    if (start == QLatin1String("hand-written")) {
        return writeBytes(path, handWritten);
    }
    // Gives the owner write permission on the copy, so a save can write whatever permissions the
    // fixture file carries.
    return QFile::copy(fixture(start), path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

class TestShortcutSettings : public QObject
{
    Q_OBJECT

private slots:
    void keysInOrder();
    void load_data();
    void load();
    void saveThenLoad_data();
    void saveThenLoad();
    void noShortcutsAddNothing_data();
    void noShortcutsAddNothing();
    void clearedKeyIsLeftEmpty();
    void saveFailsOnReadOnlyFile();
};

void TestShortcutSettings::keysInOrder()
{
    QStringList keys;
    // Runs from -1 to ShortcutCount, so both out-of-range indices are checked to give an empty
    // key.
    for (int i = -1; i <= ShortcutCount; ++i) {
        keys << ShortcutKey(i);
    }
    QCOMPARE(keys,
             QStringList({QString(),
                          QStringLiteral("ToggleBanner"),
                          QStringLiteral("NextLine"),
                          QStringLiteral("PreviousLine"),
                          QStringLiteral("Pause"),
                          QStringLiteral("CopyLine"),
                          QStringLiteral("Favorite"),
                          QStringLiteral("Lock"),
                          QString()}));
}

void TestShortcutSettings::load_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("expected");

    const QString none;
    // Seven empty texts, one for each key that keysInOrder lists.
    QTest::newRow("no file") << QString() << QStringList {none, none, none, none, none, none, none};
    QTest::newRow("no section") << QStringLiteral("typical.ini")
                                << QStringList {none, none, none, none, none, none, none};
    // The lowercase section and key names, the spaces around '=', and the quotes around the value
    // still read back as plain combinations. "NextLine=" reads as no shortcut.
    QTest::newRow("hand-written")
        << QStringLiteral("hand-written")
        << QStringList {QStringLiteral("Ctrl+Alt+M"), none, none, none, QStringLiteral("Ctrl+Shift+C"), none, none};
}

void TestShortcutSettings::load()
{
    QFETCH(QString, start);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    // An empty start creates nothing, so this row loads from a path with no file.
    QVERIFY(startFile(start, path));
    QCOMPARE(listOf(LoadShortcuts(IniFile(path))), expected);
}

void TestShortcutSettings::saveThenLoad_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("saved");

    const QStringList all {QStringLiteral("Ctrl+Alt+M"),
                           QStringLiteral("Ctrl+Alt+Right"),
                           QStringLiteral("Meta+F12"),
                           QStringLiteral("Ctrl+Alt+Space"),
                           QStringLiteral("Ctrl+Shift+C"),
                           QStringLiteral("Ctrl+Alt+V"),
                           QStringLiteral("Ctrl+Alt+L")};
    const QStringList some {
        QString(), QStringLiteral("Ctrl+Alt+N"), QString(), QString(), QStringLiteral("Alt+,"), QString(), QString()};
    // Each start gets two rows, one saving all seven texts and one saving some. The empty start is
    // named "no file" in the row title.
    for (const char* start : {"", "typical.ini", "hand-written"}) {
        const QByteArray name = *start ? QByteArray(start) : QByteArray("no file");
        QTest::newRow((name + ", all").constData()) << start << all;
        QTest::newRow((name + ", some").constData()) << start << some;
    }
}

// What is saved reads back, and every line outside the section stays as it was.
void TestShortcutSettings::saveThenLoad()
{
    QFETCH(QString, start);
    QFETCH(QStringList, saved);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    QVERIFY(startFile(start, path));
    // Taken before the save, so that the lines outside the section can be compared afterwards.
    const QByteArray before = readBytes(path);

    IniFile ini(path);
    QString error;
    QVERIFY2(SaveShortcuts(ini, texts(saved), &error), qPrintable(error));
    // Reads back through the same IniFile object that did the save.
    QCOMPARE(listOf(LoadShortcuts(ini)), saved);
    QCOMPARE(withoutShortcuts(readBytes(path)), withoutShortcuts(before));
}

void TestShortcutSettings::noShortcutsAddNothing_data()
{
    QTest::addColumn<QString>("start");

    QTest::newRow("no file") << QString();
    QTest::newRow("no section") << QStringLiteral("typical.ini");
}

void TestShortcutSettings::noShortcutsAddNothing()
{
    QFETCH(QString, start);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    QVERIFY(startFile(start, path));
    const QByteArray before = readBytes(path);

    IniFile ini(path);
    QString error;
    // Saving only empty texts must leave an existing file byte for byte as it was.
    QVERIFY2(SaveShortcuts(ini, ShortcutTexts(), &error), qPrintable(error));
    // A file that was never there must not be created by such a save.
    QCOMPARE(QFile::exists(path), !start.isEmpty());
    QCOMPARE(readBytes(path), before);
}

// A cleared combination leaves its key empty; keys never set stay out of the file, and
// keys not changed keep their lines as they were written.
void TestShortcutSettings::clearedKeyIsLeftEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    QVERIFY(writeBytes(path, handWritten));

    IniFile ini(path);
    QString error;
    // Only CopyLine is set; the other entries keep their defaults. In the expected bytes, the
    // cleared togglebanner line keeps its lowercase key but loses its spaces and value. NextLine
    // and the quoted CopyLine stay as they were written, and no lines are added for the other
    // keys.
    QVERIFY2(
        SaveShortcuts(ini, texts({QString(), QString(), QString(), QString(), QStringLiteral("Ctrl+Shift+C")}), &error),
        qPrintable(error));
    QCOMPARE(readBytes(path),
             QByteArray("[SpinEdit]\r\n"
                        "Value=3\r\n"
                        "\r\n"
                        "[shortcuts]\r\n"
                        "togglebanner=\r\n"
                        "NextLine=\r\n"
                        "CopyLine=\"Ctrl+Shift+C\"\r\n"
                        "\r\n"
                        "[Other]\r\n"
                        "Keep=this\r\n"));
}

void TestShortcutSettings::saveFailsOnReadOnlyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    QVERIFY(writeBytes(path, handWritten));
    // Read-only for everyone, so the write fails.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    IniFile ini(path);
    QString error;
    QVERIFY(!SaveShortcuts(ini, texts({QStringLiteral("Ctrl+Alt+X")}), &error));
    // The message names the file with the platform's native separators.
    QCOMPARE(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    // The failed save leaves the file's bytes unchanged.
    QCOMPARE(readBytes(path), handWritten);
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestShortcutSettings)
#include "TestShortcutSettings.moc"
