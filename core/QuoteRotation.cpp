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

// Lines beyond which a plain text is not looked through for entries at every change.
constexpr int CountLinesAbove = 20000;

// " %d/%d" with the position and the count, the position kept within 0 and the count (a
// position saved for a longer text, or one past the end of a list gone empty), plus one
// each in the editor's formula.
QString counter(qint32 position, int count, int plus)
{
    return QStringLiteral(" %1/%2").arg(qBound(0, position, count) + plus).arg(count + plus);
}

} // namespace

QuoteRotation::QuoteRotation(IEditor& memo)
    : m_memo(memo)
{ }

void QuoteRotation::index() const
{
    if (m_indexed == m_memo.revision()) {
        return;
    }
    m_indexed = m_memo.revision();
    m_indexedLines = m_memo.count();
    // One pass over the whole text for a "%" line; the lines only for a fortune text.
    const QString text = m_memo.text();
    m_fortune = FortuneText::isFortuneForm(text);
    m_entries = m_fortune ? FortuneText::entries(FortuneText::linesOf(text)) : QList<FortuneText::Entry>();
}

int QuoteRotation::count() const
{
    index();
    return m_fortune ? int(m_entries.size()) : m_memo.count();
}

bool QuoteRotation::inFortuneForm() const
{
    index();
    return m_fortune;
}

QString QuoteRotation::quote(int i) const
{
    index();
    if (!m_fortune) {
        return FortuneText::shown(m_memo.line(i));
    }
    if (i < 0 || i >= m_entries.size()) {
        return QString();
    }
    const FortuneText::Entry entry = m_entries.at(i);
    QStringList lines;
    for (int k = 0; k < entry.count; ++k) {
        lines.append(m_memo.line(entry.first + k));
    }
    return FortuneText::entryLine(lines);
}

QuoteRotation::Source QuoteRotation::source(int i) const
{
    index();
    if (!m_fortune) {
        return {{m_memo.line(i)}, false};
    }
    if (i < 0 || i >= m_entries.size()) {
        return {};
    }
    const FortuneText::Entry entry = m_entries.at(i);
    Source found {{}, true};
    for (int k = 0; k < entry.count; ++k) {
        found.lines.append(m_memo.line(entry.first + k));
    }
    return found;
}

QuoteRotation::Source QuoteRotation::sourceOf(const QString& text) const
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) {
        return {};
    }
    const int n = count();
    // The banner shows the quote taken one tick before the preview's.
    for (const qint64 i : {qint64(ReadPos) - 2, qint64(ReadPos) - 1}) {
        if (i >= 0 && i < n && quote(int(i)).trimmed() == wanted) {
            return source(int(i));
        }
    }
    for (int i = 0; i < n; ++i) {
        if (quote(i).trimmed() == wanted) {
            return source(i);
        }
    }
    return {{wanted}, false};
}

QString QuoteRotation::NextLine()
{
    const int n = count();
    // A position outside the list, past its end or (never expected) below 0, wraps to
    // the first line.
    if (ReadPos < 0 || ReadPos > n - 1) {
        ReadPos = 1;
        return quote(0);
    }
    return quote(ReadPos++);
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
        ReadPos = RandomPosition(count());
    }
    m_banner = m_preview;
    m_preview = padded(NextLine());
    UpdateCounter();
    SelectCurrentLine();
}

void QuoteRotation::RandomJump()
{
    ReadPos = RandomPosition(count());
    m_banner = m_preview;
    m_preview = padded(NextLine());
}

void QuoteRotation::UpdateCounter()
{
    m_counter = counter(ReadPos, count(), 0);
}

void QuoteRotation::EditCounter()
{
    // It runs at every change of the text, each key typed: typed into a long text that was
    // plain when last looked through, where the position counts lines, the text is counted
    // by its lines at once and looked through again at the next step, so typing costs the
    // same on any length. Any other text (one read into an editor that held a short text or
    // none, as at start-up) is looked through now, so that its entries are counted.
    const bool longPlainBefore = !m_fortune && m_indexedLines > CountLinesAbove && m_memo.count() > CountLinesAbove;
    const int n = longPlainBefore ? m_memo.count() : count();
    m_counter = counter(ReadPos, n, 1);
}

void QuoteRotation::SelectCurrentLine()
{
    index();
    if (m_fortune) {
        // The entry taken last, as its lines; none yet: the first.
        const int i = ReadPos <= 0 ? 0 : ReadPos - 1;
        if (i >= m_entries.size()) {
            m_memo.select(-1, 0);
            return;
        }
        const FortuneText::Entry entry = m_entries.at(i);
        const int start = m_memo.lineStart(entry.first);
        const int last = entry.first + entry.count - 1;
        const int end = m_memo.lineStart(last) + int(m_memo.line(last).size());
        m_memo.select(start, end - start);
        ScrollMemoToLine(m_memo, entry.first + 1);
        m_memo.scrollToLeftmost();
        return;
    }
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
    return quote(ReadPos - 1);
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
