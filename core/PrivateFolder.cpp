/*
 * Makes or checks owner-only folders on Unix. ensure creates a folder and its parents, then
 * accepts it only if lstat shows a real directory owned by the calling user, narrowing group and
 * other bits to 0700. forSockets tries a runtime folder first, through ensure, then a cache
 * folder. On other platforms both return empty paths.
 */
#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateFolder {

#ifdef Q_OS_UNIX

namespace {

// A real folder (not a link to one) owned by this user.
bool isOwnFolder(const QByteArray& path, struct stat* info)
{
    // lstat does not follow links, so a link to a folder fails S_ISDIR here.
    return ::lstat(path.constData(), info) == 0 && S_ISDIR(info->st_mode) && info->st_uid == ::getuid();
}

} // namespace

QString ensure(const QString& path)
{
    if (path.isEmpty()) {
        return {};
    }
    const QString absolute = QDir(path).absolutePath();
    const QByteArray native = QFile::encodeName(absolute);
    // Parents get the default mode; only the last folder is narrowed.
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    ::mkdir(native.constData(), 0700); // the mode is checked below whether it was made or not
    struct stat info = {};
    if (!isOwnFolder(native, &info)) {
        return {};
    }
    // Mode 0755 has 055 in the 077 bits and is changed to 0700; a failed chmod rejects the folder.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        return {};
    }
    return absolute;
}

QString forSockets()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info = {};
    // The runtime folder itself must already have no group or other bits.
    if (!runtime.isEmpty() && isOwnFolder(runtime, &info) && (info.st_mode & 077) == 0) {
        const QString folder = ensure(QFile::decodeName(runtime) + QStringLiteral("/mottobar"));
        if (!folder.isEmpty()) {
            return folder;
        }
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) {
        return {};
    }
    // The parent goes through ensure as well, so it is checked and narrowed too, not only made by
    // mkpath.
    ensure(cache + QStringLiteral("/mottobar"));
    return ensure(cache + QStringLiteral("/mottobar/run"));
}

#else

QString ensure(const QString&)
{
    return {};
}

QString forSockets()
{
    return {};
}

#endif

} // namespace PrivateFolder
