// The copies of the program talk through a local socket named after the settings file.
// A later start sends "show\n"; the running copy shows itself and replies "shown\n". Only
// the reply counts: the system accepts a connection and takes the request even when the
// listening copy hangs and never reads it.

#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#ifndef Q_OS_LINUX
#include <cerrno>
#include <signal.h>
#include <sys/types.h>
#endif

namespace {

const QByteArray ShowRequest("show\n");
const QByteArray ShownReply("shown\n");
// A request longer than this is none of ours.
constexpr qint64 MaxRequest = 64;

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(deadline.remainingTime());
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

SingleInstance::~SingleInstance() = default;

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

void SingleInstance::listen()
{
    if (m_server) {
        return;
    }
    m_server = new QLocalServer(this);
    QLocalServer::removeServer(m_name); // left by a copy that was killed, or that hangs
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    m_server->listen(m_name);
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
    }
}

void SingleInstance::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine() && socket->bytesAvailable() < MaxRequest) {
        return; // the rest of the request is on its way
    }
    if (socket->readLine(MaxRequest) == ShowRequest) {
        emit activationRequested();
        socket->write(ShownReply);
        socket->flush();
    }
    socket->disconnectFromServer(); // once the reply is written
}

bool SingleInstance::tryAskRunningCopy(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(remainingMs(deadline))) {
        return false;
    }
    socket.write(ShowRequest);
    socket.flush(); // what is left goes out while waiting for the reply
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(remainingMs(deadline))) {
            return false;
        }
    }
    return socket.readLine() == ShownReply;
}
