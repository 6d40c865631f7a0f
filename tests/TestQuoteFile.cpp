#include "Platform.h"
#include "QuoteDecoder.h"
#include "QuoteFile.h"
#include "QuoteText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QuoteEncoding)

namespace {

const QString Sample = QStringLiteral("早起的鸟儿有虫吃\r\nearly bird\r\n晚睡");

QString fixture(const QString& name)
{
    return QStringLiteral(MOTTOBAR_TEST_DATA "/quotes/") + name;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray gb18030(const QString& text)
{
    QStringEncoder encoder("GB18030");
    return encoder(text);
}

QString gb18030Text(const QByteArray& bytes)
{
    QStringDecoder decoder("GB18030");
    return decoder(bytes);
}

QString withLoneSurrogate()
{
    return QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
}

} // namespace

class TestQuoteFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void decode_data();
    void decode();
    void decodeCutOffSequence_data();
    void decodeCutOffSequence();
    void decodeRandomBytes();
    void decodeInPieces_data();
    void decodeInPieces();
    void readBigFiles_data();
    void readBigFiles();

    void readFixtures_data();
    void readFixtures();
    void readFailures_data();
    void readFailures();

    void writeRoundTrip_data();
    void writeRoundTrip();
    void writeFallsBackToUtf8_data();
    void writeFallsBackToUtf8();
    void writeFailureKeepsOldFile();
    void writeFailures_data();
    void writeFailures();
};

void TestQuoteFile::initTestCase()
{
    // Off Windows a file without a mark that is not UTF-8 is read as GB18030; Windows reads
    // it in its ANSI code page and needs no GB18030 converter.
    if (!OnWindows) {
        QVERIFY2(QStringDecoder("GB18030").isValid(), "Qt has no GB18030 converter (ICU)");
    }
}

void TestQuoteFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QuoteEncoding>("encoding");

    const auto rows = [](const char* name, const QByteArray& bytes, const QString& text, QuoteEncoding encoding) {
        QTest::newRow(name) << bytes << text << encoding;
    };
    using E = QuoteEncoding;
    // Without a mark: off Windows UTF-8, or GB18030 when the bytes are not UTF-8; on
    // Windows the ANSI code page (GBK here), and never a guess.
    const E gbk = OnWindows ? E::System : E::Gb18030;
    rows("no bytes", QByteArray(), QString(), E::System);
    if (codePageHolds(Sample)) {
        rows("no mark", systemBytes(Sample), Sample, E::System);
    }
    rows("utf-8 mark", "\xEF\xBB\xBF" + Sample.toUtf8(), Sample, E::Utf8Bom);
    rows("utf-8 mark only", "\xEF\xBB\xBF", QString(), E::Utf8Bom);
    rows("second utf-8 mark is text",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         QChar(0xFEFF) + QStringLiteral("a"),
         E::Utf8Bom);
    rows("utf-16 le mark",
         QByteArray("\xFF\xFE"
                    "a\0\r\0\n\0",
                    8),
         QStringLiteral("a\r\n"),
         E::Utf16LE);
    rows("utf-16 be mark", QByteArray("\xFE\xFF\0a\0\n", 6), QStringLiteral("a\r\n"), E::Utf16BE);
    rows("second utf-16 mark is text", QByteArray("\xFF\xFE\xFF\xFE", 4), QString(QChar(0xFEFF)), E::Utf16LE);
    rows("utf-16 le mark only", "\xFF\xFE", QString(), E::Utf16LE);
    rows("odd byte after utf-16 le mark",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         QStringLiteral("a\uFFFD"),
         E::Utf16LE);
    rows("one byte after utf-16 be mark",
         "\xFE\xFF"
         "a",
         QStringLiteral("\uFFFD"),
         E::Utf16BE);
    if (readsGbk()) {
        rows("gbk", "\xD4\xE7\xC6\xF0\r\n\xCD\xED\xCB\xAF", QStringLiteral("早起\r\n晚睡"), gbk);
    }
    if (readsWestern()) {
        rows("code page 1252", "caf\xE9\r\n\x80 5", QStringLiteral("café\r\n€ 5"), E::System);
        rows("nul in code page 1252", QByteArray("\xE9\0", 2), QStringLiteral("é") + QChar(0), E::System);
    }
    if (!OnWindows) {
        rows("gb18030 four-byte", gb18030(QStringLiteral("早😀")), QStringLiteral("早😀"), E::Gb18030);
    }
    rows("invalid utf-8 after mark",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b",
         QStringLiteral("a\uFFFDb"),
         E::Utf8Bom);
    // What the ANSI code page makes of a byte it does not define is its own affair.
    if (!OnWindows) {
        rows("invalid gb18030 byte", "\xD4\xE7\xFF\xC6\xF0", QStringLiteral("早\uFFFD起"), E::Gb18030);
    }
    rows("nul bytes kept", QByteArray("a\0b", 3), QStringLiteral("a") + QChar(0) + QStringLiteral("b"), E::System);
    if (readsGbk()) {
        rows("nul in gbk", QByteArray("\xD4\xE7\0", 3), QStringLiteral("早") + QChar(0), gbk);
        rows("nuls between gbk",
             QByteArray("\0\xD4\xE7\0\0\xC6\xF0", 7),
             QChar(0) + QStringLiteral("早") + QChar(0) + QChar(0) + QStringLiteral("起"),
             gbk);
    }
    rows("mixed breaks", "a\nb\rc\r\nd\n\re", QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"), E::System);
    rows("mixed breaks utf-16 be",
         QByteArray("\xFE\xFF\0a\0\r\0b\0\n\0\r", 12),
         QStringLiteral("a\r\nb\r\n\r\n"),
         E::Utf16BE);
    if (readsGbk()) {
        rows("mixed breaks gbk", "\xD4\xE7\r\xC6\xF0\n", QStringLiteral("早\r\n起\r\n"), gbk);
    }
}

void TestQuoteFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QuoteEncoding, encoding);
    const DecodedQuotes decoded = QuoteFile::decode(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, encoding);
}

void TestQuoteFile::decodeCutOffSequence_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QuoteEncoding>("encoding");
    QTest::newRow("utf-8 after mark") << QByteArray("\xEF\xBB\xBF"
                                                    "a\xE6\x97")
                                      << "a" << QuoteEncoding::Utf8Bom;
    // Without a mark: GB18030 off Windows, the ANSI code page (GBK here) on Windows.
    if (readsGbk()) {
        QTest::newRow("gbk two-byte") << QByteArray("\xD4\xE7\xC6\xF0\x81") << "早起"
                                      << (OnWindows ? QuoteEncoding::System : QuoteEncoding::Gb18030);
    }
    if (!OnWindows) {
        QTest::newRow("gb18030 four-byte") << QByteArray("\xD4\xE7\x81\x30\x81") << "早" << QuoteEncoding::Gb18030;
    }
}

void TestQuoteFile::decodeCutOffSequence()
{
    // A sequence cut off at the end of the file shows as U+FFFD, not as nothing.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, start);
    QFETCH(QuoteEncoding, encoding);
    const DecodedQuotes decoded = QuoteFile::decode(bytes);
    QVERIFY2(decoded.text.startsWith(start), qPrintable(decoded.text));
    QVERIFY2(decoded.text.endsWith(QChar::ReplacementCharacter), qPrintable(decoded.text));
    QCOMPARE(decoded.encoding, encoding);
}

void TestQuoteFile::decodeRandomBytes()
{
    QRandomGenerator random(20240601);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(4096 + round, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        if (round % 3 == 1) {
            bytes.prepend("\xFF\xFE");
        } else if (round % 3 == 2) {
            bytes.prepend("\xEF\xBB\xBF");
        }
        const DecodedQuotes decoded = QuoteFile::decode(bytes);
        QVERIFY(!QuoteText::hasLoneLineBreak(decoded.text));
        QVERIFY(!decoded.text.isEmpty());
    }
}

void TestQuoteFile::decodeInPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString mixed = QStringLiteral("早起 a😀b\r\n晚睡\rx\n");
    QTest::newRow("utf-8") << mixed.toUtf8().repeated(3);
    QTest::newRow("utf-8 mark, invalid bytes")
        << "\xEF\xBB\xBF" + mixed.toUtf8() + "\xE6\x97\x80\x80\x80\x80" + mixed.toUtf8();
    QTest::newRow("gb18030") << gb18030(mixed).repeated(3);
    QTest::newRow("gb18030, invalid bytes") << gb18030(mixed) + "\x81\x30\x81\xFF\x80" + gb18030(mixed) + "\x81";
    QTest::newRow("gb18030 after ascii") << QByteArray(40, 'a') + gb18030(mixed);
    QTest::newRow("utf-16 le") << "\xFF\xFE"
            + QByteArray(reinterpret_cast<const char*>(mixed.utf16()), mixed.size() * 2);
    QTest::newRow("utf-16 be, odd") << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\x00\r\x00\x00\xD8", 11);
    QTest::newRow("short") << QByteArray("\xEF\xBB");
}

void TestQuoteFile::decodeInPieces()
{
    // Every piece size gives the text of one decode of all bytes.
    QFETCH(QByteArray, bytes);
    const DecodedQuotes whole = QuoteFile::decode(bytes);
    for (qsizetype piece = 1; piece <= 9; ++piece) {
        const DecodedQuotes inMemory = QuoteDecoding::decode(bytes, piece);
        QCOMPARE(inMemory.text, whole.text);
        QCOMPARE(inMemory.encoding, whole.encoding);

        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        DecodedQuotes fromDevice;
        QVERIFY(QuoteDecoding::read(buffer, fromDevice, piece));
        QCOMPARE(fromDevice.text, whole.text);
        QCOMPARE(fromDevice.encoding, whole.encoding);
    }
}

void TestQuoteFile::readBigFiles_data()
{
    // Files of several pieces: reading gives what decoding the bytes at once gives.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QuoteEncoding>("encoding");
    QTest::addColumn<QString>("ending");
    QByteArray random(3 * 1024 * 1024 + 5, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    // On Windows a file without a mark is always in the ANSI code page.
    const QuoteEncoding notUtf8 = OnWindows ? QuoteEncoding::System : QuoteEncoding::Gb18030;
    QTest::newRow("random bytes") << random << notUtf8 << QString();
    // Lines of the code page's own letters: Chinese, or on a Western Windows Latin ones.
    const QString line = readsGbk() ? QStringLiteral("早起的鸟儿有虫吃\r\n") : QStringLiteral("café au lait\r\n");
    const QByteArray lines = systemBytes(line).repeated(100000);
    QTest::newRow("no mark") << lines << QuoteEncoding::System << line.mid(4);
    // Not UTF-8 only in its last piece: read again from the start as GB18030.
    if (!OnWindows) {
        QTest::newRow("gb18030 byte at the end")
            << lines + "\xD4\xE7" << QuoteEncoding::Gb18030 << QStringLiteral("\r\n早");
    }
}

void TestQuoteFile::readBigFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QuoteEncoding, encoding);
    QFETCH(QString, ending);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    writeBytes(path, bytes);
    DecodedQuotes read;
    QString error;
    QVERIFY2(QuoteFile::read(path, read, &error), qPrintable(error));
    const DecodedQuotes decoded = QuoteFile::decode(bytes);
    QCOMPARE(read.encoding, encoding);
    QCOMPARE(decoded.encoding, encoding);
    QVERIFY(read.text == decoded.text);
    QVERIFY(!QuoteText::hasLoneLineBreak(read.text));
    QVERIFY(read.text.endsWith(ending));
}

void TestQuoteFile::readFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QuoteEncoding>("encoding");
    // The GB18030 file holds only characters of GBK: Windows reads it in its ANSI code page.
    if (readsGbk()) {
        QTest::newRow("gb18030") << "gb18030.txt" << Sample
                                 << (OnWindows ? QuoteEncoding::System : QuoteEncoding::Gb18030);
    }
    // UTF-8 without a mark (utf8.txt, mixed-breaks.txt) is the system's code page only off
    // Windows; there the decode rows above cover files without a mark.
    if (!OnWindows) {
        QTest::newRow("utf-8") << "utf8.txt" << Sample << QuoteEncoding::System;
    }
    QTest::newRow("utf-8 mark") << "utf8-mark.txt" << Sample << QuoteEncoding::Utf8Bom;
    QTest::newRow("utf-16 le") << "utf16le-mark.txt" << Sample << QuoteEncoding::Utf16LE;
    QTest::newRow("utf-16 be") << "utf16be-mark.txt" << Sample << QuoteEncoding::Utf16BE;
    if (!OnWindows) {
        QTest::newRow("mixed breaks") << "mixed-breaks.txt"
                                      << "一\r\n二\r\n三\r\n四\r\n\r\n五" << QuoteEncoding::System;
    }
    QTest::newRow("0 bytes") << "empty.txt"
                             << "" << QuoteEncoding::System;
}

void TestQuoteFile::readFixtures()
{
    // Reading a file and writing it back unchanged gives the same bytes (line breaks
    // already CR LF), so the mark and the encoding of every kind of file survive.
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QuoteEncoding, encoding);
    DecodedQuotes decoded;
    QString error;
    QVERIFY2(QuoteFile::read(fixture(file), decoded, &error), qPrintable(error));
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, encoding);

    if (file != QLatin1String("mixed-breaks.txt")) {
        QTemporaryDir dir;
        const QString copy = dir.filePath(file);
        QVERIFY2(QuoteFile::write(copy, decoded.text, decoded.encoding, &error), qPrintable(error));
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(fileBytes(copy), fileBytes(fixture(file)));
    }
}

void TestQuoteFile::readFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.txt";
    QTest::newRow("folder") << "folder";
}

void TestQuoteFile::readFailures()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(name);
    DecodedQuotes decoded {QStringLiteral("kept"), QuoteEncoding::Utf16BE};
    QString error;
    QVERIFY(!QuoteFile::read(path, decoded, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(decoded.text, QStringLiteral("kept"));
    QCOMPARE(decoded.encoding, QuoteEncoding::Utf16BE);
}

void TestQuoteFile::writeRoundTrip_data()
{
    QTest::addColumn<QuoteEncoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("早起\r\nearly\r\n");
    const QByteArray le("\xFF\xFE\xE9\x65\x77\x8D\r\0\n\0e\0a\0r\0l\0y\0\r\0\n\0", 24);
    QByteArray be("\xFE\xFF", 2);
    for (int i = 2; i < le.size(); i += 2) {
        be.append(le.at(i + 1)).append(le.at(i));
    }
    QTest::newRow("utf-8 mark") << QuoteEncoding::Utf8Bom << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("utf-16 le") << QuoteEncoding::Utf16LE << le;
    QTest::newRow("utf-16 be") << QuoteEncoding::Utf16BE << be;
    if (codePageHolds(text)) {
        QTest::newRow("system") << QuoteEncoding::System << systemBytes(text);
    }
    // Windows never reads a file as GB18030, so never writes one.
    if (!OnWindows) {
        QTest::newRow("gb18030") << QuoteEncoding::Gb18030 << QByteArray("\xD4\xE7\xC6\xF0\r\nearly\r\n");
    }
}

void TestQuoteFile::writeRoundTrip()
{
    QFETCH(QuoteEncoding, encoding);
    QFETCH(QByteArray, bytes);
    const QString text = QStringLiteral("早起\r\nearly\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("早.txt"));
    writeBytes(path, "old content that is longer than the new one, all of it replaced");

    QuoteEncoding remembered = encoding;
    QString error;
    QVERIFY2(QuoteFile::write(path, text, remembered, &error), qPrintable(error));
    QCOMPARE(remembered, encoding);
    QCOMPARE(fileBytes(path), bytes); // the mark, the text, nothing added at the end

    DecodedQuotes back;
    QVERIFY(QuoteFile::read(path, back, &error));
    QCOMPARE(back.text, text);
    QCOMPARE(back.encoding, encoding);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("早.txt")});
}

void TestQuoteFile::writeFallsBackToUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QuoteEncoding>("encoding");
    QTest::addColumn<QuoteEncoding>("written");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<bool>("exact");
    using E = QuoteEncoding;
    const QString fffd = QStringLiteral("a\uFFFDb");
    // GB18030 has no form for a lone surrogate; UTF-8 has none either, so it becomes U+FFFD.
    QTest::newRow("lone surrogate, gb18030") << withLoneSurrogate() << E::Gb18030 << E::Utf8Bom << fffd << false;
    QTest::newRow("lone surrogate, system") << withLoneSurrogate() << E::System << E::Utf8Bom << fffd << false;
    QTest::newRow("lone surrogate, utf-8 mark") << withLoneSurrogate() << E::Utf8Bom << E::Utf8Bom << fffd << false;
    QTest::newRow("lone surrogate, utf-16")
        << withLoneSurrogate() << E::Utf16LE << E::Utf16LE << withLoneSurrogate() << true;
    // Without a mark these would be read back as a marked file or as UTF-8.
    const QString feff = QChar(0xFEFF) + QStringLiteral("早");
    QTest::newRow("leading U+FEFF, system") << feff << E::System << E::Utf8Bom << feff << false;
    // A Western code page has no Chinese letters: written in UTF-8 with the mark rather than
    // as question marks.
    if (readsWestern()) {
        QTest::newRow("Chinese, code page 1252")
            << QStringLiteral("早起\r\n") << E::System << E::Utf8Bom << QStringLiteral("早起\r\n") << false;
        QTest::newRow("Latin letters, code page 1252")
            << QStringLiteral("café\r\n") << E::System << E::System << QStringLiteral("café\r\n") << true;
    }
    // GB18030 has a form of U+FEFF of its own (84 31 95 33), no mark. (Windows never
    // writes GB18030: this and the rows below are for the other platforms.)
    if (OnWindows) {
        return;
    }
    QTest::newRow("leading U+FEFF, gb18030") << feff << E::Gb18030 << E::Gb18030 << feff << true;
    const QString markLike = gb18030Text("\xEF\xBB\xBF\xA1");
    QTest::newRow("gb18030 bytes like a mark") << markLike << E::Gb18030 << E::Utf8Bom << markLike << false;
    const QString utf8Like = gb18030Text("\xC3\xA9"); // the UTF-8 bytes of é
    QTest::newRow("gb18030 bytes that are utf-8") << utf8Like << E::Gb18030 << E::Utf8Bom << utf8Like << false;
    // Plain ASCII is the same in both; it stays as it is.
    QTest::newRow("ascii, gb18030") << QStringLiteral("abc") << E::Gb18030 << E::Gb18030 << QStringLiteral("abc")
                                    << true;
}

void TestQuoteFile::writeFallsBackToUtf8()
{
    QFETCH(QString, text);
    QFETCH(QuoteEncoding, encoding);
    QFETCH(QuoteEncoding, written);
    QFETCH(QString, readBack);
    QFETCH(bool, exact);
    QCOMPARE(QuoteFile::canEncodeExactly(text, encoding), exact);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.txt"));
    QuoteEncoding remembered = encoding;
    QString error;
    QVERIFY2(QuoteFile::write(path, text, remembered, &error), qPrintable(error));
    QCOMPARE(remembered, written);
    DecodedQuotes back;
    QVERIFY(QuoteFile::read(path, back, &error));
    QCOMPARE(back.text, readBack);
    if (written == QuoteEncoding::Utf8Bom) {
        QVERIFY(fileBytes(path).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(back.encoding, QuoteEncoding::Utf8Bom);
    }
}

void TestQuoteFile::writeFailureKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("只读.txt"));
    const QByteArray old = gb18030(Sample);
    writeBytes(path, old);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    // Even a text that would switch the encoding leaves it as it was when the write fails.
    QuoteEncoding remembered = QuoteEncoding::Gb18030;
    QString error;
    QVERIFY(!QuoteFile::write(path, withLoneSurrogate(), remembered, &error));
    QCOMPARE(remembered, QuoteEncoding::Gb18030);
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("只读.txt")});
}

void TestQuoteFile::writeFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "missing/q.txt";
    QTest::newRow("folder") << "folder";
}

void TestQuoteFile::writeFailures()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(name);
    QuoteEncoding remembered = QuoteEncoding::Utf16BE;
    QString error;
    QVERIFY(!QuoteFile::write(path, Sample, remembered, &error));
    QCOMPARE(remembered, QuoteEncoding::Utf16BE);
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
}

QTEST_GUILESS_MAIN(TestQuoteFile)
#include "TestQuoteFile.moc"
