#pragma once

// How often a file has been read since the count began: each time a process that opened
// it without writing closes it (inotify, Linux only). A test sees so that another process
// has looked at the file, and looked again.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

class FileReads
{
public:
    explicit FileReads(const QString& path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
        , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // The folder is watched: the file may be made anew.
        if (m_fd >= 0) {
            inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), IN_CLOSE_NOWRITE);
        }
    }
    ~FileReads()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileReads(const FileReads&) = delete;
    FileReads& operator=(const FileReads&) = delete;

    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t size = m_fd >= 0 ? ::read(m_fd, buffer, sizeof buffer) : -1;
            if (size <= 0) {
                return m_count;
            }
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && m_name == event->name) {
                    ++m_count;
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_count = 0;
};
