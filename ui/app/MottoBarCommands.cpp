// What the user can do without the options window: the next or the previous line, a
// pause, hiding the banner and copying its line. They come from the tray menu, the wheel
// over the banner, the global shortcuts and the command line.

#include "BannerLock.h"
#include "BannerWindow.h"
#include "Dialogs.h"
#include "MottoBar.h"
#include "OptionsWindow.h"
#include "Pause.h"
#include "ShortcutSettings.h"
#include "ShortcutsDialog.h"
#include "TrayMenu.h"

#include <QClipboard>
#include <QGuiApplication>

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
        clipboard->setText(currentLine());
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

// The global shortcuts of the settings file. One that cannot be bound (another program
// holds it) is told in a warning once start-up is over, never left silently dead: the
// program runs on without it.
void MottoBar::createShortcuts()
{
    m_shortcuts = GlobalShortcuts::create();
    connect(m_shortcuts.get(), &GlobalShortcuts::activated, this, &MottoBar::onShortcut);
    const ShortcutTexts texts = LoadShortcuts(*m_settingsFile);
    QStringList problems;
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        const QString text = texts.at(size_t(i)).trimmed();
        if (text.isEmpty()) {
            continue;
        }
        const auto action = GlobalShortcuts::Action(i);
        const QKeySequence keys = QKeySequence::fromString(text, QKeySequence::PortableText);
        const QString problem = m_shortcuts->canGrab() ? m_shortcuts->bind(action, keys) : m_shortcuts->whyNot();
        if (!problem.isEmpty()) {
            problems << QStringLiteral("“%1”（%2）：%3")
                            .arg(
                                keys.toString(QKeySequence::NativeText), ShortcutsDialog::actionLabel(action), problem);
        }
        if (!m_shortcuts->canGrab()) {
            break; // the same words for every one
        }
    }
    if (problems.isEmpty()) {
        return;
    }
    const QString text = QStringLiteral("以下快捷键未能启用：\n%1\n可在托盘菜单的“快捷键”中另设。")
                             .arg(problems.join(QLatin1Char('\n')));
    const auto warn = [this, text] {
        Dialogs::reportWarning(m_optionsWindow.get(), text);
    };
    if (isStarted()) {
        warn();
    } else {
        // Queued, so that nothing else that waits for start-up (--current) waits for the box.
        connect(
            this, &MottoBar::started, this, warn, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
}

// The dialog is not modal: the banner, the tray and the shortcuts go on meanwhile. What
// it chose goes to the settings file at once.
void MottoBar::onShortcutsRequested()
{
    if (m_shortcutsDialog) {
        m_shortcutsDialog->raise();
        m_shortcutsDialog->activateWindow();
        return;
    }
    auto* dialog = new ShortcutsDialog(*m_shortcuts, LoadShortcuts(*m_settingsFile));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ShortcutsDialog::chosen, this, [this](const ShortcutTexts& texts) {
        QString error;
        if (!SaveShortcuts(*m_settingsFile, texts, &error)) {
            reportError(error);
        }
    });
    m_shortcutsDialog = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
