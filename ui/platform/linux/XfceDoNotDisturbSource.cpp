/*
 * Follows xfce4-notifyd's do-not-disturb flag through the xfconf daemon. The constructor
 * subscribes to PropertyChanged and PropertyRemoved, filtered to one channel and property, then
 * reads the value with GetProperty. Signals hand their value to takeValue, which outranks any read
 * still under way. The base class rereads when xfconf gets a new owner.
 */
#include "XfceDoNotDisturbSource.h"

namespace {

const QString kXfconfService = QStringLiteral("org.xfce.Xfconf");
const QString kXfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString kXfconfInterface = QStringLiteral("org.xfce.Xfconf");
const QString kNotifydChannel = QStringLiteral("xfce4-notifyd");
const QString kDoNotDisturbProperty = QStringLiteral("/do-not-disturb");

} // namespace

XfceDoNotDisturbSource::XfceDoNotDisturbSource(const QDBusConnection& bus, QObject* parent)
    : DBusServiceSource(bus, kXfconfService, parent)
{
    // The daemon tells every channel's changes: only this one property's are delivered.
    const QStringList match {kNotifydChannel, kDoNotDisturbProperty};
    // The match list filters the first two signal arguments, channel then property, so the bus
    // delivers only this property's changes.
    m_bus.connect(kXfconfService,
                  kXfconfPath,
                  kXfconfInterface,
                  QStringLiteral("PropertyChanged"),
                  match,
                  QString(),
                  this,
                  SLOT(onPropertyChanged(QString, QString, QDBusVariant)));
    m_bus.connect(kXfconfService,
                  kXfconfPath,
                  kXfconfInterface,
                  QStringLiteral("PropertyRemoved"),
                  match,
                  QString(),
                  this,
                  SLOT(onPropertyRemoved(QString, QString)));
    // Read after both connects: a change arriving after the read was sent raises the generation
    // and drops the older reply.
    read();
}

QDBusMessage XfceDoNotDisturbSource::readCall() const
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(kXfconfService, kXfconfPath, kXfconfInterface, QStringLiteral("GetProperty"));
    call << kNotifydChannel << kDoNotDisturbProperty;
    return call;
}

void XfceDoNotDisturbSource::onPropertyChanged(const QString& channel,
                                               const QString& property,
                                               const QDBusVariant& value)
{
    if (channel == kNotifydChannel && property == kDoNotDisturbProperty) {
        takeValue(value.variant());
    }
}

void XfceDoNotDisturbSource::onPropertyRemoved(const QString& channel, const QString& property)
{
    if (channel == kNotifydChannel && property == kDoNotDisturbProperty) {
        // A removed property counts as off, the same as an explicit false.
        takeValue(false);
    }
}
