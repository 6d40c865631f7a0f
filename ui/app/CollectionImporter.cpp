#include "CollectionImporter.h"

#include "CollectionImport.h"
#include "Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Where Debian's fortunes, fortunes-min and fortunes-zh put their collections.
const QString FortunesFolder = QStringLiteral("/usr/share/games/fortunes");

} // namespace

CollectionImporter::CollectionImporter(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(dataDir)
{ }

QString CollectionImporter::startFolder()
{
    if (QFileInfo(FortunesFolder).isDir()) {
        return FortunesFolder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CollectionImporter::importCollections(QWidget* parent)
{
    const QStringList files
        = Dialogs::chooseFiles(parent, QStringLiteral("导入格言库"), startFolder(), CollectionImport::isOffered);
    if (files.isEmpty()) {
        return;
    }
    QDir().mkpath(m_dataDir);
    QStringList names;
    for (const QString& file : files) {
        QString error;
        const QString name = CollectionImport::importFile(file, m_dataDir, &error);
        if (name.isEmpty()) {
            emit failed(QStringLiteral("无法导入\"%1\"：%2").arg(QDir::toNativeSeparators(file), error));
            continue;
        }
        names.append(name);
    }
    if (!names.isEmpty()) {
        emit imported(names);
    }
}
