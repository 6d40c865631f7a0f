#pragma once

// Two ways of making every write fail as on a full disk, for the tests of saving.
//
// FileSizeLimit lowers this process's file-size limit: a write past it fails with
// EFBIG ("File too large") and no signal, as long as the limit is in place. Any user
// may do it. applyFileSizeLimit does the same in a child process (for QProcess).
//
// FullTmpfs mounts a small tmpfs and fills it to the last block, so that writes fail
// with ENOSPC ("No space left on device"), as on a real full disk. It needs the right
// to mount (root in the test machines); skipReason() says why it cannot be had.
//
// Windows has neither: no per-process file-size limit, and no small file system that a
// test may mount. There the tests of a full disk say so (NoFullDiskHere) and are skipped.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX

inline void applyFileSizeLimit(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        applyFileSizeLimit(bytes);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// Runs the process's program with the file-size limit in place.
inline void limitFileSize(QProcess& process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] { applyFileSizeLimit(bytes); });
}

class FullTmpfs
{
public:
    FullTmpfs()
    {
        if (geteuid() != 0) {
            m_skipReason = QStringLiteral("mounting a tmpfs needs root");
            return;
        }
        if (!m_dir.isValid()
            || ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=1m") != 0) {
            m_skipReason = QStringLiteral("a tmpfs cannot be mounted here");
            return;
        }
        m_mounted = true;
    }
    ~FullTmpfs()
    {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
        }
    }
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;

    QString skipReason() const { return m_skipReason; }
    QString path() const { return m_dir.path(); }

    // Takes every block that is left; true when the next write of a byte fails.
    bool fill()
    {
        QFile filler(QDir(m_dir.path()).filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
        while (filler.write("x", 1) == 1) { }
        return true;
    }

private:
    QTemporaryDir m_dir;
    QString m_skipReason;
    bool m_mounted = false;
};

#else

#define NoFullDiskHere "Windows has no per-process file-size limit and no tmpfs to fill"

#endif
