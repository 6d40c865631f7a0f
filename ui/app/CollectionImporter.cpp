/*
 * Opens a multi-file dialog, hands each chosen file to CollectionImport, and sorts the outcomes: a
 * failed signal for each failure, one imported signal with every copied name, and one done report
 * covering both copies and duplicates.
 */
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
        = Dialogs::chooseFiles(parent, tr("导入格言库"), startFolder(), CollectionImport::isOffered);
    // A cancelled dialog gives an empty list: nothing is made or emitted.
    if (files.isEmpty()) {
        return;
    }
    // Made before copying; mkpath also makes missing parents and returns true for a folder that
    // exists.
    QDir().mkpath(m_dataDir);
    QStringList names;
    QStringList report;
    for (const QString& file : files) {
        const CollectionImport::Imported result = CollectionImport::importFile(file, m_dataDir);
        // An empty name means the file was not taken; error says why.
        if (result.name.isEmpty()) {
            emit failed(tr("无法导入\"%1\"：%2").arg(QDir::toNativeSeparators(file), result.error));
        } else if (result.alreadyThere) {
            report << tr("“%1”已在数据文件夹中（%2），内容相同，没有再导入。")
                          .arg(QFileInfo(file).fileName(), result.name);
        } else {
            names.append(result.name);
        }
    }
    // Copied names head the report, before the lines about files already there.
    if (!names.isEmpty()) {
        report.prepend(tr("已导入格言库：%1").arg(names.join(tr("、"))));
        emit imported(names);
    }
    if (!report.isEmpty()) {
        emit done(report.join(QLatin1Char('\n')));
    }
}
