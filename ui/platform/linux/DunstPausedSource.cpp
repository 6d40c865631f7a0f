/*
 * Points the property source at the paused property of dunst's own interface, under the standard
 * notification name and path.
 */
#include "DunstPausedSource.h"

DunstPausedSource::DunstPausedSource(const QDBusConnection& bus, QObject* parent)
    : DBusPropertySource(bus,
                         {QStringLiteral("org.freedesktop.Notifications"),
                          QStringLiteral("/org/freedesktop/Notifications"),
                          QStringLiteral("org.dunstproject.cmd0"),
                          QStringLiteral("paused")},
                         parent)
{ }
