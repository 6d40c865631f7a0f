#include "MottoBar.h"

#include "Autostart.h"
#include "BannerLock.h"
#include "BannerWindow.h"
#include "ChineseFont.h"
#include "CollectionImporter.h"
#include "Controls.h"
#include "DataFileName.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "DoNotDisturb.h"
#include "EditsKeeper.h"
#include "FileFunctions.h"
#include "ImageList.h"
#include "IntParse.h"
#include "KeptEdits.h"
#include "LanguageSwitch.h"
#include "MemoEditor.h"
#include "MenuHold.h"
#include "OptionsWindow.h"
#include "Pause.h"
#include "QuoteFileCommands.h"
#include "ShortcutBindings.h"
#include "TrayIcon.h"
#include "TrayMenu.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPixmapCache>
#include <utility>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace {

constexpr int OncePerSecondMs = 1000;
// How long start-up waits for the banner's first frame.
constexpr int FirstPaintWaitMs = 100;
// Timers fire a little early or late; a tick this close to a second counts as one.
constexpr int TimerSlackMs = 50;

QFont previewDesignFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(18);
    font.setBold(true);
    return font;
}

QColor colorOf(Color color)
{
    return QColor::fromRgb(Colors::ColorToRgb(color));
}

} // namespace

MottoBar::MottoBar(const QString& programFilePath, QObject* parent)
    : MottoBar(ProgramPaths::fromProgram(programFilePath), programFilePath, parent)
{ }

MottoBar::MottoBar(const ProgramPaths& paths, const QString& programFilePath, QObject* parent)
    : QObject(parent)
    , endApplication([] { QCoreApplication::exit(0); })
    , m_paths(paths)
    , m_programDir(QFileInfo(programFilePath).absolutePath())
    , m_programPath(QFileInfo(programFilePath).absoluteFilePath())
    , m_autostartFolder(Autostart::defaultFolder())
    , m_updatePage(QStringLiteral(MOTTOBAR_HOMEPAGE))
{
    connect(&m_merge, &RunAndWait::finished, this, &MottoBar::onMergeFinished);
    m_pause = new Pause(this);
    connect(m_pause, &Pause::ended, this, &MottoBar::resume);
    m_languageSwitch = new LanguageSwitch(this);
    connect(m_languageSwitch, &LanguageSwitch::changed, this, &MottoBar::onLanguageChanged);
}

MottoBar::~MottoBar()
{
    // The windows go before the objects their signals reach.
    m_optionsWindow.reset();
    m_banner.reset();
}

QString MottoBar::mergeToolPath() const
{
    return ProgramPaths::mergeTool(m_programDir);
}

// Beside the program the tool finds "Data" itself; the per-user folder is named to it.
QStringList MottoBar::mergeArguments() const
{
    if (m_paths.portable) {
        return {};
    }
    return {QStringLiteral("--data"), m_paths.DataDir};
}

QuoteEncoding MottoBar::currentEncoding() const
{
    return m_fileCommands ? m_fileCommands->currentEncoding() : QuoteEncoding::System;
}

// --- start-up -------------------------------------------------------------------------

// Every step runs: a step that fails is reported and the others go on, so that there is
// always a banner and a tray icon to reach the program by. Errors are shown once start-up
// is over, so that a box waiting for an answer never keeps them away.
//
// The banner goes to the screen, painted, before the options window is built: it shows the
// preview text of the settings file, which nothing after it changes, and appears sooner.
// The merge tool, when automatic merging is on, starts once the program is up, so that it
// takes no processor time from the start-up; the file list is built and the current file
// read when it has ended.
void MottoBar::start()
{
    cachePixmaps(false);
    prepareLanguage();
    createDataFolder();
    createBanner();
    paintBanner();
    // The banner draws in its own font; its menu and every window take this one.
    ChineseFont::useForApplication();
    createOptionsWindow();
    showSettings();
    createTray();
    startAutomaticMerge();
    if (!m_merge.isRunning()) {
        readDataFolder();
    }
}

// The language comes first: a question before start-up is asked in it, the first start
// copies the samples in it, and every window is made in it.
void MottoBar::prepareLanguage()
{
    if (!m_settingsFile) {
        readSettings();
    }
    m_languageSwitch->apply(m_settings.language);
}

// The data folder and an empty all.txt in it. A per-user data folder made now gets the
// sample quotes, so that the first start has lines to show; the settings file's folder
// is made with it.
void MottoBar::createDataFolder()
{
    QString error;
    const bool made = !QFileInfo(m_paths.DataDir).isDir();
    if (!m_paths.portable) {
        QDir().mkpath(QFileInfo(m_paths.IniPath).absolutePath());
    }
    const bool folder = !made || (m_paths.portable ? QDir().mkdir(m_paths.DataDir) : QDir().mkpath(m_paths.DataDir));
    if (!folder) {
        error = QStringLiteral("Cannot create folder \"%1\"").arg(m_paths.DataDir);
    } else if (!QFileInfo(m_paths.AllTxtPath).isFile() && !CreateEmptyFile(m_paths.AllTxtPath, &error)
               && error.isEmpty()) {
        error = QStringLiteral("Cannot create file \"%1\"").arg(m_paths.AllTxtPath);
    }
    if (!error.isEmpty()) {
        m_allTxtFailed = true;
        reportError(error);
    } else if (made && !m_paths.portable) {
        CopySamples(m_paths.SampleDir, m_paths.DataDir, UiLanguage::code(m_languageSwitch->language()));
    }
}

// The settings file; its values are the program's from now on. A negative read position
// starts at the first line.
void MottoBar::readSettings()
{
    m_settingsFile = std::make_unique<IniFile>(m_paths.IniPath);
    LoadSettings(*m_settingsFile, m_settings);
    if (m_settings.readPos < 0) {
        m_settings.readPos = 0;
    }
}

// The banner's first frame, on the screen now rather than when the rest of the start-up
// is done: the window system's go-ahead to paint (the expose) is waited for, a moment at
// the most.
void MottoBar::paintBanner()
{
    QElapsedTimer waited;
    waited.start();
    while (!m_banner->hasBeenPainted() && waited.elapsed() < FirstPaintWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    Desktop::flush();
}

// A merge tool that cannot be started is ignored.
void MottoBar::startAutomaticMerge()
{
    if (m_settings.autoMerge && m_merge.start(mergeToolPath(), mergeArguments(), m_mergeTimeLimitMs)) {
        m_optionsWindow->setMergeEnabled(false);
    }
}

// The banner with the preview's font and text, placed as the settings file says, shown
// and sent to the display at once.
void MottoBar::createBanner()
{
    m_banner = std::make_unique<BannerWindow>();
    QFont font = previewDesignFont();
    font.setFamily(m_settings.fontName);
    font.setPointSize(m_settings.fontSize);
    const QString text = QLatin1Char(' ') + m_settings.previewText + QLatin1Char(' ');
    m_banner->setUp(font, colorOf(m_settings.fontColor), text, m_paths.IniPath);
    connect(m_banner.get(), &BannerWindow::quitRequested, this, &MottoBar::quitWithoutSaving);
    connect(m_banner.get(), &BannerWindow::favoriteRequested, this, &MottoBar::addFavorite);
    m_menuHold = new MenuHold(this);
    m_menuHold->lineShown(m_banner->text());
    m_menuHold->watch(m_banner->menu());
    connect(m_menuHold, &MenuHold::holdingChanged, this, &MottoBar::updateRotationTimer);
    connect(m_banner.get(), &BannerWindow::wheelTurned, this, [this](int steps) {
        for (; steps > 0; --steps) {
            showNextLine();
        }
        for (; steps < 0; ++steps) {
            showPreviousLine();
        }
    });
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a tray the banner's menu is the way to the options window.
        m_banner->addOptionsItem();
        connect(m_banner.get(), &BannerWindow::optionsRequested, this, &MottoBar::toggleOptions);
    }
    m_banner->setColor(m_settings.backTransparent ? Colors::clGrayText : Colors::clBtnFace);
    m_banner->setOutline(m_settings.outline);
    m_banner->setTopMost(m_settings.topMost);
    m_lock = new BannerLock(*m_banner, this);
    connect(m_lock, &BannerLock::lockedChanged, this, [this](bool on) {
        m_settings.locked = on;
        if (m_trayMenu) {
            m_trayMenu->setLocked(on);
        }
    });
    m_lock->setLocked(m_settings.locked);
    connect(m_banner.get(), &BannerWindow::captureHidingFailed, this, &MottoBar::onCaptureHidingFailed);
    m_banner->setHiddenFromCapture(m_settings.hideFromCapture && Desktop::canHideFromCapture());
    m_banner->showBanner();
    m_lock->setBannerShown(true);
    Desktop::flush();
}

// The options window (hidden), the rotation over its editor, the file commands and the
// timers.
void MottoBar::createOptionsWindow()
{
    m_optionsWindow = std::make_unique<OptionsWindow>();
    OptionsWindow* window = m_optionsWindow.get();
    m_rotation = std::make_unique<QuoteRotation>(*window->quoteEditor());
    m_rotation->ReadPos = m_settings.readPos;
    m_rotation->Random = m_settings.rnd;
    m_rotation->setPreviewText(m_settings.previewText);
    m_rotation->setBannerText(m_banner->text());

    m_fileCommands = new QuoteFileCommands(
        *window, *m_rotation, m_paths, [this](const QString& text) { reportError(text); }, this);
    if (m_allTxtFailed) {
        m_fileCommands->skipAllTxt();
    }
    connect(m_fileCommands, &QuoteFileCommands::rotationChanged, this, &MottoBar::showRotation);
    m_editsKeeper = new EditsKeeper(*m_fileCommands, *window, KeptEditsFile::pathFor(m_paths.IniPath), this);

    m_rotationTimer = new QTimer(this);
    m_rotationTimer->setObjectName(QStringLiteral("Timer1"));
    m_rotationTimer->setInterval(0);
    connect(m_rotationTimer, &QTimer::timeout, this, &MottoBar::onRotationTick);
    m_raiseTimer = new QTimer(this);
    m_raiseTimer->setInterval(OncePerSecondMs);
    connect(m_raiseTimer, &QTimer::timeout, this, &MottoBar::raiseBanner);

    connect(window, &OptionsWindow::visibilityChanged, this, &MottoBar::onOptionsVisibilityChanged);
    connect(window, &OptionsWindow::okClicked, this, &MottoBar::onOk);
    connect(window, &OptionsWindow::cancelClicked, this, &MottoBar::onCancel);
    connect(window, &OptionsWindow::closeRequested, this, &MottoBar::onCloseRequested);
    connect(window, &OptionsWindow::previewFontChosen, this, &MottoBar::onPreviewFontChosen);
    connect(window, &OptionsWindow::counterClicked, this, &MottoBar::onCounterClicked);
    connect(window, &OptionsWindow::intervalEdited, this, &MottoBar::onIntervalEdited);
    connect(window, &OptionsWindow::autoMergeToggled, this, [this](bool on) { m_settings.autoMerge = on; });
    connect(window, &OptionsWindow::transparentBackgroundToggled, this, &MottoBar::onTransparentBackgroundToggled);
    connect(window, &OptionsWindow::outlineToggled, this, [this](bool on) {
        m_settings.outline = on;
        m_banner->setOutline(on);
    });
    connect(window, &OptionsWindow::randomOrderToggled, this, [this](bool on) {
        m_settings.rnd = on;
        m_rotation->Random = on;
    });
    connect(window, &OptionsWindow::quoteTextChanged, this, &MottoBar::onQuoteTextChanged);
    connect(window, &OptionsWindow::editorDoubleClicked, this, &MottoBar::onEditorDoubleClicked);
    connect(window, &OptionsWindow::editorEntered, this, &MottoBar::onEditorEntered);
    connect(window, &OptionsWindow::mergeClicked, this, &MottoBar::onMergeClicked);
#if QT_CONFIG(sessionmanager)
    // Logging off: consent, then end at once without saving.
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { quitWithoutSaving(); });
    }
#endif
}

// The options window shows the settings; the timer takes the interval, the counter its
// first text.
void MottoBar::showSettings()
{
    OptionsWindow* window = m_optionsWindow.get();
    const SettingsValues values = m_settings;
    window->setIntervalSeconds(values.interval);
    QFont font = window->previewFont();
    font.setFamily(values.fontName);
    font.setPointSize(values.fontSize);
    window->setPreviewFont(font, colorOf(values.fontColor));
    window->fileBox()->setEditText(values.comboText);
    window->setAutoMerge(values.autoMerge);
    window->setTransparentBackground(values.backTransparent);
    window->setRandomOrder(values.rnd);
    window->setOutline(values.outline);
    m_settings = values;
    onIntervalEdited(window->intervalText());
    m_rotation->EditCounter();
    showRotation();
}

// The tray icon with its menu and tip. Hiding the options window must not end the
// program; only its closing does.
void MottoBar::createTray()
{
    m_trayMenu = std::make_unique<TrayMenu>();
    m_trayMenu->setTopMost(m_settings.topMost);
    connect(m_trayMenu.get(), &TrayMenu::topMostToggled, this, &MottoBar::onTopMostToggled);
    m_trayMenu->setHideInFullScreen(m_settings.hideInFullScreen);
    connect(m_trayMenu.get(), &TrayMenu::hideInFullScreenToggled, this, &MottoBar::onHideInFullScreenToggled);
    m_trayMenu->setLocked(m_settings.locked);
    connect(m_trayMenu.get(), &TrayMenu::lockedToggled, this, &MottoBar::setLocked);
    m_trayMenu->setHideWhenBusy(m_settings.hideWhenBusy);
    connect(m_trayMenu.get(), &TrayMenu::hideWhenBusyToggled, this, &MottoBar::onHideWhenBusyToggled);
    m_trayMenu->setHideFromCaptureAvailable(Desktop::canHideFromCapture());
    m_trayMenu->setHideFromCapture(m_settings.hideFromCapture);
    connect(m_trayMenu.get(), &TrayMenu::hideFromCaptureToggled, this, &MottoBar::onHideFromCaptureToggled);
    m_trayMenu->setLanguage(m_settings.language);
    connect(m_trayMenu.get(), &TrayMenu::languageChosen, this, &MottoBar::onLanguageChosen);
    // The mark follows the entry, which the user may also change elsewhere.
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, [this] {
        m_trayMenu->setAutostart(Autostart::isEnabled(m_autostartFolder, m_programPath));
    });
    connect(m_trayMenu.get(), &TrayMenu::autostartToggled, this, &MottoBar::onAutostartToggled);
    m_trayMenu->setAutostart(Autostart::isEnabled(m_autostartFolder, m_programPath));
    connect(m_trayMenu.get(), &TrayMenu::randomJumpRequested, this, &MottoBar::onRandomJump);
    connect(m_trayMenu.get(), &TrayMenu::nextLineRequested, this, &MottoBar::showNextLine);
    connect(m_trayMenu.get(), &TrayMenu::previousLineRequested, this, &MottoBar::showPreviousLine);
    connect(m_trayMenu.get(), &TrayMenu::pauseRequested, this, [this](int minutes) {
        pauseFor(qint64(minutes) * 60 * 1000);
    });
    connect(m_trayMenu.get(), &TrayMenu::resumeRequested, this, &MottoBar::resume);
    connect(m_trayMenu.get(), &TrayMenu::shortcutsRequested, this, [this] { m_shortcuts->showDialog(); });
    connect(m_trayMenu.get(), &TrayMenu::checkUpdateRequested, this, &MottoBar::onCheckUpdate);
    connect(m_trayMenu.get(), &TrayMenu::favoriteRequested, this, &MottoBar::addFavorite);
    auto* importer = new CollectionImporter(m_paths.DataDir, this);
    connect(m_trayMenu.get(), &TrayMenu::importRequested, this, [this, importer] {
        importer->importCollections(m_optionsWindow.get());
    });
    connect(importer, &CollectionImporter::failed, this, &MottoBar::reportError);
    connect(importer, &CollectionImporter::imported, this, [this] { m_fileCommands->RefreshFileList(); });
    connect(importer, &CollectionImporter::done, this, &MottoBar::tell);
    connect(m_trayMenu.get(), &TrayMenu::optionsRequested, this, &MottoBar::toggleOptions);
    connect(m_trayMenu.get(), &TrayMenu::quitRequested, this, &MottoBar::onCloseRequested);
    connect(m_optionsWindow.get(), &OptionsWindow::visibilityChanged, m_trayMenu.get(), &TrayMenu::loadImages);

    m_menuHold->watch(m_trayMenu.get());
    m_trayIcon = new TrayIcon(m_trayMenu.get(), this);
    connect(m_trayIcon, &TrayIcon::clicked, this, &MottoBar::toggleOptions);
    QApplication::setQuitOnLastWindowClosed(false);
    updateTrayTip();
    m_trayIcon->showWhenPossible();
    updateRaiseTimer();

    // Another window may have been put above the banner, or a popup shown below it; a
    // full-screen window may hide it.
    Desktop& desktop = Desktop::instance();
    connect(&desktop, &Desktop::stackingChanged, this, [this] {
        if (m_settings.topMost && m_banner->isVisible()) {
            raiseBanner();
        }
    });
    connect(&desktop, &Desktop::fullScreenChanged, this, &MottoBar::updateBannerVisibility);
    desktop.watchFullScreen(m_settings.hideInFullScreen);
    // The desktop's do-not-disturb hides it, while the user wants that.
    m_doNotDisturb = new DoNotDisturb(this);
    connect(m_doNotDisturb, &DoNotDisturb::busyChanged, this, [this] {
        updateBannerVisibility();
        updateTrayTip();
    });
    m_doNotDisturb->setWatching(m_settings.hideWhenBusy);
    updateBannerVisibility();
    createShortcuts();
}

// After the merge tool, if it ran: the file list, the current file, the hints; then the
// rotation starts and what went wrong is told.
void MottoBar::readDataFolder()
{
    m_fileCommands->RefreshFileList();
    m_fileCommands->readCurrentFile();
    m_optionsWindow->setDataFolder(m_paths.DataDir);
    m_optionsWindow->fileBox()->setToolTip(
        QDir::toNativeSeparators(m_paths.DataDir + QLatin1Char('/') + m_optionsWindow->fileBox()->currentText()));
    m_started = true;
    updateRotationTimer();
    // From now on the banner keeps its place among the desktop's windows, not only from
    // the rotation's first step on.
    if (m_settings.topMost && m_banner->isVisible()) {
        raiseBanner();
    }
    m_startingUp = false;
    const QStringList errors = std::exchange(m_startupErrors, {});
    for (const QString& error : errors) {
        Dialogs::reportError(m_optionsWindow.get(), error);
    }
    // Edits taken back are shown at once, where they can be saved or dropped.
    if (m_editsKeeper->offerKeptEdits()) {
        showOptions();
    }
    emit started();
}

void MottoBar::reportError(const QString& text)
{
    if (m_startingUp) {
        m_startupErrors.append(text);
    } else {
        Dialogs::reportError(m_optionsWindow.get(), text);
    }
}

// --- shutdown ---------------------------------------------------------------------------

// The settings, then the banner's placement. A settings file that cannot be written keeps
// the program running, both windows as they were; closing again tries it all again.
bool MottoBar::FormClose()
{
    if (!SaveSettings()) {
        return false;
    }
    QString error;
    if (!SaveFormPlacement(QStringLiteral("MainForm"), m_paths.IniPath, m_banner->placementInPixels(), &error)) {
        reportError(error);
        return false;
    }
    return true;
}

bool MottoBar::SaveSettings()
{
    SettingsValues values = m_settings;
    values.readPos = m_rotation->ReadPos;
    values.previewText = m_rotation->previewText();
    values.comboText = m_optionsWindow->fileBox()->currentText();
    QString error;
    if (::SaveSettings(*m_settingsFile, values, &error)) {
        return true;
    }
    reportError(error);
    return false;
}

// Unsaved edits are asked about first: cancelled, or their save failed, the program goes
// on as it was.
void MottoBar::onCloseRequested()
{
    if (!m_ending && (!m_fileCommands->askToSaveEdits() || !FormClose())) {
        return;
    }
    endProgram();
}

// The banner's "退出" and a log-off end the program without a question: unsaved edits are
// kept for the next start.
void MottoBar::quitWithoutSaving()
{
    m_editsKeeper->keepNow();
    endProgram();
}

void MottoBar::endProgram()
{
    // Once ending, a later close (the platform closing windows on quit) saves nothing.
    m_ending = true;
    if (endApplication) {
        endApplication();
    }
}

// --- the options window ----------------------------------------------------------------

void MottoBar::onOptionsVisibilityChanged(bool visible)
{
    // The banner hidden by the user comes back with the options window's next hiding.
    if (visible) {
        m_hiddenByUser = false;
    }
    cachePixmaps(visible);
    updateBannerVisibility();
    updateRotationTimer(); // the raise timer follows
}

// Qt's pixmap cache looks at what it holds every 30 seconds for as long as it holds
// anything (the tray icon's picture, say), so it would wake the program twice a minute
// between ticks. It caches only while the options window, whose controls use it, is up.
void MottoBar::cachePixmaps(bool on)
{
    static const int defaultLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(on ? defaultLimit : 0);
}

// The banner is shown while the options window is hidden, unless "全屏时隐藏(&F)" is
// checked and a full-screen window is active on the banner's monitor, or the user paused
// or hid it.
BannerState::Conditions MottoBar::bannerConditions() const
{
    BannerState::Conditions conditions;
    conditions.optionsShown = m_optionsWindow && m_optionsWindow->isVisible();
    conditions.hiddenByUser = m_hiddenByUser;
    conditions.paused = isPaused();
    conditions.hideInFullScreen = m_settings.hideInFullScreen;
    conditions.fullScreen = m_settings.hideInFullScreen && m_banner && Desktop::instance().fullScreenOn(m_banner.get());
    conditions.hideWhenBusy = m_settings.hideWhenBusy;
    conditions.busy = m_doNotDisturb && m_doNotDisturb->isBusy();
    return conditions;
}

void MottoBar::updateBannerVisibility()
{
    if (!m_banner || !m_optionsWindow) {
        return;
    }
    const bool shown = BannerState::isShown(bannerConditions());
    if (!shown && m_banner->isVisible()) {
        m_banner->hide();
    } else if (shown && !m_banner->isVisible()) {
        m_banner->showBanner();
        if (m_settings.topMost) {
            raiseBanner();
        }
    }
    m_lock->setBannerShown(shown);
    updateRaiseTimer();
}

void MottoBar::onOk()
{
    m_optionsWindow->hide();
    SaveSettings();
}

void MottoBar::onCancel()
{
    m_optionsWindow->hide();
}

void MottoBar::toggleOptions()
{
    m_rotation->SelectCurrentLine();
    m_optionsWindow->setVisible(!m_optionsWindow->isVisible());
    m_optionsWindow->bringToFront();
}

void MottoBar::showOptions()
{
    if (!m_optionsWindow) {
        return; // not started
    }
    if (m_optionsWindow->isVisible()) {
        m_optionsWindow->bringToFront();
    } else {
        toggleOptions();
    }
}

void MottoBar::onPreviewFontChosen(const QFont& font, const QColor& color)
{
    const quint32 rgb = color.rgb() & 0xFFFFFF;
    // A colour that did not change keeps its stored form (a system colour stays one).
    if (rgb != Colors::ColorToRgb(m_settings.fontColor)) {
        m_settings.fontColor = Colors::RgbToColor(rgb);
    }
    m_settings.fontName = font.family();
    m_settings.fontSize = font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
    m_optionsWindow->setPreviewFont(font, colorOf(m_settings.fontColor));
    m_banner->setBannerFont(font, colorOf(m_settings.fontColor));
}

void MottoBar::onIntervalEdited(const QString& text)
{
    // The interval field's value: its text as an integer, 0 when it is none.
    m_settings.interval = StrToIntDef(text, 0);
    const int interval = QuoteRotation::IntervalMs(text);
    if (interval == m_rotationTimer->interval()) {
        return;
    }
    // A new period starts a fresh interval; 0 stops the timer (a QTimer of 0 ms would
    // fire on every pass of the event loop).
    m_rotationTimer->stop();
    m_rotationTimer->setInterval(interval);
    updateRotationTimer();
}

void MottoBar::onTransparentBackgroundToggled(bool on)
{
    m_settings.backTransparent = on;
    m_banner->setColor(on ? Colors::clGrayText : Colors::clBtnFace);
}

void MottoBar::onTopMostToggled(bool on)
{
    m_settings.topMost = on;
    m_banner->setTopMost(on);
    updateRaiseTimer();
}

void MottoBar::onHideInFullScreenToggled(bool on)
{
    m_settings.hideInFullScreen = on;
    Desktop::instance().watchFullScreen(on);
    updateBannerVisibility();
}

void MottoBar::onHideWhenBusyToggled(bool on)
{
    m_settings.hideWhenBusy = on;
    m_doNotDisturb->setWatching(on);
    updateBannerVisibility();
    updateTrayTip();
}

// "语言(&G)": the windows speak it at once, and the choice is kept.
void MottoBar::onLanguageChosen(const QString& setting)
{
    m_settings.language = setting; // the menu has marked its item
    m_languageSwitch->apply(setting);
    SaveSettings();
}

// The windows retranslate themselves; what the program composes is composed again, and
// the Chinese texts take the face of the new language's forms.
void MottoBar::onLanguageChanged()
{
    ChineseFont::useForApplication();
    m_optionsWindow->useChineseFace();
    m_banner->setBannerFont(m_banner->bannerFont(), m_banner->bannerFontColor());
    updateTrayTip();
}

void MottoBar::onHideFromCaptureToggled(bool on)
{
    m_settings.hideFromCapture = on;
    m_banner->setHiddenFromCapture(on);
}

// The system cannot leave the banner out of captures: said once, and the item is unchecked.
void MottoBar::onCaptureHidingFailed()
{
    m_settings.hideFromCapture = false;
    if (m_trayMenu) {
        m_trayMenu->setHideFromCapture(false);
    }
    if (std::exchange(m_captureFailureTold, true)) {
        return;
    }
    // At start-up, once the program is up.
    QTimer::singleShot(0, this, [this] {
        Dialogs::show(m_optionsWindow.get(),
                      tr("这台电脑的系统不能让横幅避开屏幕共享和截图，已取消“共享屏幕时隐藏”。"),
                      QMessageBox::Warning,
                      QMessageBox::Ok,
                      QMessageBox::Ok);
    });
}

void MottoBar::onAutostartToggled(bool on)
{
    QString error;
    const bool done = on ? Autostart::enable(m_autostartFolder, m_programPath, &error)
                         : Autostart::disable(m_autostartFolder, &error);
    if (!done) {
        reportError(error);
    }
    m_trayMenu->setAutostart(Autostart::isEnabled(m_autostartFolder, m_programPath));
}

void MottoBar::onCounterClicked()
{
    m_rotation->SelectCurrentLine();
}

void MottoBar::onEditorDoubleClicked()
{
    MemoEditor* editor = m_optionsWindow->quoteEditor();
    QuoteRotation::SelectMemoLine(*editor, editor->caretLine() + 1);
}

void MottoBar::onQuoteTextChanged()
{
    m_rotation->EditCounter();
    showRotation();
}

void MottoBar::onEditorEntered()
{
    m_optionsWindow->quoteEditor()->setToolTip(m_rotation->MemoHint());
}

// --- the rotation ------------------------------------------------------------------------

// A step of the rotation, or forward to a line the user went back over.
void MottoBar::onRotationTick()
{
    // Where the system cannot tell of changes to the shown file, each tick looks.
    m_fileCommands->checkFile();
    if (m_history.forward()) {
        showHistoryLine();
    } else {
        m_rotation->Random = m_settings.rnd;
        m_rotation->Tick();
        m_history.moveOn(m_rotation->bannerText());
        showRotation();
    }
    // A tick at least once a second does the raise timer's work, so the program wakes
    // up once a second and not twice.
    if (!m_raiseTimer->isActive() && m_settings.topMost && m_banner->isVisible()
        && (!m_lastRaise.isValid() || m_lastRaise.elapsed() >= OncePerSecondMs - TimerSlackMs)) {
        raiseBanner();
    }
}

void MottoBar::raiseBanner()
{
    m_lastRaise.start();
    m_banner->raiseBanner();
}

void MottoBar::onRandomJump()
{
    m_rotation->RandomJump();
    showRotation();
}

void MottoBar::showRotation()
{
    m_optionsWindow->setPreviewText(m_rotation->previewText());
    m_optionsWindow->setCounterText(m_rotation->counterText());
    m_history.replaceCurrent(m_rotation->bannerText());
    showHistoryLine();
    updateTrayTip();
}

// The rotation runs while the options window is hidden, no pause runs and none of the
// program's menus is open, once start-up has read the data folder, and while the interval
// is above 0. Stopped and started again, it waits a whole interval.
void MottoBar::updateRotationTimer()
{
    if (!m_rotationTimer) {
        return;
    }
    const bool run = m_started && !m_optionsWindow->isVisible() && !isPaused() && !m_menuHold->isHolding()
        && m_rotationTimer->interval() > 0;
    if (run && !m_rotationTimer->isActive()) {
        m_rotationTimer->start();
    } else if (!run && m_rotationTimer->isActive()) {
        m_rotationTimer->stop();
    }
    updateRaiseTimer();
}

// Where the desktop tells of every change of the stacking (X11), the banner is raised when
// it does and nothing runs by time. Elsewhere raising goes to the display server once a
// second, and only while it can matter: by this timer, or by the rotation's tick when that
// comes at least as often.
void MottoBar::updateRaiseTimer()
{
    if (!m_raiseTimer) {
        return;
    }
    const bool ticksOften
        = m_rotationTimer && m_rotationTimer->isActive() && m_rotationTimer->interval() <= OncePerSecondMs;
    const bool raise
        = m_settings.topMost && m_banner->isVisible() && !ticksOften && !Desktop::instance().tellsStacking();
    if (raise && !m_raiseTimer->isActive()) {
        m_raiseTimer->start();
    } else if (!raise && m_raiseTimer->isActive()) {
        m_raiseTimer->stop();
    }
}

// --- the tray ------------------------------------------------------------------------------

void MottoBar::updateTrayTip()
{
    if (!m_trayIcon) {
        return;
    }
    // Do-not-disturb and until when it is paused, above the line.
    m_trayIcon->setTip(BannerState::tipHead(bannerConditions(), isPaused() ? m_pause->tipText() : QString()),
                       m_optionsWindow->previewText() + QLatin1Char(' ') + m_optionsWindow->counterText());
}

// The project's page in the browser; a page that cannot be opened is told.
// A short message from the tray icon, where the desktop shows them.
void MottoBar::notify(const QString& text)
{
    if (m_trayIcon) {
        m_trayIcon->notify(text);
    }
}

// A message the user is to read: from the tray icon where the desktop shows them, else in
// a box.
void MottoBar::tell(const QString& text)
{
    if (!m_trayIcon || !m_trayIcon->notify(text)) {
        Dialogs::show(m_optionsWindow.get(), text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
    }
}

// --- the merge tool ------------------------------------------------------------------------

// Hide the options window, run the tool, show the window again and bring it to the front;
// the event loop runs meanwhile, and the button waits for the run to end. A shown all.txt
// that the tool rewrote is read again as any file another program changed.
void MottoBar::onMergeClicked()
{
    if (m_merge.isRunning()) {
        return;
    }
    m_optionsWindow->hide();
    if (!m_merge.start(mergeToolPath(), mergeArguments(), m_mergeTimeLimitMs)) {
        m_optionsWindow->show();
        m_optionsWindow->bringToFront();
        return;
    }
    m_mergeFromButton = true;
    m_optionsWindow->setMergeEnabled(false);
}

void MottoBar::onMergeFinished(RunOutcome outcome)
{
    reportMergeOutcome(outcome);
    m_optionsWindow->setMergeEnabled(true);
    if (m_started) {
        // The tool rewrote all.txt: a shown all.txt is read again before the window is back.
        m_fileCommands->checkFileNow();
    }
    if (std::exchange(m_mergeFromButton, false)) {
        m_optionsWindow->show();
        m_optionsWindow->bringToFront();
    }
    if (!m_started) {
        readDataFolder();
    }
    emit mergeFinished();
}

void MottoBar::reportMergeOutcome(RunOutcome outcome)
{
    const QString tool = QDir::toNativeSeparators(mergeToolPath());
    if (outcome == RunOutcome::TimedOut) {
        reportError(tr("合并工具\"%1\"运行超过%2秒，已被终止。").arg(tool).arg(m_mergeTimeLimitMs / 1000));
    } else if (outcome == RunOutcome::Crashed) {
        reportError(tr("合并工具\"%1\"异常退出。").arg(tool));
    }
}
