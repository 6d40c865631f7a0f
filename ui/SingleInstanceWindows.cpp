// On Windows the copies of the program talk through a named event of the session: the
// first copy makes it and waits for it; a later copy sets it.

#include "SingleInstance.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWinEventNotifier>

#include <windows.h>

namespace {

// A starting copy may not have made its event yet when a second one asks; it is tried
// this long.
constexpr int AskForMs = 2000;

std::wstring eventName(const QString& name)
{
    return (QStringLiteral("Local\\") + name).toStdWString();
}

} // namespace

SingleInstance::~SingleInstance()
{
    delete m_notifier;
    if (m_event) {
        CloseHandle(m_event);
    }
}

void SingleInstance::listen()
{
    // Auto-reset: each request is taken once.
    m_event = CreateEventW(nullptr, FALSE, FALSE, eventName(m_name).c_str());
    if (!m_event) {
        return; // later copies then find nobody to ask and end all the same
    }
    m_notifier = new QWinEventNotifier(m_event);
    connect(m_notifier, &QWinEventNotifier::activated, this, &SingleInstance::activationRequested);
}

bool SingleInstance::askRunningCopy()
{
    const std::wstring name = eventName(m_name);
    QElapsedTimer asking;
    asking.start();
    while (asking.elapsed() < AskForMs) {
        if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
            const bool sent = SetEvent(event);
            CloseHandle(event);
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}
