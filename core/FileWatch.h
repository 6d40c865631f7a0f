#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Follows one file on disk, so that a change made by another program is known: an
// editor's save in place, a save through a temporary file renamed over it, a copy over it,
// its deletion and its coming back. Changes that come close together are told once, when
// they have settled. Where the system cannot watch the file (a network folder, its limit
// of watches reached), check() compares the file's size and times instead; the program
// calls it at each tick.
class FileWatch : public QObject
{
    Q_OBJECT

public:
    // What the file is on disk, as far as telling a change goes.
    struct Stamp
    {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = 0; // ms since the epoch
        quint64 id = 0; // the file itself, where the system tells (a rename over it changes it)

        bool operator==(const Stamp& other) const
        {
            return exists == other.exists && size == other.size && modified == other.modified && id == other.id;
        }
        bool operator!=(const Stamp& other) const { return !(*this == other); }
        static Stamp of(const QString& path);
    };

    // A burst of writes is one change once this long passed without another.
    static constexpr int SettleMs = 300;

    explicit FileWatch(QObject* parent = nullptr);

    // Follows path from now on (none for an empty path); the file as it is now is what the
    // program holds.
    void setFile(const QString& path);
    QString file() const { return m_path; }
    // The program read or wrote the file: what is on disk now is what it holds.
    void markKnown();
    // Whether the file on disk is no longer what the program read or wrote last.
    bool changedSinceKnown() const { return !m_path.isEmpty() && Stamp::of(m_path) != m_known; }
    // Whether the system tells of changes to the file; without, check() finds them.
    bool isWatching() const;
    // Compares the file with what it was when last looked at; tells a change.
    void check();

signals:
    // The file changed on disk since the program last read, wrote or was told of it.
    void changed();

private:
    void onNotice();
    void watchAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    Stamp m_known; // as the program read or wrote it
    Stamp m_seen; // as last told
};
