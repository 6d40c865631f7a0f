#include "DataFileName.h"

#include <QDir>
#include <QFileInfo>

namespace DataFileName {

bool isValid(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127 || u == u'/' || u == u'\\') {
            return false;
        }
    }
    return true;
}

QString path(const QString& dataDir, const QString& name)
{
    return QDir::toNativeSeparators(dataDir + QLatin1Char('/') + name);
}

bool namesFileEntry(const QString& path)
{
    const QFileInfo info(path);
    // A dangling link does not exist, and a link to a folder is a folder.
    return (info.exists() || info.isSymLink()) && !info.isDir();
}

} // namespace DataFileName
