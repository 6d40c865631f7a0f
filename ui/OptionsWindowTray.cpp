// The tray icon with its menu, and the hook that keeps the banner, the timer and the
// tray tip in step with the options window.

#include "OptionsWindow.h"

#include "BannerWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QUrl>

namespace {

// The longest tip the tray shows.
const int TrayTipLength = 127;
const int RefreshIntervalMs = 1000;
// The banner's alpha blending: 180 of 255.
const qreal BannerOpacity = 180.0 / 255.0;

} // namespace

void OptionsWindow::buildTrayMenu()
{
    // The items' images are loaded when the menu or the options window first shows.
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &OptionsWindow::loadImages);
    mni_TopMost = PopupMenu1->addAction(QStringLiteral("总在最前(T)"));
    mni_TopMost->setCheckable(true);
    mni_TopMost->setChecked(true);
    rnd1 = PopupMenu1->addAction(QStringLiteral("随机"));
    mni_CheckUpdate = PopupMenu1->addAction(QStringLiteral("检查更新(&U)"));
    PopupMenu1->addSeparator();
    mni_Options = PopupMenu1->addAction(QStringLiteral("选项(&O)"));
    PopupMenu1->addSeparator();
    mni_Close = PopupMenu1->addAction(QStringLiteral("退出(&E)"));

    connect(rnd1, &QAction::triggered, this, &OptionsWindow::rnd1Click);
    connect(mni_CheckUpdate, &QAction::triggered, this, &OptionsWindow::mni_CheckUpdateClick);
    connect(mni_Options, &QAction::triggered, this, &OptionsWindow::mni_OptionsClick);
    connect(mni_Close, &QAction::triggered, this, &OptionsWindow::mni_CloseClick);

    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setContextMenu(PopupMenu1);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, &OptionsWindow::TrayIcon1Activated);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(RefreshIntervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &OptionsWindow::refreshTick);
}

void OptionsWindow::setUpTray()
{
    m_trayTip = trayTip();
    m_tipDirty = false;
    TrayIcon1->setToolTip(m_trayTip);
}

void OptionsWindow::showTrayIcon()
{
    // A tray that starts after the program (a panel coming up late) still gets the icon:
    // the refresh tries again every second.
    if (!TrayIcon1->isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon1->setIcon(programIcon());
        TrayIcon1->show();
    }
}

QString OptionsWindow::trayTip() const
{
    QString tip = Label1->text() + QLatin1Char(' ') + Label4->text();
    if (tip.size() > TrayTipLength) {
        // Never half a surrogate pair.
        const bool split = tip.at(TrayTipLength - 1).isHighSurrogate();
        tip.truncate(split ? TrayTipLength - 1 : TrayTipLength);
    }
    return tip;
}

// --- tray commands -------------------------------------------------------------------

void OptionsWindow::TrayIcon1Activated(QSystemTrayIcon::ActivationReason reason)
{
    // A double click arrives as one or two Triggers (depending on the tray) and maybe a
    // DoubleClick: it toggles the options window once.
    if (reason != QSystemTrayIcon::Trigger) {
        return;
    }
    if (m_lastTrayClick.isValid() && m_lastTrayClick.elapsed() < QApplication::doubleClickInterval()) {
        return;
    }
    m_lastTrayClick.start();
    TrayIcon1Click();
}

void OptionsWindow::TrayIcon1Click()
{
    Rotation.SelectCurrentLine();
    ToggleOptions();
}

void OptionsWindow::mni_OptionsClick()
{
    Rotation.SelectCurrentLine();
    ToggleOptions();
}

void OptionsWindow::ToggleOptions()
{
    setVisible(!isVisible());
    bringToFront();
    // Settle the banner and the timer now rather than with the next event.
    ApplicationEvents1Message();
}

void OptionsWindow::mni_CheckUpdateClick()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(UpdatePageUrl)));
}

void OptionsWindow::mni_CloseClick()
{
    close();
}

void OptionsWindow::rnd1Click()
{
    Rotation.RandomJump();
    syncRotationLabels();
}

// --- coordination ----------------------------------------------------------------------

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleDialogKey(watched, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    ApplicationEvents1Message();
    return false;
}

// The refresh makes the hooks run at least once a second. While the rotation ticks at
// least that often, each tick does the refresh's work instead, so that the program wakes
// up once a second and not twice.
void OptionsWindow::syncRefreshTimer()
{
    if (!m_refreshTimer) {
        return;
    }
    const bool ticksOften = Timer1->isActive() && Timer1->interval() <= RefreshIntervalMs;
    if (ticksOften && m_refreshTimer->isActive()) {
        m_refreshTimer->stop();
    } else if (!ticksOften && !m_refreshTimer->isActive()) {
        m_refreshTimer->start();
    }
}

void OptionsWindow::refreshTick()
{
    // Raising goes to the display server, so it happens once a second (and when the
    // banner comes back), not for every event.
    m_raisePending = true;
    showTrayIcon();
    ApplicationEvents1Message();
}

// Runs for every event, so each step only acts on a change. Showing or hiding a window
// here sends events that come back through the filter: the guard keeps them out.
void OptionsWindow::ApplicationEvents1Message()
{
    if (m_inHook || !Form1) {
        return;
    }
    m_inHook = true;
    Form1->ApplicationEvents1Message();

    const bool optionsHidden = !isVisible();
    if (optionsHidden && mni_TopMost->isChecked() && m_raisePending && Form1->isVisible()) {
        m_raisePending = false;
        Form1->raiseBanner();
    }
    if (Form1->isVisible() != optionsHidden) {
        if (optionsHidden) {
            Form1->showBanner();
            m_raisePending = true;
        } else {
            Form1->hide();
        }
    }
    const Color background = chk_BackTransparent->isChecked() ? Colors::clGrayText : Colors::clBtnFace;
    if (Form1->color() != background) {
        Form1->setColor(background);
    }
    if (!qFuzzyCompare(Form1->windowOpacity(), BannerOpacity)) {
        Form1->setWindowOpacity(BannerOpacity);
    }
    if (m_tipDirty) {
        m_tipDirty = false;
        const QString tip = trayTip();
        if (tip != m_trayTip) {
            m_trayTip = tip;
            TrayIcon1->setToolTip(tip);
        }
    }
    if (m_timerEnabled != optionsHidden) {
        setTimerEnabled(optionsHidden);
    }
    m_inHook = false;
}
