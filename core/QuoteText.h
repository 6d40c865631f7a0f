#pragma once

#include <QString>
#include <QVector>

// The line rules of the quote list: lines are separated by CR LF, a last empty
// line is not counted, and a line is read as at most its first 4096 characters.
namespace QuoteText {

constexpr int MaxLineLength = 4096;
extern const QString LineBreak; // "\r\n"

// Every LF that no CR precedes and every CR that no LF follows becomes CR LF;
// CR LF stays, so LF CR gives two breaks. A text without a lone CR or LF is
// returned as it is (shared, not copied).
QString normalizeLineBreaks(const QString& text);

// True when the text holds a CR that no LF follows or an LF that no CR precedes.
bool hasLoneLineBreak(QStringView text);

// A blank line holds nothing but blanks and control characters (code 32 or below): the
// rule of removing blank lines, of the merge, and of copying the banner's text.
inline bool isBlank(QStringView line)
{
    for (const QChar c : line) {
        if (c.unicode() > 32) {
            return false;
        }
    }
    return true;
}

// The text without its leading and trailing characters of code 32 or below.
inline QStringView trimmedOfControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32) {
        ++begin;
    }
    while (end > begin && text[end - 1].unicode() <= 32) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

// A line of the banner as one row of text, the way it is printed and read aloud: each line
// break a space, the blanks at its ends trimmed.
QString asOneLine(const QString& line);

} // namespace QuoteText

// An index of line starts over one text, built in one pass; every query after
// that is constant time (lineAt: logarithmic), so nothing walks the list per tick.
// Only CR LF separates lines here: a lone CR or LF is an ordinary character.
//
// The text "a\r\n" has two physical lines, "a" and an empty one after the break;
// the empty last line is not counted (count() is 1), so lineStart(1) is -1 like for
// any line that does not exist. physicalCount() and physicalStart() still see it,
// for what an editor shows on screen (the caret after a last break, scrolling).
class LineIndex
{
public:
    LineIndex(); // the index of the empty text
    explicit LineIndex(const QString& text);

    int count() const { return m_count; }
    int lineStart(int i) const; // -1 when line i does not exist (i < 0 or i >= count)
    int lineLength(int i) const; // full length without the break, 0 when absent
    QString line(const QString& text, int i) const; // capped at MaxLineLength, empty when absent
    // Line holding a character position, counting physical lines: a position inside a
    // break belongs to the line before it, and the end of a text ending in a break to
    // the empty last line. Positions outside the text are clamped to it.
    int lineAt(int position) const;

    // Lines as an editor shows them: count() plus the empty last line, at least 1.
    int physicalCount() const { return int(m_starts.size()); }
    int physicalStart(int i) const; // start of physical line i, -1 when absent

private:
    QVector<int> m_starts; // start of every physical line, including a last empty one
    int m_length = 0; // length of the whole text
    int m_count = 0;
};
