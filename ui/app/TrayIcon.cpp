#include "TrayIcon.h"

#include "ImageList.h"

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

void TrayIcon::notify(const QString& text)
{
    if (isVisible() && QSystemTrayIcon::supportsMessages()) {
        showMessage(QStringLiteral("mottobar"), text, QSystemTrayIcon::Information, NotifyMs);
    }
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
