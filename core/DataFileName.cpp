#include "DataFileName.h"

#include <QDir>
#include <QFileInfo>

namespace DataFileName {

namespace {

bool isValidEverywhere(const QString& name)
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

// Windows takes the part before the first dot, without its last blanks, as the device:
// "nul.txt" and "CON .txt" name devices as "nul" and "CON" do.
bool namesWindowsDevice(const QString& name)
{
    QStringView base = QStringView(name).left(name.indexOf(QLatin1Char('.')));
    while (base.endsWith(QLatin1Char(' '))) {
        base.chop(1);
    }
    if (base.size() == 3) {
        for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
            if (base.compare(QLatin1String(device), Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    }
    if (base.size() == 4
        && (base.left(3).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0
            || base.left(3).compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0)) {
        // COM1 to COM9, and the superscript ones Windows takes as well (COM¹, COM², COM³).
        const char16_t digit = base.at(3).unicode();
        return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
    }
    return false;
}

} // namespace

bool isValid(const QString& name)
{
#ifdef Q_OS_WIN
    return isValidOnWindows(name);
#else
    return isValidEverywhere(name);
#endif
}

bool isValidOnWindows(const QString& name)
{
    if (!isValidEverywhere(name) || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) {
        return false;
    }
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u':':
        case u'<':
        case u'>':
        case u'"':
        case u'|':
        case u'?':
        case u'*':
            return false;
        default:
            break;
        }
    }
    return !namesWindowsDevice(name);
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
