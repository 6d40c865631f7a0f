/*
 * Answers two questions about the login's session bus without ever causing one to be started:
 * whether it exists, judged from the environment, and whether a name has an owner, asked with a
 * short blocking call.
 */
#include "SessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>

namespace SessionBus {

namespace {

// The bus itself answers at once; the caller waits no longer than this.
constexpr int AnswerTimeLimitMs = 500;

} // namespace

bool exists()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Example: XDG_RUNTIME_DIR=/run/user/1000 checks /run/user/1000/bus; an empty variable answers
    // false without touching the file system.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

bool hasOwner(const QString& name)
{
    // Checked first so that sessionBus() is never reached where it would autolaunch a bus of its
    // own.
    if (!exists()) {
        return false;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    // What QDBusConnectionInterface::isServiceRegistered asks, with a time limit of its own.
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("NameHasOwner"));
    question << name;
    const QDBusMessage answer = bus.call(question, QDBus::Block, AnswerTimeLimitMs);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
        && answer.arguments().constFirst().toBool();
}

} // namespace SessionBus
