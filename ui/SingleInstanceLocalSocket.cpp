// The copies of the program talk through a local socket named after the settings file.

#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {

// How long one try waits to connect and to send.
constexpr int WaitMs = 500;
const QByteArray ShowRequest("show\n");

} // namespace

SingleInstance::~SingleInstance() = default;

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    QLocalServer::removeServer(m_name); // left by a copy that was killed
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    m_server->listen(m_name);
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(ShowRequest)) {
                emit activationRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

std::optional<bool> SingleInstance::tryAskRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(WaitMs)) {
        return std::nullopt;
    }
    socket.write(ShowRequest);
    const bool sent = socket.waitForBytesWritten(WaitMs);
    socket.disconnectFromServer();
    return sent;
}
