#include "TrayIcon.h"

#include "ImageList.h"
#ifdef Q_OS_LINUX
#include "SessionBus.h"
#endif

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

constexpr int RetryMs = 1000;
constexpr int NotifyMs = 3000;

} // namespace

TrayIcon::TrayIcon(QMenu* menu, QObject* parent)
    : QSystemTrayIcon(parent)
    , m_retry(new QTimer(this))
{
    setObjectName(QStringLiteral("TrayIcon1"));
    setContextMenu(menu);
    connect(this, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    m_retry->setInterval(RetryMs);
    connect(m_retry, &QTimer::timeout, this, &TrayIcon::showWhenPossible);
}

void TrayIcon::showWhenPossible()
{
    if (!isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) {
        setIcon(ProgramIcon());
        show();
    }
    if (isVisible()) {
        m_retry->stop();
    } else if (!m_retry->isActive()) {
        m_retry->start();
    }
}

void TrayIcon::setTip(const QString& head, const QString& line)
{
    QString cut = line;
    if (cut.size() > TipLength) {
        const bool split = cut.at(TipLength - 1).isHighSurrogate();
        cut.truncate(split ? TipLength - 1 : TipLength);
    }
    const QString tip = head + cut;
    if (m_tipSet && tip == m_tip) {
        return;
    }
    m_tip = tip;
    m_tipSet = true;
    setToolTip(tip);
}

bool TrayIcon::showsMessages() const
{
    if (!isVisible() || !QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages()) {
        return false;
    }
#ifdef Q_OS_LINUX
    // A message is the notification server's to show: where the tray is one on the session
    // bus Qt hands it over, and without a server it is dropped unseen.
    return SessionBus::hasOwner(QStringLiteral("org.freedesktop.Notifications"));
#else
    return true;
#endif
}

bool TrayIcon::notify(const QString& text)
{
    if (!showsMessages()) {
        return false;
    }
    showMessage(QStringLiteral("mottobar"), text, QSystemTrayIcon::Information, NotifyMs);
    return true;
}

// A double click arrives as one or two Triggers (depending on the tray) and maybe a
// DoubleClick: it counts once.
void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger) {
        return;
    }
    if (m_lastClick.isValid() && m_lastClick.elapsed() < QApplication::doubleClickInterval()) {
        return;
    }
    m_lastClick.start();
    emit clicked();
}
