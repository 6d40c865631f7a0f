#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QWinEventNotifier;

// One copy of the program per settings file: two copies would show two banners and
// overwrite each other's settings when they end. The first copy holds a lock beside the
// settings file and listens; a later start with the same settings file asks it to show
// its options window, as a tray click would, and ends. A lock left by a copy that was
// killed does not count.
//
// How the copies talk is the platform's: a local socket (SingleInstanceLocalSocket.cpp),
// or on Windows a named event (SingleInstanceWindows.cpp), which needs no network module.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& settingsFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy; otherwise the running copy has been asked to show
    // itself (for a moment at most) and this one should end.
    bool claim();

signals:
    // A later start asked this copy to show itself.
    void activationRequested();

private:
    // Asks the running copy to show itself, again and again for a moment while it may
    // not listen yet; true when the request went out.
    bool askRunningCopy();
    // Per platform: starts listening for later copies; asks the running copy once (no
    // answer when nobody listens yet).
    void listen();
    std::optional<bool> tryAskRunningCopy();

    QString m_name;
    QLockFile m_lock;
#ifdef Q_OS_WIN
    void* m_event = nullptr; // HANDLE of the named event
    QWinEventNotifier* m_notifier = nullptr;
#else
    void onConnection();
    QLocalServer* m_server = nullptr;
#endif
};
