#pragma once

#include "RemoteCommand.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One copy of the program per settings file: two copies would show two banners and
// overwrite each other's settings when they end. The first copy holds a lock beside the
// settings file and listens; a later start with the same settings file asks it to show
// its options window, as a tray click would, and ends once it answers.
//
// A start takes the lock first thing (lock(), before it connects to the display) and
// listens only once it can carry out what it is asked (listen()). A copy that holds the
// lock but does not answer yet is starting: later starts and commands ask it again, with
// short pauses, until it answers, its lock is free, or 10 seconds have passed.
//
// A lock left by a copy that no longer runs does not count: one that names this very
// process, or, written on this machine, a process that is gone or runs another program.
// A copy that seems to run but does not answer is reported, and the user may take its
// place (takeOver()).
//
// The same channel carries the commands of the command line (RemoteCommand): a start with
// --next, say, hands it to the running copy and ends; --current and --follow print the
// line the copy reports through setCurrentLine(). A request that is no command is ignored.
//
// How the copies talk is the platform's: a local socket in a folder of the user's own
// (platform/x11/SingleInstanceLocalSocket.cpp), or on Windows a named pipe open to this
// user only (platform/windows/SingleInstanceWindows.cpp), which needs no network module.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // What a start found.
    enum class Claim {
        Alone, // this is the only copy: it holds the lock (or none can be made)
        Shown, // the running copy answered and shows its options window: this one ends
        Silent, // the lock names what looks like a running copy, but it did not answer in time
    };

    explicit SingleInstance(const QString& settingsFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock unless a running copy holds it (one left by a copy that no longer runs
    // is taken over); true when this copy may run alone: it holds the lock, or no lock can
    // be made at all. Needs no application object.
    bool lock();
    // After lock() found the lock taken: asks the copy that holds it to show itself, waiting
    // for it while it starts. Alone when the lock came free meanwhile and this copy took it.
    Claim askRunningCopy();
    // Both at once, listening when alone: for a copy that takes requests from the start.
    Claim claim();
    // After Silent: removes the other copy's lock and takes it. False when the lock stays
    // with the other copy (Windows keeps a running copy's lock file open); this copy then
    // runs without it.
    bool takeOver();
    // Takes the requests of later starts from now on (per platform).
    void listen();

    // What a command sent to the running copy came to.
    enum class Delivery {
        Done, // the copy took it (and every reply line was handed on)
        NoCopy, // no copy runs with this settings file
        NoAnswer, // a copy seems to run but did not answer in time (10 s)
    };
    // A start with a command: sends the request to the running copy and hands each line
    // of its reply to onLine, without its LF. Follow reads on until the copy ends. Takes
    // no lock and makes no file.
    Delivery send(const RemoteCommand::Request& request, const std::function<void(const QByteArray&)>& onLine);

    // The line the banner shows, for "current" and "follow"; followers get it at once
    // when it changes.
    void setCurrentLine(const QString& line);
    // While the program starts, its banner has no line of its own yet: "current" and
    // "follow" wait for it (within the later start's time limit) instead of hearing an
    // empty one, until setLineReady().
    void holdLinesUntilReady();
    void setLineReady();
    // How many "current" and "follow" requests wait for the line.
    int requestsWaitingForLine() const { return m_waitingForLine; }
    // The starts that asked this copy to quit hear that it goes on (the user cancelled);
    // once it has ended they see the channel close.
    void tellQuitCancelled();

    // What stays of a connection once its request is answered.
    enum class Keep {
        No, // it closes
        Follow, // each new line goes to it
        UntilEnd, // it waits for the copy's end, or is told that the copy goes on
    };

signals:
    // A later start asked this copy to show itself.
    void activationRequested();
    // A command of the command line (next, previous, pause, resume, toggle, options,
    // quit), once its request has been answered.
    void commandReceived(const RemoteCommand::Request& request);

private:
    // The lock names this process, or on this machine one that is not a copy of the program.
    bool lockIsStale() const;
    static bool isStale(qint64 pid, const QString& host);
    // Whether a copy holds the lock of this settings file and is not gone.
    bool copyRuns() const;
    // Sends the request to the copy that holds the lock and hands each reply line to
    // hearMore. While that copy does not listen yet it is asked again after a short pause,
    // until it answers, gone() says that it has gone, or the time is up. A request that
    // reached the copy is never sent twice: one it took but answers late is waited for.
    Delivery deliver(const QByteArray& request,
                     const std::function<bool(const QByteArray&)>& hearMore,
                     const std::function<bool()>& gone);
    // What a request line is answered with (empty: nothing, the connection is closed);
    // follow tells that the connection is to get every new line. The commands themselves
    // run after the answer, from the event loop, so that a question they ask never keeps
    // the answer waiting.
    QByteArray answerTo(const QByteArray& line, Keep* keep);

    // Per platform: whether the process runs a program of this one's name; sends a
    // request to the running copy and reads its reply
    // lines into hearMore, waiting at most waitMs for the first, then on for as long as
    // hearMore returns true, until the copy ends; writes a line to every follower.
    static bool isRunningCopy(qint64 pid);
    // Whether a copy of this program file, started by this user without arguments moments
    // ago, has yet to take its lock (a command run together with a start may look first).
    static bool copyStarting();
    enum class Exchange { Answered, NotListening, Silent };
    Exchange tryExchange(const QByteArray& request, int waitMs, const std::function<bool(const QByteArray&)>& hearMore);
    void sendToFollowers(const QByteArray& line);
    void answerQuitWaiters(const QByteArray& line);

    QString m_settingsFile;
    QString m_name;
    QLockFile m_lock;
    QByteArray m_currentLine = RemoteCommand::lineReply(QString());
    bool m_lineReady = true;
    int m_waitingForLine = 0;
#ifdef Q_OS_WIN
    struct Channel;
    // Defined beside Channel: the constructor here does not know it.
    struct ChannelDeleter
    {
        void operator()(Channel* channel) const;
    };
    std::unique_ptr<Channel, ChannelDeleter> m_channel;
#else
    void onConnection();
    void answer(QLocalSocket* socket);
    QLocalServer* m_server = nullptr;
    QList<QLocalSocket*> m_followers;
    QList<QLocalSocket*> m_quitWaiters;
#endif
};
