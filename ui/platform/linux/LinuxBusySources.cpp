#include "DoNotDisturb.h"

#include "DunstPausedSource.h"
#include "NotificationsInhibitedSource.h"
#include "XfceDoNotDisturbSource.h"
#ifdef MOTTOBAR_HAVE_GIO
#include "GnomeShowBannersSource.h"
#endif

#include <QDBusConnection>
#include <QFileInfo>

namespace {

// The session bus the login started: its address in the environment, or the user's bus in
// the runtime folder. Without one nothing is asked: D-Bus would start a bus of the
// program's own (its autolaunch), on which no desktop service runs.
bool hasSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// GNOME's setting matters in a GNOME session only; elsewhere GSettings is not even loaded.
bool isGnomeSession()
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    for (const QString& desktop : desktops) {
        if (desktop.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The desktops' do-not-disturb switches. The services on the session bus are followed
// wherever there is a session bus, running or not: a notification server or xfconf that
// starts later is noticed when it takes its name. GNOME's setting is followed in a GNOME
// session where its schema is installed.
QList<BusySource*> createBusySources(QObject* parent)
{
    QList<BusySource*> sources;
    if (!hasSessionBus()) {
        return sources;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        sources << new NotificationsInhibitedSource(bus, parent) << new DunstPausedSource(bus, parent)
                << new XfceDoNotDisturbSource(bus, parent);
    }
#ifdef MOTTOBAR_HAVE_GIO
    if (isGnomeSession()) {
        if (BusySource* gnome = GnomeShowBannersSource::create(parent)) {
            sources << gnome;
        }
    }
#endif
    return sources;
}
