// The copies of the program talk through a local socket named after the settings file.

#include "SingleInstance.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

// A starting copy may not listen yet when a second one asks; it is tried this long.
constexpr int AskForMs = 2000;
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

bool SingleInstance::askRunningCopy()
{
    QElapsedTimer asking;
    asking.start();
    while (asking.elapsed() < AskForMs) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(WaitMs)) {
            socket.write(ShowRequest);
            const bool sent = socket.waitForBytesWritten(WaitMs);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}
