#pragma once

#include "DBusPropertySource.h"

// The notification server's Inhibited property: KDE Plasma's "Do not disturb", which
// Plasma also turns on by itself while the screen is shared.
class NotificationsInhibitedSource : public DBusPropertySource
{
    Q_OBJECT

public:
    NotificationsInhibitedSource(const QDBusConnection& bus, QObject* parent);
};
