/*
 * Builds the tray menu's items and relays their toggles and triggers as the menu's own signals, so
 * the menu never acts itself. The three checkable items can be set from outside without a signal
 * coming back. The pictures are attached once, by the first call to loadImages, which the menu's
 * first opening makes if nothing called it before.
 */
#include "TrayMenu.h"

#include "CheckedIcon.h"
#include "Controls.h"
#include "ImageList.h"

#include <QAction>
#include <QSignalBlocker>

TrayMenu::TrayMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenu1"));
    // aboutToShow fires on every opening; the m_imagesLoaded flag makes only the first call do any
    // work.
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::loadImages);
    m_hideInFullScreen = AddMenuItem(this, QStringLiteral("全屏时隐藏(&F)"), "mni_HideInFullScreen");
    m_hideInFullScreen->setCheckable(true);
    m_topMost = AddMenuItem(this, QStringLiteral("总在最前(T)"), "mni_TopMost");
    m_topMost->setCheckable(true);
    // Checked before the toggled connection below exists, so this starting state emits no
    // topMostToggled.
    m_topMost->setChecked(true);
    m_autostart = AddMenuItem(this, QStringLiteral("开机启动(&S)"), "mni_Autostart");
    m_autostart->setCheckable(true);
    m_randomJump = AddMenuItem(this, QStringLiteral("随机"), "rnd1");
    m_checkUpdate = AddMenuItem(this, QStringLiteral("检查更新(&U)"), "mni_CheckUpdate");
    addSeparator();
    m_options = AddMenuItem(this, QStringLiteral("选项(&O)"), "mni_Options");
    addSeparator();
    m_quit = AddMenuItem(this, QStringLiteral("退出(&E)"), "mni_Close");

    connect(m_hideInFullScreen, &QAction::toggled, this, &TrayMenu::hideInFullScreenToggled);
    connect(m_topMost, &QAction::toggled, this, &TrayMenu::topMostToggled);
    connect(m_autostart, &QAction::toggled, this, &TrayMenu::autostartToggled);
    connect(m_randomJump, &QAction::triggered, this, &TrayMenu::randomJumpRequested);
    connect(m_checkUpdate, &QAction::triggered, this, &TrayMenu::checkUpdateRequested);
    connect(m_options, &QAction::triggered, this, &TrayMenu::optionsRequested);
    connect(m_quit, &QAction::triggered, this, &TrayMenu::quitRequested);
}

bool TrayMenu::isHideInFullScreen() const
{
    return m_hideInFullScreen->isChecked();
}

void TrayMenu::setHideInFullScreen(bool on)
{
    // The blocker lasts to the end of scope, so the setChecked below emits no toggled and a value
    // the program applies is not relayed as a user's choice.
    const QSignalBlocker quiet(m_hideInFullScreen);
    m_hideInFullScreen->setChecked(on);
}

bool TrayMenu::isTopMost() const
{
    return m_topMost->isChecked();
}

void TrayMenu::setTopMost(bool on)
{
    const QSignalBlocker quiet(m_topMost);
    m_topMost->setChecked(on);
}

bool TrayMenu::isAutostart() const
{
    return m_autostart->isChecked();
}

void TrayMenu::setAutostart(bool on)
{
    // As in the other two setters, the blocker silences toggled for this one change.
    const QSignalBlocker quiet(m_autostart);
    m_autostart->setChecked(on);
}

void TrayMenu::loadImages()
{
    if (m_imagesLoaded) {
        return;
    }
    // Set before the work, so a second call, from the menu or the options window, returns at once.
    m_imagesLoaded = true;
    // The items that are checked or not carry their mark on their picture.
    m_hideInFullScreen->setIcon(CheckedIcon(ImageListIcon(ImageFullScreen)));
    m_topMost->setIcon(CheckedIcon(ImageListIcon(ImageTopmost)));
    m_autostart->setIcon(CheckedIcon(ImageListIcon(ImageAutostart)));
    // The other items are plain commands, so their pictures carry no check mark.
    SetImageListIcons<QAction>(
        {{m_randomJump, ImageRandom}, {m_checkUpdate, ImageUpdate}, {m_options, ImageOptions}, {m_quit, ImageExit}});
}
