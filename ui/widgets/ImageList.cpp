/*
 * Maps each ImageIndex to an icon name and loads it through IconFiles, and registers the
 * compiled-in resource collections that those lookups read.
 */
#include "ImageList.h"

#include "IconFiles.h"

#include <QString>

#include <array>

// Q_INIT_RESOURCE must not be used inside a namespace.
void InitResources()
{
    // Both collections are registered, so an icon can be found whether IconFiles takes the SVG or
    // the PNG renditions.
    Q_INIT_RESOURCE(mottobar);
    Q_INIT_RESOURCE(mottobar_png);
}

QIcon ImageListIcon(int index)
{
    // The names follow ImageIndex order: index 8, ImageRandom, gives "random", and so
    // ":/icons/random.svg" where SVG can be drawn.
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
    // An index outside 0..11 returns a null icon instead of reading past the array.
    if (index < 0 || index >= ImageCount) {
        return QIcon();
    }
    return IconFiles::icon(QLatin1String(names[size_t(index)]));
}

QIcon ProgramIcon()
{
    return IconFiles::icon(QStringLiteral("mottobar"));
}
