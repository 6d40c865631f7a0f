/*
 * Keeps one D-Bus service's busy answer current. The constructor watches who owns the service
 * name: each new owner triggers an asynchronous read built from the subclass's readCall, and a
 * lost owner clears the state at once. Every read, pushed value and lost owner bumps m_generation,
 * so a reply overtaken by any of them is dropped. setBusy is the only place the state changes, and
 * it emits changed only on a real change.
 */
#include "DBusServiceSource.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

// A service that hangs counts as not busy until it answers; the read never blocks anything.
constexpr int kServiceReadTimeoutMs = 5000;

} // namespace

DBusServiceSource::DBusServiceSource(const QDBusConnection& bus, const QString& service, QObject* parent)
    : BusySource(parent)
    , m_bus(bus)
    , m_service(service)
    , m_watcher(new QDBusServiceWatcher(service, bus, QDBusServiceWatcher::WatchForOwnerChange, this))
{
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DBusServiceSource::onOwnerChanged);
}

void DBusServiceSource::read()
{
    QDBusMessage call = readCall();
    // A service with no owner gets an error reply instead of being started, and the error counts
    // as not busy.
    call.setAutoStartService(false);
    // Example: a read takes generation 3, then takeValue raises it to 4 before the reply comes, so
    // the reply's check 3 != 4 drops it.
    const quint64 generation = ++m_generation;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kServiceReadTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        if (generation != m_generation) {
            return;
        }
        const QDBusMessage reply = answer->reply();
        const QVariant value = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            ? reply.arguments().constFirst().value<QDBusVariant>().variant()
            : QVariant();
        setBusy(value.typeId() == QMetaType::Bool && value.toBool());
    });
}

void DBusServiceSource::takeValue(const QVariant& value)
{
    ++m_generation;
    setBusy(value.typeId() == QMetaType::Bool && value.toBool());
}

void DBusServiceSource::onOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner)
{
    Q_UNUSED(service);
    Q_UNUSED(oldOwner);
    if (newOwner.isEmpty()) {
        ++m_generation;
        setBusy(false);
    } else {
        read();
    }
}

void DBusServiceSource::setBusy(bool busy)
{
    if (busy != m_busy) {
        m_busy = busy;
        emit changed();
    }
}
