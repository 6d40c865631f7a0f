#include "FileWatch.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

FileWatch::Stamp FileWatch::Stamp::of(const QString& path)
{
    const QFileInfo info(path);
    Stamp stamp;
    if (!info.exists()) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
#ifdef Q_OS_UNIX
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        stamp.id = quint64(status.st_ino);
    }
#endif
    return stamp;
}

FileWatch::FileWatch(QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::onNotice);
    // The folder tells of a file that comes back after it was deleted or renamed away.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::onNotice);
}

void FileWatch::setFile(const QString& path)
{
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    m_settle.stop();
    m_path = path;
    if (!m_path.isEmpty()) {
        m_watcher.addPath(QFileInfo(m_path).absolutePath());
        watchAgain();
    }
    markKnown();
}

void FileWatch::markKnown()
{
    m_known = m_path.isEmpty() ? Stamp() : Stamp::of(m_path);
    m_seen = m_known;
}

bool FileWatch::isWatching() const
{
    return !m_path.isEmpty() && (m_watcher.files().contains(m_path) || !QFileInfo::exists(m_path))
        && !m_watcher.directories().isEmpty();
}

// A notice comes for each write; the check waits until they stop.
void FileWatch::onNotice()
{
    m_settle.start();
}

// A file replaced by a rename is another file: the system stops telling of the path,
// which is watched again.
void FileWatch::watchAgain()
{
    if (!m_path.isEmpty() && !m_watcher.files().contains(m_path) && QFileInfo::exists(m_path)) {
        m_watcher.addPath(m_path);
    }
}

void FileWatch::check()
{
    if (m_path.isEmpty()) {
        return;
    }
    watchAgain();
    const Stamp now = Stamp::of(m_path);
    if (now != m_seen) {
        m_seen = now;
        emit changed();
    }
}
