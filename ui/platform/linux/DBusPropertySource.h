#pragma once

#include "DBusServiceSource.h"

// A boolean property of an object on the session bus, busy while it is true, followed
// through org.freedesktop.DBus.Properties.PropertiesChanged.
class DBusPropertySource : public DBusServiceSource
{
    Q_OBJECT

protected:
    struct Property
    {
        QString service;
        QString path;
        QString interface;
        QString name;
    };

    DBusPropertySource(const QDBusConnection& bus, const Property& property, QObject* parent);

    QDBusMessage readCall() const override;

private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    Property m_property;
};
