/*
 * Hands out the program's icons by index, as SVG images under ":/icons/" in the mottobar resource
 * that InitResources registers. The table's order fixes which index means which icon.
 */
#include "ImageList.h"

#include <QString>

#include <array>

// Q_INIT_RESOURCE must not be used inside a namespace.
void InitResources()
{
    Q_INIT_RESOURCE(mottobar);
}

QIcon ImageListIcon(int index)
{
    static const std::array<const char*, ImageCount> names = {"update",
                                                              "options",
                                                              "exit",
                                                              "delete",
                                                              "new",
                                                              "save",
                                                              "merge",
                                                              "strings",
                                                              "random",
                                                              "topmost",
                                                              "autostart",
                                                              "fullscreen"};
    // Any index outside [0, ImageCount), such as -1 or ImageCount itself, gives a null icon rather
    // than reading past the table.
    if (index < 0 || index >= ImageCount) {
        return QIcon();
    }
    // Index 2 gives ":/icons/exit.svg".
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(names[size_t(index)])));
}

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/icons/mottobar.svg"));
}
