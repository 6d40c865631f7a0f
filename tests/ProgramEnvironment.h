#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

// The environment of a program the test starts on its own X display: the test's own, with
// Qt's X11 platform and no Wayland display to go to instead.
inline QProcessEnvironment x11Environment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// A runtime folder of the program's own (the user's alone, as the system makes it), so that
// its sockets and locks meet no other copy's.
inline bool useOwnRuntime(QProcessEnvironment& environment, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    return true;
}
