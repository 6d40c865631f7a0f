#include "TrayMenu.h"

#include "CheckedIcon.h"
#include "Controls.h"
#include "ImageList.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

TrayMenu::TrayMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenu1"));
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::loadImages);
    m_hideInFullScreen = AddMenuItem(this, QStringLiteral("全屏时隐藏(&F)"), "mni_HideInFullScreen");
    m_hideInFullScreen->setCheckable(true);
    m_topMost = AddMenuItem(this, QStringLiteral("总在最前(T)"), "mni_TopMost");
    m_topMost->setCheckable(true);
    m_topMost->setChecked(true);
    m_locked = AddMenuItem(this, QStringLiteral("锁定横幅(&L)"), "mni_Locked");
    m_locked->setCheckable(true);
    m_hideWhenBusy = AddMenuItem(this, QStringLiteral("免打扰时隐藏(&D)"), "mni_HideWhenBusy");
    m_hideWhenBusy->setCheckable(true);
    m_hideWhenBusy->setChecked(true);
    m_hideFromCapture = AddMenuItem(this, QStringLiteral("共享屏幕时隐藏(&C)"), "mni_HideFromCapture");
    m_hideFromCapture->setCheckable(true);
    m_hideFromCapture->setVisible(false);
    m_autostart = AddMenuItem(this, QStringLiteral("开机启动(&S)"), "mni_Autostart");
    m_autostart->setCheckable(true);
    m_randomJump = AddMenuItem(this, QStringLiteral("随机"), "rnd1");
    m_nextLine = AddMenuItem(this, QStringLiteral("下一条(&N)"), "mni_NextLine");
    m_previousLine = AddMenuItem(this, QStringLiteral("上一条(&P)"), "mni_PreviousLine");
    m_favorite = AddMenuItem(this, QStringLiteral("收藏这一条(&V)"), "mni_Favorite");
    addPauseItems();
    m_import = AddMenuItem(this, QStringLiteral("导入格言库(&I)..."), "mni_Import");
    m_checkUpdate = AddMenuItem(this, QStringLiteral("检查更新(&U)"), "mni_CheckUpdate");
    addSeparator();
    m_options = AddMenuItem(this, QStringLiteral("选项(&O)"), "mni_Options");
    m_shortcuts = AddMenuItem(this, QStringLiteral("快捷键(&K)..."), "mni_Shortcuts");
    addSeparator();
    m_quit = AddMenuItem(this, QStringLiteral("退出(&E)"), "mni_Close");

    connect(m_hideInFullScreen, &QAction::toggled, this, &TrayMenu::hideInFullScreenToggled);
    connect(m_hideWhenBusy, &QAction::toggled, this, &TrayMenu::hideWhenBusyToggled);
    connect(m_hideFromCapture, &QAction::toggled, this, &TrayMenu::hideFromCaptureToggled);
    connect(m_topMost, &QAction::toggled, this, &TrayMenu::topMostToggled);
    connect(m_locked, &QAction::toggled, this, &TrayMenu::lockedToggled);
    connect(m_autostart, &QAction::toggled, this, &TrayMenu::autostartToggled);
    connect(m_randomJump, &QAction::triggered, this, &TrayMenu::randomJumpRequested);
    connect(m_nextLine, &QAction::triggered, this, &TrayMenu::nextLineRequested);
    connect(m_previousLine, &QAction::triggered, this, &TrayMenu::previousLineRequested);
    connect(m_resume, &QAction::triggered, this, &TrayMenu::resumeRequested);
    connect(m_shortcuts, &QAction::triggered, this, &TrayMenu::shortcutsRequested);
    connect(m_checkUpdate, &QAction::triggered, this, &TrayMenu::checkUpdateRequested);
    connect(m_import, &QAction::triggered, this, &TrayMenu::importRequested);
    connect(m_favorite, &QAction::triggered, this, &TrayMenu::favoriteRequested);
    connect(m_options, &QAction::triggered, this, &TrayMenu::optionsRequested);
    connect(m_quit, &QAction::triggered, this, &TrayMenu::quitRequested);
}

// "暂停(&A)" with its lengths; "继续(&A)" in its place while paused.
void TrayMenu::addPauseItems()
{
    auto* lengths = new QMenu(this);
    lengths->setObjectName(QStringLiteral("mnu_Pause"));
    const struct
    {
        const char* caption;
        const char* name;
        int minutes;
    } items[]
        = {{"15 分钟", "mni_Pause15", 15}, {"1 小时", "mni_Pause60", 60}, {"直到继续", "mni_PauseUntilResumed", 0}};
    for (const auto& item : items) {
        QAction* action = AddMenuItem(lengths, QString::fromUtf8(item.caption), item.name);
        const int minutes = item.minutes;
        connect(action, &QAction::triggered, this, [this, minutes] { emit pauseRequested(minutes); });
    }
    m_pause = lengths->menuAction();
    m_pause->setText(QStringLiteral("暂停(&A)"));
    m_pause->setObjectName(QStringLiteral("mni_Pause"));
    addAction(m_pause);
    m_resume = AddMenuItem(this, QStringLiteral("继续(&A)"), "mni_Resume");
    m_resume->setVisible(false);
}

void TrayMenu::setPaused(bool paused)
{
    m_pause->setVisible(!paused);
    m_resume->setVisible(paused);
}

bool TrayMenu::isHideInFullScreen() const
{
    return m_hideInFullScreen->isChecked();
}

void TrayMenu::setHideInFullScreen(bool on)
{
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

void TrayMenu::setLocked(bool on)
{
    const QSignalBlocker quiet(m_locked);
    m_locked->setChecked(on);
}

void TrayMenu::setHideWhenBusy(bool on)
{
    const QSignalBlocker quiet(m_hideWhenBusy);
    m_hideWhenBusy->setChecked(on);
}

void TrayMenu::setHideFromCapture(bool on)
{
    const QSignalBlocker quiet(m_hideFromCapture);
    m_hideFromCapture->setChecked(on);
}

void TrayMenu::setHideFromCaptureAvailable(bool available)
{
    m_hideFromCapture->setVisible(available);
}

bool TrayMenu::isAutostart() const
{
    return m_autostart->isChecked();
}

void TrayMenu::setAutostart(bool on)
{
    const QSignalBlocker quiet(m_autostart);
    m_autostart->setChecked(on);
}

void TrayMenu::loadImages()
{
    if (m_imagesLoaded) {
        return;
    }
    m_imagesLoaded = true;
    // The items that are checked or not carry their mark on their picture.
    m_hideInFullScreen->setIcon(CheckedIcon(ImageListIcon(ImageFullScreen)));
    m_topMost->setIcon(CheckedIcon(ImageListIcon(ImageTopmost)));
    m_autostart->setIcon(CheckedIcon(ImageListIcon(ImageAutostart)));
    SetImageListIcons<QAction>(
        {{m_randomJump, ImageRandom}, {m_checkUpdate, ImageUpdate}, {m_options, ImageOptions}, {m_quit, ImageExit}});
}
