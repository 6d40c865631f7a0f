/*
 * Follows one property of a session-bus object. It subscribes to PropertiesChanged, limited to the
 * property's interface, and reads the value once when built. After that it takes new values from
 * the signal, or reads again when the signal only invalidates the property.
 */
#include "DBusPropertySource.h"

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

DBusPropertySource::DBusPropertySource(const QDBusConnection& bus, const Property& property, QObject* parent)
    : DBusServiceSource(bus, property.service, parent)
    , m_property(property)
{
    // Only the property's own interface: other interfaces of the object may have a
    // property of the same name.
    m_bus.connect(property.service,
                  property.path,
                  kPropertiesInterface,
                  QStringLiteral("PropertiesChanged"),
                  {property.interface},
                  QString(),
                  this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    // Subscribing before this first read means that a change between the two is not missed.
    read();
}

QDBusMessage DBusPropertySource::readCall() const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_property.service, m_property.path, kPropertiesInterface, QStringLiteral("Get"));
    call << m_property.interface << m_property.name;
    return call;
}

void DBusPropertySource::onPropertiesChanged(const QString& interface,
                                             const QVariantMap& changed,
                                             const QStringList& invalidated)
{
    if (interface != m_property.interface) {
        return;
    }
    if (changed.contains(m_property.name)) {
        takeValue(changed.value(m_property.name));
    } else if (invalidated.contains(m_property.name)) {
        read();
    }
}
