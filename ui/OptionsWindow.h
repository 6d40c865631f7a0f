#pragma once

#include "Colors.h"
#include "Controls.h"
#include "EditorSlot.h"
#include "IniFile.h"
#include "ProgramPaths.h"
#include "QuoteFile.h"
#include "QuoteRotation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QColor;
class QFont;
class QGroupBox;
class QKeyEvent;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
class BannerWindow;
class MemoEditor;
struct SettingsValues;

// The options window: the program's main form and the holder of its state (the quote
// list in Memo1, the preview, the counter, the rotation, the timer and the tray icon).
// It is created hidden, creates and owns the banner Form1, and keeps both windows, the
// timer and the tray tip in step through an application-wide event filter.
//
// The controls are public, like a form's published fields, so that the handlers in the
// other OptionsWindow*.cpp files and the tests can reach them by their names.
class OptionsWindow : public QWidget
{
    Q_OBJECT

public:
    // programFilePath decides the data folder ("Data" beside it), the settings file
    // (programFilePath + ".ini") and the merge tool's folder.
    explicit OptionsWindow(const QString& programFilePath = QCoreApplication::applicationFilePath(),
                           QWidget* parent = nullptr);
    ~OptionsWindow() override;

    // Controls, built by FormCreate (during the constructor) once the banner is shown.
    QGroupBox* GroupBox1 = nullptr;
    ClickLabel* Label1 = nullptr; // the preview
    QPushButton* btn_Cancel = nullptr;
    QPushButton* btn_OK = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    ClickLabel* Label5 = nullptr; // "文件:"
    DropDownComboBox* ComboBox1 = nullptr; // editable; droppedDown() before its list opens
    QWidget* ToolBar1 = nullptr; // a row of flat tool buttons
    ToolButton* btn_New = nullptr;
    ToolButton* btn_Del = nullptr;
    ToolButton* btn_Save = nullptr; // mouseLeft() when the pointer leaves it
    ToolButton* btn_CMD = nullptr; // opens PopupMenu2 on press (instant pop-up)
    ToolButton* btn_Merge = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // no bounds: INT_MIN..INT_MAX
    QLabel* Label3 = nullptr;
    MemoEditor* Memo1 = nullptr;
    ClickLabel* Label4 = nullptr; // the counter
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* chk_BackTransparent = nullptr;
    QCheckBox* chk_Rnd = nullptr;
    QTimer* Timer1 = nullptr;

    // The tray icon and its menu.
    QSystemTrayIcon* TrayIcon1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mni_TopMost = nullptr;
    QAction* rnd1 = nullptr;
    QAction* mni_CheckUpdate = nullptr;
    QAction* mni_Options = nullptr;
    QAction* mni_Close = nullptr;

    // The string-operations menu of btn_CMD; the constructor builds it with its captions
    // and shortcut texts, setUpStringMenu connects it.
    QMenu* PopupMenu2 = nullptr;
    QMenu* N3 = nullptr; // "移除"
    QAction* B1 = nullptr;
    QAction* S1 = nullptr;
    QAction* N4 = nullptr;
    QAction* L1 = nullptr;
    QAction* mni_InsertNum = nullptr;
    QAction* mni_String = nullptr;

    // The banner; created by FormCreate without a Qt parent and deleted by this window.
    BannerWindow* Form1 = nullptr;

    // Program state.
    ProgramPaths Paths;
    std::unique_ptr<IniFile> SettingsFile; // from start-up until the window closes

private:
    // Memo1 for the rotation; made before it, so that Memo1 itself can come later.
    EditorSlot m_memoSlot;

public:
    QuoteRotation Rotation; // ReadPos, the preview, banner and counter texts
    QuoteEncoding CurrentEncoding = QuoteEncoding::System; // of the file read last

    // The merge tool beside the program.
    QString mergeToolPath() const;

    // Reads the file into Memo1 and remembers its encoding. On failure reports the error
    // and returns false, leaving the editor, ReadPos, the counter and the hints alone.
    bool loadQuoteFile(const QString& path);
    // Copies the rotation's preview and counter into Label1 and Label4 and its banner
    // text into Form1.
    void syncRotationLabels();
    // Raises the window and gives it the focus.
    void bringToFront();

    // Ends the program (the event loop); tests replace it to watch the endings.
    std::function<void()> endApplication;

    // The start-up sequence, run once by the constructor; it builds the controls as well,
    // once the banner is on the screen.
    void FormCreate();
    // The shutdown sequence; false (reported) when the settings file cannot be written.
    bool FormClose();
    SettingsValues settingsValues() const;
    void applySettings(const SettingsValues& values);
    // False (reported) when the settings file cannot be written.
    bool SaveSettings();

    // Options window.
    void Label1Click();
    // The preview's font and colour, passed on to the banner.
    void applyPreviewFont(const QFont& font, const QColor& color);
    Color previewColor() const { return m_fontColor; }
    void btn_OKClick();
    void btn_CancelClick();
    void SyncTimer();
    // Timer1's enabled state: it runs while enabled and its interval is above 0.
    void setTimerEnabled(bool enabled);
    bool timerEnabled() const { return m_timerEnabled; }
    void Label4Click();
    void Memo1DblClick();
    void Memo1Change();
    void Memo1MouseEnter();
    void SpinEdit1Change();
    void Timer1Timer();

    // Tray and coordination.
    void TrayIcon1Activated(QSystemTrayIcon::ActivationReason reason);
    void TrayIcon1Click();
    void ToggleOptions();
    void mni_OptionsClick();
    void mni_CheckUpdateClick();
    void mni_CloseClick();
    void rnd1Click();
    // The tray's once-a-second refresh: lets the banner be raised again, then runs the hook.
    void refreshTick();
    void syncRefreshTimer();
    // The tray tip: preview, a blank and the counter, at most 127 characters.
    QString trayTip() const;
    // Keeps the banner, its background, the tray tip and the timer in step with the
    // options window; cheap when nothing changed. Runs Form1's own hook first.
    void ApplicationEvents1Message();

    // Quote files (OptionsWindowFiles.cpp).
    void RefreshFileList();
    void ComboBox1DropDown();
    void ComboBox1Select();
    void btn_NewClick();
    void btn_DelClick();
    void btn_SaveClick();
    void btn_SaveMouseLeave();
    void btn_MergeClick();
    void Label5Click();
    // Connects the file controls' signals to the handlers above.
    void setUpFileCommands();

    // String operations (OptionsWindowTextOperations.cpp).
    void B1Click();
    void S1Click();
    void N4Click();
    void L1Click();
    void mni_InsertNumClick();
    void mni_StringClick();
    // Connects PopupMenu2's actions to the handlers above.
    void setUpStringMenu();

    // The address "检查更新(&U)" opens.
    static const char* const UpdatePageUrl;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QFont previewDesignFont();
    void buildWindow();
    void buildPreview();
    void buildQuoteGroup();
    void buildToolBar();
    void buildCheckBoxes();
    void buildTrayMenu();
    void buildStringMenu();
    QIcon programIcon();
    void prepareFirstShowing();
    void loadImages();
    void setKeyboardOrder();
    void connectHandlers();
    void createDataFolder();
    // The error report; during start-up it waits until the banner and tray icon are up.
    void reportError(const QString& text);
    void readCurrentFile();
    void setUpTray();
    void showTrayIcon();
    void createBanner(const SettingsValues& values);
    void quitWithoutSaving();
    void endProgram();
    void updateTimer();
    bool handleDialogKey(QObject* watched, QKeyEvent* event);
    void snapToWorkArea();

    QString m_programDir;
    QIcon m_programIcon;
    Color m_fontColor = Colors::clWindowText;
    QTimer* m_refreshTimer = nullptr;
    QElapsedTimer m_lastTrayClick;
    QRect m_resizedGeometry;
    QSize m_lastSize;
    QString m_trayTip;
    bool m_timerEnabled = true;
    bool m_inHook = false;
    bool m_placed = false;
    bool m_snapping = false;
    bool m_raisePending = true;
    bool m_tipDirty = true;
    bool m_ending = false;
    bool m_startingUp = true;
    bool m_allTxtFailed = false;
    QStringList m_startupErrors;
    bool m_imagesLoaded = false;
};
