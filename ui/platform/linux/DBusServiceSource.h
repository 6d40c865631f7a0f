#pragma once

#include "DoNotDisturb.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

class QDBusServiceWatcher;

// A service on the session bus that says whether the user is busy: its answer is read when
// it is made and whenever the service gets another owner, and it is not busy while the
// service has none. What the service answers with is taken as busy only when it is the
// boolean true; an error, another type or no answer at all count as not busy. The reads are
// asynchronous and never start a service that is not running.
class DBusServiceSource : public BusySource
{
    Q_OBJECT

public:
    bool isBusy() const override { return m_busy; }

protected:
    DBusServiceSource(const QDBusConnection& bus, const QString& service, QObject* parent);

    // Reads the answer at once; called by the subclass once its signals are connected.
    void read();
    // The call whose reply carries the answer as its first argument, a variant.
    virtual QDBusMessage readCall() const = 0;
    // A value the service sent by itself; it overrides any read still under way.
    void takeValue(const QVariant& value);

    QDBusConnection m_bus;
    QString m_service;

private:
    void onOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);
    void setBusy(bool busy);

    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_busy = false;
    // Counts the reads and the values sent: only the answer to the latest read counts, and
    // only when no value came after it was sent.
    quint64 m_generation = 0;
};
