#include "DoNotDisturb.h"

#include "DunstPausedSource.h"
#include "NotificationsInhibitedSource.h"
#include "XfceDoNotDisturbSource.h"
#ifdef MOTTOBAR_HAVE_GIO
#include "GnomeShowBannersSource.h"
#endif

#include <QDBusConnection>

// The desktops' do-not-disturb switches. The services on the session bus are followed
// wherever there is a session bus, running or not: a notification server or xfconf that
// starts later is noticed when it takes its name. GNOME's setting is followed where its
// schema is installed.
QList<BusySource*> createBusySources(QObject* parent)
{
    QList<BusySource*> sources;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        sources << new NotificationsInhibitedSource(bus, parent) << new DunstPausedSource(bus, parent)
                << new XfceDoNotDisturbSource(bus, parent);
    }
#ifdef MOTTOBAR_HAVE_GIO
    if (BusySource* gnome = GnomeShowBannersSource::create(parent)) {
        sources << gnome;
    }
#endif
    return sources;
}
