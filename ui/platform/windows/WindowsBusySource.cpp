/*
 * Polls the Windows user notification state every two seconds and emits changed() only when the
 * busy answer flips; the constructor also asks once straight away, so isBusy() is right before the
 * first tick.
 */
#include "WindowsBusySource.h"

#include <QTimer>

#include <windows.h>

#include <shellapi.h>

namespace {

constexpr int AskEveryMs = 2000;

} // namespace

WindowsBusySource::WindowsBusySource(QObject* parent)
    : BusySource(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(AskEveryMs);
    connect(m_timer, &QTimer::timeout, this, &WindowsBusySource::ask);
    m_timer->start();
    ask();
}

void WindowsBusySource::ask()
{
    QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
    bool busy = false;
    // A failed query leaves busy false, so an unreadable state counts as not busy.
    if (SUCCEEDED(SHQueryUserNotificationState(&state))) {
        busy = state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN || state == QUNS_PRESENTATION_MODE
            || state == QUNS_QUIET_TIME;
    }
    if (busy != m_busy) {
        m_busy = busy;
        emit changed();
    }
}

QList<BusySource*> createBusySources(QObject* parent)
{
    return {new WindowsBusySource(parent)};
}
