#pragma once

// A session bus of the test's own: dbus-daemon listening in a folder of the test's, ended
// with the test by the guard that started it. It starts no service on demand (the
// system's service files are not read), so every service on it is one the test started.

#include "ProcessGuard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

class PrivateBus
{
public:
    // Starts the bus with its socket and configuration in folder; its address, or an empty
    // string with why.
    static QString start(ProcessGuard& guard, const QProcessEnvironment& env, const QString& folder, QString* why)
    {
        const QString config = folder + QStringLiteral("/session-bus.conf");
        const QByteArray text = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig><type>session</type><listen>unix:path="
            + folder.toUtf8()
            + "/session-bus</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
              "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            *why = QStringLiteral("cannot write %1").arg(config);
            return {};
        }
        file.close();
        const QStringList args {
            QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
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
