#include "FileFunctions.h"

#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The counterpart of an entry whose only attribute is "directory": a real directory
// (not a link to one) that is neither hidden nor read-only for its owner.
bool isPlainDirectory(const QFileInfo& info)
{
    if (info.isSymLink() || !info.isDir()) {
        return false;
    }
    const bool hidden = info.isHidden() || info.fileName().startsWith(QLatin1Char('.'));
    const bool readOnly = !info.permissions().testFlag(QFileDevice::WriteOwner);
    return !hidden && !readOnly;
}

// The folder of a language's samples: its code's sub-folder when the code is one (letters
// and "_", so never a path out of sampleDir) and the folder is there; zh_CN's otherwise.
QString sampleFolder(const QDir& samples, const QString& language)
{
    const bool code = !language.isEmpty() && std::all_of(language.begin(), language.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || c == QLatin1Char('_');
    });
    if (code && QFileInfo(samples.filePath(language)).isDir()) {
        return samples.filePath(language);
    }
    return samples.filePath(QStringLiteral("zh_CN"));
}

} // namespace

QStringList ListFiles(const QString& folder, const QString& mask)
{
    QDir dir(folder);
    // "*.*" means every name, also one without a dot, as the file search it stands for.
    if (mask != QLatin1String("*.*")) {
        dir.setNameFilters({mask});
    }
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Unsorted);

    QStringList names;
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& info : entries) {
        if (!isPlainDirectory(info)) {
            names.append(info.fileName());
        }
    }
    return names;
}

bool CreateEmptyFile(const QString& path, QString* error)
{
    QString reason;
    if (FileAccess::createEmpty(path, &reason)) {
        return true;
    }
    if (error) {
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
    }
    return false;
}

int CopySamples(const QString& sampleDir, const QString& dataDir, const QString& language)
{
    const QDir samples(sampleFolder(QDir(sampleDir), language));
    const QDir data(dataDir);
    int copied = 0;
    const QStringList names = samples.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString target = data.filePath(name);
        if (!QFileInfo::exists(target) && QFile::copy(samples.filePath(name), target)) {
            // An installed sample is read-only; the user's copy is theirs to edit.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
            ++copied;
        }
    }
    return copied;
}
