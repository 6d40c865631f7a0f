/*
 * Turns quote files into text and back. Reading opens the file through FileAccess and hands it to
 * QuoteDecoding, which picks the encoding from a mark or from the bytes. Writing goes through
 * encodeExactly: when the chosen encoding would lose or change the text, encode falls back to
 * UTF-8 with its mark before FileAccess replaces the file. Errors go to an optional string that
 * names the file with native separators.
 */
#include "QuoteFile.h"

#include "FileAccess.h"
#include "QuoteDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// The same marks QuoteDecoder looks for; encodeExactly uses them to tell whether bytes without a
// mark would be read back as a marked file.
const QByteArray Utf8MarkBytes("\xEF\xBB\xBF", 3);
const QByteArray Utf16LEMarkBytes("\xFF\xFE", 2);
const QByteArray Utf16BEMarkBytes("\xFE\xFF", 2);
const char* const Gb18030Codec = "GB18030";

bool beginsWithMark(QByteArrayView bytes)
{
    return bytes.startsWith(Utf8MarkBytes) || bytes.startsWith(Utf16LEMarkBytes) || bytes.startsWith(Utf16BEMarkBytes);
}

#ifndef Q_OS_WIN
bool isAscii(QByteArrayView bytes)
{
    // ORs all bytes together, so one byte at or above 0x80 sets the high bit: 0x41 | 0xB0 = 0xF1
    // gives false. Empty bytes count as ASCII.
    unsigned char any = 0;
    for (const char c : bytes) {
        any |= static_cast<unsigned char>(c);
    }
    return any < 0x80;
}
#endif

QByteArray markOf(QuoteEncoding encoding)
{
    switch (encoding) {
    case QuoteEncoding::Utf8Bom:
        return Utf8MarkBytes;
    case QuoteEncoding::Utf16LE:
        return Utf16LEMarkBytes;
    case QuoteEncoding::Utf16BE:
        return Utf16BEMarkBytes;
    // System and Gb18030 files are stored without a mark.
    case QuoteEncoding::System:
    case QuoteEncoding::Gb18030:
        break;
    }
    return QByteArray();
}

// Returned as a prvalue on purpose: in Qt 6.4 a named (ICU) converter that is
// move-assigned no longer reports its errors.
QStringEncoder makeEncoder(QuoteEncoding encoding)
{
    constexpr QStringConverter::Flags flags = QStringConverter::Flag::Stateless;
    switch (encoding) {
    case QuoteEncoding::Utf8Bom:
        return QStringEncoder(QStringConverter::Utf8, flags);
    case QuoteEncoding::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE, flags);
    case QuoteEncoding::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE, flags);
    case QuoteEncoding::System:
#ifdef Q_OS_WIN
        return QStringEncoder(QStringConverter::System, flags);
#else
        return QStringEncoder(QStringConverter::Utf8, flags);
#endif
    case QuoteEncoding::Gb18030:
        // GB18030 falls through to the named converter. Without that codec the encoder is invalid,
        // and encodeExactly returns false.
        break;
    }
    return QStringEncoder(Gb18030Codec, flags);
}

// Encodes without a fallback; false when a character has no form in the encoding or
// reading the bytes back would give another text or a marked file. (GB18030 bytes
// that are plain ASCII read back as UTF-8: the same text, counted as exact.)
bool encodeExactly(const QString& text, QuoteEncoding encoding, QByteArray* out)
{
    const QByteArray mark = markOf(encoding);
    QStringEncoder encoder = makeEncoder(encoding);
    if (!encoder.isValid()) {
        return false;
    }
    // requiredSpace is an upper bound; the bytes are cut at 790 to what appendToBuffer wrote.
    QByteArray bytes(mark.size() + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    std::copy(mark.cbegin(), mark.cend(), bytes.begin());
    const char* end = encoder.appendToBuffer(bytes.data() + mark.size(), text);
    bytes.truncate(end - bytes.constData());
    bool exact = !encoder.hasError();
    // Only markless encodings get here. For example, a text starting with U+FEFF, encoded as UTF-8
    // without a mark, begins with EF BB BF.
    if (exact && mark.isEmpty() && beginsWithMark(bytes)) {
        exact = false; // would be read back as a file with a mark
    }
#ifdef Q_OS_WIN
    if (exact && encoding == QuoteEncoding::System) {
        QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
        exact = decoder(bytes) == text; // the code page may replace silently
    }
#else
    // ASCII-only bytes skip this check because they read back as the same text. Other valid UTF-8
    // would be decoded as UTF-8 instead of GB18030.
    if (exact && encoding == QuoteEncoding::Gb18030 && !isAscii(bytes)) {
        exact = !QuoteDecoding::isUtf8(bytes); // would be read back as UTF-8
    }
#endif
    // canEncodeExactly passes null, so no bytes are kept.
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

DecodedQuotes decode(const QByteArray& bytes)
{
    return QuoteDecoding::decode(bytes);
}

DecodedQuotes decodeKeepingBreaks(const QByteArray& bytes)
{
    return QuoteDecoding::decodeKeepingBreaks(bytes);
}

bool canEncodeExactly(const QString& text, QuoteEncoding encoding)
{
    return encodeExactly(text, encoding, nullptr);
}

QByteArray encode(const QString& text, QuoteEncoding& encoding)
{
    QByteArray bytes;
    if (!encodeExactly(text, encoding, &bytes)) {
        encoding = QuoteEncoding::Utf8Bom;
        // The second result is not checked; the bytes are used as this call leaves them.
        encodeExactly(text, encoding, &bytes);
    }
    return bytes;
}

bool read(const QString& path, DecodedQuotes& out, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    QString reason;
    if (!FileAccess::openForReading(path, file, &reason)) {
        setError(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shown, reason));
        return false;
    }
    DecodedQuotes decoded;
    // out is assigned only after a successful read, so a failure leaves it as it was.
    if (!QuoteDecoding::read(file, decoded)) {
        setError(error, QStringLiteral("Cannot read file \"%1\". %2").arg(shown, file.errorString()));
        return false;
    }
    out = std::move(decoded);
    return true;
}

bool write(const QString& path, const QString& text, QuoteEncoding& encoding, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // Only an existing non-directory without owner write permission is refused; a missing file
    // goes on to replaceContents.
    if (info.exists() && !info.isDir() && !(info.permissions() & QFileDevice::WriteOwner)) {
        setError(error, QStringLiteral("Unable to write to \"%1\". The file is read-only.").arg(shown));
        return false;
    }
    // Works on a copy, so the caller's encoding changes only after the file was replaced.
    QuoteEncoding used = encoding;
    const QByteArray bytes = encode(text, used);
    QString reason;
    if (!FileAccess::replaceContents(path, bytes, &reason)) {
        setError(error, QStringLiteral("Unable to write to \"%1\". %2").arg(shown, reason));
        return false;
    }
    encoding = used;
    return true;
}

} // namespace QuoteFile
