#include "WindowPlacement.h"

#include "IniFile.h"

namespace {

// Half the free space beside the window, rounded toward zero.
int centred(int screenExtent, int windowExtent)
{
    return int((qint64(screenExtent) - qint64(windowExtent)) / 2);
}

} // namespace

bool SaveFormPlacement(const QString& section, const QString& fileName, const IPlacedWindow& window, QString* error)
{
    IniFile ini(fileName);
    return ini.WriteInteger(section, QStringLiteral("Left"), window.left(), error)
        && ini.WriteInteger(section, QStringLiteral("Top"), window.top(), error)
        && ini.WriteInteger(section, QStringLiteral("Height"), window.height(), error)
        && ini.WriteInteger(section, QStringLiteral("width"), window.width(), error);
}

void LoadFormPlacement(const QString& section, const QString& fileName, IPlacedWindow& window, QSize screen)
{
    const int cx = centred(screen.width(), window.width());
    const int cy = centred(screen.height(), window.height());
    const IniFile ini(fileName);
    window.setLeft(ini.ReadInteger(section, QStringLiteral("Left"), cx));
    window.setTop(ini.ReadInteger(section, QStringLiteral("Top"), cy));
    window.setHeight(ini.ReadInteger(section, QStringLiteral("Height"), window.height()));
    window.setWidth(ini.ReadInteger(section, QStringLiteral("Width"), window.width()));
}
