#pragma once

// What xdotool prints with --shell (KEY=value lines), for the tests that drive a display.

#include <QHash>
#include <QRect>
#include <QString>

inline QHash<QString, int> xdotoolShellValues(const QString& shell)
{
    QHash<QString, int> values;
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1).toInt());
    }
    return values;
}

// A window's rectangle from "xdotool getwindowgeometry --shell".
inline QRect xdotoolShellRect(const QString& shell)
{
    const QHash<QString, int> values = xdotoolShellValues(shell);
    return QRect(values.value(QStringLiteral("X")),
                 values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")),
                 values.value(QStringLiteral("HEIGHT")));
}
