#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

// A starting copy may not listen yet when a second one asks; it is tried this long.
constexpr int AskForMs = 2000;
constexpr int WaitMs = 500;
const QByteArray ShowRequest("show\n");

QString serverNameFor(const QString& settingsFile)
{
    const QByteArray path = QFileInfo(settingsFile).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("mottobar-") + QString::fromLatin1(hash);
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_serverName(serverNameFor(settingsFile))
    , m_lock(settingsFile + QStringLiteral(".lock"))
{
    // A copy that was killed leaves its lock; one whose process is gone is taken over.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError) {
            askRunningCopy();
            return false;
        }
        // The lock cannot be made at all (a folder that may not be written): nothing to
        // share the settings file with can be found either, so this copy runs.
        return true;
    }
    m_server = new QLocalServer(this);
    QLocalServer::removeServer(m_serverName); // left by a copy that was killed
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    m_server->listen(m_serverName);
    return true;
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
        socket.connectToServer(m_serverName);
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
