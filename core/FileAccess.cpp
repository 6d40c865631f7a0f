#include "FileAccess.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void setReason(QString* reason, const QString& text)
{
    if (reason) {
        *reason = text;
    }
}

QString notRegular()
{
    return QStringLiteral("It is not a regular file");
}

#ifdef Q_OS_UNIX
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens without blocking (a FIFO without a writer or reader would block the open
// forever) and keeps the descriptor only when it is a regular file; then blocking
// reads and writes are wanted again.
int openRegular(const QString& path, int flags, QString* reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        const QString refused = FileAccess::refusal(path); // a socket, say, fails to open at all
        setReason(reason, refused.isEmpty() ? systemReason(error) : refused);
        return -1;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        setReason(reason, notRegular());
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool adopt(int fd, const QString& path, QFile& file, QIODevice::OpenMode mode, QString* reason)
{
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        setReason(reason, file.errorString());
        ::close(fd);
        return false;
    }
    return true;
}
#endif

} // namespace

namespace FileAccess {

QString refusal(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists()) {
        return QStringLiteral("It is a link to a file that does not exist");
    }
    if (info.exists() && !info.isFile()) {
        return info.isDir() ? QStringLiteral("It is a folder") : notRegular();
    }
    return QString();
}

bool openForReading(const QString& path, QFile& file, QString* reason)
{
#ifdef Q_OS_UNIX
    const int fd = openRegular(path, O_RDONLY, reason);
    return fd >= 0 && adopt(fd, path, file, QIODevice::ReadOnly, reason);
#else
    const QString refused = refusal(path);
    if (!refused.isEmpty()) {
        setReason(reason, refused);
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setReason(reason, file.errorString());
        return false;
    }
    return true;
#endif
}

bool replaceContents(const QString& path, const QByteArray& bytes, QString* reason)
{
    const QString refused = refusal(path);
    if (!refused.isEmpty()) {
        setReason(reason, refused);
        return false;
    }
    // Unbuffered, so that every byte has reached the file before the commit: a commit
    // renames the temporary file over the old one even when its own last write fails,
    // and a small result would become an empty file. A write cut short is followed by
    // another, which says why (Qt gives "Unknown error" for the short one).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setReason(reason, file.errorString());
        return false;
    }
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            setReason(reason, file.errorString());
            file.cancelWriting();
            return false;
        }
        written += count;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        setReason(reason, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setReason(reason, file.errorString());
        return false;
    }
    return true;
}

bool createEmpty(const QString& path, QString* reason)
{
    const QString refused = refusal(path);
    if (!refused.isEmpty()) {
        setReason(reason, refused);
        return false;
    }
    QFile file;
#ifdef Q_OS_UNIX
    const int fd = openRegular(path, O_WRONLY | O_CREAT | O_TRUNC, reason);
    return fd >= 0 && adopt(fd, path, file, QIODevice::WriteOnly, reason);
#else
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setReason(reason, file.errorString());
        return false;
    }
    return true;
#endif
}

} // namespace FileAccess
