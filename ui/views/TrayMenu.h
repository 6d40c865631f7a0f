#pragma once

#include <QMenu>

#include <array>

class QAction;
class QMenu;

// The tray icon's menu. It only tells what the user chose; the program decides.
class TrayMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TrayMenu(QWidget* parent = nullptr);

    bool isHideInFullScreen() const;
    // Shows the mark without reporting a change.
    void setHideInFullScreen(bool on);
    bool isTopMost() const;
    // Shows the mark without reporting a change.
    void setTopMost(bool on);
    // Show the marks without reporting a change.
    void setLocked(bool on);
    void setHideWhenBusy(bool on);
    void setHideFromCapture(bool on);
    // "共享屏幕时隐藏(&C)" is shown only where the system can leave a window out of captures.
    void setHideFromCaptureAvailable(bool available);
    bool isAutostart() const;
    void setAutostart(bool on);

    // Marks the language setting's item: "" follows the system (as does a value the
    // program does not know), else "zh_CN", "zh_TW" or "en".
    void setLanguage(const QString& setting);

    // While paused the pause submenu gives way to "继续(&A)".
    void setPaused(bool paused);

    // The items' pictures; loaded on the menu's or the options window's first showing,
    // not at start-up.
    void loadImages();

signals:
    void hideInFullScreenToggled(bool on); // "全屏时隐藏(&F)"
    void topMostToggled(bool on); // "总在最前(T)"
    void lockedToggled(bool on); // "锁定横幅(&L)"
    void hideWhenBusyToggled(bool on); // "免打扰时隐藏(&D)"
    void hideFromCaptureToggled(bool on); // "共享屏幕时隐藏(&C)"
    void autostartToggled(bool on); // "开机启动(&S)"
    void randomJumpRequested(); // "随机"
    void nextLineRequested(); // "下一条(&N)"
    void previousLineRequested(); // "上一条(&P)"
    void pauseRequested(int minutes); // "暂停(&A)": its items, 0 for "直到继续"
    void resumeRequested(); // "继续(&A)"
    void shortcutsRequested(); // "快捷键(&K)..."
    void checkUpdateRequested(); // "检查更新(&U)"
    void importRequested(); // "导入格言库(&I)..."
    void favoriteRequested(); // "收藏这一条(&V)"
    void optionsRequested(); // "选项(&O)"
    void quitRequested(); // "退出(&E)"
    void languageChosen(const QString& setting); // "语言(&G)": "" to follow the system

protected:
    void changeEvent(QEvent* event) override;

private:
    void addPauseItems();
    void addLanguageItems();
    void retranslate();

    QAction* m_hideInFullScreen = nullptr;
    QAction* m_topMost = nullptr;
    QAction* m_locked = nullptr;
    QAction* m_hideWhenBusy = nullptr;
    QAction* m_hideFromCapture = nullptr;
    QAction* m_autostart = nullptr;
    QAction* m_randomJump = nullptr;
    QAction* m_nextLine = nullptr;
    QAction* m_previousLine = nullptr;
    QAction* m_pause = nullptr;
    QAction* m_resume = nullptr;
    QAction* m_shortcuts = nullptr;
    QAction* m_checkUpdate = nullptr;
    QAction* m_import = nullptr;
    QAction* m_favorite = nullptr;
    QAction* m_options = nullptr;
    QAction* m_quit = nullptr;
    std::array<QAction*, 3> m_pauseLengths {};
    QAction* m_language = nullptr;
    QAction* m_followSystem = nullptr;
    bool m_imagesLoaded = false;
};
