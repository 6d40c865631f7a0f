#pragma once

#include <QString>
#include <QVector>

// The line rules of the quote list: lines are separated by CR LF, a last empty
// line is not counted, and a line is read as at most its first 4096 characters.
namespace QuoteText {

constexpr int MaxLineLength = 4096;
extern const QString LineBreak; // "\r\n"

// Every LF that no CR precedes and every CR that no LF follows becomes CR LF.
QString normalizeLineBreaks(const QString& text);

} // namespace QuoteText

// An index of line starts over one text, built in one pass; every query after
// that is constant time, so nothing walks the list per tick.
class TLineIndex
{
public:
    TLineIndex() = default;
    explicit TLineIndex(const QString& text);

    int count() const { return m_count; }
    int lineStart(int i) const;  // -1 when line i does not exist (i >= count)
    int lineLength(int i) const; // full length without the break, 0 when absent
    QString line(const QString& text, int i) const; // capped at MaxLineLength
    int lineAt(int position) const; // line holding a character position

private:
    QVector<int> m_starts; // start of every line, including a last empty one
    QVector<int> m_ends;   // end (exclusive, before the break) of every line
    int m_count = 0;
};
