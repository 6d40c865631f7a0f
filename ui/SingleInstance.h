#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWinEventNotifier;

// One copy of the program per settings file: two copies would show two banners and
// overwrite each other's settings when they end. The first copy holds a lock beside the
// settings file and listens; a later start with the same settings file asks it to show
// its options window, as a tray click would, and ends once it answers.
//
// A lock left by a copy that no longer runs does not count: one that names this very
// process, or, written on this machine, a process that is gone or runs another program.
// A copy that seems to run but does not answer is reported, and the user may take its
// place (takeOver()).
//
// How the copies talk is the platform's: a local socket (SingleInstanceLocalSocket.cpp),
// or on Windows a pair of named events (SingleInstanceWindows.cpp), which need no network
// module.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // What a start found.
    enum class Claim {
        Alone, // this is the only copy: it holds the lock and listens
        Shown, // the running copy answered and shows its options window: this one ends
        Silent, // the lock names what looks like a running copy, but it did not answer
    };

    explicit SingleInstance(const QString& settingsFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, or asks the copy that holds it to show itself (for a moment at most).
    Claim claim();
    // After Silent: removes the other copy's lock, takes it and listens in its place. False
    // when the lock stays with the other copy (Windows keeps a running copy's lock file
    // open); this copy then listens without it.
    bool takeOver();

signals:
    // A later start asked this copy to show itself.
    void activationRequested();

private:
    // The lock names this process, or on this machine one that is not a copy of the program.
    bool lockIsStale() const;
    // Removes a stale lock (never one that its process still holds) and takes it.
    bool takeOverStale();
    bool lockAndListen();
    // Asks the running copy to show itself, again and again for a moment while it may
    // not listen yet; true once it answered.
    bool askRunningCopy();

    // Per platform: whether the process runs a program of this one's name; starts
    // listening for later copies; asks the running copy once, waiting at most waitMs for
    // its answer.
    static bool isRunningCopy(qint64 pid);
    void listen();
    bool tryAskRunningCopy(int waitMs);

    QString m_name;
    QLockFile m_lock;
#ifdef Q_OS_WIN
    void answer();
    void* m_request = nullptr; // HANDLE of the named event a later start sets
    void* m_reply = nullptr; // HANDLE of the named event this copy sets once it has shown itself
    QWinEventNotifier* m_notifier = nullptr;
#else
    void onConnection();
    void answer(QLocalSocket* socket);
    QLocalServer* m_server = nullptr;
#endif
};
