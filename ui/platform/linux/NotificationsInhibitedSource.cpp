/*
 * Points the property source at the Inhibited property of the standard notification interface,
 * under its usual service name and path.
 */
#include "NotificationsInhibitedSource.h"

NotificationsInhibitedSource::NotificationsInhibitedSource(const QDBusConnection& bus, QObject* parent)
    : DBusPropertySource(bus,
                         {QStringLiteral("org.freedesktop.Notifications"),
                          QStringLiteral("/org/freedesktop/Notifications"),
                          QStringLiteral("org.freedesktop.Notifications"),
                          QStringLiteral("Inhibited")},
                         parent)
{ }
