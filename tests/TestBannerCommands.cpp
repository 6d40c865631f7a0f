// What the user does without the options window: the next and the previous line from the
// tray menu and the wheel, a pause with its end and tip, hiding the banner, copying its
// line, and the commands of the command line as the running copy takes them.

#include "BannerState.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "DoNotDisturb.h"
#include "Pause.h"
#include "ProgramUnderTest.h"
#include "TestFiles.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

class TestBannerCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nextAndPreviousGoThroughTheLines();
    void wheelTurnsTheLines_data();
    void wheelTurnsTheLines();
    void pauseFromTheTray_data();
    void pauseFromTheTray();
    void pauseEndsByItself();
    void linesMoveWhilePaused();
    void toggleHidesAndShows();
    void copyLinePutsItOnTheClipboard();
    void commands_data();
    void commands();
    void checkUpdate_data();
    void checkUpdate();
    void lockLetsTheBandAlone_data();
    void lockLetsTheBandAlone();
    void lockedBandFadesUnderThePointer();
    void doNotDisturbHidesTheBand();
    void captureHidingRefusedIsToldOnce();

public slots:
    void openUrl(const QUrl& url) { m_opened << url; }

private:
    std::unique_ptr<ProgramUnderTest> start();
    // The banner's line after each of count steps of showNextLine().
    static QStringList nextLines(ProgramUnderTest& program, int count);

    std::unique_ptr<QTemporaryDir> m_dir;
    int m_endings = 0;
    QStringList m_boxes; // "icon:text" of every box, in order
    QList<QUrl> m_opened;
};

void TestBannerCommands::initTestCase()
{
    Dialogs::setAnswerer([this](const QString& text, QMessageBox::Icon icon) {
        m_boxes << QString::number(int(icon)) + QLatin1Char(':') + text;
        return QMessageBox::Ok;
    });
}

void TestBannerCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Data")));
    // An hour between steps: only the commands move the lines.
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("mottobar.ini")),
                       "[SpinEdit]\r\nValue=3600\r\n[ReadPosition]\r\nPosition=0\r\nCombobox1.Text=q.txt\r\n"
                       "[MainForm]\r\nAutoMerge=0\r\n"));
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("Data/q.txt")), "a\r\nb\r\nc\r\nd\r\ne\r\n"));
    m_endings = 0;
    m_boxes.clear();
    m_opened.clear();
}

void TestBannerCommands::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    m_dir.reset();
}

std::unique_ptr<ProgramUnderTest> TestBannerCommands::start()
{
    auto program = std::make_unique<ProgramUnderTest>(m_dir->filePath(QStringLiteral("mottobar")), &m_endings);
    [&] {
        QVERIFY(program->app->isStarted());
        QVERIFY(program->Form1->isVisible());
        QVERIFY(program->Timer1->isActive());
    }();
    return program;
}

QStringList TestBannerCommands::nextLines(ProgramUnderTest& program, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        program.app->showNextLine();
        lines << program.app->currentLine();
    }
    return lines;
}

// The banner takes the line the preview showed a step earlier: after two steps it shows
// the file's first line. Back goes over the lines shown, forward through them again in
// the same order, and then the rotation goes on.
void TestBannerCommands::nextAndPreviousGoThroughTheLines()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    QSignalSpy changes(program->app.get(), &MottoBar::bannerLineChanged);
    QCOMPARE(nextLines(*program, 3).mid(1), QStringList({"a", "b"}));
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.last().first().toString(), QStringLiteral("b"));

    program->mni_PreviousLine->trigger();
    QCOMPARE(program->app->currentLine(), QStringLiteral("a"));
    QCOMPARE(program->Form1->text().trimmed(), QStringLiteral("a"));
    program->mni_NextLine->trigger();
    QCOMPARE(program->app->currentLine(), QStringLiteral("b"));
    program->mni_NextLine->trigger();
    QCOMPARE(program->app->currentLine(), QStringLiteral("c"));
    QVERIFY(program->Timer1->isActive());
}

void TestBannerCommands::wheelTurnsTheLines_data()
{
    QTest::addColumn<QList<int>>("turns"); // eighths of a degree, away from the user positive
    QTest::addColumn<QString>("line");

    QTest::newRow("a notch towards the user") << QList<int> {-120} << "c";
    QTest::newRow("a notch away") << QList<int> {120} << "a";
    QTest::newRow("two half notches away") << QList<int> {60, 60} << "a";
    QTest::newRow("half a notch") << QList<int> {60} << "b";
    QTest::newRow("two notches at once towards") << QList<int> {-240} << "d";
}

// Turning the wheel over the banner: towards the user the next line, away the previous.
void TestBannerCommands::wheelTurnsTheLines()
{
    QFETCH(QList<int>, turns);
    QFETCH(QString, line);
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    nextLines(*program, 3); // a, then b
    const QPointF inside(10, 10);
    for (const int turn : turns) {
        QWheelEvent wheel(inside,
                          program->Form1->mapToGlobal(inside),
                          QPoint(),
                          QPoint(0, turn),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(program->Form1, &wheel);
    }
    QCOMPARE(program->app->currentLine(), line);
}

void TestBannerCommands::pauseFromTheTray_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("minutes");

    QTest::newRow("15 分钟") << "mni_Pause15" << 15;
    QTest::newRow("1 小时") << "mni_Pause60" << 60;
    QTest::newRow("直到继续") << "mni_PauseUntilResumed" << 0;
}

// A pause hides the banner and stops the rotation; the menu then offers "继续(&A)" and
// the tray tip says until when. "继续(&A)" brings it all back.
void TestBannerCommands::pauseFromTheTray()
{
    QFETCH(QString, item);
    QFETCH(int, minutes);
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString tipBefore = program->TrayIcon1->toolTip();
    QCOMPARE(program->mni_Pause->text(), QStringLiteral("暂停(&A)"));
    QVERIFY(program->mni_Pause->isVisible());
    QVERIFY(!program->mni_Resume->isVisible());
    const QDateTime before = QDateTime::currentDateTime();

    program->app->trayMenu()->findChild<QAction*>(item)->trigger();

    QVERIFY(program->app->isPaused());
    QVERIFY(!program->Form1->isVisible());
    QVERIFY(!program->Timer1->isActive());
    QVERIFY(!program->mni_Pause->isVisible());
    QVERIFY(program->mni_Resume->isVisible());
    QCOMPARE(program->mni_Resume->text(), QStringLiteral("继续(&A)"));
    const QString tip = program->TrayIcon1->toolTip();
    QVERIFY2(tip.endsWith(QLatin1Char('\n') + tipBefore), qPrintable(tip));
    if (minutes == 0) {
        QVERIFY2(tip.startsWith(QStringLiteral("已暂停，直到继续\n")), qPrintable(tip));
    } else {
        // The end's time, as the clock showed it then (or a minute later, when the minute
        // turned meanwhile).
        const QDateTime end = before.addSecs(qint64(minutes) * 60);
        const QString hhmm = end.time().toString(QStringLiteral("HH:mm"));
        const QString next = end.addSecs(60).time().toString(QStringLiteral("HH:mm"));
        QVERIFY2(tip.contains(hhmm) || tip.contains(next), qPrintable(tip));
        QVERIFY2(tip.startsWith(QStringLiteral("已暂停至 ")), qPrintable(tip));
    }

    program->mni_Resume->trigger();
    QVERIFY(!program->app->isPaused());
    QVERIFY(program->Form1->isVisible());
    QVERIFY(program->Timer1->isActive());
    QCOMPARE(program->TrayIcon1->toolTip(), tipBefore);
    QVERIFY(program->mni_Pause->isVisible());
}

// A pause with an end brings the banner back by itself.
void TestBannerCommands::pauseEndsByItself()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    program->app->pauseFor(300);
    QVERIFY(!program->Form1->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(program->Form1->isVisible(), 5000);
    QVERIFY(!program->app->isPaused());
    QVERIFY(program->Timer1->isActive());
    QVERIFY(!program->TrayIcon1->toolTip().contains(QStringLiteral("暂停")));
    QVERIFY(program->mni_Pause->isVisible());
}

// While paused the lines still move on command; the banner shows them when it returns.
void TestBannerCommands::linesMoveWhilePaused()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    nextLines(*program, 2);
    program->mni_PauseUntilResumed->trigger();
    QCOMPARE(nextLines(*program, 2), QStringList({"b", "c"}));
    program->app->showPreviousLine();
    QCOMPARE(program->app->currentLine(), QStringLiteral("b"));
    QVERIFY(!program->Form1->isVisible());
    program->mni_Resume->trigger();
    QVERIFY(program->Form1->isVisible());
    QCOMPARE(program->Form1->text().trimmed(), QStringLiteral("b"));
}

// Hiding keeps the rotation going; showing again also ends a pause. Opening the options
// window forgets the hiding, so that the banner comes back with the window's closing.
void TestBannerCommands::toggleHidesAndShows()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    program->app->toggleBanner();
    QVERIFY(!program->Form1->isVisible());
    QVERIFY(program->Timer1->isActive());
    program->app->toggleBanner();
    QVERIFY(program->Form1->isVisible());

    program->app->pauseFor(0);
    program->app->toggleBanner();
    QVERIFY(!program->app->isPaused());
    QVERIFY(program->Form1->isVisible());

    program->app->toggleBanner();
    program->mni_Options->trigger();
    QVERIFY(program->isVisible());
    program->btn_OK->click();
    QVERIFY(program->Form1->isVisible());
}

void TestBannerCommands::copyLinePutsItOnTheClipboard()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    nextLines(*program, 2);
    program->app->copyLine();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
}

void TestBannerCommands::commands_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("bannerShown");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("optionsShown");
    QTest::addColumn<int>("endings");

    // Each after two steps: the banner shows "a", after the preview of the settings file.
    QTest::newRow("next") << QByteArray("next") << "b" << true << false << false << 0;
    QTest::newRow("previous") << QByteArray("previous") << "Hello World!" << true << false << false << 0;
    QTest::newRow("pause") << QByteArray("pause") << "a" << false << true << false << 0;
    QTest::newRow("pause 15") << QByteArray("pause 15") << "a" << false << true << false << 0;
    QTest::newRow("resume") << QByteArray("resume") << "a" << true << false << false << 0;
    QTest::newRow("toggle") << QByteArray("toggle") << "a" << false << false << false << 0;
    QTest::newRow("options") << QByteArray("options") << "a" << false << false << true << 0;
    QTest::newRow("quit") << QByteArray("quit") << "a" << true << false << false << 1;
}

// A command from the command line does what its menu item or key does.
void TestBannerCommands::commands()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, line);
    QFETCH(bool, bannerShown);
    QFETCH(bool, paused);
    QFETCH(bool, optionsShown);
    QFETCH(int, endings);
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    nextLines(*program, 2);

    program->app->runCommand(*RemoteCommand::decode(request));

    QCOMPARE(program->app->currentLine(), line);
    QCOMPARE(program->Form1->isVisible(), bannerShown);
    QCOMPARE(program->app->isPaused(), paused);
    QCOMPARE(program->isVisible(), optionsShown);
    QCOMPARE(m_endings, endings);
}

void TestBannerCommands::checkUpdate_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("opens"); // a browser takes the page
    QTest::addColumn<QString>("box"); // what the box says, in part; empty: no box

    QTest::newRow("no page") << "" << false << "mottobar " MOTTOBAR_VERSION;
    QTest::newRow("a page") << "https://example.org/mottobar" << true << "";
    QTest::newRow("a page no browser opens")
        << "https://example.org/mottobar" << false << "无法打开网页\"https://example.org/mottobar\"";
}

// "检查更新(&U)" opens the project's page; without one it tells the version, and a page
// that cannot be opened is told, not dropped in silence.
void TestBannerCommands::checkUpdate()
{
    QFETCH(QString, page);
    QFETCH(bool, opens);
    QFETCH(QString, box);
#ifdef Q_OS_WIN
    if (!page.isEmpty() && !opens) {
        QSKIP("Windows hands every address to its shell, which takes it");
    }
#endif
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    program->app->setUpdatePage(page);
    if (opens) {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    }
    m_boxes.clear();

    program->mni_CheckUpdate->trigger();

    QCOMPARE(m_opened, opens ? QList<QUrl> {QUrl(page)} : QList<QUrl> {});
    QCOMPARE(m_boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QVERIFY2(m_boxes.first().contains(box), qPrintable(m_boxes.first()));
    }
}

void TestBannerCommands::lockLetsTheBandAlone_data()
{
    QTest::addColumn<QString>("how"); // the tray item or the command line
    QTest::newRow("tray") << QStringLiteral("tray");
    QTest::newRow("command line") << QStringLiteral("command");
}

// Locked, the band takes no wheel and opens no menu; the tray item shows the lock
// however it came, and the settings file keeps it.
void TestBannerCommands::lockLetsTheBandAlone()
{
    QFETCH(QString, how);
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(!program->mni_Locked->isChecked());
    const auto lock = [&](bool on) {
        if (how == QLatin1String("tray")) {
            program->mni_Locked->trigger();
        } else {
            program->app->runCommand(*RemoteCommand::decode(on ? "lock" : "unlock"));
        }
    };
    lock(true);
    QVERIFY(program->app->isLocked());
    QVERIFY(program->Form1->isLocked());
    QVERIFY(program->mni_Locked->isChecked());

    const QString before = program->app->currentLine();
    const QPointF middle(program->Form1->width() / 2.0, program->Form1->height() / 2.0);
    QWheelEvent wheel(middle,
                      program->Form1->mapToGlobal(middle),
                      QPoint(),
                      QPoint(0, -120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(program->Form1, &wheel);
    QCOMPARE(program->app->currentLine(), before);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, middle.toPoint(), program->Form1->mapToGlobal(middle.toPoint()));
    QApplication::sendEvent(program->Form1, &menu); // would not return while a menu were open
    QVERIFY(!program->Form1->menu()->isVisible());

    program->mni_Close->trigger();
    QVERIFY(readBytes(m_dir->filePath(QStringLiteral("mottobar.ini"))).contains("Locked=1"));
    auto again = std::make_unique<ProgramUnderTest>(m_dir->filePath(QStringLiteral("mottobar")), &m_endings);
    QVERIFY(again->Form1->isLocked());
    QVERIFY(again->mni_Locked->isChecked());
    program = std::move(again);
    lock(false);
    QVERIFY(!program->Form1->isLocked());
    QVERIFY(!program->mni_Locked->isChecked());
}

namespace {

// Puts the pointer at point as a mouse would move it. Windows tells its low-level mouse
// hooks of input only, not of a program that places the pointer: a move of one pixel and
// back follows, as input.
void movePointer(const QPoint& point)
{
    QCursor::setPos(point);
#ifdef Q_OS_WIN
    INPUT moves[2] = {};
    for (int i = 0; i < 2; ++i) {
        moves[i].type = INPUT_MOUSE;
        moves[i].mi.dx = i == 0 ? 1 : -1;
        moves[i].mi.dwFlags = MOUSEEVENTF_MOVE;
    }
    SendInput(2, moves, sizeof(INPUT));
#endif
}

} // namespace

// While locked and shown, the band fades when the pointer rests on it and comes back when
// it leaves; unlocked, nothing fades.
void TestBannerCommands::lockedBandFadesUnderThePointer()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    BannerWindow* band = program->Form1;
    const QPoint on = band->frameGeometry().center();
    const QPoint away = band->frameGeometry().bottomRight() + QPoint(50, 50);
    movePointer(on);
    QVERIFY(!band->isFaded());

    program->app->setLocked(true);
    QVERIFY(band->isFaded());
    // Within 200 ms, as far as the window system keeps it (eight bits).
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(band->windowOpacity() - BannerState::FadedOpacity) < 0.01, 1000);
    movePointer(away);
    QTRY_VERIFY(!band->isFaded());
    QTRY_VERIFY(band->windowOpacity() > 0.99);
    movePointer(on);
    QTRY_VERIFY(band->isFaded());

    program->app->pauseFor(0); // hidden: not faded, and nothing follows the pointer
    QVERIFY(!band->isFaded());
    program->app->resume();
    QVERIFY(band->isFaded());
    program->app->setLocked(false);
    QVERIFY(!band->isFaded());
}

namespace {

class FakeBusySource : public BusySource
{
public:
    bool isBusy() const override { return m_busy; }
    void setBusy(bool busy)
    {
        m_busy = busy;
        emit changed();
    }

private:
    bool m_busy = false;
};

} // namespace

// Do-not-disturb hides the band while "免打扰时隐藏(&D)" is checked, the tray tip says so
// first, and it joins a pause: the band comes back only when both are over.
void TestBannerCommands::doNotDisturbHidesTheBand()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(program->mni_HideWhenBusy->isChecked());
    QVERIFY(program->app->doNotDisturb()->isWatching());
    auto* source = new FakeBusySource;
    program->app->doNotDisturb()->setSources({source});

    source->setBusy(true);
    QVERIFY(!program->Form1->isVisible());
    QVERIFY(program->TrayIcon1->toolTip().startsWith(QStringLiteral("免打扰中，已隐藏\n")));
    program->app->pauseFor(0);
    source->setBusy(false);
    QVERIFY(!program->Form1->isVisible());
    QVERIFY(!program->TrayIcon1->toolTip().contains(QStringLiteral("免打扰")));
    source->setBusy(true);
    program->app->resume();
    QVERIFY(!program->Form1->isVisible());
    source->setBusy(false);
    QVERIFY(program->Form1->isVisible());

    source->setBusy(true);
    program->mni_HideWhenBusy->trigger(); // off: shown whatever the desktop says
    QVERIFY(program->Form1->isVisible());
    QVERIFY(!program->TrayIcon1->toolTip().contains(QStringLiteral("免打扰")));
    QVERIFY(!program->app->doNotDisturb()->isWatching());
    program->mni_Close->trigger();
    QVERIFY(readBytes(m_dir->filePath(QStringLiteral("mottobar.ini"))).contains("HideWhenBusy=0"));
}

// Where the system will not leave the band out of captures, turning the item on says so
// once, in a warning, and unchecks it; on Linux the item is not shown at all.
void TestBannerCommands::captureHidingRefusedIsToldOnce()
{
    auto program = start();
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(program->mni_HideFromCapture->isVisible(), Desktop::canHideFromCapture());
    if (Desktop::canHideFromCapture()) {
        QSKIP("this system can leave windows out of captures");
    }
    for (int i = 0; i < 2; ++i) {
        program->mni_HideFromCapture->trigger();
        QTRY_VERIFY(!program->mni_HideFromCapture->isChecked());
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith(QString::number(int(QMessageBox::Warning)) + QLatin1Char(':')));
    QVERIFY(m_boxes.first().contains(QStringLiteral("共享屏幕时隐藏")));
    program->mni_Close->trigger();
    QVERIFY(readBytes(m_dir->filePath(QStringLiteral("mottobar.ini"))).contains("HideFromCapture=0"));
}

QTEST_MAIN(TestBannerCommands)
#include "TestBannerCommands.moc"
