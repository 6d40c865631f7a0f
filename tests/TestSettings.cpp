/*
 * Tests that settings and window placement are read from and written to the ini file. Loads start
 * from currentValues and compare every field as text, in the order of the Field enum. Saves go
 * into temporary copies of fixtures and are compared byte for byte. On Linux an inotify watch
 * counts how often the file is replaced. On Unix a file-size limit makes a save fail part way, to
 * show the old file survives. FakeWindow records each setter call so the order of placement calls
 * is checked too.
 */
#include "Colors.h"
#include "FullDisk.h"
#include "IniFile.h"
#include "Platform.h"
#include "Settings.h"
#include "TestFiles.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

// The settings fixtures are written in UTF-8; those that are valid UTF-8 stand for a file
// in the system code page, and on Windows are read from a copy in the ANSI code page (in
// UTF-8 with a mark where that code page has no letters for them).
QString fixture(const QString& name)
{
    const QString path = QStringLiteral(MOTTOBAR_TEST_DATA "/settings/") + name;
    // Names starting with "odd" are used as written; all other fixtures go through
    // inSystemCodePage first.
    return name.startsWith(QLatin1String("odd")) ? path : inSystemCodePage(path);
}

// A state unlike the design's values, so that a kept value is told from a default.
SettingsValues currentValues()
{
    // Language is left at its default; every other field differs from what a load would produce by
    // default.
    SettingsValues values;
    values.interval = 9;
    values.fontName = QStringLiteral("Current");
    values.fontSize = 11;
    values.fontColor = Colors::clGrayText;
    values.readPos = 7;
    values.previewText = QStringLiteral("now");
    values.comboText = QStringLiteral("x.txt");
    values.topMost = false;
    values.autoMerge = true;
    values.backTransparent = false;
    values.rnd = false;
    return values;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// Every field as text, in the order of the file.
QStringList fieldTexts(const SettingsValues& values)
{
    // Index positions here must match the Field enum, since tests overwrite single entries of this
    // list through it.
    return {QString::number(values.interval),
            values.fontName,
            QString::number(values.fontSize),
            Colors::ColorToString(values.fontColor),
            QString::number(values.readPos),
            values.previewText,
            values.comboText,
            onOff(values.topMost),
            onOff(values.autoMerge),
            onOff(values.backTransparent),
            onOff(values.rnd),
            values.language};
}

// Indices into the list fieldTexts returns.
enum Field {
    Interval,
    FontName,
    FontSize,
    FontColor,
    ReadPos,
    Preview,
    Combo,
    TopMost,
    AutoMerge,
    BackTransp,
    Rnd,
    Language
};

// Getters return the stored figures; setters store the value and log "name=value" in calls, so a
// test can check the values set and their order.
class FakeWindow : public IPlacedWindow
{
public:
    FakeWindow(int left, int top, int width, int height)
        : m_left(left)
        , m_top(top)
        , m_width(width)
        , m_height(height)
    { }

    int left() const override { return m_left; }
    int top() const override { return m_top; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    // The assignment inside the argument stores the value before it is logged.
    void setLeft(int left) override { record(QStringLiteral("left"), m_left = left); }
    void setTop(int top) override { record(QStringLiteral("top"), m_top = top); }
    void setWidth(int width) override { record(QStringLiteral("width"), m_width = width); }
    void setHeight(int height) override { record(QStringLiteral("height"), m_height = height); }

    QStringList calls;

private:
    void record(const QString& what, int value) { calls << QStringLiteral("%1=%2").arg(what).arg(value); }

    int m_left;
    int m_top;
    int m_width;
    int m_height;
};

// Longer figures than the fixtures hold, so that a save makes the file grow.
const FakeWindow savedBanner(1200, 340, 7800, 560);

// The two saves, by name, on the file at path.
[[maybe_unused]] bool save(const QString& what, const QString& path, QString* error)
{
    // Any what other than "settings" saves the MainForm placement of savedBanner.
    if (what == QLatin1String("settings")) {
        IniFile ini(path);
        return SaveSettings(ini, currentValues(), error);
    }
    return SaveFormPlacement(QStringLiteral("MainForm"), path, savedBanner, error);
}

// Rows for both saves ("settings", "placement"), each starting from no file and from
// two fixtures.
void addSaveRows()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("start");

    // Two saves times three starts make six rows; an empty start stands for no file.
    for (const char* what : {"settings", "placement"}) {
        for (const char* start : {"", "typical.ini", "odd.ini"}) {
            // *start is false only for the empty name, which the row name then calls "no file".
            const QByteArray name = QByteArray(what) + ", " + (*start ? start : "no file");
            QTest::newRow(name.constData()) << what << start;
        }
    }
}

// A writable copy of the fixture start at path; nothing when start is empty.
[[maybe_unused]] bool startFile(const QString& start, const QString& path)
{
    // An empty start returns true and leaves path absent; otherwise the fixture is copied and made
    // owner-writable, so the save is not stopped by the fixture's own permissions.
    return start.isEmpty()
        || (QFile::copy(fixture(start), path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

#ifdef Q_OS_LINUX
// Counts how often a file in a folder is replaced. Every replacement puts a new file in
// place under the name, by a rename or by a link, and the kernel queues one event for
// each; events of different renames are never merged.
class ReplacementCounter
{
public:
    // IN_NONBLOCK lets count() return once the queue is drained; IN_CREATE catches a new file or
    // link and IN_MOVED_TO a rename into the folder.
    ReplacementCounter(const QString& folder, const QString& name)
        : m_name(QFile::encodeName(name))
        , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // If inotify_init1 fails, m_watch stays -1 and isValid() reports false.
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~ReplacementCounter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // The descriptor is closed in the destructor, so copies are forbidden to keep it from being
    // closed twice.
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;

    bool isValid() const { return m_watch >= 0; }

    // The replacements so far.
    int count()
    {
        // Aligned so the records can be read in place as inotify_event.
        alignas(inotify_event) char buffer[4096];
        // Reads until read returns 0 or less, which with IN_NONBLOCK happens as soon as no event
        // is queued.
        for (ssize_t size; (size = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t pos = 0; pos < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + pos);
                // Events without a name are skipped; the name is NUL-terminated, so the comparison
                // stops at its end.
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                // Each record is its header plus len bytes of padded name, which moves pos to the
                // next record.
                pos += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        // m_count keeps growing across calls, so each call returns the total since construction.
        return m_count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_watch = -1;
    int m_count = 0;
};
#endif

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void loadWithoutFile();
    void loadValue_data();
    void loadValue();
    void loadTypicalFile();

    void saveCreatesFile();
    void saveKeepsOtherLines();
    void saveThenLoad_data();
    void saveThenLoad();
    void saveFailsOnReadOnlyFile();
    void saveReplacesFileOnce_data();
    void saveReplacesFileOnce();
    void saveFailingPartWayWritesNothing_data();
    void saveFailingPartWayWritesNothing();

    void placementDefaults_data();
    void placementDefaults();
    void placementFromFile();
    void placementSaveFails();
    void placementWrittenIntoSection_data();
    void placementWrittenIntoSection();
};

// Without a file, readPos becomes 0, combo becomes "all.txt" and the current preview "now" gets a
// leading blank. All other fields keep their current values, and loading creates no file.
void TestSettings::loadWithoutFile()
{
    QTemporaryDir dir;
    const IniFile ini(dir.filePath(QStringLiteral("none.ini")));
    SettingsValues values = currentValues();
    LoadSettings(ini, values);

    QStringList expected = fieldTexts(currentValues());
    expected[ReadPos] = QStringLiteral("0");
    expected[Preview] = QStringLiteral(" now");
    expected[Combo] = QStringLiteral("all.txt");
    QCOMPARE(fieldTexts(values), expected);
    QVERIFY(!QFile::exists(ini.fileName()));
}

void TestSettings::loadValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("interval") << QByteArray("[SpinEdit]\nValue=5") << int(Interval) << "5";
    QTest::newRow("interval in hex") << QByteArray("[SpinEdit]\nValue=$A") << int(Interval) << "10";
    // "1.5" is not an integer, so the current 9 stays.
    QTest::newRow("bad interval keeps current") << QByteArray("[SpinEdit]\nValue=1.5") << int(Interval) << "9";
    // Blanks around the font name are dropped.
    QTest::newRow("font name") << QByteArray("[Label]\nFontName= Noto Sans CJK SC ") << int(FontName)
                               << "Noto Sans CJK SC";
    QTest::newRow("empty font name keeps current") << QByteArray("[Label]\nFontName=") << int(FontName) << "Current";
    QTest::newRow("font size") << QByteArray("[Label]\nFontSize=24") << int(FontSize) << "24";
    QTest::newRow("bad font size keeps current") << QByteArray("[Label]\nFontSize=big") << int(FontSize) << "11";
    // 300 is still taken, while 4000, 0 and negative sizes keep the current 11.
    QTest::newRow("largest font size") << QByteArray("[Label]\nFontSize=300") << int(FontSize) << "300";
    QTest::newRow("huge font size keeps current") << QByteArray("[Label]\nFontSize=4000") << int(FontSize) << "11";
    QTest::newRow("font size 0 keeps current") << QByteArray("[Label]\nFontSize=0") << int(FontSize) << "11";
    QTest::newRow("negative font size keeps current") << QByteArray("[Label]\nFontSize=-8") << int(FontSize) << "11";
    QTest::newRow("colour identifier in any case")
        << QByteArray("[Label]\nFontColor=clred") << int(FontColor) << "clRed";
    QTest::newRow("colour number is blue") << QByteArray("[Label]\nFontColor=$00FF0000") << int(FontColor) << "clBlue";
    // 33023 is 0x80FF, shown as $000080FF since it has no colour name.
    QTest::newRow("colour as decimal") << QByteArray("[Label]\nFontColor=33023") << int(FontColor) << "$000080FF";
    QTest::newRow("bad colour keeps current")
        << QByteArray("[Label]\nFontColor=reddish") << int(FontColor) << "clGrayText";
    QTest::newRow("empty colour keeps current") << QByteArray("[Label]\nFontColor=") << int(FontColor) << "clGrayText";
    QTest::newRow("position") << QByteArray("[ReadPosition]\nPosition=3") << int(ReadPos) << "3";
    QTest::newRow("position in hex") << QByteArray("[ReadPosition]\nPosition=0x10") << int(ReadPos) << "16";
    // Positions may be negative; $FFFFFFFF is taken as 32 bits and gives -1.
    QTest::newRow("negative position") << QByteArray("[ReadPosition]\nPosition=-5") << int(ReadPos) << "-5";
    QTest::newRow("position all ones") << QByteArray("[ReadPosition]\nPosition=$FFFFFFFF") << int(ReadPos) << "-1";
    // Unreadable or too-large positions give 0, the no-file value for ReadPos, not the current 7.
    QTest::newRow("position not a number") << QByteArray("[ReadPosition]\nPosition=abc") << int(ReadPos) << "0";
    QTest::newRow("position too big") << QByteArray("[ReadPosition]\nPosition=99999999999") << int(ReadPos) << "0";
    QTest::newRow("position too many hex digits")
        << QByteArray("[ReadPosition]\nPosition=0x1FFFFFFFF") << int(ReadPos) << "0";
    QTest::newRow("position empty") << QByteArray("[ReadPosition]\nPosition=") << int(ReadPos) << "0";
    QTest::newRow("names in any case") << QByteArray("[readposition]\nPOSITION=4") << int(ReadPos) << "4";
    // The trailing blank goes and one leading blank is put on.
    QTest::newRow("preview gets a leading blank")
        << writtenBytes(QStringLiteral("[ReadPosition]\nText= 早起 ")) << int(Preview) << QStringLiteral(" 早起");
    QTest::newRow("empty preview") << QByteArray("[ReadPosition]\nText=") << int(Preview) << " ";
    QTest::newRow("quoted preview loses its quotes")
        << QByteArray("[ReadPosition]\nText= \"Stay hungry\" ") << int(Preview) << " Stay hungry";
    QTest::newRow("file name") << writtenBytes(QStringLiteral("[ReadPosition]\nCombobox1.Text=名言.txt")) << int(Combo)
                               << QStringLiteral("名言.txt");
    // Any integer other than 0 turns a check mark on; text that is not an integer, such as "yes",
    // keeps the current value.
    QTest::newRow("check mark 2 is on") << QByteArray("[MainForm]\nTopMost=2") << int(TopMost) << "on";
    QTest::newRow("check mark -1 is on") << QByteArray("[MainForm]\nTopMost=-1") << int(TopMost) << "on";
    QTest::newRow("check mark yes keeps current") << QByteArray("[MainForm]\nTopMost=yes") << int(TopMost) << "off";
    QTest::newRow("check mark 0 is off") << QByteArray("[MainForm]\nAutoMerge=0") << int(AutoMerge) << "off";
    QTest::newRow("transparent") << QByteArray("[MainForm]\nBackTransparent=1") << int(BackTransp) << "on";
    QTest::newRow("random") << QByteArray("[MainForm]\nRnd=1") << int(Rnd) << "on";
    // Only the first section of a repeated name is read.
    QTest::newRow("first section wins") << QByteArray("[MainForm]\nRnd=0\n[MainForm]\nRnd=1") << int(Rnd) << "off";
    QTest::newRow("key in wrong section") << QByteArray("[Label]\nRnd=1") << int(Rnd) << "off";
    QTest::newRow("language") << QByteArray("[MainForm]\nLanguage=zh_TW") << int(Language) << "zh_TW";
    // A language this version does not know is kept for the version that wrote it.
    QTest::newRow("unknown language kept") << QByteArray("[MainForm]\nLanguage= ja ") << int(Language) << "ja";
}

// One key in the file: that field takes the value, every other field its default.
void TestSettings::loadValue()
{
    QFETCH(QByteArray, file);
    QFETCH(int, field);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    QVERIFY(writeBytes(path, file));
    SettingsValues values = currentValues();
    // Loading goes through a temporary IniFile over the file just written.
    LoadSettings(IniFile(path), values);

    // The base is the no-file result of loadWithoutFile, and only the row's field is then
    // replaced.
    QStringList fields = fieldTexts(currentValues());
    fields[ReadPos] = QStringLiteral("0");
    fields[Preview] = QStringLiteral(" now");
    fields[Combo] = QStringLiteral("all.txt");
    fields[field] = expected;
    QCOMPARE(fieldTexts(values), fields);
}

void TestSettings::loadTypicalFile()
{
    SettingsValues values = currentValues();
    LoadSettings(IniFile(fixture(QStringLiteral("typical.ini"))), values);

    const QStringList expected {QStringLiteral("3"),
                                QStringLiteral("宋体"),
                                QStringLiteral("12"),
                                QStringLiteral("$000080FF"),
                                QStringLiteral("16"),
                                QStringLiteral(" 早起"),
                                QStringLiteral("all.txt"),
                                QStringLiteral("off"),
                                QStringLiteral("on"),
                                QStringLiteral("off"),
                                QStringLiteral("off"),
                                QString()};
    // The expected list follows Field order, from Interval to Language.
    QCOMPARE(fieldTexts(values), expected);
}

// The first save makes the sections in the order SpinEdit, Label, ReadPosition, MainForm;
// the banner's placement follows in MainForm.
void TestSettings::saveCreatesFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    IniFile ini(path);
    QString error;
    QVERIFY(SaveSettings(ini, SettingsValues(), &error));
    // These figures are the centred ones placementDefaults gives for a 1000×50 window on a
    // 1920×1080 screen.
    const FakeWindow banner(460, 515, 1000, 50);
    QVERIFY(SaveFormPlacement(QStringLiteral("MainForm"), path, banner, &error));

    // The bytes must equal fresh.ini, which fixes both the section order and the placement keys.
    QCOMPARE(readBytes(path), readBytes(fixture(QStringLiteral("fresh.ini"))));
}

void TestSettings::saveKeepsOtherLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typical.ini"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("typical.ini")), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    SettingsValues values;
    values.interval = 5;
    values.fontSize = 20;
    values.fontColor = 0x000080FF;
    values.readPos = 7;
    values.previewText = QStringLiteral(" 晚安 ");
    values.comboText = QStringLiteral("a.txt");
    values.topMost = false;
    values.backTransparent = true;
    IniFile ini(path);
    QString error;
    QVERIFY(SaveSettings(ini, values, &error));

    // Lines of typical.ini that the save does not set must come out as typical-saved.ini has them.
    QCOMPARE(readBytes(path), readBytes(fixture(QStringLiteral("typical-saved.ini"))));
}

void TestSettings::saveThenLoad_data()
{
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("previewRead");
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("readPos");

    // Saving writes the preview as given, while loading drops its trailing blank and makes sure of
    // one leading blank.
    QTest::newRow("Chinese preview") << QStringLiteral(" 早起的鸟儿有虫吃 ") << QStringLiteral(" 早起的鸟儿有虫吃")
                                     << QStringLiteral("微软雅黑") << 0x000000FFu << 0;
    // A 3000-character preview comes back as a blank plus 2047 characters; readPos 2999 is kept.
    QTest::newRow("preview cut at 2047") << QLatin1Char(' ') + QString(3000, u'字') + QLatin1Char(' ')
                                         << QLatin1Char(' ') + QString(2047, u'字') << "DejaVu Sans" << 0x000080FFu
                                         << 2999;
    QTest::newRow("system colour, negative position") << " a "
                                                      << " a"
                                                      << "Noto Sans" << 0xFF00000Fu << -5;
    // An empty preview comes back as " ", and INT_MAX, -5 and the colours given round-trip
    // unchanged.
    QTest::newRow("empty preview") << ""
                                   << " "
                                   << "x" << 0x1FFFFFFFu << 2147483647;
}

void TestSettings::saveThenLoad()
{
    QFETCH(QString, preview);
    QFETCH(QString, previewRead);
    QFETCH(QString, fontName);
    QFETCH(quint32, color);
    QFETCH(int, readPos);

    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.ini")));
    SettingsValues saved = currentValues();
    saved.previewText = preview;
    saved.fontName = fontName;
    saved.fontColor = color;
    saved.readPos = readPos;
    saved.topMost = true;
    saved.rnd = true;
    QString error;
    QVERIFY(SaveSettings(ini, saved, &error));

    SettingsValues loaded;
    LoadSettings(ini, loaded);
    // The preview is the only field expected to differ between what was saved and what is loaded.
    saved.previewText = previewRead;
    QCOMPARE(fieldTexts(loaded), fieldTexts(saved));
}

void TestSettings::saveFailsOnReadOnlyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("typical.ini")), path));
    // All write bits are removed, so the replacement must fail and leave the fixture's bytes.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    IniFile ini(path);
    QString error;
    QVERIFY(!SaveSettings(ini, SettingsValues(), &error));
    QCOMPARE(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    QCOMPARE(readBytes(path), readBytes(fixture(QStringLiteral("typical.ini"))));
}

void TestSettings::saveReplacesFileOnce_data()
{
    addSaveRows();
}

void TestSettings::saveReplacesFileOnce()
{
#ifdef Q_OS_LINUX
    QFETCH(QString, what);
    QFETCH(QString, start);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    QVERIFY(startFile(start, path));
    // The watch starts after startFile, so the fixture copy itself is not counted.
    ReplacementCounter replacements(dir.path(), QStringLiteral("mottobar.ini"));
    QVERIFY(replacements.isValid());

    QString error;
    QVERIFY(save(what, path, &error));
    // Exactly one create or rename under the name, and no other file left in the folder
    // afterwards.
    QCOMPARE(replacements.count(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("mottobar.ini")});
#else
    QSKIP("replacements are counted with inotify");
#endif
}

void TestSettings::saveFailingPartWayWritesNothing_data()
{
    addSaveRows();
}

// The file may grow only as far as the save's first key alone takes it: a write of that
// key alone would succeed, the whole save cannot, and must leave the file as it was.
void TestSettings::saveFailingPartWayWritesNothing()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, what);
    QFETCH(QString, start);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mottobar.ini"));
    QVERIFY(startFile(start, path));
    const QByteArray before = readBytes(path);

    // The first key each save writes: Value in SpinEdit for settings, Left in MainForm for
    // placement.
    const QString section = what == QLatin1String("settings") ? QStringLiteral("SpinEdit") : QStringLiteral("MainForm");
    const QString key = what == QLatin1String("settings") ? QStringLiteral("Value") : QStringLiteral("Left");
    const QString value
        = QString::number(what == QLatin1String("settings") ? currentValues().interval : savedBanner.left());
    // IniText::setValue gives the bytes the file would have with only that first key written.
    const QByteArray firstKeyOnly = IniText::setValue(before, section, key, value);
    QVERIFY(firstKeyOnly != before);

    // A full save in a separate folder shows that the whole result is larger than the limit about
    // to be set.
    QTemporaryDir whole;
    const QString wholePath = whole.filePath(QStringLiteral("mottobar.ini"));
    QVERIFY(startFile(start, wholePath));
    QVERIFY(save(what, wholePath, nullptr));
    QVERIFY(readBytes(wholePath).size() > firstKeyOnly.size());

    QString error;
    bool saved = true;
    {
        // The limit is scoped to this block, so it is lifted before the checks read the files.
        const FileSizeLimit limit(rlim_t(firstKeyOnly.size()));
        saved = save(what, path, &error);
    }
    QVERIFY(!saved);
    QCOMPARE(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    // With no start file, a failed save must not create one.
    QCOMPARE(QFile::exists(path), !start.isEmpty());
    QCOMPARE(readBytes(path), before);
    // No leftover file from the failed save may remain beside mottobar.ini.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), start.isEmpty() ? QStringList() : QStringList {"mottobar.ini"});
#else
    QSKIP("the file-size limit is a Unix one");
#endif
}

void TestSettings::placementDefaults_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QStringList>("calls");

    // Without a file the window is centred on the screen: (1920-1000)/2 = 460 and (1080-50)/2 =
    // 515. Height and width are set to the window's own size, in the order left, top, height,
    // width.
    QTest::newRow("centred") << QSize(1920, 1080) << QSize(1000, 50)
                             << QStringList {"left=460", "top=515", "height=50", "width=1000"};
    QTest::newRow("odd free space halves down")
        << QSize(1921, 1081) << QSize(1000, 50) << QStringList {"left=460", "top=515", "height=50", "width=1000"};
    // Division rounds toward zero: (800-1001)/2 = -100 and (600-603)/2 = -1.
    QTest::newRow("window wider than screen rounds toward zero")
        << QSize(800, 600) << QSize(1001, 603) << QStringList {"left=-100", "top=-1", "height=603", "width=1001"};
}

void TestSettings::placementDefaults()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QStringList, calls);

    QTemporaryDir dir;
    // Starting at 3,4 shows that left and top are always set, not kept.
    FakeWindow banner(3, 4, window.width(), window.height());
    LoadFormPlacement(QStringLiteral("MainForm"), dir.filePath(QStringLiteral("none.ini")), banner, screen);
    QCOMPARE(banner.calls, calls);
}

void TestSettings::placementFromFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    QVERIFY(writeBytes(path, "[MainForm]\r\nLeft=-5\r\nTop=0x10\r\nHeight=oops\r\nWIDTH=800\r\n"));

    FakeWindow banner(3, 4, 1000, 50);
    LoadFormPlacement(QStringLiteral("MainForm"), path, banner, QSize(1920, 1080));
    // Left -5 is kept and Top 0x10 reads as 16. Height "oops" is unreadable, so the current 50 is
    // kept. WIDTH is found in any case.
    QCOMPARE(banner.calls, (QStringList {"left=-5", "top=16", "height=50", "width=800"}));

    QString error;
    banner.setLeft(12);
    QVERIFY(SaveFormPlacement(QStringLiteral("MainForm"), path, banner, &error));
    // The save rewrites only the values; keys keep the file's spelling and CRLF line ends.
    QCOMPARE(readBytes(path), QByteArray("[MainForm]\r\nLeft=12\r\nTop=16\r\nHeight=50\r\nWIDTH=800\r\n"));
}

void TestSettings::placementSaveFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    const QByteArray original("[MainForm]\r\nLeft=1\r\n");
    QVERIFY(writeBytes(path, original));
    // Owner-read only, so the save must fail and leave the original bytes.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));

    const FakeWindow banner(3, 4, 1000, 50);
    QString error;
    QVERIFY(!SaveFormPlacement(QStringLiteral("MainForm"), path, banner, &error));
    QCOMPARE(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    QCOMPARE(readBytes(path), original);
}

void TestSettings::placementWrittenIntoSection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Existing keys keep their case; " top = 2" loses its blanks but keeps its spelling.
    QTest::newRow("keys keep the file's spelling")
        << QByteArray("[MAINFORM]\r\nLEFT=1\r\n top = 2\r\nHEIGHT=3\r\nWIDTH=4\r\n")
        << QByteArray("[MAINFORM]\r\nLEFT=1200\r\ntop=340\r\nHEIGHT=560\r\nWIDTH=7800\r\n");
    // Keys missing from the section go after its last comment and before the blank line that ends
    // it.
    QTest::newRow("new keys after the section's comments, before its blank lines")
        << QByteArray("[MainForm]\r\nTopMost=1\r\n; where the banner stands\r\n\r\n[Other]\r\nLeft=5\r\n")
        << QByteArray("[MainForm]\r\nTopMost=1\r\n; where the banner stands\r\nLeft=1200\r\nTop=340\r\nHeight=560\r\n"
                      "width=7800\r\n\r\n[Other]\r\nLeft=5\r\n");
    // A file with LF line ends keeps LF in the lines added.
    QTest::newRow("section with only its header")
        << QByteArray("[MainForm]\n\n[Other]\n")
        << QByteArray("[MainForm]\nLeft=1200\nTop=340\nHeight=560\nwidth=7800\n\n[Other]\n");
}

void TestSettings::placementWrittenIntoSection()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    QVERIFY(writeBytes(path, before));
    QString error;
    QVERIFY(SaveFormPlacement(QStringLiteral("MainForm"), path, savedBanner, &error));
    QCOMPARE(readBytes(path), after);
}

// Runs the slots under a QCoreApplication; no display is needed.
QTEST_GUILESS_MAIN(TestSettings)
#include "TestSettings.moc"
