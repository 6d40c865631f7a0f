#pragma once

// KWin as the test's desktop: kwin_wayland in a window of an Xvfb of the test's own (its
// X11-windowed backend), with XWayland and a private session bus. Input reaches KWin as a
// user's reaches a nested desktop, through that window (xdotool on the Xvfb), and the
// screenshots are of that window.

#include "DesktopSession.h"
#include "VirtualDisplay.h"

#include <QStandardPaths>

class KWinSession : public DesktopSession
{
public:
    // KWin and its XWayland end before the display that holds KWin's window.
    ~KWinSession() override { m_guard.stopAll(); }

    QString name() const override { return QStringLiteral("KWin"); }
    QSize screenSize() const override { return {1280, 800}; }

    bool start(QString* why) override
    {
        if (!makeFolders(why) || !m_host.start(why, kStartMs, screenSize()))
            return false;
        const QString sessionBus = startBus(false, why);
        if (sessionBus.isEmpty())
            return false;
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
        // Debian gives kwin_wayland a file capability, which a container's bounding set may
        // not allow: its copy runs without it.
        const QString kwin = m_dir.filePath(QStringLiteral("kwin_wayland"));
        const QString installed = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
        if (installed.isEmpty() || !QFile::copy(installed, kwin)) {
            *why = QStringLiteral("kwin_wayland is not installed");
            return false;
        }
        // KWin starts this once its Wayland and X displays take clients: it tells them.
        const QString ready = m_dir.filePath(QStringLiteral("ready.sh"));
        const QString told = m_dir.filePath(QStringLiteral("ready.env"));
        QFile script(ready);
        const QByteArray text = "#!/bin/sh\nenv > '" + told.toUtf8() + ".part' && mv '" + told.toUtf8() + ".part' '"
            + told.toUtf8() + "'\n";
        if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size()
            || !script.setPermissions(script.permissions() | QFile::ExeOwner)) {
            *why = QStringLiteral("cannot write %1").arg(ready);
            return false;
        }
        script.close();
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("DISPLAY"), m_host.name());
        // Without its desktop's decoration plugin KWin draws none; software painting spares
        // it the OpenGL that a virtual display lacks.
        env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
        m_kwin = m_guard.start(kwin,
                               {QStringLiteral("--x11-display"),
                                m_host.name(),
                                QStringLiteral("--width"),
                                QString::number(screenSize().width()),
                                QStringLiteral("--height"),
                                QString::number(screenSize().height()),
                                QStringLiteral("--xwayland"),
                                QStringLiteral("--socket"),
                                QStringLiteral("wayland-mottobar"),
                                QStringLiteral("--no-lockscreen"),
                                QStringLiteral("--no-kactivities"),
                                ready},
                               env);
        if (!waitUntil([&] { return QFile::exists(told) || m_kwin->state() == QProcess::NotRunning; }, kStartMs)
            || !QFile::exists(told)) {
            *why = QStringLiteral("kwin_wayland did not come up: %1").arg(QString::fromLocal8Bit(m_kwin->readAll()));
            return false;
        }
        QFile environment(told);
        if (!environment.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("cannot read %1").arg(told);
            return false;
        }
        for (const QByteArray& line : environment.readAll().split('\n')) {
            for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "XAUTHORITY="}) {
                if (line.startsWith(name) && line.size() > int(qstrlen(name)))
                    m_env.insert(QString::fromUtf8(line.left(int(qstrlen(name)) - 1)),
                                 QString::fromUtf8(line.mid(int(qstrlen(name)))));
            }
        }
        if (!waitUntil([this] { return xAnswers(); }, kStartMs)) {
            *why = QStringLiteral("KWin's XWayland takes no clients");
            return false;
        }
        return true;
    }

    bool moveTo(const QPoint& point) override
    {
        return host({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    }

    bool button(Qt::MouseButton button, bool pressed) override
    {
        const int number = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
        return host({pressed ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QString::number(number)});
    }

    bool keys(const QStringList& names) override { return host({QStringLiteral("key"), names.join(QLatin1Char('+'))}); }

    QImage screenshot() override
    {
        QProcess import;
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("DISPLAY"), m_host.name());
        import.setProcessEnvironment(env);
        import.start(QStringLiteral("import"),
                     {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        if (!import.waitForFinished(10000))
            return {};
        return QImage::fromData(import.readAllStandardOutput(), "PNG");
    }

private:
    static constexpr int kStartMs = 60000;

    // xdotool on the Xvfb that holds KWin's window.
    bool host(const QStringList& args) const { return m_host.run(QStringLiteral("xdotool"), args); }

    VirtualDisplay m_host;
    QProcess* m_kwin = nullptr;
};
