#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// A starting copy may not listen yet when a second one asks; it is tried this long.
constexpr int AskForMs = 2000;
constexpr int AskAgainMs = 50;

// The name both copies derive from the settings file's absolute path.
QString nameFor(const QString& settingsFile)
{
    const QByteArray path = QFileInfo(settingsFile).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("mottobar-") + QString::fromLatin1(hash);
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , m_name(nameFor(settingsFile))
    , m_lock(settingsFile + QStringLiteral(".lock"))
{
    // A copy that was killed leaves its lock; one whose process is gone is taken over.
    m_lock.setStaleLockTime(0);
}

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
    listen();
    return true;
}

bool SingleInstance::askRunningCopy()
{
    QElapsedTimer asking;
    asking.start();
    while (asking.elapsed() < AskForMs) {
        if (const std::optional<bool> sent = tryAskRunningCopy()) {
            return *sent;
        }
        QThread::msleep(AskAgainMs);
    }
    return false;
}
