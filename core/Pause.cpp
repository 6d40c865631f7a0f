#include "Pause.h"

#include <QCoreApplication>

#include <QTimer>

#include <algorithm>
#include <climits>

Pause::Pause(QObject* parent)
    : QObject(parent)
{ }

void Pause::start(qint64 ms)
{
    m_active = true;
    m_until = ms > 0 ? QDateTime::currentDateTime().addMSecs(ms) : QDateTime();
    if (!m_until.isValid()) {
        if (m_timer) {
            m_timer->stop();
        }
        return;
    }
    armTimer();
}

void Pause::stop()
{
    m_active = false;
    m_until = QDateTime();
    if (m_timer) {
        m_timer->stop();
    }
}

// The timer is set for what is left until the end: a suspended computer's clock moves on
// while its timers do not, so the end is looked at again when the timer fires.
void Pause::armTimer()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, &Pause::onTimeout);
    }
    const qint64 left = QDateTime::currentDateTime().msecsTo(m_until);
    m_timer->start(int(std::clamp<qint64>(left, 0, INT_MAX)));
}

void Pause::onTimeout()
{
    if (QDateTime::currentDateTime() < m_until) {
        armTimer();
        return;
    }
    stop();
    emit ended();
}

QString Pause::tipText(const QDateTime& now) const
{
    if (!m_active) {
        return {};
    }
    if (!m_until.isValid()) {
        return QCoreApplication::translate("Pause", "已暂停，直到继续");
    }
    const QString time = m_until.time().toString(QStringLiteral("HH:mm"));
    if (m_until.date() == now.date()) {
        return QCoreApplication::translate("Pause", "已暂停至 %1").arg(time);
    }
    return QCoreApplication::translate("Pause", "已暂停至 %1月%2日 %3")
        .arg(m_until.date().month())
        .arg(m_until.date().day())
        .arg(time);
}
