// On Windows the copies of the program talk through two named events of the session: the
// running copy makes both and waits for the request; a later start sets the request and
// waits for the reply, which the running copy sets once it has shown itself. A copy that
// hangs never sets it.

#include "SingleInstance.h"

#include <QFileInfo>
#include <QWinEventNotifier>

#include <windows.h>

#include <string>

namespace {

std::wstring eventName(const QString& name)
{
    return (QStringLiteral("Local\\") + name).toStdWString();
}

std::wstring replyName(const QString& name)
{
    return eventName(name + QStringLiteral("-shown"));
}

// The file name of a process's program, empty when it cannot be told.
QString programName(HANDLE process)
{
    std::wstring path(32768, L'\0');
    DWORD size = DWORD(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
        return {};
    }
    return QFileInfo(QString::fromWCharArray(path.data(), int(size))).fileName();
}

} // namespace

SingleInstance::~SingleInstance()
{
    delete m_notifier;
    if (m_request) {
        CloseHandle(m_request);
    }
    if (m_reply) {
        CloseHandle(m_reply);
    }
}

bool SingleInstance::isRunningCopy(qint64 pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process) {
        // Gone; or there but closed to this user, which cannot be told from a copy.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    const QString name = running ? programName(process) : QString();
    CloseHandle(process);
    if (!running) {
        return false;
    }
    return name.isEmpty() || name.compare(programName(GetCurrentProcess()), Qt::CaseInsensitive) == 0;
}

void SingleInstance::listen()
{
    if (m_request) {
        return;
    }
    // Both auto-reset: each request and each reply is taken once. The reply comes first,
    // so that a later start that finds the request finds the reply too.
    m_reply = CreateEventW(nullptr, FALSE, FALSE, replyName(m_name).c_str());
    m_request = CreateEventW(nullptr, FALSE, FALSE, eventName(m_name).c_str());
    if (!m_request || !m_reply) {
        return; // later copies then find nobody to answer and report it
    }
    m_notifier = new QWinEventNotifier(m_request);
    connect(m_notifier, &QWinEventNotifier::activated, this, &SingleInstance::answer);
}

void SingleInstance::answer()
{
    emit activationRequested();
    SetEvent(m_reply);
}

bool SingleInstance::tryAskRunningCopy(int waitMs)
{
    HANDLE request = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName(m_name).c_str());
    HANDLE reply = OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, replyName(m_name).c_str());
    bool answered = false;
    if (request && reply) {
        ResetEvent(reply); // a late answer to an earlier start
        answered = SetEvent(request) && WaitForSingleObject(reply, DWORD(waitMs)) == WAIT_OBJECT_0;
    }
    if (request) {
        CloseHandle(request);
    }
    if (reply) {
        CloseHandle(reply);
    }
    return answered;
}
