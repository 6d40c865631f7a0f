/*
 * Implements the quote list's line rules: finding and rewriting lone CR or LF breaks, flattening a
 * banner line to one row, and LineIndex, which records where each CR LF-separated line starts.
 * normalizeLineBreaks asks hasLoneLineBreak first, so a text that is already normalised is
 * returned without a rebuild. LineIndex is built once over a text and then answers every query
 * from its array of starts.
 */
#include "QuoteText.h"

#include <algorithm>

namespace QuoteText {

const QString LineBreak = QStringLiteral("\r\n");

bool hasLoneLineBreak(QStringView text)
{
    // Counted without branches so the loop vectorises: there is no lone break exactly
    // when every CR and every LF belongs to a CR LF pair.
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    if (n == 0) {
        return false;
    }
    qsizetype crs = 0;
    qsizetype lfs = 0;
    qsizetype pairs = 0;
    // The loop stops one short of the end so p[i + 1] stays in range, and the last character is
    // counted after it. Example "a\r\nb\n": crs 1, lfs 2, pairs 1, so the result is true.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const bool cr = p[i] == u'\r';
        crs += cr;
        lfs += p[i] == u'\n';
        pairs += cr & (p[i + 1] == u'\n');
    }
    crs += p[n - 1] == u'\r';
    lfs += p[n - 1] == u'\n';
    return crs != pairs || lfs != pairs;
}

QString normalizeLineBreaks(const QString& text)
{
    if (!hasLoneLineBreak(text)) {
        return text;
    }
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    QString out;
    // Room is reserved for one extra CR per eight characters plus a margin.
    out.reserve(n + n / 8 + 16);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        // Characters above CR need no check and stay in the current run.
        if (c > u'\r') {
            continue;
        }
        // A CR LF pair stays in the run as it is, and the loop steps past its LF.
        if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') {
            ++i;
            continue;
        }
        // A lone CR or LF ends the run, which is copied, and is written as CR LF: "a\nb" gives
        // "a\r\nb".
        if (c == u'\r' || c == u'\n') {
            out.append(QStringView(p + runStart, i - runStart));
            out.append(LineBreak);
            runStart = i + 1;
        }
    }
    out.append(QStringView(p + runStart, n - runStart));
    return out;
}

QString asOneLine(const QString& line)
{
    QString text = line;
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    // Breaks become spaces before trimming, so "a\r\nb" gives "a  b" with two spaces, because only
    // the ends are trimmed.
    return text.trimmed();
}

} // namespace QuoteText

LineIndex::LineIndex()
{
    m_starts.append(0);
}

LineIndex::LineIndex(const QString& text)
    : m_length(int(text.size()))
{
    m_starts.append(0);
    qsizetype from = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), from);
        if (lf < 0) {
            break;
        }
        // Only an LF with a CR before it starts a new line; a lone LF stays inside its line.
        if (lf > 0 && text.at(lf - 1) == QLatin1Char('\r')) {
            m_starts.append(int(lf + 1));
        }
        from = lf + 1;
    }
    // A last physical line that is empty is not counted.
    m_count = int(m_starts.size());
    // Example "a\r\n": starts {0, 3} and length 3, so the empty last line is dropped and count is
    // 1. The empty text likewise gets count 0.
    if (m_starts.constLast() == m_length) {
        --m_count;
    }
}

int LineIndex::lineStart(int i) const
{
    if (i < 0 || i >= m_count) {
        return -1;
    }
    return m_starts.at(i);
}

int LineIndex::physicalStart(int i) const
{
    if (i < 0 || i >= m_starts.size()) {
        return -1;
    }
    return m_starts.at(i);
}

int LineIndex::lineLength(int i) const
{
    if (i < 0 || i >= m_count) {
        return 0;
    }
    // A line that has another after it ends two characters before the next start, at its CR LF.
    // The last line ends at the text's end. In "a\r\nbc" the lengths are 1 and 2.
    const int end = i + 1 < m_starts.size() ? m_starts.at(i + 1) - 2 : m_length;
    return end - m_starts.at(i);
}

QString LineIndex::line(const QString& text, int i) const
{
    if (i < 0 || i >= m_count) {
        return QString();
    }
    return text.mid(m_starts.at(i), std::min(lineLength(i), QuoteText::MaxLineLength));
}

int LineIndex::lineAt(int position) const
{
    if (m_starts.isEmpty() || position <= 0) {
        return 0;
    }
    // upper_bound finds the first start past the position, and the line before that one holds it.
    // In "a\r\nb", positions 1 and 2 (the break) give 0, and position 3 gives 1.
    const auto it = std::upper_bound(m_starts.cbegin(), m_starts.cend(), std::min(position, m_length));
    return int(it - m_starts.cbegin()) - 1;
}
