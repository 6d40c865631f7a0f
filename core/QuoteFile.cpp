#include "QuoteFile.h"

#include "QuoteText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// Every call decodes a whole text: a sequence cut off at the end is invalid, and a
// U+FEFF at the start of what follows a mark is a character, not a second mark.
constexpr QStringConverter::Flags DecodeFlags
    = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

const QByteArray Utf8Mark("\xEF\xBB\xBF", 3);
const QByteArray Utf16LEMark("\xFF\xFE", 2);
const QByteArray Utf16BEMark("\xFE\xFF", 2);
const char* const Gb18030Name = "GB18030";

// A UTF-8 decode of a GB18030 file fails within its first few characters; this much
// is tried first so such a file does not pay for a whole UTF-8 pass.
constexpr qsizetype Utf8Probe = 64 * 1024;

bool startsWithMark(QByteArrayView bytes)
{
    return bytes.startsWith(Utf8Mark) || bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark);
}

bool isAscii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (const char c : bytes) {
        any |= static_cast<unsigned char>(c);
    }
    return any < 0x80;
}

bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Decodes bytes as UTF-8 into out when they are valid UTF-8.
bool decodeValidUtf8(QByteArrayView bytes, QString* out)
{
    if (bytes.size() > Utf8Probe) {
        qsizetype cut = Utf8Probe;
        while (cut > Utf8Probe - 4 && isUtf8Continuation(bytes.at(cut))) {
            --cut;
        }
        QStringDecoder probe(QStringConverter::Utf8, DecodeFlags);
        const QString ignored = probe(bytes.first(cut));
        if (probe.hasError()) {
            return false;
        }
    }
    QStringDecoder decoder(QStringConverter::Utf8, DecodeFlags);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return false;
    }
    if (out) {
        *out = std::move(text);
    }
    return true;
}

bool inRange(unsigned char b, unsigned char low, unsigned char high)
{
    return b >= low && b <= high;
}

// True when the bytes end inside a GB18030 sequence (which the decoder drops without
// a replacement character). Bytes up to 0x2F never occur inside a sequence, so the
// walk starts after the last of them.
bool endsInsideGb18030Sequence(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = n;
    while (i > 0 && p[i - 1] > 0x2F) {
        --i;
    }
    while (i < n) {
        const unsigned char lead = p[i];
        if (!inRange(lead, 0x81, 0xFE)) {
            ++i;
            continue;
        }
        if (i + 1 >= n) {
            return true;
        }
        const unsigned char second = p[i + 1];
        if (inRange(second, 0x30, 0x39)) {
            if (i + 2 >= n) {
                return true;
            }
            if (!inRange(p[i + 2], 0x81, 0xFE)) {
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

QString decodeGb18030(QByteArrayView bytes)
{
    QStringDecoder decoder(Gb18030Name, DecodeFlags);
    if (!decoder.isValid()) {
        // Without the converter the bytes are still shown, invalid ones as U+FFFD.
        QStringDecoder utf8(QStringConverter::Utf8, DecodeFlags);
        return utf8(bytes);
    }
    QString text = decoder(bytes);
    if (decoder.hasError() && endsInsideGb18030Sequence(bytes)) {
        text.append(QChar::ReplacementCharacter);
    }
    return text;
}

QString decodeAs(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, DecodeFlags);
    return decoder(bytes);
}

// An odd last byte has no partner: it becomes U+FFFD.
QString decodeUtf16(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    const bool odd = bytes.size() % 2 != 0;
    QString text = decodeAs(encoding, odd ? bytes.chopped(1) : bytes);
    if (odd) {
        text.append(QChar::ReplacementCharacter);
    }
    return text;
}

// The decoded text as found, line breaks untouched.
TDecodedQuotes decodeRaw(QByteArrayView bytes)
{
    TDecodedQuotes out;
    if (bytes.startsWith(Utf8Mark)) {
        out.encoding = TQuoteEncoding::Utf8Bom;
        out.text = decodeAs(QStringConverter::Utf8, bytes.sliced(Utf8Mark.size()));
    } else if (bytes.startsWith(Utf16LEMark)) {
        out.encoding = TQuoteEncoding::Utf16LE;
        out.text = decodeUtf16(QStringConverter::Utf16LE, bytes.sliced(Utf16LEMark.size()));
    } else if (bytes.startsWith(Utf16BEMark)) {
        out.encoding = TQuoteEncoding::Utf16BE;
        out.text = decodeUtf16(QStringConverter::Utf16BE, bytes.sliced(Utf16BEMark.size()));
    } else {
#ifdef Q_OS_WIN
        out.encoding = TQuoteEncoding::System;
        out.text = decodeAs(QStringConverter::System, bytes);
#else
        if (decodeValidUtf8(bytes, &out.text)) {
            out.encoding = TQuoteEncoding::System;
        } else {
            out.encoding = TQuoteEncoding::Gb18030;
            out.text = decodeGb18030(bytes);
        }
#endif
    }
    return out;
}

QByteArray markOf(TQuoteEncoding encoding)
{
    switch (encoding) {
    case TQuoteEncoding::Utf8Bom:
        return Utf8Mark;
    case TQuoteEncoding::Utf16LE:
        return Utf16LEMark;
    case TQuoteEncoding::Utf16BE:
        return Utf16BEMark;
    case TQuoteEncoding::System:
    case TQuoteEncoding::Gb18030:
        break;
    }
    return QByteArray();
}

// Returned as a prvalue on purpose: in Qt 6.4 a named (ICU) converter that is
// move-assigned no longer reports its errors.
QStringEncoder makeEncoder(TQuoteEncoding encoding)
{
    constexpr QStringConverter::Flags flags = QStringConverter::Flag::Stateless;
    switch (encoding) {
    case TQuoteEncoding::Utf8Bom:
        return QStringEncoder(QStringConverter::Utf8, flags);
    case TQuoteEncoding::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE, flags);
    case TQuoteEncoding::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE, flags);
    case TQuoteEncoding::System:
#ifdef Q_OS_WIN
        return QStringEncoder(QStringConverter::System, flags);
#else
        return QStringEncoder(QStringConverter::Utf8, flags);
#endif
    case TQuoteEncoding::Gb18030:
        break;
    }
    return QStringEncoder(Gb18030Name, flags);
}

// Encodes without a fallback; false when a character has no form in the encoding or
// reading the bytes back would give another text or a marked file. (GB18030 bytes
// that are plain ASCII read back as UTF-8: the same text, counted as exact.)
bool encodeExactly(const QString& text, TQuoteEncoding encoding, QByteArray* out)
{
    const QByteArray mark = markOf(encoding);
    QStringEncoder encoder = makeEncoder(encoding);
    if (!encoder.isValid()) {
        return false;
    }
    QByteArray bytes(mark.size() + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    std::copy(mark.cbegin(), mark.cend(), bytes.begin());
    const char* end = encoder.appendToBuffer(bytes.data() + mark.size(), text);
    bytes.truncate(end - bytes.constData());
    bool exact = !encoder.hasError();
    if (exact && mark.isEmpty() && startsWithMark(bytes)) {
        exact = false; // would be read back as a file with a mark
    }
#ifdef Q_OS_WIN
    if (exact && encoding == TQuoteEncoding::System) {
        exact = decodeRaw(bytes).text == text; // the code page may replace silently
    }
#else
    if (exact && encoding == TQuoteEncoding::Gb18030 && !isAscii(bytes)) {
        exact = !decodeValidUtf8(bytes, nullptr); // would be read back as UTF-8
    }
#endif
    if (out) {
        *out = std::move(bytes);
    }
    return exact;
}

void setError(QString* error, const QString& message)
{
    if (error) {
        *error = message;
    }
}

} // namespace

namespace QuoteFile {

TDecodedQuotes decode(const QByteArray& bytes)
{
    TDecodedQuotes out = decodeRaw(bytes);
    out.text = QuoteText::normalizeLineBreaks(out.text);
    return out;
}

bool canEncodeExactly(const QString& text, TQuoteEncoding encoding)
{
    return encodeExactly(text, encoding, nullptr);
}

QByteArray encode(const QString& text, TQuoteEncoding& encoding)
{
    QByteArray bytes;
    if (!encodeExactly(text, encoding, &bytes)) {
        encoding = TQuoteEncoding::Utf8Bom;
        encodeExactly(text, encoding, &bytes);
    }
    return bytes;
}

bool read(const QString& path, TDecodedQuotes& out, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isDir()) {
        setError(error, QStringLiteral("Cannot open file \"%1\". It is a folder.").arg(shown));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shown, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Cannot read file \"%1\". %2").arg(shown, file.errorString()));
        return false;
    }
    out = decode(bytes);
    return true;
}

bool write(const QString& path, const QString& text, TQuoteEncoding& encoding, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isDir() && !(info.permissions() & QFileDevice::WriteOwner)) {
        setError(error, QStringLiteral("Unable to write to \"%1\". The file is read-only.").arg(shown));
        return false;
    }
    TQuoteEncoding used = encoding;
    const QByteArray bytes = encode(text, used);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Unable to write to \"%1\". %2").arg(shown, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, QStringLiteral("Unable to write to \"%1\". %2").arg(shown, file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Unable to write to \"%1\". %2").arg(shown, file.errorString()));
        return false;
    }
    encoding = used;
    return true;
}

} // namespace QuoteFile
