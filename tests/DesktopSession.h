#pragma once

// A real desktop for a test: a Wayland compositor with its own XWayland, in a folder,
// runtime folder and session bus of the test's own, driven through the compositor's own
// input (as a user's mouse and keyboard reach it) and looked at through its own
// screenshots. Every process it starts ends with it, by process id.

#include "ProcessGuard.h"
#include "WaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

class DesktopSession
{
public:
    virtual ~DesktopSession() = default;

    virtual QString name() const = 0;
    // Starts the compositor and its XWayland; false, with why, when it does not come up.
    virtual bool start(QString* why) = 0;
    virtual QSize screenSize() const = 0;
    // The pointer to a point of the screen, a button or keys (X keysym names, pressed in
    // their order and released the other way round, "Alt_L", "F4").
    virtual bool moveTo(const QPoint& point) = 0;
    virtual bool button(Qt::MouseButton button, bool pressed) = 0;
    virtual bool keys(const QStringList& names) = 0;
    // The whole screen as the compositor shows it.
    virtual QImage screenshot() = 0;

    // What a program started in the session finds: its X display, Wayland display,
    // runtime folder, session bus and a home folder of the session's own.
    QProcessEnvironment environment() const { return m_env; }
    QString folder() const { return m_dir.path(); }
    ProcessGuard& processes() { return m_guard; }

    // Runs a program in the session to its end; its standard output, or a null string
    // when it failed.
    QString run(const QString& program, const QStringList& args, int timeoutMs = 10000) const
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(program, args);
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(1000);
            return {};
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return {};
        const QString output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        return output.isNull() ? QStringLiteral("") : output; // empty, but not failed
    }

    static bool waitUntil(const std::function<bool()>& check, int timeoutMs) { return ::waitUntil(check, timeoutMs); }

protected:
    // The folders every session starts with; the environment is the test's, without its
    // displays and buses.
    bool makeFolders(QString* why)
    {
        if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("run"))
            || !QDir(m_dir.path()).mkpath(QStringLiteral("home"))
            || !QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            *why = QStringLiteral("cannot make the session's folders in %1").arg(m_dir.path());
            return false;
        }
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY",
                                 "WAYLAND_DISPLAY",
                                 "XAUTHORITY",
                                 "DBUS_SESSION_BUS_ADDRESS",
                                 "DBUS_SYSTEM_BUS_ADDRESS",
                                 "QT_QPA_PLATFORM",
                                 "XDG_CONFIG_HOME",
                                 "XDG_DATA_HOME",
                                 "XDG_CACHE_HOME",
                                 "XDG_CURRENT_DESKTOP",
                                 "XDG_SESSION_TYPE"})
            m_env.remove(QLatin1String(name));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        m_env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        return true;
    }

    // A message bus of the session's own: the session bus, or a system bus that lets
    // everyone do everything. Returns its address, or an empty string with why.
    QString startBus(bool system, QString* why)
    {
        QStringList args {QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
        if (system) {
            const QString config = m_dir.filePath(QStringLiteral("system-bus.conf"));
            QFile file(config);
            const QByteArray text
                = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>system</type><listen>unix:path="
                + m_dir.filePath(QStringLiteral("system-bus")).toUtf8()
                + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                  "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
                *why = QStringLiteral("cannot write %1").arg(config);
                return {};
            }
            file.close();
            args << QStringLiteral("--config-file=") + config;
        } else {
            args << QStringLiteral("--session")
                 << QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("session-bus"));
        }
        QProcess* bus = m_guard.start(QStringLiteral("dbus-daemon"), args, m_env, QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        while (!bus->canReadLine() && bus->state() != QProcess::NotRunning && timer.elapsed() < 10000)
            bus->waitForReadyRead(100);
        const QString address = QString::fromUtf8(bus->readLine()).trimmed();
        if (address.isEmpty())
            *why = QStringLiteral("dbus-daemon gave no address: %1")
                       .arg(QString::fromLocal8Bit(bus->readAllStandardError()));
        return address;
    }

    // Whether the X display takes clients.
    bool xAnswers() const { return !run(QStringLiteral("xdpyinfo"), {}, 5000).isNull(); }

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    ProcessGuard m_guard;
};
