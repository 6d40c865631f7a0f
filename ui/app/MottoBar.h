#pragma once

#include "BannerState.h"
#include "GlobalShortcuts.h"
#include "IniFile.h"
#include "LineHistory.h"
#include "ProgramPaths.h"
#include "QuoteFile.h"
#include "QuoteRotation.h"
#include "RemoteCommand.h"
#include "RunAndWait.h"
#include "Settings.h"
#include "TrayIcon.h"

class LanguageSwitch;

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class BannerLock;
class BannerWindow;
class DoNotDisturb;
class EditsKeeper;
class MenuHold;
class Pause;
class OptionsWindow;
class QuoteFileCommands;
class ShortcutBindings;
class TrayMenu;

// The program: it owns the state (the settings, the settings file, the rotation and its
// timer, the current quote file, the merge tool's run, the tray icon) and the two windows,
// which show what it tells them and report what the user did.
//
// The banner is shown while the options window is hidden (and no full-screen window hides
// it, when the user asks for that), and the rotation runs while the options window is hidden; the background follows
// "背景透明"; while "总在最前(T)" is checked the banner is raised again whenever another window comes above it; the
// tray tip follows the preview and counter.
class MottoBar : public QObject
{
    Q_OBJECT

public:
    // programFilePath decides the data folder ("Data" beside it), the settings file
    // (programFilePath + ".ini") and where the merge tool lies.
    explicit MottoBar(const QString& programFilePath = QCoreApplication::applicationFilePath(),
                      QObject* parent = nullptr);
    // With the files' places given (a test's per-user folders, say).
    MottoBar(const ProgramPaths& paths, const QString& programFilePath, QObject* parent = nullptr);
    ~MottoBar() override;

    // The start-up sequence. It returns once the banner and the tray icon are up; when
    // automatic merging is on, the data folder is read when the merge tool has ended.
    void start();
    // Reads the settings file and takes its language; start() does it when it was not done.
    void prepareLanguage();
    // Shows the options window as a tray click would, or brings it to the front.
    void showOptions();
    // True once start-up has read the data folder.
    bool isStarted() const { return m_started; }

    // Ends the program (the event loop); tests replace it to watch the endings.
    std::function<void()> endApplication;
    // How long the merge tool may run before it is ended.
    void setMergeTimeLimit(int ms) { m_mergeTimeLimitMs = ms; }
    // Where the login's autostart entry goes (a test's folder, say).
    void setAutostartFolder(const QString& folder) { m_autostartFolder = folder; }

    const ProgramPaths& paths() const { return m_paths; }
    QString mergeToolPath() const;
    QStringList mergeArguments() const;
    const SettingsValues& settings() const { return m_settings; }
    LanguageSwitch* languageSwitch() const { return m_languageSwitch; }
    QuoteRotation& rotation() { return *m_rotation; }
    QuoteEncoding currentEncoding() const;
    OptionsWindow* optionsWindow() const { return m_optionsWindow.get(); }
    BannerWindow* bannerWindow() const { return m_banner.get(); }
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    TrayMenu* trayMenu() const { return m_trayMenu.get(); }
    QTimer* rotationTimer() const { return m_rotationTimer; }
    bool isMerging() const { return m_merge.isRunning(); }

    // The page "检查更新(&U)" opens (the project's page given when the program was built);
    // without one it tells the version and where updates come from.
    void setUpdatePage(const QString& url) { m_updatePage = url; }

    // What the user can do without the options window: from the tray menu, the wheel over
    // the banner, the global shortcuts and the command line (MottoBarCommands.cpp).
    // The next line: one gone back over, or the rotation's next step; the interval starts
    // again. Also while paused: the banner shows it when it returns.
    void showNextLine();
    // Keeps the line the banner shows in 收藏.txt.
    void addFavorite();
    // The line shown before the current one, when there is one.
    void showPreviousLine();
    // Hides the banner and stops the rotation for ms milliseconds, or until resumed (0).
    void pauseFor(qint64 ms);
    void resume();
    bool isPaused() const;
    // Hides the banner, or shows it again (ending a pause).
    void toggleBanner();
    // Puts the line the banner shows on the clipboard.
    void copyLine();
    // The line the banner shows, without the blanks around it.
    QString currentLine() const;
    // "锁定横幅(&L)": every click passes through the banner; kept in the settings file.
    void setLocked(bool on);
    bool isLocked() const { return m_settings.locked; }
    DoNotDisturb* doNotDisturb() const { return m_doNotDisturb; }
    // A command of the command line, from a later start.
    void runCommand(const RemoteCommand::Request& request);

signals:
    // Start-up has read the data folder (after the merge tool, when it ran).
    void started();
    // A merge run has ended (and its outcome has been reported).
    void mergeFinished();
    // The banner shows another line (also while hidden).
    void bannerLineChanged(const QString& line);
    // A quit from the command line did not end the program: the user cancelled.
    void quitCancelled();

private:
    // Start-up steps, in their order.
    void createDataFolder();
    void readSettings();
    void onLanguageChosen(const QString& setting);
    void onLanguageChanged();
    void startAutomaticMerge();
    void createBanner();
    void paintBanner();
    void createOptionsWindow();
    void showSettings();
    void createTray();
    void readDataFolder();

    // Shutdown.
    bool FormClose();
    bool SaveSettings();
    void endProgram();
    void quitWithoutSaving();

    // What the user did.
    void onOptionsVisibilityChanged(bool visible);
    void onOk();
    void onCancel();
    void onCloseRequested();
    void onPreviewFontChosen(const QFont& font, const QColor& color);
    void onIntervalEdited(const QString& text);
    void onTransparentBackgroundToggled(bool on);
    void onTopMostToggled(bool on);
    void onHideInFullScreenToggled(bool on);
    void onHideWhenBusyToggled(bool on);
    void onHideFromCaptureToggled(bool on);
    void onCaptureHidingFailed();
    void onAutostartToggled(bool on);
    void onRotationTick();
    void onRandomJump();
    void onCounterClicked();
    void onEditorDoubleClicked();
    void onQuoteTextChanged();
    void onEditorEntered();
    void toggleOptions();
    void onCheckUpdate();
    void notify(const QString& text);
    void tell(const QString& text);
    void onMergeClicked();
    void onMergeFinished(RunOutcome outcome);

    // Keeping things in step.
    void showRotation();
    void showHistoryLine();
    void restartInterval();
    void createShortcuts();
    void onShortcut(GlobalShortcuts::Action action);
    void updateBannerVisibility();
    void cachePixmaps(bool on);
    BannerState::Conditions bannerConditions() const;
    void updateRotationTimer();
    void updateRaiseTimer();
    void raiseBanner();
    void updateTrayTip();
    void reportError(const QString& text);
    void reportMergeOutcome(RunOutcome outcome);

    ProgramPaths m_paths;
    QString m_programDir;
    QString m_programPath;
    QString m_autostartFolder;
    QString m_updatePage;
    std::unique_ptr<IniFile> m_settingsFile;
    SettingsValues m_settings;
    std::unique_ptr<BannerWindow> m_banner;
    std::unique_ptr<OptionsWindow> m_optionsWindow;
    std::unique_ptr<QuoteRotation> m_rotation;
    QuoteFileCommands* m_fileCommands = nullptr;
    EditsKeeper* m_editsKeeper = nullptr;
    std::unique_ptr<TrayMenu> m_trayMenu;
    LanguageSwitch* m_languageSwitch = nullptr;
    ShortcutBindings* m_shortcuts = nullptr;
    LineHistory m_history;
    Pause* m_pause = nullptr;
    BannerLock* m_lock = nullptr;
    MenuHold* m_menuHold = nullptr;
    DoNotDisturb* m_doNotDisturb = nullptr;
    bool m_captureFailureTold = false;
    bool m_hiddenByUser = false;
    TrayIcon* m_trayIcon = nullptr;
    QTimer* m_rotationTimer = nullptr;
    QTimer* m_raiseTimer = nullptr;
    RunAndWait m_merge;
    int m_mergeTimeLimitMs = RunAndWait::DefaultTimeLimitMs;
    bool m_mergeFromButton = false;
    QElapsedTimer m_lastRaise;
    QStringList m_startupErrors;
    bool m_startingUp = true;
    bool m_started = false;
    bool m_allTxtFailed = false;
    bool m_ending = false;
};
