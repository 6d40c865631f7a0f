#include "SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// A copy that holds the lock but does not listen yet is starting: it is asked again after
// this pause, for this long at most in all. Its start-up (the display, the quote file)
// takes well under that on a busy machine.
constexpr int WaitForCopyMs = 10000;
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

bool SingleInstance::lock()
{
    if (m_lock.isLocked()) {
        return true;
    }
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    if (m_lock.tryLock(0)) {
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // The lock cannot be made at all (a folder that may not be written): nothing to
        // share the settings file with can be found either, so this copy runs.
        return true;
    }
    // A lock file that its process still holds is not removed: two copies starting at
    // once take over a stale lock only once.
    return lockIsStale() && m_lock.removeStaleLockFile() && m_lock.tryLock(0);
}

SingleInstance::Claim SingleInstance::claim()
{
    const Claim claim = lock() ? Claim::Alone : askRunningCopy();
    if (claim == Claim::Alone && m_lock.isLocked()) {
        listen();
    }
    return claim;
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
    return m_lock.tryLock(0);
}

bool SingleInstance::lockIsStale() const
{
    qint64 pid = 0;
    QString host;
    if (!m_lock.getLockInfo(&pid, &host, nullptr)) {
        return false; // unreadable, or gone meanwhile: the running copy is asked
    }
    return isStale(pid, host);
}

bool SingleInstance::isStale(qint64 pid, const QString& host)
{
    // Process ids start again at every boot (under Wine a session's first program always
    // gets the same one): a lock naming this process was left by a copy that no longer runs.
    if (pid == QCoreApplication::applicationPid()) {
        return true;
    }
    return isThisMachine(host) && !isRunningCopy(pid);
}

SingleInstance::Claim SingleInstance::askRunningCopy()
{
    const QByteArray request = RemoteCommand::encode({RemoteCommand::Kind::Show, 0});
    bool shown = false;
    const auto hearMore = [&shown](const QByteArray& line) {
        shown = line + '\n' == RemoteCommand::shownReply();
        return false;
    };
    // The copy is gone when its lock is free: this one takes it.
    switch (deliver(request, hearMore, [this] { return lock(); })) {
    case Delivery::Done:
        return shown ? Claim::Shown : Claim::Silent;
    case Delivery::NoCopy:
        return Claim::Alone;
    case Delivery::NoAnswer:
        break;
    }
    return Claim::Silent;
}

bool SingleInstance::copyRuns() const
{
    qint64 pid = 0;
    QString host;
    if (!m_lock.getLockInfo(&pid, &host, nullptr)) {
        return false; // no lock: no copy, or one that cannot have started yet
    }
    return !isStale(pid, host);
}

SingleInstance::Delivery SingleInstance::deliver(const QByteArray& request,
                                                 const std::function<bool(const QByteArray&)>& hearMore,
                                                 const std::function<bool()>& gone)
{
    const QDeadlineTimer deadline(WaitForCopyMs);
    for (;;) {
        if (gone()) {
            return Delivery::NoCopy;
        }
        switch (tryExchange(request, std::max(1, int(deadline.remainingTime())), hearMore)) {
        case Exchange::Answered:
            return Delivery::Done;
        case Exchange::Silent:
            return Delivery::NoAnswer;
        case Exchange::NotListening:
            break;
        }
        if (deadline.hasExpired()) {
            return Delivery::NoAnswer;
        }
        QThread::msleep(AskAgainMs);
    }
}

SingleInstance::Delivery SingleInstance::send(const RemoteCommand::Request& request,
                                              const std::function<void(const QByteArray&)>& onLine)
{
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
    return deliver(RemoteCommand::encode(request), hearMore, [this] { return !copyRuns() && !copyStarting(); });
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
