#include "QuoteRotation.h"

#include "IntParse.h"

#include <chrono>
#include <climits>
#include <random>

namespace {

QString padded(const QString& line)
{
    QString text;
    text.reserve(line.size() + 2);
    text.append(QLatin1Char(' '));
    text.append(line);
    text.append(QLatin1Char(' '));
    return text;
}

// " %d/%d"; 64 bits so that ReadPos + 1 cannot overflow for a position saved as the
// largest 32-bit value.
QString counter(qint64 position, qint64 count)
{
    return QStringLiteral(" %1/%2").arg(position).arg(count);
}

} // namespace

QuoteRotation::QuoteRotation(IEditor& memo)
    : m_memo(memo)
{ }

QString QuoteRotation::NextLine()
{
    const int n = m_memo.count();
    // A position outside the list, past its end or (never expected) below 0, wraps to
    // the first line.
    if (ReadPos < 0 || ReadPos > n - 1) {
        ReadPos = 1;
        return m_memo.line(0);
    }
    return m_memo.line(ReadPos++);
}

qint32 QuoteRotation::RandomPosition(qint32 n)
{
    // Reseeded before every draw; both halves of the clock's count feed the seed.
    const auto ticks = static_cast<quint64>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed {static_cast<quint32>(ticks), static_cast<quint32>(ticks >> 32)};
    std::mt19937 generator(seed);
    if (n <= 0) {
        return 1;
    }
    std::uniform_int_distribution<qint32> draw(0, n - 1);
    return draw(generator) + 1;
}

void QuoteRotation::Tick()
{
    if (Random) {
        ReadPos = RandomPosition(m_memo.count());
    }
    m_banner = m_preview;
    m_preview = padded(NextLine());
    UpdateCounter();
    SelectCurrentLine();
}

void QuoteRotation::RandomJump()
{
    ReadPos = RandomPosition(m_memo.count());
    m_banner = m_preview;
    m_preview = padded(NextLine());
}

void QuoteRotation::UpdateCounter()
{
    m_counter = counter(ReadPos, m_memo.count());
}

void QuoteRotation::EditCounter()
{
    m_counter = counter(qint64(ReadPos) + 1, qint64(m_memo.count()) + 1);
}

void QuoteRotation::SelectCurrentLine()
{
    if (ReadPos == 0) {
        SelectMemoLine(m_memo, 1);
        ScrollMemoToLine(m_memo, 1);
        return;
    }
    SelectMemoLine(m_memo, ReadPos);
    ScrollMemoToLine(m_memo, ReadPos);
    m_memo.scrollToLeftmost();
}

QString QuoteRotation::MemoHint() const
{
    // There is no line before the first: nothing was taken yet.
    if (ReadPos <= 0) {
        return QString();
    }
    return m_memo.line(ReadPos - 1);
}

void QuoteRotation::SelectMemoLine(IEditor& memo, int n)
{
    const int start = n >= 1 ? memo.lineStart(n - 1) : -1;
    if (start < 0) {
        // No such line: nothing stays selected.
        memo.select(-1, 0);
        return;
    }
    // Line() yields at most the first 4096 characters, and so does the selection.
    memo.select(start, static_cast<int>(memo.line(n - 1).size()));
}

void QuoteRotation::ScrollMemoToLine(IEditor& memo, int n)
{
    memo.scrollLines(-memo.count());
    memo.scrollLines(n >= 1 ? n - 1 : 0);
}

int QuoteRotation::IntervalMs(const QString& spinText)
{
    const std::optional<qint32> seconds = StrToInt32(spinText);
    // Not an integer, 0 or negative: the timer stops.
    if (!seconds || *seconds <= 0) {
        return 0;
    }
    // Above 2147483 s the product no longer fits: the longest period a timer takes.
    if (*seconds > INT_MAX / 1000) {
        return INT_MAX;
    }
    return *seconds * 1000;
}
