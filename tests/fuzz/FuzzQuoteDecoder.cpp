// Decodes arbitrary bytes as a quote file and checks what every decoded text must
// satisfy: the same text whether decoded at once or in small pieces, CR LF breaks
// only, a line index that agrees with the text, and a text that survives writing it
// back in the encoding found.
#include "QuoteDecoder.h"
#include "QuoteFile.h"
#include "QuoteText.h"

#include <QBuffer>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkLineIndex(const QString& text)
{
    const LineIndex index(text);
    const QStringList parts = text.split(QuoteText::LineBreak);
    const int expected = int(parts.size()) - (parts.constLast().isEmpty() ? 1 : 0);
    require(index.count() == expected);
    require(index.physicalCount() == parts.size());
    require(index.lineStart(index.count()) == -1);
    for (int i = 0; i < index.count(); ++i) {
        require(index.lineLength(i) == parts.at(i).size());
        require(index.line(text, i) == parts.at(i).left(QuoteText::MaxLineLength));
        require(index.lineAt(index.lineStart(i)) == i);
        require(index.lineAt(index.lineStart(i) + index.lineLength(i)) == i);
    }
}

void checkPieces(QByteArray bytes, const DecodedQuotes& whole)
{
    const qsizetype piece = 1 + qsizetype(bytes.size() % 7);
    const DecodedQuotes inMemory = QuoteDecoding::decode(bytes, piece);
    require(inMemory.text == whole.text && inMemory.encoding == whole.encoding);
    QBuffer buffer(&bytes);
    require(buffer.open(QIODevice::ReadOnly));
    DecodedQuotes fromDevice;
    require(QuoteDecoding::read(buffer, fromDevice, piece + 2));
    require(fromDevice.text == whole.text && fromDevice.encoding == whole.encoding);
}

void checkRoundTrip(const DecodedQuotes& decoded)
{
    if (decoded.text.contains(QChar::ReplacementCharacter)) {
        return; // invalid input bytes are not expected back
    }
    QuoteEncoding encoding = decoded.encoding;
    const QByteArray bytes = QuoteFile::encode(decoded.text, encoding);
    const DecodedQuotes back = QuoteFile::decode(bytes);
    require(back.text == decoded.text);
    // GB18030 bytes that are plain ASCII read back as UTF-8 without mark: the same text.
    require(back.encoding == encoding
            || (encoding == QuoteEncoding::Gb18030 && back.encoding == QuoteEncoding::System));
}

// The merge's own decoding (quick paths for well-formed UTF-8 and two-byte GB18030, breaks
// left as they are) must give exactly the text of the regular one once breaks are made
// CR LF.
void checkKeepingBreaks(const QByteArray& bytes, const DecodedQuotes& whole)
{
    const DecodedQuotes kept = QuoteFile::decodeKeepingBreaks(bytes);
    require(kept.encoding == whole.encoding);
    require(QuoteText::normalizeLineBreaks(kept.text) == whole.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedQuotes decoded = QuoteFile::decode(bytes);
    require(!QuoteText::hasLoneLineBreak(decoded.text));
    require(QuoteText::normalizeLineBreaks(decoded.text) == decoded.text);
    checkPieces(bytes, decoded);
    checkKeepingBreaks(bytes, decoded);
    checkLineIndex(decoded.text);
    checkRoundTrip(decoded);
    return 0;
}
