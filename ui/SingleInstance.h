#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One copy of the program per settings file: two copies would show two banners and
// overwrite each other's settings when they end. The first copy holds a lock beside the
// settings file and listens; a later start with the same settings file asks it to show
// its options window, as a tray click would, and ends. A lock left by a copy that was
// killed does not count.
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
    void onConnection();
    bool askRunningCopy();

    QString m_serverName;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};
