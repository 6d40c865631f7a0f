// The copies of the program talk through a local socket named after the settings file, in
// a folder only this user may enter (PrivateFolder::forSockets), never under a name others
// could take first in a shared folder. A later start writes its request line and reads the
// reply (see RemoteCommand). Only the reply counts: the system accepts a connection and
// takes the request even when the listening copy hangs and never reads it.

#include "PrivateFolder.h"
#include "SingleInstance.h"
#ifdef Q_OS_LINUX
#include "StartingProcess.h"
#endif

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>
#include <utility>

#ifndef Q_OS_LINUX
#include <cerrno>
#include <signal.h>
#include <sys/types.h>
#endif

namespace {

// A follower that reads nothing gets no more than this waiting for it; then it is dropped.
constexpr qint64 MaxFollowerBacklog = 64 * 1024;

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(deadline.remainingTime());
}

QString socketPath(const QString& name)
{
    const QString folder = PrivateFolder::forSockets();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

#ifdef Q_OS_LINUX
// The name the system gives a process ("self" for this one): its program's file name,
// cut to 15 bytes. Empty when there is no such process.
QByteArray processName(const QByteArray& pid)
{
    QFile file(QByteArrayLiteral("/proc/") + pid + QByteArrayLiteral("/comm"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readLine().trimmed();
}
#endif

} // namespace

SingleInstance::~SingleInstance()
{
    // A start that asked this copy to quit returns when the channel closes: that is to be
    // when the process has ended, after everything it writes on its way out. The system
    // closes the copies of the connections made here only then.
    for (QLocalSocket* socket : std::as_const(m_quitWaiters)) {
        socket->flush();
        if (::dup(int(socket->socketDescriptor())) < 0) {
            qWarning("mottobar: a start waiting for this copy's end hears it early");
        }
    }
}

bool SingleInstance::isRunningCopy(qint64 pid)
{
#ifdef Q_OS_LINUX
    const QByteArray name = processName(QByteArray::number(pid));
    return !name.isEmpty() && name == processName(QByteArrayLiteral("self"));
#else
    // Without /proc the name is not known: a process that is there may be a copy.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

#ifdef Q_OS_LINUX
bool SingleInstance::copyStarting()
{
    return StartingProcess::otherPlainStartRuns();
}
#else
bool SingleInstance::copyStarting()
{
    return false;
}
#endif

void SingleInstance::listen()
{
    if (m_server) {
        return;
    }
    const QString path = socketPath(m_name);
    if (path.isEmpty()) {
        qWarning("mottobar: no private folder for the channel between copies; later starts cannot reach this one");
        return;
    }
    m_server = new QLocalServer(this);
    QLocalServer::removeServer(path); // left by a copy that was killed, or that hangs
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    if (!m_server->listen(path)) {
        qWarning("mottobar: cannot listen on %s: %s", qPrintable(path), qPrintable(m_server->errorString()));
    }
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_followers.removeOne(socket);
            m_quitWaiters.removeOne(socket);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
    }
}

void SingleInstance::answer(QLocalSocket* socket)
{
    if (m_followers.contains(socket)) {
        socket->readAll(); // a follower has nothing more to say
        return;
    }
    if (!socket->canReadLine() && socket->bytesAvailable() < RemoteCommand::MaxRequest) {
        return; // the rest of the request is on its way
    }
    Keep keep = Keep::No;
    const QByteArray reply = answerTo(socket->readLine(RemoteCommand::MaxRequest), &keep);
    if (!reply.isEmpty()) {
        socket->write(reply);
        socket->flush();
    }
    if (keep == Keep::Follow) {
        m_followers.append(socket);
        return;
    }
    if (keep == Keep::UntilEnd) {
        m_quitWaiters.append(socket); // it sees the channel close when this copy ends
        return;
    }
    socket->disconnectFromServer(); // once the reply is written
}

void SingleInstance::answerQuitWaiters(const QByteArray& line)
{
    const QList<QLocalSocket*> waiters = std::exchange(m_quitWaiters, {});
    for (QLocalSocket* socket : waiters) {
        socket->write(line);
        socket->flush();
        socket->disconnectFromServer(); // once the line is written
    }
}

void SingleInstance::sendToFollowers(const QByteArray& line)
{
    const QList<QLocalSocket*> followers = m_followers;
    for (QLocalSocket* socket : followers) {
        if (socket->bytesToWrite() > MaxFollowerBacklog) {
            m_followers.removeOne(socket);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->write(line);
        socket->flush();
    }
}

SingleInstance::Exchange SingleInstance::tryExchange(const QByteArray& request,
                                                     int waitMs,
                                                     const std::function<bool(const QByteArray&)>& hearMore)
{
    const QString path = socketPath(m_name);
    if (path.isEmpty()) {
        return Exchange::NotListening;
    }
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(remainingMs(deadline))) {
        return Exchange::NotListening;
    }
    socket.write(request);
    socket.flush(); // what is left goes out while waiting for the reply
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(remainingMs(deadline))) {
            return Exchange::Silent;
        }
    }
    // Read on while more is to come, until the copy ends (this is a command-line start, no
    // window).
    for (;;) {
        while (socket.canReadLine()) {
            QByteArray line = socket.readLine();
            line.chop(1);
            if (!hearMore(line)) {
                return Exchange::Answered;
            }
        }
        if (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(-1)) {
            if (!socket.canReadLine()) {
                return Exchange::Answered;
            }
        }
    }
}
