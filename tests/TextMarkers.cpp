/*
 * Finds the parts of a text that its translation must keep. Placeholders and tags are found by
 * regular-expression scans, each match whitespace-collapsed and the list sorted so that two texts
 * compare regardless of order. Mnemonics come from a walk over the characters, and the shortcut
 * from a split at the first tab.
 */
#include "TextMarkers.h"

#include <QRegularExpression>

namespace {

QStringList sortedMatches(const QRegularExpression& pattern, const QString& text)
{
    QStringList found;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();) {
        found.append(it.next().captured().simplified());
    }
    found.sort();
    return found;
}

} // namespace

namespace TextMarkers {

QStringList placeholders(const QString& text)
{
    // The one or two digits cannot start with 0, so "%0" never matches and "%100" matches only as
    // "%10".
    static const QRegularExpression marker(QStringLiteral("%L?(?:[1-9][0-9]?|n)"));
    return sortedMatches(marker, text);
}

QList<QChar> mnemonics(const QString& text)
{
    QList<QChar> found;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            continue;
        }
        // Stepping past the "&" makes "&&" use up both characters, so the second is never taken as
        // a new marker. A trailing "&" is never looked at, because the loop stops one character
        // short.
        ++i;
        if (text.at(i) != QLatin1Char('&')) {
            found.append(text.at(i));
        }
    }
    return found;
}

QStringList tags(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][^<>]*>"));
    return sortedMatches(tag, text);
}

std::optional<QString> afterTab(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        return std::nullopt;
    }
    return text.mid(tab + 1);
}

} // namespace TextMarkers
