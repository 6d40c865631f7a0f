#include "TextOperations.h"

#include "QuoteText.h"

#include <algorithm>

const TextOperations StringFunction {};

namespace {

constexpr char16_t IdeographicSpace = 0x3000;

constexpr QStringView LineBreak = u"\r\n";

// Every line of the text in full, even past the 4096 characters that Line() yields, so
// that rebuilding the text loses nothing. The lines are those of the editor's count: only
// CR LF separates them, and a last empty line is not counted. One pass over the text,
// whatever asking the editor for each line's start would cost.
template<typename Visit> void forEachLine(const QString& text, Visit visit)
{
    const QStringView view(text);
    qsizetype start = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype lf = view.indexOf(u'\n', from);
        if (lf < 0) {
            break;
        }
        from = lf + 1;
        if (lf > start && view[lf - 1] == u'\r') {
            visit(view.mid(start, lf - 1 - start));
            start = lf + 1;
        }
    }
    if (start < view.size()) {
        visit(view.mid(start));
    }
}

// Builds a text by copying pieces into a buffer that grows only when the size first
// asked for was too small.
class TextWriter
{
public:
    explicit TextWriter(qsizetype capacity)
        : m_text(capacity, Qt::Uninitialized)
        , m_out(m_text.data())
        , m_end(m_out + m_text.size())
    { }

    void put(QStringView piece)
    {
        const qsizetype size = piece.size();
        if (m_end - m_out < size) {
            grow(size);
        }
        // Short pieces (numbers, blanks, line breaks) are copied inline, long ones in bulk.
        if (size <= 8) {
            for (qsizetype i = 0; i < size; ++i) {
                m_out[i] = piece[i];
            }
            m_out += size;
        } else {
            m_out = std::copy(piece.begin(), piece.end(), m_out);
        }
    }

    QString take()
    {
        m_text.truncate(m_out - m_text.constData());
        return std::move(m_text);
    }

private:
    void grow(qsizetype needed)
    {
        const qsizetype used = m_out - m_text.constData();
        m_text.resize(std::max(m_text.size() * 2, used + needed));
        m_out = m_text.data() + used;
        m_end = m_text.data() + m_text.size();
    }

    QString m_text;
    QChar* m_out;
    QChar* m_end;
};

// The decimal numbers 0, 1, 2, ... counted up in place, digit by digit.
class LineNumber
{
public:
    LineNumber() { m_digits[Size - 1] = u'0'; }

    QStringView digits() const { return QStringView(m_digits + m_first, Size - m_first); }

    void next()
    {
        int i = Size - 1;
        while (i >= m_first && m_digits[i] == u'9') {
            m_digits[i--] = u'0';
        }
        if (i < m_first) {
            m_first = i; // one digit more: 9 -> 10
            m_digits[i] = u'1';
        } else {
            ++m_digits[i];
        }
    }

private:
    static constexpr int Size = 12; // 2147483647 has ten digits
    char16_t m_digits[Size] = {};
    int m_first = Size - 1; // starts as "0"
};

// The text without the characters for which remove() holds, built in one pass; a null
// string when there is nothing to remove.
template<typename Remove> QString without(const QString& text, Remove remove)
{
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = begin + text.size();
    const char16_t* from = std::find_if(begin, end, remove);
    if (from == end) {
        return QString();
    }
    QString result(text.size(), Qt::Uninitialized);
    char16_t* out = std::copy(begin, from, reinterpret_cast<char16_t*>(result.data()));
    for (const char16_t* c = from + 1; c != end; ++c) {
        if (!remove(*c)) {
            *out++ = *c;
        }
    }
    result.truncate(out - reinterpret_cast<const char16_t*>(result.constData()));
    return result;
}

void replaceAll(const TextOperations& functions, IEditor& memo, const QString& text)
{
    memo.selectAll();
    functions.ReplaceSelText(memo, text);
}

// The text without the characters that remove() picks, in place of the whole text; a text
// with nothing to remove is left alone.
template<typename Remove> void replaceWithout(const TextOperations& functions, IEditor& memo, Remove remove)
{
    const QString result = without(memo.text(), remove);
    if (!result.isNull()) {
        replaceAll(functions, memo, result);
    }
}

} // namespace

void TextOperations::ReplaceSelText(IEditor& edit, const QString& s) const
{
    edit.replaceSelection(s);
}

void TextOperations::ClearBlankLine(IEditor& memo) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    TextWriter kept(text.size() + LineBreak.size());
    forEachLine(text, [&kept](QStringView line) {
        if (!QuoteText::isBlank(line)) {
            kept.put(line);
            kept.put(LineBreak);
        }
    });
    replaceAll(*this, memo, kept.take());
}

void TextOperations::ClearBlankSpace(IEditor& memo) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    const QString result = without(text, [](char16_t c) { return c == u' ' || c == IdeographicSpace; });
    // A text without blanks is replaced all the same: one edit and one notification.
    replaceAll(*this, memo, result.isNull() ? text : result);
}

void TextOperations::ClearNum(IEditor& memo) const
{
    replaceWithout(*this, memo, [](char16_t c) { return unsigned(c - u'0') < 10u; });
}

void TextOperations::ClearLetter(IEditor& memo) const
{
    // Setting bit 5 maps A-Z onto a-z and nothing else onto them.
    replaceWithout(*this, memo, [](char16_t c) { return unsigned((c | 0x20) - u'a') < 26u; });
}

void TextOperations::InsertNumber(IEditor& memo) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    // Per line: the number (up to ten digits), four blanks and perhaps a break added at the end.
    TextWriter numbered(text.size() + LineBreak.size() + (qsizetype(memo.count()) + 1) * 14);
    LineNumber number;
    forEachLine(text, [&numbered, &number](QStringView line) {
        numbered.put(number.digits());
        number.next();
        numbered.put(u"    ");
        numbered.put(line);
        numbered.put(LineBreak);
    });
    replaceAll(*this, memo, numbered.take());
}

void TextOperations::InsertString(IEditor& memo, const QString& str) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    TextWriter appended(text.size() + LineBreak.size() + (qsizetype(memo.count()) + 1) * str.size());
    forEachLine(text, [&appended, &str](QStringView line) {
        appended.put(line);
        appended.put(str);
        appended.put(LineBreak);
    });
    replaceAll(*this, memo, appended.take());
}
