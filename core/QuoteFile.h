#pragma once

#include <QByteArray>
#include <QString>

// How a quote file is stored. Files with a mark (EF BB BF, FF FE, FE FF) keep it;
// a file without one is in the system code page: on Windows the ANSI code page, elsewhere
// UTF-8, or GB18030 when its bytes are not valid UTF-8.
enum class TQuoteEncoding {
    Utf8Bom,
    Utf16LE,
    Utf16BE,
    System,
    Gb18030,
};

struct TDecodedQuotes
{
    QString text; // line breaks made CR LF
    TQuoteEncoding encoding = TQuoteEncoding::System;
};

namespace QuoteFile {

// Picks the encoding by the first bytes, decodes (invalid sequences become U+FFFD)
// and makes every line break CR LF.
TDecodedQuotes decode(const QByteArray& bytes);

// The text in the given encoding, preceded by its mark. When the encoding cannot
// represent every character, the text is encoded as UTF-8 with its mark instead and
// encoding is changed to Utf8Bom, so no character is ever lost.
QByteArray encode(const QString& text, TQuoteEncoding& encoding);

// Reads a whole file. On failure returns false and sets error to a message naming the file.
bool read(const QString& path, TDecodedQuotes& out, QString* error);

// Replaces the file atomically with the encoded text (see encode). On failure the old
// file stays whole, encoding is unchanged, and error says why.
bool write(const QString& path, const QString& text, TQuoteEncoding& encoding, QString* error);

} // namespace QuoteFile
