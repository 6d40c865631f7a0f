#pragma once

// A session bus of the test's own: dbus-daemon listening in a folder of the test's, ended
// with the test by the guard that started it.

#include "ProcessGuard.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

class PrivateBus
{
public:
    // Starts the bus with its socket in folder; its address, or an empty string with why.
    static QString start(ProcessGuard& guard, const QProcessEnvironment& env, const QString& folder, QString* why)
    {
        const QStringList args {QStringLiteral("--session"),
                                QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1"),
                                QStringLiteral("--address=unix:path=") + folder + QStringLiteral("/session-bus")};
        QProcess* bus = guard.start(QStringLiteral("dbus-daemon"), args, env, QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        while (!bus->canReadLine() && bus->state() != QProcess::NotRunning && timer.elapsed() < 10000)
            bus->waitForReadyRead(100);
        const QString address = QString::fromUtf8(bus->readLine()).trimmed();
        if (address.isEmpty())
            *why = QStringLiteral("dbus-daemon gave no address: %1 %2")
                       .arg(bus->errorString(), QString::fromLocal8Bit(bus->readAllStandardError()));
        return address;
    }
};
