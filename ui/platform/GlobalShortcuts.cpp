/*
 * Chooses the shortcut backend for the display at run time and names each action's settings key in
 * the settings file.
 */
#include "GlobalShortcuts.h"

#include "ShortcutSettings.h"
#include "UnavailableShortcuts.h"

#if defined(Q_OS_WIN)
#include "WindowsShortcuts.h"
#elif defined(MOTTOBAR_HAVE_XCB)
#include "X11Shortcuts.h"

#include <QGuiApplication>
#endif

// settingsKey() casts the action to int for ShortcutKey, so the enum's order must follow the
// settings file's keys.
static_assert(GlobalShortcuts::ActionCount == ShortcutCount, "one key of the settings file for each action");

std::unique_ptr<GlobalShortcuts> GlobalShortcuts::create(QObject* parent)
{
#if defined(Q_OS_WIN)
    return std::make_unique<WindowsShortcuts>(parent);
#else
#if defined(MOTTOBAR_HAVE_XCB)
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return std::make_unique<X11Shortcuts>(QByteArray(), parent);
    }
#endif
    return std::make_unique<UnavailableShortcuts>(parent);
#endif
}

QString GlobalShortcuts::settingsKey(Action action)
{
    return ShortcutKey(int(action));
}
