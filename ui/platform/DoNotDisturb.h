#pragma once

#include <QList>
#include <QObject>

// One service's say on whether the user is not to be disturbed (a notification server's
// do-not-disturb, a desktop's setting, the system's presentation mode). A service that is
// absent or answers nonsense is not busy.
class BusySource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isBusy() const = 0;

signals:
    // isBusy() may say something else now.
    void changed();
};

// Whether the desktop says the user is not to be disturbed: busy while any of the
// platform's sources says so. Nothing runs while it is not watching.
class DoNotDisturb : public QObject
{
    Q_OBJECT

public:
    explicit DoNotDisturb(QObject* parent = nullptr);
    ~DoNotDisturb() override;

    // Starts or stops following the sources; the platform's own are made at each start and
    // deleted at each stop.
    void setWatching(bool on);
    bool isWatching() const { return m_watching; }
    // False while not watching.
    bool isBusy() const;
    // Sources of the caller's own in place of the platform's (tests); it takes them over
    // and keeps them while it is not watching.
    void setSources(const QList<BusySource*>& sources);

signals:
    void busyChanged(bool busy);

private:
    void adopt(const QList<BusySource*>& sources);
    void dropSources();
    void update();

    QList<BusySource*> m_sources;
    bool m_sourcesGiven = false;
    bool m_watching = false;
    bool m_busy = false;
};

// The platform's sources (platform/linux, platform/windows), made with the given parent.
QList<BusySource*> createBusySources(QObject* parent);
