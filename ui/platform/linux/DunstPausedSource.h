#pragma once

#include "DBusPropertySource.h"

// dunst's pause (dunstctl set-paused true, or its do-not-disturb key binding). dunst tells
// every change of it through PropertiesChanged; another notification server has no such
// property and so is never taken for a paused dunst.
class DunstPausedSource : public DBusPropertySource
{
    Q_OBJECT

public:
    DunstPausedSource(const QDBusConnection& bus, QObject* parent);
};
