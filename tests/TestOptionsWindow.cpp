/*
 * Drives the motto banner program end to end through ProgramUnderTest: each test starts it in a
 * fresh temporary folder, sometimes seeding the settings file and the Data folder's quote files
 * first, then works the tray actions, the timer, the options window's controls and keys, and
 * checks the preview, banner, counter, editor and the files written. A message handler installed
 * once drops the offscreen platform's repeated "not supported" warnings. A dialog answerer records
 * every message the program would show in m_reported, so tests count reports instead of blocking
 * on a box. init and cleanup give each test run its own folder and reset the reports and the count
 * of endings, which the program raises through the pointer it is given.
 */
#include "Autostart.h"
#include "BannerWindow.h"
#include "Colors.h"
#include "Dialogs.h"
#include "FullDisk.h"
#include "ImageList.h"
#include "MemoEditor.h"
#include "Platform.h"
#include "ProgramUnderTest.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <memory>
#include <sys/stat.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one; tests that must tell them apart also check QFileInfo::exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates any earlier content and checks that the byte count written equals the input's size, so
// a short write fails the test rather than leaving a partial file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Lists the INI section names in file order, so endings can check both which sections a save wrote
// and their order.
QStringList sectionsOf(const QByteArray& ini)
{
    QStringList sections;
    // MultilineOption makes ^ and $ match at every line; the optional \r lets CRLF files match,
    // because $ stops before \n but not before \r. Example: "[SpinEdit]\r\nValue=5\r\n" yields the
    // single name SpinEdit.
    const QRegularExpression header(QStringLiteral("^\\[(.*)\\]\\r?$"), QRegularExpression::MultilineOption);
    for (auto it = header.globalMatch(QString::fromUtf8(ini)); it.hasNext();) {
        sections << it.next().captured(1);
    }
    return sections;
}

// The offscreen platform cannot raise windows or set masks and says so each time.
QtMessageHandler g_defaultHandler = nullptr;

// Drops only warnings that begin with this prefix; every other message, including other warnings,
// goes on to the handler that was installed before.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    // g_defaultHandler is set in initTestCase before this handler is installed, so it is never
    // null here.
    g_defaultHandler(type, context, message);
}

// Calls ensureFilled before reading the cursor; the tick test reads the selection here while the
// options window has never been shown.
QString selectedText(MemoEditor* memo)
{
    memo->ensureFilled();
    return memo->textCursor().selectedText();
}

} // namespace

// QtTest runs each private slot as a test, feeding the rows of a slot named with a _data suffix to
// the test of the same name; initTestCase runs once, and init and cleanup run around every test
// run.
class TestOptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mergeToolThatFailsKeepsStartupGoing_data();
    void mergeToolThatFailsKeepsStartupGoing();
    void firstStartPerUserHasSampleLines();
    void autostartItemFollowsTheEntry();
    void startsInEmptyFolder();
    void startupRestoresSettings();
    void startupCounterKeepsToTheFile_data();
    void startupCounterKeepsToTheFile();
    void startupReadsOnlyNamesInsideDataFolder_data();
    void startupReadsOnlyNamesInsideDataFolder();
    void startupGoesOnWhenDataCannotBeMade_data();
    void startupGoesOnWhenDataCannotBeMade();
    void startupReadsFileAfterMerge();

    void ticksMovePreviewBannerCounterAndSelection();
    void randomJumpChangesPreviewWithoutTick();
    void intervalField_data();
    void intervalField();

    void optionsWindowStopsRotationAndHidesBanner();
    void trayClicks_data();
    void trayClicks();
    void endings_data();
    void endings();
    void unwritableSettingsKeepProgramRunning_data();
    void unwritableSettingsKeepProgramRunning();

    void outlineCheckBox();
    void hideInFullScreenItem();
    void backgroundRule_data();
    void backgroundRule();
    void trayTip_data();
    void trayTip();
    void previewFontReachesBannerAndSettings();

    void dialogKeys_data();
    void dialogKeys();
    void ctrlTabLeavesTheEditor();
    void tabReachesEveryControl();
    void keysOnTheClickableLabels_data();
    void keysOnTheClickableLabels();
    void firstShowingIsCentred();
    void movingSnapsToWorkArea_data();
    void movingSnapsToWorkArea();
    void anchorsHoldWhenResized_data();
    void anchorsHoldWhenResized();
    void doubleClickSelectsLine();

private:
    // Starts the program as "mottobar" inside the temporary folder, so its settings file (iniPath)
    // and Data folder (dataPath) sit beside it, and lets it count its endings in m_endings.
    std::unique_ptr<ProgramUnderTest> makeForm();
    QString dataPath(const QString& name) const { return m_dir->filePath(QStringLiteral("Data/") + name); }
    QString iniPath() const { return m_dir->filePath(QStringLiteral("mottobar.ini")); }
    // Both files without a mark, in this platform's code page (the text is given in UTF-8).
    void writeIni(const QByteArray& text) { writeFile(iniPath(), writtenBytes(QString::fromUtf8(text))); }
    void writeQuotes(const QString& name, const QByteArray& text);

    // Replaced for every test run; resetting it in cleanup deletes the folder and everything the
    // program wrote there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every text the program passed to the dialog answerer, in order; cleared in init.
    QStringList m_reported;
    // Raised by the program each time it ends; tests expect 0 or 1.
    int m_endings = 0;
};

void TestOptionsWindow::initTestCase()
{
    // The previous handler is kept so quietHandler can forward the messages it does not drop.
    g_defaultHandler = qInstallMessageHandler(quietHandler);
    InitResources();
    // The answerer always returns Ok, so a message the program would show in a box is recorded and
    // answered at once instead of waiting for a user.
    Dialogs::setAnswerer([this](const QString& text, QMessageBox::Icon) {
        m_reported << text;
        return QMessageBox::Ok;
    });
}

void TestOptionsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_reported.clear();
    m_endings = 0;
    // Resets the double-click interval for every test run, since trayClicks sets its own value per
    // row and the rows' outcomes depend on it.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
}

void TestOptionsWindow::cleanup()
{
    m_dir.reset();
}

std::unique_ptr<ProgramUnderTest> TestOptionsWindow::makeForm()
{
    return std::make_unique<ProgramUnderTest>(m_dir->filePath(QStringLiteral("mottobar")), &m_endings);
}

void TestOptionsWindow::writeQuotes(const QString& name, const QByteArray& text)
{
    // The Data folder may not exist before the program's first start; mkpath also succeeds when it
    // already exists.
    QDir(m_dir->path()).mkpath(QStringLiteral("Data"));
    writeFile(dataPath(name), writtenBytes(QString::fromUtf8(text)));
}

// --- start-up ----------------------------------------------------------------------------

// The merge tool beside the program runs while the banner comes up; the file list and the
// current file are read only after it has ended.
void TestOptionsWindow::startupReadsFileAfterMerge()
{
#ifdef Q_OS_WIN
    // The merge tool here is a POSIX shell script, which Windows cannot run.
    QSKIP("needs a shell script");
#endif
    writeQuotes(QStringLiteral("a.txt"), "merged\r\n");
    const QString tool = m_dir->filePath(QStringLiteral("Unitext"));
    // The script writes all.txt and creates b.txt only after a 0.3 s sleep, so the editor's text
    // and the list entry for b.txt appear only if start-up read the folder after the tool ended.
    // The paths are single-quoted so spaces in the temporary folder do not split them.
    writeFile(tool,
              "#!/bin/sh\nsleep 0.3\nprintf 'merged\\r\\n' > '" + dataPath(QStringLiteral("all.txt")).toUtf8()
                  + "'\ntouch '" + dataPath(QStringLiteral("b.txt")).toUtf8() + "'\n");
    // The script is run directly, so the owner needs the execute bit.
    QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // No waiting follows construction, so makeForm must return only after start-up has read the
    // folder.
    auto form = makeForm();

    QCOMPARE(form->Memo1->text(), QStringLiteral("merged\r\n"));
    QVERIFY(form->ComboBox1->findText(QStringLiteral("b.txt")) >= 0);
}

void TestOptionsWindow::mergeToolThatFailsKeepsStartupGoing_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("report");

    // exec replaces the shell with sleep, so the 60 s wait belongs to the very process the program
    // started, and only the time limit can end it in time.
    QTest::newRow("hangs") << QByteArray("exec sleep 60") << QStringLiteral("运行超过");
    // The script sends SIGSEGV to its own shell ($$), so the tool ends abnormally rather than with
    // an exit code.
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << QStringLiteral("异常退出");
}

// While the merge tool runs, the banner and the tray icon are up and the program answers
// events; the rotation waits for the data folder. A tool that hangs is ended at the time
// limit, a crash is reported, and start-up reads what the folder holds.
void TestOptionsWindow::mergeToolThatFailsKeepsStartupGoing()
{
#ifdef Q_OS_WIN
    QSKIP("needs a shell script");
#endif
    QFETCH(QByteArray, script);
    QFETCH(QString, report);
    writeQuotes(QStringLiteral("all.txt"), "kept\r\n");
    const QString tool = m_dir->filePath(QStringLiteral("Unitext"));
    // The 0.2 s sleep keeps the tool running while the checks below, made during the merge, are
    // done.
    writeFile(tool, "#!/bin/sh\nsleep 0.2\n" + script + "\n");
    QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Unlike makeForm, this form must return while the merge is still running, as the following
    // checks expect.
    ProgramUnderTest form(m_dir->filePath(QStringLiteral("mottobar")), &m_endings, 0, 1000);

    QVERIFY(form.app->isMerging());
    QVERIFY(!form.app->isStarted());
    QVERIFY(form.Form1->isVisible());
    QVERIFY(form.TrayIcon1);
    // The rotation timer stays off until start-up has read the data folder.
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(!form.btn_Merge->isEnabled());
    bool answered = false;
    // A zero-time single shot runs only when the event loop turns, so QTRY_VERIFY seeing it true
    // shows the loop is not blocked while the tool runs.
    QTimer::singleShot(0, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    // The tray works meanwhile.
    form.mni_Options->trigger();
    QVERIFY(form.isVisible());
    form.btn_Cancel->click();

    // The spy is made after the window is closed and waits up to 10 s for started, long enough for
    // the hanging tool to be cut off at its time limit.
    QSignalSpy started(form.app.get(), &MottoBar::started);
    QVERIFY(started.wait(10000));
    QCOMPARE(m_reported.size(), 1);
    QVERIFY2(m_reported.first().contains(report), qPrintable(m_reported.first()));
    // The report names the tool by its path in native separators.
    QVERIFY2(m_reported.first().contains(QDir::toNativeSeparators(tool)), qPrintable(m_reported.first()));
    QCOMPARE(form.Memo1->text(), QStringLiteral("kept\r\n"));
    // The failed tool leaves all.txt byte for byte as it was.
    QCOMPARE(readAll(dataPath(QStringLiteral("all.txt"))), QByteArray("kept\r\n"));
    QVERIFY(form.Timer1->isActive());
    QVERIFY(form.btn_Merge->isEnabled());
}

// An installed program keeps its files per user: the data folder made at the first start
// gets the sample quotes of its language (zh_CN), which the merge tool (told the folder)
// puts into all.txt, so the first start has lines; nothing is written beside the program.
void TestOptionsWindow::firstStartPerUserHasSampleLines()
{
    const QString program = m_dir->filePath(QStringLiteral("bin/mottobar"));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("bin")));
    // The tool's file name carries the executable suffix only on Windows.
    const QString tool = OnWindows ? QStringLiteral("bin/Unitext.exe") : QStringLiteral("bin/Unitext");
    // UNITEXT_PATH is the built merge tool; it is copied into bin beside the program, where
    // start-up looks for it.
    QVERIFY(QFile::copy(QStringLiteral(UNITEXT_PATH), m_dir->filePath(tool)));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("share/mottobar/zh_CN")));
    // The sample starts with the UTF-8 byte order mark; the copy in the data folder keeps it byte
    // for byte, while the editor's text below comes without it.
    writeFile(m_dir->filePath(QStringLiteral("share/mottobar/zh_CN/格言.txt")), "\xEF\xBB\xBF千里之行，始于足下。\r\n");
    ProgramPaths::Environment environment;
    // home and configHome point inside the temporary folder, so the per-user paths never reach the
    // real user's folders.
    environment.home = m_dir->filePath(QStringLiteral("home"));
    environment.configHome = m_dir->filePath(QStringLiteral("config"));
    const ProgramPaths paths = ProgramPaths::perUser(program, environment);

    ProgramUnderTest form(std::make_unique<MottoBar>(paths, program), &m_endings, 10000, 10000);

    QVERIFY(form.app->isStarted());
    QVERIFY(m_reported.isEmpty());
    // The data folder is derived from home as .local/share/mottobar/Data.
    const QString data = m_dir->filePath(QStringLiteral("home/.local/share/mottobar/Data"));
    QCOMPARE(QDir::toNativeSeparators(data), form.paths().DataDir);
    QCOMPARE(readAll(data + QStringLiteral("/格言.txt")), QByteArray("\xEF\xBB\xBF千里之行，始于足下。\r\n"));
    QCOMPARE(form.Memo1->text(), QStringLiteral("千里之行，始于足下。\r\n"));
    // Emitting timeout directly steps the rotation once without waiting a real interval; the {}
    // fills the signal's private argument.
    emit form.Timer1->timeout({});
    QCOMPARE(form.window->previewText(), QStringLiteral(" 千里之行，始于足下。 "));

    form.mni_Close->trigger();
    QCOMPARE(m_endings, 1);
    // The settings go under configHome, and bin still holds only the tool, so nothing was written
    // beside the program.
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("config/mottobar/mottobar.ini"))).isFile());
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("bin"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {QFileInfo(tool).fileName()});
}

// "开机启动(&S)" writes and removes the login's autostart entry for this program, and its
// mark follows the entry when the menu opens.
void TestOptionsWindow::autostartItemFollowsTheEntry()
{
    const QString program = m_dir->filePath(QStringLiteral("mottobar"));
    const QString folder = m_dir->filePath(QStringLiteral("autostart"));
    auto app = std::make_unique<MottoBar>(program);
    // The entry is written to a folder inside the temporary folder, not to the login's real
    // autostart folder.
    app->setAutostartFolder(folder);
    ProgramUnderTest form(std::move(app), &m_endings, 0, RunAndWait::DefaultTimeLimitMs);
    QVERIFY(form.mni_Autostart);
    QCOMPARE(form.mni_Autostart->text(), QStringLiteral("开机启动(&S)"));
    QVERIFY(!form.mni_Autostart->isChecked());

    form.mni_Autostart->trigger();
    QVERIFY(form.mni_Autostart->isChecked());
#ifndef Q_OS_WIN
    const QByteArray entry = readAll(folder + QStringLiteral("/mottobar.desktop"));
    // The desktop entry's Exec line holds the program path in double quotes, alone on its line.
    QVERIFY2(entry.contains("\nExec=\"" + program.toUtf8() + "\"\n"), entry.constData());
#endif
    QVERIFY(Autostart::isEnabled(folder, program));

    form.mni_Autostart->trigger();
    QVERIFY(!form.mni_Autostart->isChecked());
    QVERIFY(!Autostart::isEnabled(folder, program));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/mottobar.desktop")));

    // Making the entry outside the menu and then emitting aboutToShow checks that the mark is read
    // again from the entry each time the menu opens, not kept from the last trigger.
    QVERIFY(Autostart::enable(folder, program, nullptr)); // made elsewhere
    emit form.app->trayMenu()->aboutToShow();
    QVERIFY(form.mni_Autostart->isChecked());
    QVERIFY(m_reported.isEmpty());
    QVERIFY(Autostart::disable(folder, nullptr));
}

void TestOptionsWindow::startsInEmptyFolder()
{
    auto form = makeForm();

    // An empty folder gets a Data folder and an empty all.txt, with no report.
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("Data"))).isDir());
    QVERIFY(QFileInfo(dataPath(QStringLiteral("all.txt"))).isFile());
    QCOMPARE(QFileInfo(dataPath(QStringLiteral("all.txt"))).size(), 0);
    QVERIFY(m_reported.isEmpty());
    QVERIFY(!QFileInfo::exists(iniPath())); // nothing is written at start-up

    // The preview and the banner both show the default text, with different padding.
    QCOMPARE(form->window->previewText(), QStringLiteral(" Hello World!"));
    QCOMPARE(form->Form1->text(), QStringLiteral("  Hello World! "));
    // An empty file still counts one quote: " 1/1".
    QCOMPARE(form->window->counterText(), QStringLiteral(" 1/1"));
    QCOMPARE(form->Memo1->text(), QString());
    QVERIFY(!form->isVisible());
    QVERIFY(form->Form1->isVisible());
    QVERIFY(form->Timer1->isActive());
    // The default interval is 1000 ms.
    QCOMPARE(form->Timer1->interval(), 1000);
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("all.txt"));
    QCOMPARE(form->Label5->toolTip(), QStringLiteral("打开文件夹 \"%1\"").arg(form->paths().DataDir));
    QCOMPARE(form->ComboBox1->toolTip(), QDir::toNativeSeparators(dataPath(QStringLiteral("all.txt"))));

    // Without a tray (offscreen) the banner's menu leads to the options window. (Wine has
    // a tray of its own.)
    QStringList captions;
    for (QAction* action : form->Form1->menu()->actions()) {
        captions << action->text();
    }
    // The options item is in the banner's menu exactly when no system tray is available.
    QCOMPARE(captions.contains(QStringLiteral("选项(&O)")), !QSystemTrayIcon::isSystemTrayAvailable());
}

void TestOptionsWindow::startupRestoresSettings()
{
    writeQuotes(QStringLiteral("a.txt"), "one\r\ntwo\r\nthree\r\n");
    writeIni("[SpinEdit]\r\nValue=5\r\n[Label]\r\nFontSize=20\r\nFontColor=clRed\r\n"
             "[ReadPosition]\r\nPosition=-5\r\nText= 早起 \r\nCombobox1.Text=a.txt\r\n"
             "[MainForm]\r\nTopMost=0\r\nAutoMerge=0\r\nBackTransparent=1\r\nRnd=1\r\n");
    auto form = makeForm();

    // A negative saved position is raised to 0.
    QCOMPARE(form->rotation().ReadPos, 0); // -5 clamped
    // SpinEdit/Value is in seconds: 5 becomes a 5000 ms interval.
    QCOMPARE(form->Timer1->interval(), 5000);
    QCOMPARE(form->Label1->font().pointSize(), 20);
    QCOMPARE(form->app->settings().fontColor, Colors::clRed);
    // Before any tick, the preview and the banner show the saved Text rather than a line of the
    // file.
    QCOMPARE(form->window->previewText(), QStringLiteral(" 早起"));
    QCOMPARE(form->Form1->text(), QStringLiteral("  早起 "));
    QCOMPARE(form->Memo1->text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    // Three CRLF-ended lines give a total of 4 after this load, while ticks over the same kind of
    // file in ticksMovePreviewBannerCounterAndSelection count 3.
    QCOMPARE(form->window->counterText(), QStringLiteral(" 1/4")); // edit formula after the load
    QVERIFY(!form->mni_TopMost->isChecked());
    QVERIFY(!form->CheckBox1->isChecked());
    QVERIFY(form->chk_BackTransparent->isChecked());
    QVERIFY(form->chk_Rnd->isChecked());
    // BackTransparent=1 gives the clGrayText background, the same value backgroundRule expects for
    // a transparent band.
    QCOMPARE(form->Form1->color(), Colors::clGrayText);
}

void TestOptionsWindow::startupCounterKeepsToTheFile_data()
{
    QTest::addColumn<QByteArray>("allTxt");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("counter");

    // all.txt as the merge tool leaves it in fortune form: 10029 entries in 40116 lines.
    QByteArray entries;
    // Each entry takes four lines, the last a lone %, so 10029 entries make 40116 lines.
    for (int i = 0; i < 10029; ++i) {
        entries += "entry " + QByteArray::number(i) + "\r\ngoes on\r\n    -- someone\r\n%\r\n";
    }
    // An empty file gives a total of 1, and the position 15 is cut down to it in the counter.
    QTest::newRow("saved position, all.txt empty") << QByteArray() << 15 << " 1/1";
    // A three-line file totals 4 after the load; position 15 is past that end and shows as 4/4.
    QTest::newRow("saved position past a shorter file") << QByteArray("a\r\nb\r\nc\r\n") << 15 << " 4/4";
    // The position is zero-based, so 6 shows as 7; the total of 10030 is the 10029 entries plus
    // one, like 3 lines plus one in the row above.
    QTest::newRow("position among the entries of a long fortune file") << entries << 6 << " 7/10030";
}

// The counter set while the editor is still empty, then again (edit formula) when the file
// is read: both numbers count the file's quotes, its lines or its entries, and the first
// never passes the second.
void TestOptionsWindow::startupCounterKeepsToTheFile()
{
    QFETCH(QByteArray, allTxt);
    QFETCH(int, position);
    QFETCH(QString, counter);
    writeQuotes(QStringLiteral("all.txt"), allTxt);
    writeIni("[ReadPosition]\r\nPosition=" + QByteArray::number(position)
             + "\r\nCombobox1.Text=all.txt\r\n[MainForm]\r\nAutoMerge=0\r\n");
    auto form = makeForm();

    // ReadPos keeps the saved value even when the counter shows a smaller number.
    QCOMPARE(form->rotation().ReadPos, position);
    QCOMPARE(form->window->counterText(), counter);
}

void TestOptionsWindow::startupReadsOnlyNamesInsideDataFolder_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent folder") << QByteArray("../outside.txt");
    QTest::newRow("sub folder") << QByteArray("sub/inside.txt");
    QTest::newRow("dot dot") << QByteArray("..");
    QTest::newRow("missing file") << QByteArray("gone.txt");
}

void TestOptionsWindow::startupReadsOnlyNamesInsideDataFolder()
{
    QFETCH(QByteArray, name);
    // outside.txt and Data/sub/inside.txt really exist, so the parent and sub rows would find a
    // file if the name were followed outside the Data folder's own entries.
    writeFile(m_dir->filePath(QStringLiteral("outside.txt")), "secret\r\n");
    QDir(m_dir->path()).mkpath(QStringLiteral("Data/sub"));
    writeFile(dataPath(QStringLiteral("sub/inside.txt")), "nested\r\n");
    writeIni("[ReadPosition]\r\nCombobox1.Text=" + name + "\r\n");
    auto form = makeForm();

    // A refused or missing name leaves the editor empty and the counter at " 1/1", with no report.
    QCOMPARE(form->Memo1->text(), QString());
    QCOMPARE(form->window->counterText(), QStringLiteral(" 1/1"));
    QVERIFY(m_reported.isEmpty());
}

void TestOptionsWindow::startupGoesOnWhenDataCannotBeMade_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a file named Data") << "file Data";
    QTest::newRow("a folder named all.txt") << "folder";
    // Opening a FIFO would block for ever, before the banner and the tray icon exist.
    QTest::newRow("a FIFO named all.txt") << "fifo";
    QTest::newRow("a dangling link named all.txt") << "dangling link";
}

void TestOptionsWindow::startupGoesOnWhenDataCannotBeMade()
{
    QFETCH(QString, what);
    const QString allTxt = m_dir->filePath(QStringLiteral("Data/all.txt"));
    const QString outside = m_dir->filePath(QStringLiteral("outside.txt"));
    if (what == "file Data") {
        writeFile(m_dir->filePath(QStringLiteral("Data")), "not a folder");
    } else if (what == "folder") {
        // A folder in all.txt's place cannot be opened as a file.
        QDir(m_dir->path()).mkpath(QStringLiteral("Data/all.txt"));
    } else {
        QDir(m_dir->path()).mkpath(QStringLiteral("Data"));
        if (what == "fifo") {
#ifdef Q_OS_WIN
            QSKIP("Windows has no FIFOs in its file system");
#else
            // mode 0600 gives the FIFO owner read and write; a plain open of it would wait for a
            // writer.
            QCOMPARE(::mkfifo(QFile::encodeName(allTxt).constData(), 0600), 0);
#endif
        } else {
            if (OnWindows) {
                QSKIP("a link on Windows is a shortcut, an ordinary file");
            }
            // The link points at outside.txt, which does not exist, so it dangles; writing through
            // it would create outside.txt.
            QVERIFY(QFile::link(outside, allTxt));
        }
    }
    auto form = makeForm();

    // Each case is reported exactly once, and for the FIFO and the link the report names all.txt's
    // path.
    QCOMPARE(m_reported.size(), 1);
    if (what == "fifo" || what == "dangling link") {
        QVERIFY2(m_reported.first().contains(QDir::toNativeSeparators(allTxt)), qPrintable(m_reported.first()));
    }
    // outside.txt still does not exist, so nothing was created through the dangling link.
    QVERIFY(!QFileInfo::exists(outside));
    // Start-up goes on after the report: banner with the default text, tray icon and running
    // timer.
    QVERIFY(form->Form1);
    QVERIFY(form->Form1->isVisible());
    QCOMPARE(form->Form1->text(), QStringLiteral("  Hello World! "));
    QVERIFY(form->TrayIcon1);
    QVERIFY(form->Timer1->isActive());
}

// --- rotation ------------------------------------------------------------------------------

void TestOptionsWindow::ticksMovePreviewBannerCounterAndSelection()
{
    writeQuotes(QStringLiteral("all.txt"), "a\r\nb\r\nc\r\n");
    auto form = makeForm();

    // Four ticks over three lines: the fourth wraps back to the first line and to " 1/3".
    const QStringList previews
        = {QStringLiteral(" a "), QStringLiteral(" b "), QStringLiteral(" c "), QStringLiteral(" a ")};
    const QStringList counters
        = {QStringLiteral(" 1/3"), QStringLiteral(" 2/3"), QStringLiteral(" 3/3"), QStringLiteral(" 1/3")};
    const QStringList selections = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")};
    // The banner's text before the first tick is what it must show after that tick.
    QString shown = form->window->previewText();
    for (int i = 0; i < previews.size(); ++i) {
        emit form->Timer1->timeout({});
        QCOMPARE(form->window->previewText(), previews.at(i));
        QCOMPARE(form->window->counterText(), counters.at(i));
        QCOMPARE(form->Form1->text(), shown); // the banner lags one step behind
        shown = previews.at(i);
    }
    // The tip is the preview, one space, then the counter: " a " + " " + " 1/3" gives " a   1/3".
    QCOMPARE(form->TrayIcon1->toolTip(), QStringLiteral(" a   1/3"));
    // After four ticks the editor's selection is back on the first line.
    QCOMPARE(selectedText(form->Memo1), selections.last());

    // The labels show the texts once the window is shown, and follow them while it is.
    form->mni_Options->trigger();
    // Showing the window copies the current preview and counter into Label1 and Label4.
    QCOMPARE(form->Label1->text(), QStringLiteral(" a "));
    QCOMPARE(form->Label4->text(), QStringLiteral(" 1/3"));
    // A random jump while the window is shown moves Label1 and Label4 along with the preview and
    // counter.
    form->rnd1->trigger();
    QCOMPARE(form->Label1->text(), form->window->previewText());
    QCOMPARE(form->Label4->text(), form->window->counterText());
}

void TestOptionsWindow::randomJumpChangesPreviewWithoutTick()
{
    // With a single line, any random jump lands on it, so the outcome is fixed.
    writeQuotes(QStringLiteral("all.txt"), "only\r\n");
    auto form = makeForm();
    const QString before = form->window->previewText();
    const QString counter = form->window->counterText();

    form->rnd1->trigger();

    QCOMPARE(form->window->previewText(), QStringLiteral(" only "));
    // The banner keeps its text, since it changes only on a tick.
    QCOMPARE(form->Form1->text(), before);
    QCOMPARE(form->window->counterText(), counter); // the counter waits for the next tick
}

void TestOptionsWindow::intervalField_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("period");
    QTest::newRow("5 s") << 5 << true << 5000;
    // 0 and negative values stop the timer, and its interval reads 0.
    QTest::newRow("0 stops") << 0 << false << 0;
    QTest::newRow("negative stops") << -3 << false << 0;
    // 3000000 s is 3e9 ms, past INT_MAX (2147483647), so the interval is capped at INT_MAX and the
    // timer still runs.
    QTest::newRow("beyond 32 bits of ms") << 3000000 << true << INT_MAX;
}

void TestOptionsWindow::intervalField()
{
    QFETCH(int, seconds);
    QFETCH(bool, running);
    QFETCH(int, period);
    auto form = makeForm();

    form->SpinEdit1->setValue(seconds);
    QCOMPARE(form->Timer1->isActive(), running);
    QCOMPARE(form->Timer1->interval(), period);

    // The field's value comes back after a stop.
    form->SpinEdit1->setValue(2);
    QVERIFY(form->Timer1->isActive());
    QCOMPARE(form->Timer1->interval(), 2000);
}

// --- the two windows ---------------------------------------------------------------------------

void TestOptionsWindow::optionsWindowStopsRotationAndHidesBanner()
{
    auto form = makeForm();

    form->mni_Options->trigger();
    QVERIFY(form->isVisible());
    // The banner is hidden only on a later event, so events are processed before it is checked;
    // the timer stops at once.
    QCoreApplication::processEvents();
    QVERIFY(!form->Form1->isVisible());
    QVERIFY(!form->Timer1->isActive());

    form->mni_Options->trigger();
    QVERIFY(!form->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(form->Form1->isVisible());
    QVERIFY(form->Timer1->isActive());

    // Showing it some other way is caught by the hook with the next event.
    form->show();
    QCoreApplication::processEvents();
    QVERIFY(!form->Form1->isVisible());
    QVERIFY(!form->Timer1->isActive());
    // 取消 restarts the timer at once, while the banner comes back after events are processed.
    form->btn_Cancel->click();
    QVERIFY(form->Timer1->isActive());
    QCoreApplication::processEvents();
    QVERIFY(form->Form1->isVisible());
}

void TestOptionsWindow::trayClicks_data()
{
    QTest::addColumn<int>("doubleClickMs");
    QTest::addColumn<QList<int>>("reasons");
    QTest::addColumn<bool>("visible");
    const int trigger = QSystemTrayIcon::Trigger;
    const int doubleClick = QSystemTrayIcon::DoubleClick;
    QTest::newRow("one click opens") << 400 << QList<int> {trigger} << true;
    // With a 60 s interval the second trigger falls inside the double click begun by the first, so
    // the three reasons toggle the window once and it ends up shown.
    QTest::newRow("double click toggles once") << 60000 << QList<int> {trigger, doubleClick, trigger} << true;
    // With a 0 ms interval the two triggers are separate clicks: the first opens the window and
    // the second hides it.
    QTest::newRow("two slow clicks open and hide") << 0 << QList<int> {trigger, trigger} << false;
    // A double-click reason with no trigger before it does nothing.
    QTest::newRow("double-click reason alone") << 400 << QList<int> {doubleClick} << false;
    // The context-menu reason does not open the window.
    QTest::newRow("context menu") << 400 << QList<int> {int(QSystemTrayIcon::Context)} << false;
}

void TestOptionsWindow::trayClicks()
{
    QFETCH(int, doubleClickMs);
    QFETCH(QList<int>, reasons);
    QFETCH(bool, visible);
    auto form = makeForm();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickMs);

    for (int reason : reasons) {
        // activated is emitted directly, so each reason reaches the program without a real tray
        // click.
        emit form->TrayIcon1->activated(QSystemTrayIcon::ActivationReason(reason));
    }
    // The options window and the banner with its timer are always in opposite states.
    QCOMPARE(form->isVisible(), visible);
    QCOMPARE(form->Form1->isVisible(), !visible);
    QCOMPARE(form->Timer1->isActive(), !visible);
}

void TestOptionsWindow::endings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<bool>("placement");
    QTest::addColumn<int>("endings");
    // A full save writes these four sections in this order.
    const QStringList all = {QStringLiteral("SpinEdit"),
                             QStringLiteral("Label"),
                             QStringLiteral("ReadPosition"),
                             QStringLiteral("MainForm")};
    // 确定 saves all four sections without the window's placement and does not end the program.
    QTest::newRow("确定") << QStringLiteral("ok") << all << false << 0;
    // 取消 writes nothing.
    QTest::newRow("取消") << QStringLiteral("cancel") << QStringList() << false << 0;
    // The close box and the tray's 退出 save everything, with the placement, and end once.
    QTest::newRow("close box") << QStringLiteral("close") << all << true << 1;
    QTest::newRow("退出(&E)") << QStringLiteral("trayExit") << all << true << 1;
    // The banner's 退出 ends once without saving.
    QTest::newRow("banner 退出") << QStringLiteral("bannerExit") << QStringList() << false << 1;
}

void TestOptionsWindow::endings()
{
    QFETCH(QString, ending);
    QFETCH(QStringList, sections);
    QFETCH(bool, placement);
    QFETCH(int, endings);
    auto form = makeForm();
    form->mni_Options->trigger();
    // Rnd is switched on but not yet saved, so Rnd=1 in the file shows the window's unsaved state
    // was written.
    form->chk_Rnd->setChecked(true);

    if (ending == QLatin1String("ok")) {
        form->btn_OK->click();
    } else if (ending == QLatin1String("cancel")) {
        form->btn_Cancel->click();
    } else if (ending == QLatin1String("close")) {
        form->close();
    } else if (ending == QLatin1String("trayExit")) {
        form->mni_Close->trigger();
    } else {
        // Emitting quitRequested stands in for the banner menu's 退出.
        emit form->Form1->quitRequested();
    }

    // With nothing saved, readAll gives an empty array and sectionsOf an empty list.
    const QByteArray ini = readAll(iniPath());
    QCOMPARE(sectionsOf(ini), sections);
    // The leading \n ties each key to the start of a line; the width key is lower case.
    QCOMPARE(ini.contains("\nLeft="), placement);
    QCOMPARE(ini.contains("\nwidth="), placement);
    if (!sections.isEmpty()) {
        QVERIFY(ini.contains("Rnd=1"));
        // The default text is saved as Text, with its leading space.
        QVERIFY(ini.contains("Text= Hello World!"));
    }
    QCOMPARE(m_endings, endings);
    QVERIFY(m_reported.isEmpty());
    // 确定 and 取消 hide the window and restart the rotation.
    if (ending == QLatin1String("ok") || ending == QLatin1String("cancel")) {
        QVERIFY(!form->isVisible());
        QVERIFY(form->Timer1->isActive());
    }
}

void TestOptionsWindow::unwritableSettingsKeepProgramRunning_data()
{
    QTest::addColumn<bool>("throughTray");
    QTest::addColumn<qsizetype>("fullDisk"); // the settings file's size on a full disk; 0: a folder in its place
    QTest::newRow("close box") << false << qsizetype(0);
    QTest::newRow("退出(&E)") << true << qsizetype(0);
    // Smaller, then larger than what a file buffers before writing.
    QTest::newRow("退出(&E) on a full disk, small file") << true << qsizetype(100);
    QTest::newRow("退出(&E) on a full disk, large file") << true << qsizetype(100000);
}

void TestOptionsWindow::unwritableSettingsKeepProgramRunning()
{
    QFETCH(bool, throughTray);
    QFETCH(qsizetype, fullDisk);
    QByteArray old;
    if (fullDisk == 0) {
        // Permissions do not stop root; a folder in the file's place does.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("mottobar.ini")));
    } else {
        // The old file holds a SpinEdit section and a comment line padded with fullDisk dashes, so
        // its size follows the row.
        old = "[SpinEdit]\r\nValue=3\r\n; " + QByteArray(fullDisk, '-') + "\r\n";
        writeIni(old);
    }
    auto form = makeForm();
    form->mni_Options->trigger();

    {
#ifdef NoFullDiskHere
        // Where NoFullDiskHere is defined, the full-disk rows are skipped with its text.
        if (fullDisk != 0) {
            QSKIP(NoFullDiskHere);
        }
#else
        std::unique_ptr<FileSizeLimit> limit;
        if (fullDisk != 0) {
            limit = std::make_unique<FileSizeLimit>(fullDisk / 2);
        }
#endif
        if (throughTray) {
            form->mni_Close->trigger();
        } else {
            form->close();
        }
    }

    if (fullDisk != 0) {
        // A save that runs out of room leaves the old file byte for byte.
        QCOMPARE(readAll(iniPath()), old);
    }
    // Exactly one report, naming the settings file's path.
    QCOMPARE(m_reported, QStringList {QStringLiteral("Unable to write to ") + form->paths().IniPath});
    // The program does not end and keeps the options window shown, with the banner still hidden.
    QCOMPARE(m_endings, 0);
    QVERIFY(form->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!form->Form1->isVisible());

    if (fullDisk != 0) {
        // With room again, the next close saves and ends.
        form->mni_Close->trigger();
        QCOMPARE(m_endings, 1);
        QVERIFY(readAll(iniPath()).contains("[MainForm]"));
        return;
    }

    // 确定 hides the window first and reports afterwards.
    m_reported.clear();
    // 确定 hides the window before the report, which the answerer records at once.
    form->btn_OK->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(m_reported.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(form->Form1->isVisible());
}

void TestOptionsWindow::backgroundRule_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<Color>("color");
    QTest::addColumn<int>("bandAlpha");
    // The band's translucency is in its pixels, not a window opacity that a compositor
    // may ignore; the transparent background has no band pixels at all.
    QTest::newRow("背景透明") << true << Colors::clGrayText << 0;
    // The grey band draws its translucency into its pixels with alpha 180.
    QTest::newRow("grey band") << false << Colors::clBtnFace << 180;
}

// "全屏时隐藏(&F)" above "总在最前(T)" in the tray menu: off by default, read from and saved
// as MainForm/HideInFullScreen; with no full-screen window the banner stays shown.
void TestOptionsWindow::hideInFullScreenItem()
{
    writeIni("[MainForm]\r\nHideInFullScreen=1\r\n");
    auto form = makeForm();
    QAction* item = form->mni_HideInFullScreen;
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("全屏时隐藏(&F)"));
    QVERIFY(item->isCheckable());
    QVERIFY(item->isChecked());
    // Icons are set on the first showing of the menu, so aboutToShow is emitted before the icon is
    // checked.
    emit form->app->trayMenu()->aboutToShow(); // the pictures come with the first showing
    QVERIFY(!item->icon().isNull());
    const QList<QAction*> items = form->app->trayMenu()->actions();
    // The item sits directly above 总在最前 in the menu.
    QCOMPARE(items.indexOf(item) + 1, items.indexOf(form->mni_TopMost));
    QVERIFY(form->Form1->isVisible());

    item->trigger();
    // Unchecking changes the setting at once; with no full-screen window the banner stays shown
    // either way.
    QVERIFY(!form->app->settings().hideInFullScreen);
    QVERIFY(form->Form1->isVisible());
    // The window is shown first, so its 确定 writes the settings.
    form->show();
    form->btn_OK->click();
    QVERIFY(readAll(iniPath()).contains("HideInFullScreen=0"));

    // An empty settings file leaves the item unchecked: off by default.
    writeIni("");
    auto fresh = makeForm();
    QVERIFY(!fresh->mni_HideInFullScreen->isChecked());
}

// "文字描边" beside "背景透明": on by default, reaches the banner, saved as MainForm/Outline.
void TestOptionsWindow::outlineCheckBox()
{
    writeIni("[MainForm]\r\nOutline=0\r\n");
    auto form = makeForm();
    // The check box has no member in ProgramUnderTest, so it is found by its object name.
    auto* outline = form->window->findChild<QCheckBox*>(QStringLiteral("chk_Outline"));
    QVERIFY(outline);
    QCOMPARE(outline->text(), QStringLiteral("文字描边"));
    QVERIFY(!outline->isChecked());
    QVERIFY(!form->Form1->outline());

    // Checking it reaches the banner at once, before 确定.
    outline->setChecked(true);
    QVERIFY(form->Form1->outline());
    form->btn_OK->click();
    QVERIFY(readAll(iniPath()).contains("Outline=1"));
}

void TestOptionsWindow::backgroundRule()
{
    QFETCH(bool, transparent);
    QFETCH(Color, color);
    auto form = makeForm();
    // Setting the opposite state first makes the change take effect even when the row's state
    // equals the current one.
    form->chk_BackTransparent->setChecked(!transparent);
    form->chk_BackTransparent->setChecked(transparent);
    QFETCH(int, bandAlpha);
    QCOMPARE(form->Form1->color(), color);
    // The window opacity stays 1.0; any translucency is in the band's pixels.
    QCOMPARE(form->Form1->windowOpacity(), 1.0);
    const QImage shown = form->Form1->grab().toImage();
    const int alpha = qAlpha(shown.pixel(0, 0));
    // One step of difference in alpha is allowed for the painter's rounding.
    QVERIFY2(qAbs(alpha - bandAlpha) <= 1, qPrintable(QString::number(alpha))); // the painter rounds
}

void TestOptionsWindow::trayTip_data()
{
    QTest::addColumn<QByteArray>("third");
    QTest::addColumn<QString>("tip");
    QTest::newRow("short") << QByteArray("早起") << QStringLiteral(" 早起   3/10");
    const QString longLine(300, u'x');
    // The tip is the preview (a space before the 300 characters) cut to 127 characters.
    QTest::newRow("cut at 127") << longLine.toUtf8() << (QLatin1Char(' ') + longLine).left(127);
}

void TestOptionsWindow::trayTip()
{
    QFETCH(QByteArray, third);
    QFETCH(QString, tip);
    QByteArray lines;
    // Ten numbered lines, the third replaced by the row's text.
    for (int i = 0; i < 10; ++i) {
        lines += (i == 2 ? third : QByteArray::number(i)) + "\r\n";
    }
    writeQuotes(QStringLiteral("all.txt"), lines);
    // The position is zero-based, so 2 is the third line, shown on the first tick as " 3/10".
    writeIni("[ReadPosition]\r\nPosition=2\r\n");
    auto form = makeForm();

    emit form->Timer1->timeout({});
    QCoreApplication::processEvents();
    QCOMPARE(form->TrayIcon1->toolTip(), tip);
}

void TestOptionsWindow::previewFontReachesBannerAndSettings()
{
    auto form = makeForm();
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(30);

    // What the font dialog reports when its OK is pressed.
    emit form->window->previewFontChosen(font, QColor(255, 0, 0));
    // The label and the banner take the font and the colour at once, before 确定.
    QCOMPARE(form->Label1->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(form->Form1->bannerFont().pointSize(), 30);
    QCOMPARE(form->Form1->bannerFontColor(), QColor(255, 0, 0));

    form->btn_OK->click();
    const QByteArray ini = readAll(iniPath());
    QVERIFY(ini.contains("FontName=DejaVu Serif"));
    QVERIFY(ini.contains("FontSize=30"));
    // The red colour is saved by the name clRed, not by its numbers.
    QVERIFY(ini.contains("FontColor=clRed"));
}

// --- the options window itself ----------------------------------------------------------------

void TestOptionsWindow::dialogKeys_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("saved");
    // Enter on an ordinary control acts as 确定: the window closes and the settings file is written.
    QTest::newRow("Enter on a check box: 确定") << QStringLiteral("check") << int(Qt::Key_Return) << 0 << false << true;
    QTest::newRow("keypad Enter: 确定") << QStringLiteral("check") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                        << false << true;
    // Enter on the focused 取消 button cancels rather than confirms.
    QTest::newRow("Enter on 取消") << QStringLiteral("cancel") << int(Qt::Key_Return) << 0 << false << false;
    QTest::newRow("Esc: 取消") << QStringLiteral("spin") << int(Qt::Key_Escape) << 0 << false << false;
    // Ctrl+Enter neither closes nor saves.
    QTest::newRow("Ctrl+Enter: nothing") << QStringLiteral("check") << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                         << true << false;
    // In the editor Enter inserts a line break and Esc does nothing, so the window stays open.
    QTest::newRow("Enter in the editor: new line")
        << QStringLiteral("memo") << int(Qt::Key_Return) << 0 << true << false;
    QTest::newRow("Esc in the editor: nothing") << QStringLiteral("memo") << int(Qt::Key_Escape) << 0 << true << false;
}

void TestOptionsWindow::dialogKeys()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, visible);
    QFETCH(bool, saved);
    auto form = makeForm();
    form->mni_Options->trigger();
    // Waiting for the window to be active lets the key go to the widget that was given focus.
    QVERIFY(QTest::qWaitForWindowActive(form->window));
    QWidget* widget = target == QLatin1String("check") ? static_cast<QWidget*>(form->CheckBox1)
        : target == QLatin1String("cancel")            ? static_cast<QWidget*>(form->btn_Cancel)
        : target == QLatin1String("spin")              ? static_cast<QWidget*>(form->SpinEdit1)
                                                       : static_cast<QWidget*>(form->Memo1);
    widget->setFocus();

    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(form->isVisible(), visible);
    // The settings file exists only when the key acted as 确定.
    QCOMPARE(QFileInfo::exists(iniPath()), saved);
    if (target == QLatin1String("memo") && key == Qt::Key_Return) {
        // The editor reports its line break as CRLF.
        QCOMPARE(form->Memo1->text(), QStringLiteral("\r\n"));
    }
}

// From 取消, Tab goes through every control in the window's order (Ctrl+Tab out of the
// editor, where Tab is a character) and comes back to 取消; the preview, the counter and
// "文件:" are among them.
void TestOptionsWindow::tabReachesEveryControl()
{
    auto form = makeForm();
    form->mni_Options->trigger();
    QVERIFY(QTest::qWaitForWindowActive(form->window));
    form->btn_Cancel->setFocus();
    QStringList order;
    // 30 steps caps the loop in case the order never returns to 取消; 17 controls are expected.
    for (int step = 0; step < 30; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        order << focused->objectName();
        // In the editor plain Tab types a tab, so Ctrl+Tab is used to leave it.
        QTest::keyClick(focused, Qt::Key_Tab, focused == form->Memo1 ? Qt::ControlModifier : Qt::NoModifier);
        // Stopping on the return to 取消 keeps it in the order only once, at the start.
        if (QApplication::focusWidget() == form->btn_Cancel) {
            break;
        }
    }
    QCOMPARE(order,
             QStringList({"btn_Cancel",
                          "btn_OK",
                          "Label1",
                          "SpinEdit1",
                          "Memo1",
                          "Label4",
                          "Label5",
                          "ComboBox1",
                          "btn_New",
                          "btn_Del",
                          "btn_Save",
                          "btn_CMD",
                          "btn_Merge",
                          "CheckBox1",
                          "chk_BackTransparent",
                          "chk_Rnd",
                          "chk_Outline"}));
}

// Space and Enter on the counter and "文件:" do what their click does, and Enter there is
// not the window's 确定.
void TestOptionsWindow::keysOnTheClickableLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter on the counter") << "Label4" << int(Qt::Key_Return);
    QTest::newRow("Space on the counter") << "Label4" << int(Qt::Key_Space);
    QTest::newRow("Enter on 文件:") << "Label5" << int(Qt::Key_Return);
    QTest::newRow("Space on 文件:") << "Label5" << int(Qt::Key_Space);
}

void TestOptionsWindow::keysOnTheClickableLabels()
{
    QFETCH(QString, label);
    QFETCH(int, key);
    auto form = makeForm();
    form->mni_Options->trigger();
    QVERIFY(QTest::qWaitForWindowActive(form->window));
    // The folder is not opened for real: no file manager in the test.
    QObject::disconnect(form->window, &OptionsWindow::dataFolderClicked, nullptr, nullptr);
    QSignalSpy counter(form->window, &OptionsWindow::counterClicked);
    QSignalSpy folder(form->window, &OptionsWindow::dataFolderClicked);
    auto* target = form->window->findChild<QWidget*>(label);
    QVERIFY(target);
    target->setFocus();
    // The label must accept focus for the key to reach it.
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key));
    // Exactly one signal fires, the one matching the label.
    QCOMPARE(counter.count(), label == QLatin1String("Label4") ? 1 : 0);
    QCOMPARE(folder.count(), label == QLatin1String("Label5") ? 1 : 0);
    QVERIFY(form->isVisible()); // not 确定
    // No settings file, so the key did not act as 确定.
    QVERIFY(!QFileInfo::exists(iniPath()));
}

// Tab types a tab in the editor; Ctrl+Tab goes on to the counter and Ctrl+Shift+Tab back
// to the interval, in the window's order, leaving the file unmodified.
void TestOptionsWindow::ctrlTabLeavesTheEditor()
{
    auto form = makeForm();
    form->mni_Options->trigger();
    QVERIFY(QTest::qWaitForWindowActive(form->window));
    form->Memo1->setFocus();
    const QString text = form->Memo1->text();

    // Ctrl+Tab leaves the editor for the counter, the next control in the tab order.
    QTest::keyClick(form->Memo1, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Label4));
    form->Memo1->setFocus();
    // Ctrl+Shift+Tab goes back to the interval field, the control before the editor.
    QTest::keyClick(form->Memo1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->SpinEdit1));
    QCOMPARE(form->Memo1->text(), text);
    // The moves left the editor's text as it was and the window unmarked as edited.
    QVERIFY(!form->window->isWindowModified());
}

void TestOptionsWindow::firstShowingIsCentred()
{
    auto form = makeForm();
    form->mni_Options->trigger();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Up to 1 px off the screen's centre is allowed, since halving an odd size rounds.
    QVERIFY(qAbs(form->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(form->frameGeometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(form->focusWidget(), form->btn_Cancel);
    // The first showing uses the design size, 752 x 423, the same size anchorsHoldWhenResized
    // starts from.
    QCOMPARE(form->size(), QSize(752, 423));
    QCOMPARE(form->window->windowTitle(), QStringLiteral("选项[*]")); // "选项", the mark of edits while there are some
    QVERIFY(!form->window->isWindowModified());

    // Later showings leave it where it was.
    form->move(100, 120);
    form->mni_Options->trigger();
    form->mni_Options->trigger();
    QCOMPARE(form->pos(), QPoint(100, 120));
}

void TestOptionsWindow::movingSnapsToWorkArea_data()
{
    QTest::addColumn<QPoint>("offset"); // from the work area's top-left corner
    QTest::addColumn<QPoint>("expected");
    // 9 and 5 are both under 10 px from the edges, so both snap to 0.
    QTest::newRow("near left and top") << QPoint(9, 5) << QPoint(0, 0);
    // At exactly 10 px the window is left in place.
    QTest::newRow("10 px away stays") << QPoint(10, 10) << QPoint(10, 10);
    // A window past the left edge snaps back to it; y = 50 is too far from the top to snap.
    QTest::newRow("left of the edge") << QPoint(-6, 50) << QPoint(0, 50);
}

void TestOptionsWindow::movingSnapsToWorkArea()
{
    QFETCH(QPoint, offset);
    QFETCH(QPoint, expected);
    auto form = makeForm();
    form->mni_Options->trigger();
    // The work area is the screen's available geometry, which can exclude panels.
    const QRect area = form->screen()->availableGeometry();

    form->move(area.topLeft() + offset);
    QCOMPARE(form->pos(), area.topLeft() + expected);

    // Near the right and bottom edges.
    const QPoint farCorner
        = area.bottomRight() - QPoint(form->frameGeometry().width(), form->frameGeometry().height()) + QPoint(1, 1);
    // 4 px short of the right edge snaps to it; x alone is checked.
    form->move(farCorner - QPoint(4, 300));
    QCOMPARE(form->pos().x(), farCorner.x());

    // Resizing does not snap.
    form->setGeometry(QRect(area.topLeft() + QPoint(3, 40), QSize(700, 400)));
    QCOMPARE(form->geometry().topLeft(), area.topLeft() + QPoint(3, 40));
}

void TestOptionsWindow::anchorsHoldWhenResized_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("design"); // in the parent, at 752 x 423
    QTest::addColumn<QPoint>("moves"); // per pixel of growth in x and y (0 or 1)
    QTest::addColumn<QSize>("grows");
    // Example: resized by 120 x 70, GroupBox1 keeps its place and widens from 738 to 858.
    QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1") << QRect(6, 8, 738, 73) << QPoint(0, 0) << QSize(1, 0);
    // Example: btn_OK moves from (588, 390) to (708, 460) and keeps its 75 x 25 size.
    QTest::newRow("btn_OK") << QStringLiteral("btn_OK") << QRect(588, 390, 75, 25) << QPoint(1, 1) << QSize(0, 0);
    QTest::newRow("btn_Cancel") << QStringLiteral("btn_Cancel") << QRect(669, 390, 75, 25) << QPoint(1, 1)
                                << QSize(0, 0);
    QTest::newRow("GroupBox2") << QStringLiteral("GroupBox2") << QRect(6, 86, 738, 297) << QPoint(0, 0) << QSize(1, 1);
    QTest::newRow("CheckBox1") << QStringLiteral("CheckBox1") << QRect(8, 398, 97, 17) << QPoint(0, 1) << QSize(0, 0);
    QTest::newRow("SpinEdit1") << QStringLiteral("SpinEdit1") << QRect(635, 12, 76, 22) << QPoint(1, 0) << QSize(0, 0);
    // Example: Memo1 stays at (9, 40) and grows from 720 x 230 to 840 x 300.
    QTest::newRow("Memo1") << QStringLiteral("Memo1") << QRect(9, 40, 720, 230) << QPoint(0, 0) << QSize(1, 1);
    // ComboBox1 neither moves nor grows.
    QTest::newRow("ComboBox1") << QStringLiteral("ComboBox1") << QRect(43, 12, 195, 21) << QPoint(0, 0) << QSize(0, 0);
}

void TestOptionsWindow::anchorsHoldWhenResized()
{
    QFETCH(QString, control);
    QFETCH(QRect, design);
    QFETCH(QPoint, moves);
    QFETCH(QSize, grows);
    auto form = makeForm();
    const QHash<QString, QWidget*> controls = {{QStringLiteral("GroupBox1"), form->GroupBox1},
                                               {QStringLiteral("btn_OK"), form->btn_OK},
                                               {QStringLiteral("btn_Cancel"), form->btn_Cancel},
                                               {QStringLiteral("GroupBox2"), form->GroupBox2},
                                               {QStringLiteral("CheckBox1"), form->CheckBox1},
                                               {QStringLiteral("SpinEdit1"), form->SpinEdit1},
                                               {QStringLiteral("Memo1"), form->Memo1},
                                               {QStringLiteral("ComboBox1"), form->ComboBox1}};
    QWidget* widget = controls.value(control);
    form->mni_Options->trigger();
    // Before any resize the control has its design rectangle.
    QCOMPARE(widget->geometry(), design);

    const int dx = 120;
    const int dy = 70;
    form->resize(752 + dx, 423 + dy);
    // Events are processed so the new size reaches the controls' layout before their geometry is
    // read.
    QCoreApplication::processEvents();
    // Each control moves and grows by 0 or the full growth per axis, as its row gives.
    const QRect expected(design.topLeft() + QPoint(moves.x() * dx, moves.y() * dy),
                         design.size() + QSize(grows.width() * dx, grows.height() * dy));
    QCOMPARE(widget->geometry(), expected);
}

void TestOptionsWindow::doubleClickSelectsLine()
{
    writeQuotes(QStringLiteral("all.txt"), "first\r\nsecond line here\r\nthird\r\n");
    auto form = makeForm();
    form->mni_Options->trigger();
    QTextCursor cursor = form->Memo1->textCursor();
    // Offset 7 in the second line falls inside "line", so the word under the cursor is selected
    // first, as a first click of a double click would leave it.
    cursor.setPosition(form->Memo1->document()->findBlockByNumber(1).position() + 7);
    cursor.select(QTextCursor::WordUnderCursor);
    form->Memo1->setTextCursor(cursor);

    // The double click widens the selection to the whole line without its line break and leaves
    // the rotation's position at 0.
    emit form->Memo1->doubleClicked();
    QCOMPARE(form->Memo1->textCursor().selectedText(), QStringLiteral("second line here"));
    QCOMPARE(form->rotation().ReadPos, 0);
}

// QTEST_MAIN gives main the application object the widgets need and runs every test slot.
QTEST_MAIN(TestOptionsWindow)
#include "TestOptionsWindow.moc"
