#pragma once

#include <QMenu>

class QAction;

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
    bool isAutostart() const;
    void setAutostart(bool on);

    // The items' pictures; loaded on the menu's or the options window's first showing,
    // not at start-up.
    void loadImages();

signals:
    void hideInFullScreenToggled(bool on); // "全屏时隐藏(&F)"
    void topMostToggled(bool on); // "总在最前(T)"
    void autostartToggled(bool on); // "开机启动(&S)"
    void randomJumpRequested(); // "随机"
    void checkUpdateRequested(); // "检查更新(&U)"
    void optionsRequested(); // "选项(&O)"
    void quitRequested(); // "退出(&E)"

private:
    QAction* m_hideInFullScreen = nullptr;
    QAction* m_topMost = nullptr;
    QAction* m_autostart = nullptr;
    QAction* m_randomJump = nullptr;
    QAction* m_checkUpdate = nullptr;
    QAction* m_options = nullptr;
    QAction* m_quit = nullptr;
    bool m_imagesLoaded = false;
};
