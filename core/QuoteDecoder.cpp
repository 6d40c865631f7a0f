#include "QuoteDecoder.h"

#include "QuoteText.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <cstring>
#include <vector>

namespace {

// Every piece is decoded as a whole: a sequence cut off at its end is invalid, and a
// U+FEFF at its start is a character, not a mark.
constexpr QStringConverter::Flags DecodeFlags
    = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

const QByteArrayView Utf8Mark("\xEF\xBB\xBF", 3);
const QByteArrayView Utf16LEMark("\xFF\xFE", 2);
const QByteArrayView Utf16BEMark("\xFE\xFF", 2);
constexpr qsizetype LongestMark = 3;
const char* const Gb18030Name = "GB18030";

bool inRange(unsigned char b, unsigned char low, unsigned char high)
{
    return b >= low && b <= high;
}

unsigned char byteAt(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

bool isUtf16(QuoteEncoding encoding)
{
    return encoding == QuoteEncoding::Utf16LE || encoding == QuoteEncoding::Utf16BE;
}

bool isUtf8(QuoteEncoding encoding)
{
#ifdef Q_OS_WIN
    return encoding == QuoteEncoding::Utf8Bom;
#else
    return encoding == QuoteEncoding::Utf8Bom || encoding == QuoteEncoding::System;
#endif
}

bool gb18030Available()
{
    static const bool available = QStringDecoder(Gb18030Name).isValid();
    return available;
}

// Returned as a prvalue on purpose: in Qt 6.4 a named (ICU) converter that is
// move-assigned no longer reports its errors.
QStringDecoder makeDecoder(QuoteEncoding encoding)
{
    switch (encoding) {
    case QuoteEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, DecodeFlags);
    case QuoteEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, DecodeFlags);
#ifdef Q_OS_WIN
    case QuoteEncoding::System:
        return QStringDecoder(QStringConverter::System, DecodeFlags);
#endif
    case QuoteEncoding::Gb18030:
        if (gb18030Available()) {
            return QStringDecoder(Gb18030Name, DecodeFlags);
        }
        break; // without the converter the bytes are still shown, invalid ones as U+FFFD
    default:
        break;
    }
    return QStringDecoder(QStringConverter::Utf8, DecodeFlags);
}

// True when the bytes end inside a GB18030 sequence (which the decoder drops without
// a replacement character). Bytes up to 0x2F never occur inside a sequence, so the
// walk starts after the last of them.
bool endsInsideGb18030Sequence(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = n;
    while (i > 0 && byteAt(bytes, i - 1) > 0x2F) {
        --i;
    }
    while (i < n) {
        if (!inRange(byteAt(bytes, i), 0x81, 0xFE)) {
            ++i;
            continue;
        }
        if (i + 1 >= n) {
            return true;
        }
        const unsigned char second = byteAt(bytes, i + 1);
        if (inRange(second, 0x30, 0x39)) {
            if (i + 2 >= n) {
                return true;
            }
            if (!inRange(byteAt(bytes, i + 2), 0x81, 0xFE)) {
                ++i;
                continue;
            }
            if (i + 3 >= n) {
                return true;
            }
            i += 4;
        } else if (inRange(second, 0x40, 0x7E) || inRange(second, 0x80, 0xFE)) {
            i += 2;
        } else {
            ++i;
        }
    }
    return false;
}

#ifndef Q_OS_WIN
bool startsWithMark(QByteArrayView bytes)
{
    return bytes.startsWith(Utf8Mark) || bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark);
}

// True when the bytes hold something no UTF-8 decoder accepts: a continuation byte where a
// character starts, or a lead byte not followed by enough continuation bytes. Looks only
// at the first few kilobytes (GB18030 text shows such a place within its first bytes);
// false says nothing (the bytes may still be invalid further on or in a subtler way).
bool isPlainlyNotUtf8(QByteArrayView bytes)
{
    constexpr qsizetype Looked = 4096;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n && i < Looked;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b < 0xC2 || b > 0xF4) {
            return inRange(b, 0x80, 0xBF); // a stray continuation byte; C0, C1, F5..FF: not sure
        }
        const qsizetype length = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (i + length > n) {
            return false; // cut off at the end: left to the decoder
        }
        for (qsizetype k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return true;
            }
        }
        i += length;
    }
    return false;
}
#endif

// A code point that some decoders reject or replace: a surrogate or a noncharacter.
bool isDoubtful(char32_t c)
{
    return (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Decodes UTF-8 that is well formed and holds no doubtful code point (see isDoubtful); such
// bytes have only one reading, so the text is what every decoder gives. False at anything
// else, and text is then of no use. A U+FEFF is a character, wherever it stands.
bool decodePlainUtf8(QByteArrayView bytes, QString& text)
{
    text.resize(bytes.size());
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = in + bytes.size();
    while (in < end) {
        const unsigned char b = *in;
        if (b < 0x80) {
            *out++ = b;
            ++in;
            continue;
        }
        const auto follows = [&](qsizetype k) {
            return (in[k] & 0xC0) == 0x80;
        };
        char32_t c = 0;
        // Three bytes first: the most common sequence in Chinese text.
        if ((b & 0xF0) == 0xE0 && end - in >= 3 && ((in[1] & 0xC0) | ((in[2] & 0xC0) << 8)) == 0x8080) {
            c = ((b & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
            const bool common = c >= 0x800 && c < 0xD800; // nothing to doubt
            if (!common && (c < 0x800 || isDoubtful(c))) {
                return false;
            }
            *out++ = char16_t(c);
            in += 3;
            continue;
        }
        if (b >= 0xC2 && b < 0xE0 && end - in >= 2 && follows(1)) {
            *out++ = char16_t(((b & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
            continue;
        }
        if (b >= 0xF0 && b <= 0xF4 && end - in >= 4 && follows(1) && follows(2) && follows(3)) {
            c = ((b & 0x07) << 18) | ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF || isDoubtful(c)) {
                return false;
            }
            *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
            in += 4;
            continue;
        }
        return false;
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return true;
}

#ifndef Q_OS_WIN
// The characters of GB18030's two-byte sequences (lead 81..FE, trail 40..7E or 80..FE), as
// the GB18030 decoder gives them; 0 where it gives anything but one character from U+0080
// on other than U+FFFD (a substitute or no character, as for a sequence it does not know). Asked of the decoder once,
// with each sequence followed by an LF, which is never part of a sequence.
class Gb18030Pairs
{
public:
    Gb18030Pairs()
        : m_chars(size_t(Leads * Trails), 0)
    {
        if (!gb18030Available()) {
            return;
        }
        QByteArray probe;
        probe.reserve(Leads * Trails * 3);
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                probe.append(char(lead)).append(char(trail)).append('\n');
            }
        }
        QStringDecoder decoder(Gb18030Name, DecodeFlags);
        const QString text = decoder(probe);
        const QList<QStringView> decoded = QStringView(text).split(u'\n');
        if (decoded.size() != Leads * Trails + 1) {
            return;
        }
        for (qsizetype i = 0; i < Leads * Trails; ++i) {
            const int trail = 0x40 + int(i % Trails);
            const QStringView one = decoded[i];
            const bool character = one.size() == 1 && one[0].unicode() >= 0x80;
            if (trail != 0x7F && character && one[0] != QChar::ReplacementCharacter && !one[0].isSurrogate()) {
                m_chars[size_t(i)] = one[0].unicode();
            }
        }
    }

    // The character of the sequence lead, trail; 0 when there is none of the kind above.
    char16_t at(unsigned char lead, unsigned char trail) const
    {
        if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) {
            return 0;
        }
        return m_chars[size_t((lead - 0x81) * Trails + (trail - 0x40))];
    }

private:
    static constexpr qsizetype Leads = 0xFE - 0x81 + 1;
    static constexpr qsizetype Trails = 0xFE - 0x40 + 1;
    std::vector<char16_t> m_chars;
};

// Decodes GB18030 bytes that hold only ASCII and two-byte sequences with a character in
// Gb18030Pairs: bytes the GB18030 decoder reads one character at a time, without error,
// so the text is the same. False at anything else, and text is then of no use.
bool decodePlainGb18030(QByteArrayView bytes, QString& text)
{
    static const Gb18030Pairs pairs;
    text.resize(bytes.size());
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = in + bytes.size();
    while (in < end) {
        if (*in < 0x80) {
            *out++ = *in++;
            continue;
        }
        if (end - in < 2) {
            return false;
        }
        const char16_t c = pairs.at(in[0], in[1]);
        if (c == 0) {
            return false;
        }
        *out++ = c;
        in += 2;
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return true;
}
#endif

// The quick way for the most common files: UTF-8 with its mark, and (but on Windows)
// UTF-8 without one. False when the bytes need the full decoder.
bool decodeCommonUtf8(QByteArrayView bytes, DecodedQuotes& out)
{
    if (bytes.startsWith(Utf8Mark)) {
        out.encoding = QuoteEncoding::Utf8Bom;
        return decodePlainUtf8(bytes.sliced(Utf8Mark.size()), out.text);
    }
#ifdef Q_OS_WIN
    return false;
#else
    if (bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark)) {
        return false;
    }
    out.encoding = QuoteEncoding::System;
    return decodePlainUtf8(bytes, out.text);
#endif
}

} // namespace

QuoteDecoder::QuoteDecoder(bool lookForMark)
    : m_stage(lookForMark ? Stage::Mark : Stage::Text)
{ }

qsizetype QuoteDecoder::feed(QByteArrayView bytes, bool last)
{
    qsizetype used = 0;
    if (m_stage == Stage::Mark) {
        if (bytes.size() < LongestMark && !last) {
            return 0;
        }
        if (bytes.startsWith(Utf8Mark)) {
            m_encoding = QuoteEncoding::Utf8Bom;
            used = Utf8Mark.size();
        } else if (bytes.startsWith(Utf16LEMark)) {
            m_encoding = QuoteEncoding::Utf16LE;
            used = Utf16LEMark.size();
        } else if (bytes.startsWith(Utf16BEMark)) {
            m_encoding = QuoteEncoding::Utf16BE;
            used = Utf16BEMark.size();
        } else {
            m_encoding = QuoteEncoding::System;
        }
        m_stage = Stage::Text;
    }
    const QByteArrayView rest = bytes.sliced(used);
    const qsizetype cut = last ? rest.size() : safeCut(rest);
    if (cut > 0 || last) {
        decodePiece(rest.first(cut), last);
    }
    return used + cut;
}

// The longest start of the bytes that ends between two characters, whatever follows.
qsizetype QuoteDecoder::safeCut(QByteArrayView bytes) const
{
    const qsizetype n = bytes.size();
    if (isUtf16(m_encoding)) {
        qsizetype cut = n & ~qsizetype(1);
        if (cut >= 2) {
            const bool le = m_encoding == QuoteEncoding::Utf16LE;
            const unsigned char high = byteAt(bytes, le ? cut - 1 : cut - 2);
            if (inRange(high, 0xD8, 0xDB)) {
                cut -= 2; // keep a surrogate pair together
            }
        }
        return cut;
    }
    if (isUtf8(m_encoding)) {
        // Before the last byte that does not continue a sequence, when one of the last
        // four is; a longer run of continuation bytes is invalid wherever it is cut.
        for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
            if ((byteAt(bytes, i) & 0xC0) != 0x80) {
                return i;
            }
        }
        return n;
    }
    // GB18030 and other code pages: bytes up to 0x2F are never part of a sequence.
    for (qsizetype i = n - 1; i >= 0; --i) {
        if (byteAt(bytes, i) <= 0x2F) {
            return i + 1;
        }
    }
    return 0;
}

#ifdef Q_OS_WIN
// True when the bytes end with the lead byte of a two-byte character of the ANSI code page
// (GBK on a Chinese system) whose second byte is missing. Bytes up to 0x2F are never
// the second byte of one, so the walk starts after the last of them.
bool endsInsideAnsiCharacter(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = n;
    while (i > 0 && byteAt(bytes, i - 1) > 0x2F) {
        --i;
    }
    while (i < n) {
        if (!IsDBCSLeadByte(byteAt(bytes, i))) {
            ++i;
        } else if (i + 1 >= n) {
            return true;
        } else {
            i += 2;
        }
    }
    return false;
}

// Qt's conversion from the ANSI code page drops a NUL byte at the end of what it is given,
// as if it ended a C string. A NUL is never part of a multi-byte character of a code page,
// so the runs between NULs are converted alone and each NUL is kept as U+0000.
const QChar* appendKeepingNuls(QStringDecoder& decoder, QChar* out, QByteArrayView bytes)
{
    const char* const end = bytes.data() + bytes.size();
    const char* run = bytes.data();
    while (run != end) {
        const char* const nul = std::find(run, end, '\0');
        out = decoder.appendToBuffer(out, QByteArrayView(run, nul - run));
        if (nul == end) {
            break;
        }
        *out++ = QChar(0);
        run = nul + 1;
    }
    return out;
}
#endif

void QuoteDecoder::decodePiece(QByteArrayView bytes, bool last)
{
    QStringDecoder decoder = makeDecoder(m_encoding);
    const bool oddByte = last && isUtf16(m_encoding) && bytes.size() % 2 != 0;
    if (oddByte) {
        bytes.chop(1);
    }
    if (m_text.isEmpty() && m_expected > 0) {
        m_text.resize(decoder.requiredSpace(m_expected) + 1);
    }
    const qsizetype needed = m_used + decoder.requiredSpace(bytes.size()) + 1;
    if (needed > m_text.size()) {
        m_text.resize(std::max(needed, m_text.size() + m_text.size() / 2));
    }
#ifdef Q_OS_WIN
    const QChar* end = m_encoding == QuoteEncoding::System ? appendKeepingNuls(decoder, m_text.data() + m_used, bytes)
                                                           : decoder.appendToBuffer(m_text.data() + m_used, bytes);
#else
    const QChar* end = decoder.appendToBuffer(m_text.data() + m_used, bytes);
#endif
    m_used = end - m_text.constData();
    if (decoder.hasError() && m_encoding == QuoteEncoding::System && isUtf8(m_encoding)) {
        m_notUtf8 = true;
        return;
    }
    if (oddByte) {
        appendChar(QChar::ReplacementCharacter); // an odd last byte has no partner
    } else if (last && m_encoding == QuoteEncoding::Gb18030 && decoder.hasError() && endsInsideGb18030Sequence(bytes)) {
        appendChar(QChar::ReplacementCharacter);
    }
#ifdef Q_OS_WIN
    else if (last && m_encoding == QuoteEncoding::System && endsInsideAnsiCharacter(bytes)) {
        appendChar(QChar::ReplacementCharacter); // Qt's conversion drops the lone lead byte
    }
#endif
}

void QuoteDecoder::appendChar(QChar c)
{
    m_text[m_used++] = c; // decodePiece left room for one
}

void QuoteDecoder::restartAsGb18030()
{
    m_stage = Stage::Text;
    m_encoding = QuoteEncoding::Gb18030;
    m_used = 0;
    m_notUtf8 = false;
}

DecodedQuotes QuoteDecoder::finishKeepingBreaks()
{
    m_text.truncate(m_used);
    DecodedQuotes out;
    out.encoding = m_encoding;
    out.text = std::move(m_text);
    m_text = QString();
    m_used = 0;
    return out;
}

DecodedQuotes QuoteDecoder::finish()
{
    m_text.truncate(m_used);
    if (m_text.capacity() > m_used + m_used / 4 + 1024) {
        m_text.squeeze();
    }
    DecodedQuotes out;
    out.encoding = m_encoding;
    out.text = QuoteText::normalizeLineBreaks(m_text);
    m_text.clear();
    m_used = 0;
    return out;
}

namespace {

// Feeds all bytes, piece by piece, starting over as GB18030 when they are not UTF-8.
void feedAll(QuoteDecoder& decoder, QByteArrayView bytes, qsizetype pieceSize)
{
    decoder.expect(bytes.size());
    pieceSize = std::max<qsizetype>(pieceSize, 1);
    for (;;) {
        qsizetype pos = 0;
        qsizetype want = pieceSize;
        for (;;) {
            const qsizetype size = std::min(want, bytes.size() - pos);
            const bool last = pos + size == bytes.size();
            const qsizetype used = decoder.feed(bytes.sliced(pos, size), last);
            if (decoder.needsRestart() || last) {
                break;
            }
            pos += used;
            want = used == 0 ? want * 2 : pieceSize; // no cut yet: take more at once
        }
        if (!decoder.needsRestart()) {
            return;
        }
        decoder.restartAsGb18030();
    }
}

} // namespace

namespace QuoteDecoding {

DecodedQuotes decode(QByteArrayView bytes, qsizetype pieceSize)
{
    QuoteDecoder decoder;
    feedAll(decoder, bytes, pieceSize);
    return decoder.finish();
}

DecodedQuotes decodeKeepingBreaks(QByteArrayView bytes, qsizetype pieceSize)
{
    DecodedQuotes quick;
    if (decodeCommonUtf8(bytes, quick)) {
        return quick;
    }
    QuoteDecoder decoder;
#ifndef Q_OS_WIN
    if (!startsWithMark(bytes) && isPlainlyNotUtf8(bytes)) {
        quick.encoding = QuoteEncoding::Gb18030; // what decoding as UTF-8 would end in
        if (decodePlainGb18030(bytes, quick.text)) {
            return quick;
        }
        decoder.restartAsGb18030();
    }
#endif
    feedAll(decoder, bytes, pieceSize);
    return decoder.finishKeepingBreaks();
}

bool read(QIODevice& device, DecodedQuotes& out, qsizetype pieceSize)
{
    QuoteDecoder decoder;
    if (!device.isSequential()) {
        decoder.expect(device.size());
    }
    pieceSize = std::max<qsizetype>(pieceSize, 1);
    QByteArray buffer;
    for (;;) {
        qsizetype kept = 0; // bytes at the start of buffer not used yet
        for (;;) {
            if (buffer.size() < kept + pieceSize) {
                buffer.resize(kept + pieceSize);
            }
            const qint64 got = device.read(buffer.data() + kept, pieceSize);
            if (got < 0) {
                return false;
            }
            const bool last = got == 0;
            const qsizetype size = kept + got;
            const qsizetype used = decoder.feed(QByteArrayView(buffer.constData(), size), last);
            if (decoder.needsRestart() || last) {
                break;
            }
            kept = size - used;
            std::memmove(buffer.data(), buffer.constData() + used, size_t(kept));
        }
        if (!decoder.needsRestart()) {
            out = decoder.finish();
            return true;
        }
        if (!device.seek(0)) {
            return false;
        }
        decoder.restartAsGb18030();
    }
}

bool isUtf8(QByteArrayView bytes)
{
    QuoteDecoder decoder(false);
    qsizetype pos = 0;
    qsizetype want = DefaultPieceSize;
    for (;;) {
        const qsizetype size = std::min(want, bytes.size() - pos);
        const bool last = pos + size == bytes.size();
        const qsizetype used = decoder.feed(bytes.sliced(pos, size), last);
        if (decoder.needsRestart()) {
            return false;
        }
        if (last) {
            return true;
        }
        pos += used;
        want = used == 0 ? want * 2 : DefaultPieceSize;
    }
}

} // namespace QuoteDecoding
