#include "CollectionImport.h"

#include "QuoteFile.h"

#include <QDir>
#include <QFileInfo>

namespace CollectionImport {

bool isOffered(const QString& fileName)
{
    return !fileName.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)
        && !fileName.endsWith(QLatin1String(".u8"), Qt::CaseInsensitive);
}

QString freeName(const QString& dataDir, const QString& sourceName)
{
    QString base = QFileInfo(sourceName).fileName();
    if (base.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        base.chop(4);
    }
    if (base.isEmpty()) {
        base = QStringLiteral("quotes");
    }
    const QDir dir(dataDir);
    QString name = base + QStringLiteral(".txt");
    for (int number = 2; QFileInfo::exists(dir.filePath(name)); ++number) {
        name = QStringLiteral("%1 (%2).txt").arg(base).arg(number);
    }
    return name;
}

QString importFile(const QString& source, const QString& dataDir, QString* error)
{
    DecodedQuotes decoded;
    if (!QuoteFile::read(source, decoded, error)) {
        return {};
    }
    const QString name = freeName(dataDir, source);
    QuoteEncoding encoding = QuoteEncoding::Utf8Bom;
    if (!QuoteFile::write(QDir(dataDir).filePath(name), decoded.text, encoding, error)) {
        return {};
    }
    return name;
}

} // namespace CollectionImport
