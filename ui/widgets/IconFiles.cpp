/*
 * Loads compiled-in icons by name. icon() uses the SVG when an SVG plugin exists, else fromPngs
 * gathers every <name>-*.png rendition into one QIcon.
 */
#include "IconFiles.h"

#include <QDir>
#include <QImageReader>

namespace IconFiles {

bool canDrawSvg()
{
    // Checked once, on the first call.
    static const bool svg = QImageReader::supportedImageFormats().contains("svg");
    return svg;
}

QIcon fromPngs(const QString& name)
{
    const QDir folder(QStringLiteral(":/icons/png"));
    QIcon icon;
    for (const QString& file : folder.entryList({name + QStringLiteral("-*.png")}, QDir::Files)) {
        icon.addFile(folder.filePath(file));
    }
    return icon;
}

QIcon icon(const QString& name)
{
    if (canDrawSvg()) {
        return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
    }
    return fromPngs(name);
}

} // namespace IconFiles
