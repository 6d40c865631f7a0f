// On Windows the copies of the program talk through a named event of the session: the
// first copy makes it and waits for it; a later copy sets it.

#include "SingleInstance.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <string>

namespace {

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

std::optional<bool> SingleInstance::tryAskRunningCopy()
{
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName(m_name).c_str());
    if (!event) {
        return std::nullopt;
    }
    const bool sent = SetEvent(event);
    CloseHandle(event);
    return sent;
}
