#include "IntParse.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at pos: "$", "x", "X", "0x" or "0X"; 0 for none.
qsizetype hexPrefixLength(const QString& text, qsizetype pos)
{
    if (pos >= text.size())
        return 0;
    const QChar c = text.at(pos);
    if (c == u'$' || c == u'x' || c == u'X')
        return 1;
    if (c == u'0' && pos + 1 < text.size() && (text.at(pos + 1) == u'x' || text.at(pos + 1) == u'X'))
        return 2;
    return 0;
}

// Hex digits from pos to the end, at most 8 significant ones, as a 32-bit pattern.
std::optional<quint32> parseHex(const QString& text, qsizetype pos)
{
    if (pos >= text.size())
        return std::nullopt;
    quint32 value = 0;
    int significant = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigit(text.at(pos));
        if (digit < 0)
            return std::nullopt;
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | quint32(digit);
    }
    return value;
}

// Decimal digits from pos to the end; the magnitude may reach 2^31 (for a negative value).
std::optional<quint32> parseDecimal(const QString& text, qsizetype pos)
{
    if (pos >= text.size())
        return std::nullopt;
    constexpr quint32 limit = 0x80000000u;
    quint32 value = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t u = text.at(pos).unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        const quint32 digit = u - '0';
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<qint32> StrToInt32(const QString& text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.at(0) == u'-' || text.at(0) == u'+')) {
        negative = text.at(0) == u'-';
        pos = 1;
    }

    if (const qsizetype prefix = hexPrefixLength(text, pos)) {
        // A sign before a hexadecimal number applies to its 32-bit pattern: "-$10" is -16,
        // "-$FFFFFFFF" is 1.
        const auto pattern = parseHex(text, pos + prefix);
        if (!pattern)
            return std::nullopt;
        return qint32(negative ? 0u - *pattern : *pattern);
    }

    const auto magnitude = parseDecimal(text, pos);
    if (!magnitude)
        return std::nullopt;
    if (negative)
        return qint32(0u - *magnitude);
    if (*magnitude > 0x7FFFFFFFu)
        return std::nullopt;
    return qint32(*magnitude);
}

qint32 StrToIntDef(const QString& text, qint32 def)
{
    return StrToInt32(text).value_or(def);
}
