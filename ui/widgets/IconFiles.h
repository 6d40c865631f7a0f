#pragma once

#include <QIcon>
#include <QString>

// The icons compiled into the program, by name (the file name of resources/icons/<name>.svg).
// Where Qt draws SVG images the SVG itself is used; where it cannot (a Qt without its SVG
// module, as the Windows build has), the PNG renditions that scripts/icons made from it.
namespace IconFiles {

QIcon icon(const QString& name);
// The same from the PNG renditions only, whatever Qt can draw.
QIcon fromPngs(const QString& name);
// True when Qt has an image plugin for SVG.
bool canDrawSvg();

} // namespace IconFiles
