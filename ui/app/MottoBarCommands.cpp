// What the user can do without the options window: the next or the previous line, a
// pause, hiding the banner and copying its line. They come from the tray menu, the wheel
// over the banner, the global shortcuts and the command line.

#include "BannerLock.h"
#include "BannerWindow.h"
#include "Dialogs.h"
#include "Favorites.h"
#include "MenuHold.h"
#include "MottoBar.h"
#include "OptionsWindow.h"
#include "Pause.h"
#include "QuoteFileCommands.h"
#include "ShortcutBindings.h"
#include "TrayMenu.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

void MottoBar::showNextLine()
{
    if (!m_started) {
        return;
    }
    onRotationTick();
    restartInterval();
}

void MottoBar::showPreviousLine()
{
    if (!m_started || !m_history.back()) {
        return;
    }
    showHistoryLine();
    restartInterval();
}

// The line chosen stays a whole interval.
void MottoBar::restartInterval()
{
    if (m_rotationTimer && m_rotationTimer->isActive()) {
        m_rotationTimer->start();
    }
}

void MottoBar::showHistoryLine()
{
    const QString before = m_banner->text();
    m_banner->setText(m_history.current());
    m_menuHold->lineShown(m_banner->text());
    if (m_banner->text() != before) {
        emit bannerLineChanged(currentLine());
    }
}

QString MottoBar::currentLine() const
{
    return m_banner ? m_banner->text().trimmed() : QString();
}

void MottoBar::pauseFor(qint64 ms)
{
    m_pause->start(ms);
    if (m_trayMenu) {
        m_trayMenu->setPaused(true);
    }
    updateBannerVisibility();
    updateRotationTimer();
    updateTrayTip();
}

// The banner comes back and the rotation goes on, its first step a whole interval later.
void MottoBar::resume()
{
    m_pause->stop();
    m_hiddenByUser = false;
    if (m_trayMenu) {
        m_trayMenu->setPaused(false);
    }
    updateBannerVisibility();
    updateRotationTimer();
    updateTrayTip();
}

bool MottoBar::isPaused() const
{
    return m_pause->isActive();
}

void MottoBar::toggleBanner()
{
    if (isPaused() || m_hiddenByUser) {
        resume();
        return;
    }
    m_hiddenByUser = true;
    updateBannerVisibility();
}

void MottoBar::copyLine()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(m_menuHold->line().trimmed());
    }
}

void MottoBar::setLocked(bool on)
{
    m_lock->setLocked(on);
}

void MottoBar::runCommand(const RemoteCommand::Request& request)
{
    using RemoteCommand::Kind;
    switch (request.kind) {
    case Kind::Next:
        showNextLine();
        break;
    case Kind::Previous:
        showPreviousLine();
        break;
    case Kind::Pause:
        pauseFor(qint64(request.minutes) * 60 * 1000);
        break;
    case Kind::Resume:
        resume();
        break;
    case Kind::Toggle:
        toggleBanner();
        break;
    case Kind::Favorite:
        addFavorite();
        break;
    case Kind::Lock:
        setLocked(true);
        break;
    case Kind::Unlock:
        setLocked(false);
        break;
    case Kind::Options:
        if (m_optionsWindow) {
            toggleOptions();
        }
        break;
    case Kind::Quit:
        onCloseRequested();
        if (!m_ending) {
            emit quitCancelled();
        }
        break;
    case Kind::Show:
        showOptions();
        break;
    case Kind::Current:
    case Kind::Follow:
        break; // answered by the channel
    }
}

void MottoBar::onShortcut(GlobalShortcuts::Action action)
{
    switch (action) {
    case GlobalShortcuts::Action::ToggleBanner:
        toggleBanner();
        break;
    case GlobalShortcuts::Action::NextLine:
        showNextLine();
        break;
    case GlobalShortcuts::Action::PreviousLine:
        showPreviousLine();
        break;
    case GlobalShortcuts::Action::Pause:
        if (isPaused()) {
            resume();
        } else {
            pauseFor(0);
        }
        break;
    case GlobalShortcuts::Action::CopyLine:
        copyLine();
        break;
    case GlobalShortcuts::Action::Favorite:
        addFavorite();
        break;
    case GlobalShortcuts::Action::Lock:
        setLocked(!m_settings.locked);
        break;
    }
}

// The global shortcuts of the settings file. What cannot be bound is told in a warning
// once start-up is over.
void MottoBar::createShortcuts()
{
    m_shortcuts = new ShortcutBindings(*m_settingsFile, this);
    connect(m_shortcuts, &ShortcutBindings::activated, this, &MottoBar::onShortcut);
    connect(m_shortcuts, &ShortcutBindings::saveFailed, this, &MottoBar::reportError);
    const QString problems = m_shortcuts->bindSaved();
    if (problems.isEmpty()) {
        return;
    }
    const auto warn = [this, problems] {
        Dialogs::reportWarning(m_optionsWindow.get(), problems);
    };
    if (isStarted()) {
        warn();
    } else {
        // Queued, so that nothing else that waits for start-up (--current) waits for the box.
        connect(
            this, &MottoBar::started, this, warn, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
}

// "收藏这一条(&V)": the line the banner shows goes into 收藏.txt, in the form its file has
// it; the user sees that it was kept.
void MottoBar::addFavorite()
{
    if (!m_started) {
        return;
    }
    // Chosen from a menu, the line shown when the menu opened.
    const QuoteRotation::Source source = m_rotation->sourceOf(m_menuHold->line());
    if (source.lines.isEmpty()) {
        return;
    }
    QDir().mkpath(m_paths.DataDir);
    const QString path = QDir(m_paths.DataDir).filePath(Favorites::fileName());
    QString error;
    switch (Favorites::add(path, {source.lines, source.entry}, &error)) {
    case Favorites::Outcome::Added:
        m_fileCommands->RefreshFileList();
        notify(tr("已收藏到\"%1\"").arg(Favorites::fileName()));
        break;
    case Favorites::Outcome::AlreadyThere:
        notify(tr("这一条已在\"%1\"中").arg(Favorites::fileName()));
        break;
    case Favorites::Outcome::Failed:
        reportError(tr("无法收藏到\"%1\"：%2").arg(QDir::toNativeSeparators(path), error));
        break;
    }
}

void MottoBar::onCheckUpdate()
{
    if (m_updatePage.isEmpty()) {
        Dialogs::show(m_optionsWindow.get(),
                      tr("mottobar %1\n\n新版本随安装方式而来：由软件包管理器安装的，随系统更新一同更新；"
                         "解压或安装程序安装的，请向提供它的地方取得新版本。")
                          .arg(QStringLiteral(MOTTOBAR_UI_VERSION)),
                      QMessageBox::Information,
                      QMessageBox::Ok,
                      QMessageBox::Ok);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(m_updatePage))) {
        reportError(tr("无法打开网页\"%1\"：没有能打开它的浏览器。").arg(m_updatePage));
    }
}
