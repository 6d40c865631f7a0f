#include "DoNotDisturb.h"

#include "DunstPausedSource.h"
#include "NotificationsInhibitedSource.h"
#include "SessionBus.h"
#include "XfceDoNotDisturbSource.h"
#ifdef MOTTOBAR_HAVE_GIO
#include "GnomeShowBannersSource.h"
#endif

#include <QDBusConnection>

namespace {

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
    if (!SessionBus::exists()) {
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
