/*
 * Stores and restores a window's position and size in an INI section through the IPlacedWindow
 * interface. Saving writes four integer keys in one WriteStrings call. Loading reads them back; a
 * missing position falls back to the window centred on the given monitor, and a missing size falls
 * back to the window's current size.
 */
#include "WindowPlacement.h"

#include "IniFile.h"

namespace {

// Half the free space beside the window, rounded toward zero.
int centred(int screenExtent, int windowExtent)
{
    // The difference is taken in 64 bits so extents near the int limits cannot overflow. For
    // example, a screen of 1920 and a window of 500 give 710, and a window wider than the screen
    // gives a negative offset.
    return int((qint64(screenExtent) - qint64(windowExtent)) / 2);
}

} // namespace

bool SaveFormPlacement(const QString& section, const QString& fileName, const IPlacedWindow& window, QString* error)
{
    using IniText::integerText;
    IniFile ini(fileName);
    return ini.WriteStrings({{section, QStringLiteral("Left"), integerText(window.left())},
                             {section, QStringLiteral("Top"), integerText(window.top())},
                             {section, QStringLiteral("Height"), integerText(window.height())},
                             {section, QStringLiteral("width"), integerText(window.width())}},
                            error);
}

void LoadFormPlacement(const QString& section, const QString& fileName, IPlacedWindow& window, QSize screen)
{
    // A bare screen size is treated as a monitor whose top-left corner is at the origin.
    LoadFormPlacement(section, fileName, window, QRect(QPoint(0, 0), screen));
}

void LoadFormPlacement(const QString& section, const QString& fileName, IPlacedWindow& window, const QRect& monitor)
{
    // The centre is computed from the window's size before any saved size is applied, so the
    // default position always uses the size the window had when loading began.
    const int cx = int(monitor.left() + qint64(centred(monitor.width(), window.width())));
    const int cy = int(monitor.top() + qint64(centred(monitor.height(), window.height())));
    const IniFile ini(fileName);
    window.setLeft(ini.ReadInteger(section, QStringLiteral("Left"), cx));
    window.setTop(ini.ReadInteger(section, QStringLiteral("Top"), cy));
    window.setHeight(ini.ReadInteger(section, QStringLiteral("Height"), window.height()));
    window.setWidth(ini.ReadInteger(section, QStringLiteral("Width"), window.width()));
}
