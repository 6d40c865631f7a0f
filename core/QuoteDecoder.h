#pragma once

#include "QuoteFile.h"

#include <QByteArrayView>

class QIODevice;

// Decodes the bytes of a quote file piece by piece, so that a big file is never held
// whole as bytes beside its text. Every piece is cut where no character is split and
// decoded on its own; the result is the same as decoding all bytes at once.
class QuoteDecoder
{
public:
    // lookForMark false: the bytes have no mark (they are not a file of their own).
    explicit QuoteDecoder(bool lookForMark = true);

    // Makes room for the text of this many bytes at once (optional).
    void expect(qsizetype bytes) { m_expected = bytes; }
    // Decodes from the start of bytes and returns how many were used. The rest, a
    // character cut off or a mark not yet complete, must be given again at the start
    // of the next call, followed by more bytes. With last set, all bytes are used.
    qsizetype feed(QByteArrayView bytes, bool last);
    // Bytes without a mark that turned out not to be UTF-8: feed them all again from
    // the first byte after restartAsGb18030().
    bool needsRestart() const { return m_notUtf8; }
    void restartAsGb18030();
    // The decoded text, line breaks made CR LF.
    DecodedQuotes finish();
    // The decoded text with its line breaks as they were (finish without making them CR LF).
    DecodedQuotes finishKeepingBreaks();

private:
    enum class Stage {
        Mark,
        Text,
    };

    qsizetype safeCut(QByteArrayView bytes) const;
    void decodePiece(QByteArrayView bytes, bool last);
    void appendChar(QChar c);

    Stage m_stage = Stage::Mark;
    QuoteEncoding m_encoding = QuoteEncoding::System;
    QString m_text;
    qsizetype m_used = 0; // characters of m_text in use
    qsizetype m_expected = 0;
    bool m_notUtf8 = false;
};

namespace QuoteDecoding {

constexpr qsizetype DefaultPieceSize = 1024 * 1024;

// Decodes bytes in memory, piece by piece (see QuoteDecoder).
DecodedQuotes decode(QByteArrayView bytes, qsizetype pieceSize = DefaultPieceSize);

// Like decode, but the line breaks stay as they were: what decode gives, before CR, LF and
// LF CR are made CR LF. Bytes without a mark that are plainly not UTF-8 go to GB18030 at
// once instead of being decoded as UTF-8 first.
DecodedQuotes decodeKeepingBreaks(QByteArrayView bytes, qsizetype pieceSize = DefaultPieceSize);

// Reads and decodes everything a device holds from its start. False when reading
// fails; the device must be seekable when its bytes have no mark.
bool read(QIODevice& device, DecodedQuotes& out, qsizetype pieceSize = DefaultPieceSize);

// True when the bytes are valid UTF-8; stops at the first piece that is not.
bool isUtf8(QByteArrayView bytes);

} // namespace QuoteDecoding
