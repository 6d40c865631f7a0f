/*
 * Builds the tray menu and turns each user choice into a signal, leaving every decision to the
 * program. Items are created with empty captions and get their text from retranslate(). The pause
 * and language choices live in submenus that addPauseItems() and addLanguageItems() build. The
 * checkable items report changes through toggled, so the setters wrap setChecked in a
 * QSignalBlocker, and the program can show a state without it coming back as a user change.
 * Pictures are attached lazily, once, the first time the menu is about to show.
 */
#include "TrayMenu.h"

#include "CheckedIcon.h"
#include "Controls.h"
#include "ImageList.h"

#include "UiLanguage.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QSignalBlocker>

TrayMenu::TrayMenu(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenu1"));
    // loadImages() guards itself with m_imagesLoaded, so later showings cost nothing.
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::loadImages);
    m_hideInFullScreen = AddMenuItem(this, QString(), "mni_HideInFullScreen");
    m_hideInFullScreen->setCheckable(true);
    m_topMost = AddMenuItem(this, QString(), "mni_TopMost");
    m_topMost->setCheckable(true);
    // These default checks come before the connects below, so they emit no toggled signal.
    m_topMost->setChecked(true);
    m_locked = AddMenuItem(this, QString(), "mni_Locked");
    m_locked->setCheckable(true);
    m_hideWhenBusy = AddMenuItem(this, QString(), "mni_HideWhenBusy");
    m_hideWhenBusy->setCheckable(true);
    m_hideWhenBusy->setChecked(true);
    m_hideFromCapture = AddMenuItem(this, QString(), "mni_HideFromCapture");
    m_hideFromCapture->setCheckable(true);
    // Kept hidden until setHideFromCaptureAvailable(true).
    m_hideFromCapture->setVisible(false);
    m_autostart = AddMenuItem(this, QString(), "mni_Autostart");
    m_autostart->setCheckable(true);
    m_randomJump = AddMenuItem(this, QString(), "rnd1");
    m_nextLine = AddMenuItem(this, QString(), "mni_NextLine");
    m_previousLine = AddMenuItem(this, QString(), "mni_PreviousLine");
    m_favorite = AddMenuItem(this, QString(), "mni_Favorite");
    // Builds m_pause, m_resume and m_pauseLengths, so it has to run before the connect of m_resume
    // and before retranslate().
    addPauseItems();
    m_import = AddMenuItem(this, QString(), "mni_Import");
    m_checkUpdate = AddMenuItem(this, QString(), "mni_CheckUpdate");
    addSeparator();
    m_options = AddMenuItem(this, QString(), "mni_Options");
    m_shortcuts = AddMenuItem(this, QString(), "mni_Shortcuts");
    // Builds m_language and m_followSystem, which retranslate() also uses.
    addLanguageItems();
    addSeparator();
    m_quit = AddMenuItem(this, QString(), "mni_Close");

    // toggled fires both on a click and on any setChecked call, which is why the setters block
    // signals.
    connect(m_hideInFullScreen, &QAction::toggled, this, &TrayMenu::hideInFullScreenToggled);
    connect(m_hideWhenBusy, &QAction::toggled, this, &TrayMenu::hideWhenBusyToggled);
    connect(m_hideFromCapture, &QAction::toggled, this, &TrayMenu::hideFromCaptureToggled);
    connect(m_topMost, &QAction::toggled, this, &TrayMenu::topMostToggled);
    connect(m_locked, &QAction::toggled, this, &TrayMenu::lockedToggled);
    connect(m_autostart, &QAction::toggled, this, &TrayMenu::autostartToggled);
    // The plain commands use triggered, which fires only when the item is chosen.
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
    // Runs last because it dereferences every item pointer set above.
    retranslate();
}

// Every caption in the language of the moment; the languages' own names stay as they are.
void TrayMenu::retranslate()
{
    //~ menu Tray
    m_hideInFullScreen->setText(tr("全屏时隐藏(&F)"));
    //~ menu Tray
    m_topMost->setText(tr("总在最前(T)"));
    //~ menu Tray
    m_locked->setText(tr("锁定横幅(&L)"));
    //~ menu Tray
    m_hideWhenBusy->setText(tr("免打扰时隐藏(&D)"));
    //~ menu Tray
    m_hideFromCapture->setText(tr("共享屏幕时隐藏(&C)"));
    //~ menu Tray
    m_autostart->setText(tr("开机启动(&S)"));
    //~ menu Tray
    m_randomJump->setText(tr("随机"));
    //~ menu Tray
    m_nextLine->setText(tr("下一条(&N)"));
    //~ menu Tray
    m_previousLine->setText(tr("上一条(&P)"));
    //~ menu Tray
    m_favorite->setText(tr("收藏这一条(&V)"));
    //~ menu Tray
    m_import->setText(tr("导入格言库(&I)..."));
    //~ menu Tray
    m_pause->setText(tr("暂停(&A)"));
    //~ menu TrayPaused
    m_resume->setText(tr("继续(&A)"));
    //~ menu Tray
    m_checkUpdate->setText(tr("检查更新(&U)"));
    //~ menu Tray
    m_options->setText(tr("选项(&O)"));
    //~ menu Tray
    m_shortcuts->setText(tr("快捷键(&K)..."));
    //~ menu Tray
    m_language->setText(tr("语言(&G)"));
    //~ menu Tray
    m_quit->setText(tr("退出(&E)"));
    // The indexes follow the order of items in addPauseItems(): 0 is the 15-minute item, 1 the
    // 60-minute item, 2 the one that lasts until resumed.
    m_pauseLengths[0]->setText(tr("15 分钟"));
    m_pauseLengths[1]->setText(tr("1 小时"));
    m_pauseLengths[2]->setText(tr("直到继续"));
    // Only the follow-system caption is translated; each language's own item keeps its native
    // name.
    m_followSystem->setText(tr("跟随系统"));
}

void TrayMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QMenu::changeEvent(event);
}

// "语言(&G)": following the system, or one of the languages, each named in itself.
void TrayMenu::addLanguageItems()
{
    auto* languages = new QMenu(this);
    languages->setObjectName(QStringLiteral("mnu_Language"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the one marked
    // before.
    auto* group = new QActionGroup(languages);
    // Each choice stores its setting as the action's data, which setLanguage() compares against,
    // and emits that same setting when chosen.
    const auto addChoice = [this, languages, group](const QString& caption, const QString& setting, const char* name) {
        QAction* action = AddMenuItem(languages, caption, name);
        action->setCheckable(true);
        action->setData(setting);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, setting] { emit languageChosen(setting); });
        return action;
    };
    // The follow-system item carries the empty setting and starts out marked.
    m_followSystem = addChoice(QString(), QString(), "mni_LanguageSystem");
    m_followSystem->setChecked(true);
    languages->addSeparator();
    using UiLanguage::Language;
    const struct
    {
        Language language;
        const char* name;
    } choices[] = {{Language::Simplified, "mni_LanguageZhCN"},
                   {Language::Traditional, "mni_LanguageZhTW"},
                   {Language::English, "mni_LanguageEn"}};
    for (const auto& choice : choices) {
        // The captions come from nativeName and are never passed through tr(), so a language
        // change leaves them as they are.
        addChoice(UiLanguage::nativeName(choice.language), UiLanguage::code(choice.language), choice.name);
    }
    // The submenu's own action stands for it in this menu: setting its text sets the submenu's
    // title, and its menu() returns the languages menu.
    m_language = languages->menuAction();
    m_language->setObjectName(QStringLiteral("mni_Language"));
    addAction(m_language);
}

void TrayMenu::setLanguage(const QString& setting)
{
    // A setting the program does not know is treated as empty. For example, "fr" becomes "", so
    // the follow-system item is marked.
    const QString chosen = UiLanguage::isKnownSetting(setting) ? setting : QString();
    for (QAction* action : m_language->menu()->actions()) {
        // The separator is a non-checkable action and is skipped. setChecked does not emit
        // triggered, so marking an item sends no languageChosen.
        if (action->isCheckable()) {
            action->setChecked(action->data().toString() == chosen);
        }
    }
}

// "暂停(&A)" with its lengths; "继续(&A)" in its place while paused.
void TrayMenu::addPauseItems()
{
    auto* lengths = new QMenu(this);
    lengths->setObjectName(QStringLiteral("mnu_Pause"));
    const struct
    {
        const char* name;
        int minutes;
    } items[] = {{"mni_Pause15", 15}, {"mni_Pause60", 60}, {"mni_PauseUntilResumed", 0}};
    int index = 0;
    for (const auto& item : items) {
        // index runs 0 to 2, matching the three slots of m_pauseLengths; any item added here needs
        // a larger array.
        QAction* action = m_pauseLengths[size_t(index++)] = AddMenuItem(lengths, QString(), item.name);
        // Copied into a local so the lambda captures the number by value.
        const int minutes = item.minutes;
        connect(action, &QAction::triggered, this, [this, minutes] { emit pauseRequested(minutes); });
    }
    // Hiding this action later hides the whole submenu entry.
    m_pause = lengths->menuAction();
    m_pause->setObjectName(QStringLiteral("mni_Pause"));
    addAction(m_pause);
    m_resume = AddMenuItem(this, QString(), "mni_Resume");
    // Shown in place of the submenu only through setPaused(true).
    m_resume->setVisible(false);
}

void TrayMenu::setPaused(bool paused)
{
    // Exactly one of the two is visible at any time.
    m_pause->setVisible(!paused);
    m_resume->setVisible(paused);
}

bool TrayMenu::isHideInFullScreen() const
{
    return m_hideInFullScreen->isChecked();
}

void TrayMenu::setHideInFullScreen(bool on)
{
    // The blocker silences the action only until the end of this scope, so its toggled signal does
    // not fire for this change.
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
    // Later calls, whether from aboutToShow or from direct callers, return at once.
    if (m_imagesLoaded) {
        return;
    }
    m_imagesLoaded = true;
    // The items that are checked or not carry their mark on their picture.
    m_hideInFullScreen->setIcon(CheckedIcon(ImageListIcon(ImageFullScreen)));
    m_topMost->setIcon(CheckedIcon(ImageListIcon(ImageTopmost)));
    m_autostart->setIcon(CheckedIcon(ImageListIcon(ImageAutostart)));
    // These items get plain pictures; the remaining items get none.
    SetImageListIcons<QAction>(
        {{m_randomJump, ImageRandom}, {m_checkUpdate, ImageUpdate}, {m_options, ImageOptions}, {m_quit, ImageExit}});
}
