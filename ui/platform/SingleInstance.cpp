#include "SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// A starting copy may not listen yet when a second one asks; it is asked this long in
// all, each try waiting this long for the answer.
constexpr int AskForMs = 2000;
constexpr int TryForMs = 500;
constexpr int AskAgainMs = 50;

// The name both copies derive from the settings file's absolute path.
QString nameFor(const QString& settingsFile)
{
    const QByteArray path = QFileInfo(settingsFile).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("mottobar-") + QString::fromLatin1(hash);
}

// Whether a lock was written here: QLockFile writes the host name, on Windows the
// computer name, which may differ from the host name in case and length.
bool isThisMachine(const QString& host)
{
    if (host.isEmpty()) {
        return false;
    }
#ifdef Q_OS_WIN
    return host.compare(qEnvironmentVariable("COMPUTERNAME"), Qt::CaseInsensitive) == 0
        || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
#else
    return host == QSysInfo::machineHostName();
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_settingsFile(settingsFile)
    , m_name(nameFor(settingsFile))
    , m_lock(settingsFile + QStringLiteral(".lock"))
{
    // A copy that was killed leaves its lock; one whose process is gone is taken over.
    m_lock.setStaleLockTime(0);
}

SingleInstance::Claim SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    if (lockAndListen()) {
        return Claim::Alone;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // The lock cannot be made at all (a folder that may not be written): nothing to
        // share the settings file with can be found either, so this copy runs.
        return Claim::Alone;
    }
    if (lockIsStale() && takeOverStale()) {
        return Claim::Alone;
    }
    return askRunningCopy() ? Claim::Shown : Claim::Silent;
}

bool SingleInstance::takeOver()
{
    if (m_lock.isLocked()) {
        return true;
    }
    // A copy that hangs still holds its lock file: on Linux the file can go all the same.
    if (!m_lock.removeStaleLockFile()) {
        QFile::remove(m_lock.fileName());
    }
    if (lockAndListen()) {
        return true;
    }
    listen();
    return false;
}

bool SingleInstance::lockIsStale() const
{
    qint64 pid = 0;
    QString host;
    if (!m_lock.getLockInfo(&pid, &host, nullptr)) {
        return false; // unreadable, or gone meanwhile: the running copy is asked
    }
    // Process ids start again at every boot (under Wine a session's first program always
    // gets the same one): a lock naming this process was left by a copy that no longer runs.
    if (pid == QCoreApplication::applicationPid()) {
        return true;
    }
    return isThisMachine(host) && !isRunningCopy(pid);
}

bool SingleInstance::takeOverStale()
{
    // A lock file that its process still holds is not removed: two copies starting at
    // once take over a stale lock only once.
    return m_lock.removeStaleLockFile() && lockAndListen();
}

bool SingleInstance::lockAndListen()
{
    if (!m_lock.tryLock(0)) {
        return false;
    }
    listen();
    return true;
}

bool SingleInstance::askRunningCopy()
{
    const QByteArray request = RemoteCommand::encode({RemoteCommand::Kind::Show, 0});
    bool shown = false;
    const auto hearMore = [&shown](const QByteArray& line) {
        shown = line + '\n' == RemoteCommand::shownReply();
        return false;
    };
    QElapsedTimer asking;
    asking.start();
    while (!asking.hasExpired(AskForMs)) {
        const int remaining = int(AskForMs - asking.elapsed());
        if (tryExchange(request, std::clamp(remaining, 1, TryForMs), hearMore) == Exchange::Answered) {
            return shown;
        }
        QThread::msleep(AskAgainMs);
    }
    return false;
}

bool SingleInstance::copyRuns()
{
    qint64 pid = 0;
    if (!m_lock.getLockInfo(&pid, nullptr, nullptr)) {
        return false; // no lock: no copy, or one that cannot have started yet
    }
    return !lockIsStale();
}

// A command is sent once: a copy that took it but answers late must not take it twice.
// Only while the copy does not listen yet (it is starting) is it asked again.
SingleInstance::Delivery SingleInstance::send(const RemoteCommand::Request& request,
                                              const std::function<void(const QByteArray&)>& onLine)
{
    if (!copyRuns()) {
        return Delivery::NoCopy;
    }
    const QByteArray line = RemoteCommand::encode(request);
    // A follower hears every line until the copy ends; a quit hears on until the copy ends
    // or says that it goes on; every other request hears one line.
    const auto hearMore = [&request, &onLine](const QByteArray& reply) {
        onLine(reply);
        switch (request.kind) {
        case RemoteCommand::Kind::Follow:
            return true;
        case RemoteCommand::Kind::Quit:
            return reply + '\n' != RemoteCommand::cancelledReply();
        default:
            return false;
        }
    };
    QElapsedTimer asking;
    asking.start();
    while (!asking.hasExpired(AskForMs)) {
        const int remaining = std::max(1, int(AskForMs - asking.elapsed()));
        switch (tryExchange(line, remaining, hearMore)) {
        case Exchange::Answered:
            return Delivery::Done;
        case Exchange::Silent:
            return Delivery::NoAnswer;
        case Exchange::NotListening:
            if (!copyRuns()) {
                return Delivery::NoCopy;
            }
            break;
        }
        QThread::msleep(AskAgainMs);
    }
    return Delivery::NoAnswer;
}

QByteArray SingleInstance::answerTo(const QByteArray& line, Keep* keep)
{
    *keep = Keep::No;
    const std::optional<RemoteCommand::Request> request = RemoteCommand::decode(line);
    if (!request) {
        return {};
    }
    switch (request->kind) {
    case RemoteCommand::Kind::Show:
        emit activationRequested();
        return RemoteCommand::shownReply();
    case RemoteCommand::Kind::Current:
    case RemoteCommand::Kind::Follow:
        if (!m_lineReady) {
            // Heard as a follower, it gets the line once there is one; "current" takes
            // that first line and goes.
            ++m_waitingForLine;
            *keep = Keep::Follow;
            return {};
        }
        *keep = request->kind == RemoteCommand::Kind::Follow ? Keep::Follow : Keep::No;
        return m_currentLine;
    case RemoteCommand::Kind::Quit:
        *keep = Keep::UntilEnd;
        break;
    default:
        break;
    }
    const RemoteCommand::Request command = *request;
    QTimer::singleShot(0, this, [this, command] { emit commandReceived(command); });
    return RemoteCommand::doneReply();
}

void SingleInstance::setCurrentLine(const QString& line)
{
    QByteArray reply = RemoteCommand::lineReply(line);
    if (reply == m_currentLine) {
        return;
    }
    m_currentLine = std::move(reply);
    if (m_lineReady) {
        sendToFollowers(m_currentLine);
    }
}

void SingleInstance::tellQuitCancelled()
{
    answerQuitWaiters(RemoteCommand::cancelledReply());
}

void SingleInstance::holdLinesUntilReady()
{
    m_lineReady = false;
}

void SingleInstance::setLineReady()
{
    if (m_lineReady) {
        return;
    }
    m_lineReady = true;
    m_waitingForLine = 0;
    sendToFollowers(m_currentLine);
}
