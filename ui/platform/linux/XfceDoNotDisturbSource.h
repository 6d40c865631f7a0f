#pragma once

#include "DBusServiceSource.h"

#include <QDBusVariant>

// xfce4-notifyd's "Do not disturb": the property /do-not-disturb of its xfconf channel,
// read from the xfconf daemon and followed through its PropertyChanged and PropertyRemoved
// (a removed property is off).
class XfceDoNotDisturbSource : public DBusServiceSource
{
    Q_OBJECT

public:
    XfceDoNotDisturbSource(const QDBusConnection& bus, QObject* parent);

protected:
    QDBusMessage readCall() const override;

private slots:
    void onPropertyChanged(const QString& channel, const QString& property, const QDBusVariant& value);
    void onPropertyRemoved(const QString& channel, const QString& property);
};
