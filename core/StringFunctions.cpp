#include "StringFunctions.h"

#include "QuoteText.h"

#include <algorithm>

const TStringFunction StringFunction {};

namespace {

constexpr QChar IdeographicSpace(0x3000);

// Every line of the text in full, even past the 4096 characters that Line() yields,
// so that rebuilding the text loses nothing.
template<typename Visit> void forEachLine(const QString& text, Visit visit)
{
    const TLineIndex index(text);
    const QStringView view(text);
    for (int i = 0; i < index.count(); ++i) {
        visit(i, view.mid(index.lineStart(i), index.lineLength(i)));
    }
}

// Blank after trimming every leading and trailing character of code 32 or below.
bool isBlank(QStringView line)
{
    for (const QChar c : line) {
        if (c.unicode() > 32) {
            return false;
        }
    }
    return true;
}

void appendDecimal(QString& text, int value)
{
    char16_t digits[16];
    int first = 16;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[--first] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[--first] = u'-';
    }
    text.append(QStringView(digits + first, 16 - first));
}

// The text without the characters for which remove() holds, built in one pass; a null
// string when there is nothing to remove.
template<typename Remove> QString without(const QString& text, Remove remove)
{
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    const QChar* from = begin;
    while (from != end && !remove(*from)) {
        ++from;
    }
    if (from == end) {
        return QString();
    }
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = std::copy(begin, from, result.data());
    for (const QChar* c = from + 1; c != end; ++c) {
        if (!remove(*c)) {
            *out++ = *c;
        }
    }
    result.truncate(out - result.constData());
    return result;
}

// The text without the characters that remove() picks, set at once (not undoable, the undo
// history emptied); a text with nothing to remove is left alone.
template<typename Remove> void setWithout(IEditor& memo, Remove remove)
{
    const QString text = memo.text();
    QString result = without(text, remove);
    if (!result.isNull()) {
        memo.setText(result);
    }
}

void replaceAll(const TStringFunction& functions, IEditor& memo, const QString& text)
{
    memo.selectAll();
    functions.ReplaceSelText(memo, text);
}

} // namespace

void TStringFunction::ReplaceSelText(IEditor& edit, const QString& s) const
{
    edit.replaceSelection(s);
}

void TStringFunction::ClearBlankLine(IEditor& memo) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    QString kept;
    kept.reserve(text.size() + 2);
    forEachLine(text, [&kept](int, QStringView line) {
        if (!isBlank(line)) {
            kept.append(line);
            kept.append(QuoteText::LineBreak);
        }
    });
    replaceAll(*this, memo, kept);
}

void TStringFunction::ClearBlankSpace(IEditor& memo) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    const QString result = without(text, [](QChar c) { return c == QLatin1Char(' ') || c == IdeographicSpace; });
    replaceAll(*this, memo, result.isNull() ? text : result);
}

void TStringFunction::ClearNum(IEditor& memo) const
{
    setWithout(memo, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void TStringFunction::ClearLetter(IEditor& memo) const
{
    setWithout(memo, [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    });
}

void TStringFunction::InsertNumber(IEditor& memo) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    QString numbered;
    // Four blanks and up to seven digits per line come on top of the text.
    numbered.reserve(text.size() + 2 + static_cast<qsizetype>(memo.count()) * 11);
    forEachLine(text, [&numbered](int i, QStringView line) {
        appendDecimal(numbered, i);
        numbered.append(QLatin1String("    "));
        numbered.append(line);
        numbered.append(QuoteText::LineBreak);
    });
    replaceAll(*this, memo, numbered);
}

void TStringFunction::InsertString(IEditor& memo, const QString& str) const
{
    const QString text = memo.text();
    if (text.isEmpty()) {
        return;
    }
    QString appended;
    appended.reserve(text.size() + 2 + static_cast<qsizetype>(memo.count()) * str.size());
    forEachLine(text, [&appended, &str](int, QStringView line) {
        appended.append(line);
        appended.append(str);
        appended.append(QuoteText::LineBreak);
    });
    replaceAll(*this, memo, appended);
}
