/*
 * Adds one quote to the favourites file: the file is read when it exists, split into its quotes
 * (fortune entries, or non-blank lines), and left alone when it holds the quote already; otherwise
 * the text grows at its end and is written back in the encoding it was read in.
 */
#include "Favorites.h"

#include "FortuneText.h"
#include "QuoteFile.h"

#include <QFileInfo>

namespace Favorites {

namespace {

const QString Break = QStringLiteral("\r\n");
const QString Separator = QStringLiteral("%\r\n");

// The text's quotes in their file form: its entries, or its non-blank lines.
QList<QStringList> quotesOf(const QString& text, bool fortune)
{
    const QStringList lines = FortuneText::linesOf(text);
    QList<QStringList> quotes;
    if (fortune) {
        const QList<FortuneText::Entry> entries = FortuneText::entries(lines);
        for (const FortuneText::Entry& entry : entries) {
            quotes.append(lines.mid(entry.first, entry.count));
        }
        return quotes;
    }
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            quotes.append(QStringList {line});
        }
    }
    return quotes;
}

} // namespace

QString fileName()
{
    return QStringLiteral("收藏.txt");
}

Outcome add(const QString& path, const Quote& quote, QString* error)
{
    if (quote.isEmpty()) {
        return Outcome::AlreadyThere; // nothing to keep
    }
    DecodedQuotes file;
    // A missing file reads as an empty text; one that exists but cannot be read stops the add.
    if (QFileInfo::exists(path) && !QuoteFile::read(path, file, error)) {
        return Outcome::Failed;
    }
    QString text = file.text;
    const bool fortune = FortuneText::isFortuneForm(text);
    const QList<QStringList> held = quotesOf(text, fortune);
    // Compared as whole line lists, so a one-line entry also matches an equal plain line.
    if (held.contains(quote.lines)) {
        return Outcome::AlreadyThere;
    }
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r'))) {
        text += Break;
    }
    // Blank lines are dropped by this rewrite, since held keeps only the non-blank ones.
    if (quote.entry && !fortune && !held.isEmpty()) {
        // The file's first entry: each of its lines becomes an entry of its own.
        QString entries;
        for (const QStringList& line : held) {
            entries += line.constFirst() + Break + Separator;
        }
        text = entries;
    }
    text += quote.lines.join(Break) + Break;
    if (quote.entry || fortune) {
        text += Separator;
    }
    QuoteEncoding encoding = file.encoding;
    return QuoteFile::write(path, text, encoding, error) ? Outcome::Added : Outcome::Failed;
}

} // namespace Favorites
