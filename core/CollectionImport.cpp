/*
 * Copies a quote file into the data folder as a collection. importFile reads and decodes the
 * source and reduces it to plain text. It then looks for an existing copy with the same text and
 * writes a new file, as UTF-8 with a byte order mark, only when none is found. Names run base.txt,
 * base (2).txt and so on, as numberedName lays them out.
 */
#include "CollectionImport.h"

#include "FortuneText.h"
#include "QuoteFile.h"

#include <QDir>
#include <QFileInfo>

namespace CollectionImport {

bool isOffered(const QString& fileName)
{
    return !fileName.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)
        && !fileName.endsWith(QLatin1String(".u8"), Qt::CaseInsensitive);
}

namespace {

QString baseName(const QString& sourceName)
{
    QString base = QFileInfo(sourceName).fileName();
    if (base.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        base.chop(4);
    }
    if (base.isEmpty()) {
        // A source named just ".txt" is empty once chopped, so it becomes "quotes".
        base = QStringLiteral("quotes");
    }
    return base;
}

// The collection's names in the data folder, in the order they are taken.
QString numberedName(const QString& base, int number)
{
    // Numbers below 2 give "base.txt"; number 3 gives "base (3).txt".
    return number < 2 ? base + QStringLiteral(".txt") : QStringLiteral("%1 (%2).txt").arg(base).arg(number);
}

} // namespace

QString freeName(const QString& dataDir, const QString& sourceName)
{
    const QString base = baseName(sourceName);
    const QDir dir(dataDir);
    QString name = numberedName(base, 1);
    for (int number = 2; QFileInfo::exists(dir.filePath(name)); ++number) {
        name = numberedName(base, number);
    }
    return name;
}

QString nameWithText(const QString& dataDir, const QString& sourceName, const QString& text)
{
    const QString base = baseName(sourceName);
    const QDir dir(dataDir);
    // The search ends at the first number whose file does not exist, so numbers after a gap are
    // not checked.
    for (int number = 1;; ++number) {
        const QString name = numberedName(base, number);
        if (!QFileInfo::exists(dir.filePath(name))) {
            return {};
        }
        DecodedQuotes held;
        // A copy that cannot be read is skipped, and the search goes on.
        if (QuoteFile::read(dir.filePath(name), held, nullptr) && held.text == text) {
            return name;
        }
    }
}

Imported importFile(const QString& source, const QString& dataDir)
{
    Imported result;
    DecodedQuotes decoded;
    if (!QuoteFile::read(source, decoded, &result.error)) {
        return result;
    }
    const QString text = FortuneText::plainText(decoded.text);
    const QString held = nameWithText(dataDir, source, text);
    if (!held.isEmpty()) {
        result.name = held;
        result.alreadyThere = true;
        return result;
    }
    const QString name = freeName(dataDir, source);
    QuoteEncoding encoding = QuoteEncoding::Utf8Bom;
    // When writing fails, name stays empty and error holds the reason.
    if (QuoteFile::write(QDir(dataDir).filePath(name), text, encoding, &result.error)) {
        result.name = name;
    }
    return result;
}

} // namespace CollectionImport
