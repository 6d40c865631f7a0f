#pragma once

// GNOME Shell as the test's desktop: headless, on a virtual monitor, with private session
// and system buses. Input goes through Mutter's remote desktop interface, screenshots
// through the shell's screenshot interface, which answers the programs it lets take them:
// the test's connection takes the bus name of GNOME's screenshot tool for that.

#include "DesktopSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

class GnomeShellSession : public DesktopSession
{
public:
    ~GnomeShellSession() override
    {
        if (!m_remote.isEmpty())
            remoteCall(QStringLiteral("Stop"), {});
        QDBusConnection::disconnectFromBus(m_busName);
    }

    QString name() const override { return QStringLiteral("GNOME Shell"); }
    QSize screenSize() const override { return {1920, 1080}; }

    bool start(QString* why) override
    {
        if (!makeFolders(why) || !sharedXFolder(why))
            return false;
        const QString systemBus = startBus(true, why);
        const QString sessionBus = systemBus.isEmpty() ? QString() : startBus(false, why);
        if (sessionBus.isEmpty())
            return false;
        m_env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus);
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
        // No animations to wait through, and no overview opened by the pointer passing the
        // top left corner.
        for (const auto& [key, value] : {std::pair {"enable-animations", "false"}, {"enable-hot-corners", "false"}}) {
            if (run(QStringLiteral("gsettings"),
                    {QStringLiteral("set"),
                     QStringLiteral("org.gnome.desktop.interface"),
                     QLatin1String(key),
                     QLatin1String(value)})
                    .isNull()) {
                *why = QStringLiteral("gsettings could not set %1").arg(QLatin1String(key));
                return false;
            }
        }
        m_busName = QStringLiteral("gnome-shell-session-%1").arg(quintptr(this));
        QDBusConnection bus = QDBusConnection::connectToBus(sessionBus, m_busName);
        if (!bus.isConnected() || !bus.interface()->registerService(QStringLiteral("org.gnome.Screenshot")).isValid()) {
            *why = QStringLiteral("cannot take the screenshot tool's name on the session bus");
            return false;
        }
        m_shell = m_guard.start(QStringLiteral("gnome-shell"),
                                {QStringLiteral("--headless"),
                                 QStringLiteral("--wayland"),
                                 QStringLiteral("--virtual-monitor"),
                                 QStringLiteral("%1x%2").arg(screenSize().width()).arg(screenSize().height())},
                                m_env);
        m_watch.setInterval(100);
        QObject::connect(&m_watch, &QTimer::timeout, [this] { endStuckSpawns(); });
        m_watch.start();
        if (!waitUntil([this] { return findXwayland() || m_shell->state() == QProcess::NotRunning; }, kStartMs)
            || m_shell->state() == QProcess::NotRunning) {
            *why = QStringLiteral("gnome-shell named no X display: %1").arg(QString::fromLocal8Bit(m_shellLog));
            return false;
        }
        if (!waitUntil([this] { return xAnswers(); }, kStartMs)) {
            m_shellLog += m_shell->readAll();
            *why = QStringLiteral("GNOME Shell's XWayland on %1 takes no clients: %2")
                       .arg(m_env.value(QStringLiteral("DISPLAY")), QString::fromLocal8Bit(m_shellLog.right(2000)));
            return false;
        }
        if (!waitUntil([this] { return startRemoteDesktop(); }, kStartMs)) {
            *why = QStringLiteral("Mutter's remote desktop does not answer");
            return false;
        }
        // The shell opens its overview when it starts: Escape closes it, as for a user.
        if (!waitUntil([this] { return overviewActive() == 0; }, 100)) {
            keys({QStringLiteral("Escape")});
            if (!waitUntil([this] { return overviewActive() == 0; }, kStartMs)) {
                *why = QStringLiteral("the shell's overview stays open");
                return false;
            }
        }
        // The pointer starts in the bottom right corner, where nothing happens.
        m_pointer = QPoint(screenSize().width() - 1, screenSize().height() - 1);
        return remoteCall(QStringLiteral("NotifyPointerMotionRelative"), {100000.0, 100000.0});
    }

    bool moveTo(const QPoint& point) override
    {
        const QPoint step = point - m_pointer;
        m_pointer = point;
        return remoteCall(QStringLiteral("NotifyPointerMotionRelative"), {double(step.x()), double(step.y())});
    }

    bool button(Qt::MouseButton button, bool pressed) override
    {
        // The buttons' evdev codes.
        const int code = button == Qt::RightButton ? 0x111 : button == Qt::MiddleButton ? 0x112 : 0x110;
        return remoteCall(QStringLiteral("NotifyPointerButton"), {code, pressed});
    }

    bool keys(const QStringList& names) override
    {
        static const QHash<QString, uint> keysyms {{QStringLiteral("Escape"), 0xff1b},
                                                   {QStringLiteral("Alt_L"), 0xffe9},
                                                   {QStringLiteral("F4"), 0xffc1},
                                                   {QStringLiteral("Return"), 0xff0d}};
        bool ok = true;
        for (const QString& name : names)
            ok = remoteCall(QStringLiteral("NotifyKeyboardKeysym"), {keysyms.value(name), true}) && ok;
        for (auto it = names.crbegin(); it != names.crend(); ++it)
            ok = remoteCall(QStringLiteral("NotifyKeyboardKeysym"), {keysyms.value(*it), false}) && ok;
        return ok;
    }

    QImage screenshot() override
    {
        const QString file = m_dir.filePath(QStringLiteral("screenshot-%1.png").arg(++m_shots));
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell.Screenshot"),
                                                           QStringLiteral("/org/gnome/Shell/Screenshot"),
                                                           QStringLiteral("org.gnome.Shell.Screenshot"),
                                                           QStringLiteral("Screenshot"));
        call << false << false << file;
        const QDBusMessage reply = QDBusConnection(m_busName).call(call, QDBus::Block, kCallMs);
        QImage image;
        if (reply.type() == QDBusMessage::ReplyMessage && image.load(file))
            QFile::remove(file);
        return image;
    }

private:
    static constexpr int kStartMs = 60000;
    static constexpr int kCallMs = 10000;

    // XWayland listens in /tmp/.X11-unix, which GNOME's window manager wants writable by
    // everyone, as a system's start-up makes it; where nothing made it yet, it is made so.
    static bool sharedXFolder(QString* why)
    {
        const QByteArray folder = "/tmp/.X11-unix";
        struct stat info
        {
        };
        if (stat(folder.constData(), &info) != 0 && mkdir(folder.constData(), 01777) != 0) {
            *why = QStringLiteral("cannot make /tmp/.X11-unix");
            return false;
        }
        if (stat(folder.constData(), &info) == 0 && (info.st_mode & 01777) != 01777 && info.st_uid == getuid())
            chmod(folder.constData(), 01777);
        return true;
    }

    // The X display the shell listens on, which it names when it starts (it starts its
    // XWayland when the first X client comes), and the key the shell made for it.
    bool findXwayland()
    {
        m_shellLog += m_shell->readAll();
        const QRegularExpressionMatch display = QRegularExpression(QStringLiteral("Using public X11 display (:\\d+)"))
                                                    .match(QString::fromLocal8Bit(m_shellLog));
        const QDir run(m_dir.filePath(QStringLiteral("run")));
        const QStringList keys = run.entryList({QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
        const QStringList sockets = run.entryList({QStringLiteral("wayland-?")}, QDir::System | QDir::Files);
        if (!display.hasMatch() || keys.isEmpty() || sockets.isEmpty())
            return false;
        m_env.insert(QStringLiteral("DISPLAY"), display.captured(1));
        m_env.insert(QStringLiteral("XAUTHORITY"), run.filePath(keys.first()));
        m_env.insert(QStringLiteral("WAYLAND_DISPLAY"), sockets.first());
        return true;
    }

    // The shell starts its input-method daemon from a child that runs the shell's own
    // script between fork and exec (it starts it at start-up and again when XWayland
    // starts). Now and then that child waits forever for a lock that another thread of
    // the shell held at the fork, and the shell waits for the child: the whole desktop
    // stands still. Such a child, a copy of the shell that never reached exec and sleeps on
    // a lock, is ended; the shell then says that the daemon could not start, as it says
    // where none is installed, and goes on.
    void endStuckSpawns()
    {
        if (!m_shell || m_shell->state() != QProcess::Running)
            return;
        const QString shell = QString::number(m_shell->processId());
        const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(shell)).symLinkTarget();
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (entry == shell || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() < 2 || fields.at(1) != shell.toLatin1())
                continue;
            QFile waiting(QStringLiteral("/proc/%1/wchan").arg(entry));
            const bool onLock = waiting.open(QIODevice::ReadOnly) && waiting.readAll().contains("futex");
            if (onLock && QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == program) {
                qInfo("GNOME Shell: ended its child %s, stuck before starting the input-method daemon",
                      qPrintable(entry));
                ::kill(pid_t(entry.toLongLong()), SIGKILL);
            }
        }
    }

    bool startRemoteDesktop()
    {
        QDBusMessage create = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                                                             QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                                             QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                                                             QStringLiteral("CreateSession"));
        const QDBusReply<QDBusObjectPath> session = QDBusConnection(m_busName).call(create, QDBus::Block, kCallMs);
        if (!session.isValid())
            return false;
        m_remote = session.value().path();
        return remoteCall(QStringLiteral("Start"), {});
    }

    bool remoteCall(const QString& method, const QVariantList& args)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                                                           m_remote,
                                                           QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"),
                                                           method);
        call.setArguments(args);
        return QDBusConnection(m_busName).call(call, QDBus::Block, kCallMs).type() == QDBusMessage::ReplyMessage;
    }

    // 1 while the overview is open, 0 while it is closed, -1 while the shell does not say.
    int overviewActive()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"),
                                                          QStringLiteral("/org/gnome/Shell"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.gnome.Shell") << QStringLiteral("OverviewActive");
        const QDBusReply<QDBusVariant> reply = QDBusConnection(m_busName).call(get, QDBus::Block, kCallMs);
        return reply.isValid() ? int(reply.value().variant().toBool()) : -1;
    }

    QProcess* m_shell = nullptr;
    QTimer m_watch;
    QByteArray m_shellLog;
    QString m_busName;
    QString m_remote;
    QPoint m_pointer;
    int m_shots = 0;
};
