#pragma once

#include <QByteArray>
#include <QString>

// How a quote file is stored. Files with a mark (EF BB BF, FF FE, FE FF) keep it;
// a file without one is in the system code page: on Windows the ANSI code page, elsewhere
// UTF-8, or GB18030 when its bytes are not valid UTF-8.
enum class QuoteEncoding {
    Utf8Bom,
    Utf16LE,
    Utf16BE,
    System,
    Gb18030,
};

struct DecodedQuotes
{
    QString text; // line breaks made CR LF
    QuoteEncoding encoding = QuoteEncoding::System;
};

namespace QuoteFile {

// Picks the encoding by the first bytes, decodes (invalid sequences become U+FFFD, so
// does an odd last byte of a UTF-16 file or a sequence cut off at the end; NUL bytes
// stay U+0000 characters) and makes every line break CR LF. No bytes give an empty
// text in the System encoding.
DecodedQuotes decode(const QByteArray& bytes);

// What decode gives, but with the line breaks as they were in the bytes (CR LF, lone CR
// and lone LF alike), for a reader that splits lines itself.
DecodedQuotes decodeKeepingBreaks(const QByteArray& bytes);

// The text in the given encoding, preceded by its mark. When the encoding cannot
// represent every character, the text is encoded as UTF-8 with its mark instead and
// encoding is changed to Utf8Bom, so no character is ever lost. The same happens
// when the bytes without a mark would be read back differently: a text starting with
// U+FEFF in UTF-8 without mark, or GB18030 bytes that begin like a mark or are valid
// UTF-8 that reads as other characters. A lone surrogate has no UTF-8 form and becomes
// U+FFFD.
QByteArray encode(const QString& text, QuoteEncoding& encoding);

// True when encode keeps the encoding for this text.
bool canEncodeExactly(const QString& text, QuoteEncoding encoding);

// Reads a whole file. On failure returns false and sets error to a message naming the file.
bool read(const QString& path, DecodedQuotes& out, QString* error);

// Replaces the file atomically with the encoded text (see encode). On failure the old
// file stays whole, encoding is unchanged, and error says why. A file whose owner may
// not write it (the read-only attribute elsewhere) is refused, not replaced.
bool write(const QString& path, const QString& text, QuoteEncoding& encoding, QString* error);

} // namespace QuoteFile
