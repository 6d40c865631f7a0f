/*
 * Tests the settings stack at three levels with data-driven QtTest slots. The levels are the
 * integer and colour text grammars, the byte-level IniText functions that read and rewrite an INI
 * text, and IniFile, which applies them to a file on disk. Many rows depend on how the platform
 * decodes bytes that are not UTF-8, so they are added only when OnWindows, readsGbk() or
 * readsWestern() say that decoding applies. Rewrite tests check the exact bytes produced, that the
 * written value reads back, and that other lines read the same as before. File tests work inside a
 * QTemporaryDir and check that a failed write leaves the original bytes and no extra files.
 */
#include "Colors.h"
#include "IniFile.h"
#include "IntParse.h"
#include "Platform.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// A byte string that may hold NUL bytes.
template<std::size_t N> QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps every byte written in the literal,
    // embedded NULs included. For example, bytes("a\0b") is 3 bytes, where QByteArray's const
    // char* constructor would stop at the first NUL and give 1.
    return QByteArray(text, N - 1);
}

QString fixture(const QString& name)
{
    // Joins the test-data root, a string literal supplied by the build, with the settings folder
    // by adjacent-literal concatenation; the odd.ini fixtures are found here.
    return QStringLiteral(MOTTOBAR_TEST_DATA "/settings/") + name;
}

} // namespace

// Registers IniSetting with Qt's meta-type system, which QTest::addColumn<QList<IniSetting>> in
// setValues_data needs.
Q_DECLARE_METATYPE(IniSetting)

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills a table whose columns its partner slot reads by name with QFETCH.
    // QtTest runs the partner once per row, and the values streamed into a row must follow the
    // addColumn order.
    void integerGrammar_data();
    void integerGrammar();

    void colorText_data();
    void colorText();
    void colorParse_data();
    void colorParse();
    void colorRgb_data();
    void colorRgb();

    void readValue_data();
    void readValue();
    void readValueCutAtLimit_data();
    void readValueCutAtLimit();
    void findValueKeepsBlanks();

    void setValue_data();
    void setValue();
    void setValueNeverChangesHowOtherLinesRead_data();
    void setValueNeverChangesHowOtherLinesRead();
    void setValues_data();
    void setValues();

    void fileMissing();
    void fileReadsAreNotCached();
    void fileWriteKeepsOtherLines();
    void fileWriteFails_data();
    void fileWriteFails();
};

// Rows give the text, whether StrToInt32 accepts it, and the value; for rejected rows the value is
// 0 and unused. Decimal must stay within -2147483648..2147483647, while hex is read as a 32-bit
// pattern, so $FFFFFFFF is -1 and $80000000 is INT_MIN.
void TestIniFile::integerGrammar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("decimal") << "123" << true << 123;
    // Leading zeros are plain decimal, not octal: 0010 is 10.
    QTest::newRow("leading zeros") << "0010" << true << 10;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // 2147483648 alone does not fit an int, so INT_MIN is built by subtracting 1 from -2147483647.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("above max") << "2147483648" << false << 0;
    QTest::newRow("below min") << "-2147483649" << false << 0;
    QTest::newRow("far too big") << "99999999999" << false << 0;
    // The hex prefixes are $, x, X, 0x and 0X, with digits in either case: $10 is 16 and x1f is
    // 31.
    QTest::newRow("dollar hex") << "$10" << true << 16;
    QTest::newRow("x hex") << "x1f" << true << 31;
    QTest::newRow("X hex") << "X1F" << true << 31;
    QTest::newRow("0x hex") << "0x10" << true << 16;
    QTest::newRow("0X hex") << "0XfF" << true << 255;
    QTest::newRow("hex all ones is -1") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex top bit") << "$80000000" << true << int(-2147483647 - 1);
    // Only significant digits count against the eight-digit hex limit. 0x000000000012 has twelve
    // digits but is 0x12, 18, while 0x1FFFFFFFF has nine significant digits and is refused.
    QTest::newRow("hex leading zeros do not count") << "0x000000000012" << true << 18;
    QTest::newRow("nine hex digits") << "0x1FFFFFFFF" << false << 0;
    QTest::newRow("minus hex") << "-$10" << true << -16;
    QTest::newRow("plus hex") << "+0x10" << true << 16;
    // The sign applies after the hex pattern is read: $FFFFFFFF is -1, and negating it gives 1.
    QTest::newRow("minus hex pattern") << "-$FFFFFFFF" << true << 1;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("prefix only") << "$" << false << 0;
    QTest::newRow("0x only") << "0x" << false << 0;
    QTest::newRow("two signs") << "--5" << false << 0;
    QTest::newRow("sign after prefix") << "$-10" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("hex after decimal digits") << "12x3" << false << 0;
    QTest::newRow("not hex") << "$1G" << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    // The parser does no trimming, so a blank on either side makes the whole text invalid. The
    // next two rows show that any digit outside ASCII 0-9 is refused as well.
    QTest::newRow("leading blank") << " 5" << false << 0;
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << false << 0;
    QTest::newRow("arabic-indic digits") << QStringLiteral("١٢") << false << 0;
}

void TestIniFile::integerGrammar()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const std::optional<qint32> parsed = StrToInt32(text);
    QCOMPARE(parsed.has_value(), valid);
    // StrToIntDef must agree with StrToInt32, giving the parsed value for valid text and the
    // default otherwise. 4242 appears in no row, so a rejected text that leaked a number would
    // fail here.
    QCOMPARE(StrToIntDef(text, 4242), valid ? value : 4242);
}

// Colours keep red in the low byte (0x00BBGGRR), so red is 0x000000FF and blue 0x00FF0000. A high
// byte of 0xFF marks a system colour chosen by the low byte, and 0x1FFFFFFF and 0x20000000 are
// clNone and clDefault. A value without a name is written as $ plus eight upper-case hex digits,
// as orange and the unknown system index 0x40 show.
void TestIniFile::colorText_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("red") << 0x000000FFu << "clRed";
    QTest::newRow("blue") << 0x00FF0000u << "clBlue";
    QTest::newRow("black") << 0x00000000u << "clBlack";
    QTest::newRow("sky blue") << 0x00F0CAA6u << "clSkyBlue";
    QTest::newRow("window text") << 0xFF000008u << "clWindowText";
    QTest::newRow("grey text") << 0xFF000011u << "clGrayText";
    QTest::newRow("button face") << 0xFF00000Fu << "clBtnFace";
    QTest::newRow("scroll bar") << 0xFF000000u << "clScrollBar";
    QTest::newRow("menu bar") << 0xFF00001Eu << "clMenuBar";
    QTest::newRow("none") << 0x1FFFFFFFu << "clNone";
    QTest::newRow("default") << 0x20000000u << "clDefault";
    QTest::newRow("orange") << 0x000080FFu << "$000080FF";
    QTest::newRow("no name, upper case") << 0x00ABCDEFu << "$00ABCDEF";
    QTest::newRow("unknown system colour") << 0xFF000040u << "$FF000040";
}

void TestIniFile::colorText()
{
    QFETCH(quint32, color);
    QFETCH(QString, text);

    // Checks both directions: naming the value gives the text, and parsing that text gives the
    // same value back, so names and the $ form round-trip.
    QCOMPARE(Colors::ColorToString(color), text);
    QCOMPARE(Colors::StringToColor(text), std::optional<Color>(color));
}

// Parsing accepts identifiers in any case and every integer form StrToInt32 accepts, taking the
// 32-bit pattern as the colour: 33023 is 0x80FF, and -1 becomes 0xFFFFFFFF. Words without the cl
// prefix, empty text, a trailing blank and hex beyond eight significant digits are refused.
void TestIniFile::colorParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("color");

    QTest::newRow("identifier in lower case") << "clred" << true << 0x000000FFu;
    QTest::newRow("identifier in upper case") << "CLWINDOWTEXT" << true << 0xFF000008u;
    QTest::newRow("3D identifier") << "cl3ddkshadow" << true << 0xFF000015u;
    QTest::newRow("dollar number") << "$000080FF" << true << 0x000080FFu;
    QTest::newRow("0x number") << "0x80FF" << true << 0x000080FFu;
    QTest::newRow("decimal number") << "33023" << true << 0x000080FFu;
    QTest::newRow("blue as number") << "$00FF0000" << true << 0x00FF0000u;
    QTest::newRow("negative number") << "-1" << true << 0xFFFFFFFFu;
    QTest::newRow("unknown identifier") << "clNothing" << false << 0u;
    QTest::newRow("plain colour word") << "red" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("too many hex digits") << "$1FFFFFFFF" << false << 0u;
    QTest::newRow("identifier with blank") << "clRed " << false << 0u;
}

void TestIniFile::colorParse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint32, color);

    const std::optional<Color> parsed = Colors::StringToColor(text);
    QCOMPARE(parsed.has_value(), valid);
    // The color column means nothing for rejected rows, so it is compared only when parsing should
    // succeed.
    if (valid)
        QCOMPARE(*parsed, color);
}

// ColorToRgb gives 0xRRGGBB by swapping the red and blue bytes, so orange 0x000080FF becomes
// 0xFF8000. A system colour resolves through its index, and an index outside the table gives
// black. clNone gives white, and clDefault gives the text colour, black.
void TestIniFile::colorRgb_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("rgb");

    QTest::newRow("red") << 0x000000FFu << 0xFF0000u;
    QTest::newRow("blue") << 0x00FF0000u << 0x0000FFu;
    QTest::newRow("orange") << 0x000080FFu << 0xFF8000u;
    // System colours: off Windows those of the Windows 10 default scheme; on Windows the
    // system's own (GetSysColor, 0x00BBGGRR).
    const auto system = [](int index, quint32 windows10) {
#ifdef Q_OS_WIN
        Q_UNUSED(windows10)
        const DWORD bgr = GetSysColor(index);
        // GetSysColor answers in 0x00BBGGRR, so red moves to bits 16-23, green stays at 8-15 and
        // blue drops to 0-7, matching ColorToRgb's 0xRRGGBB.
        return quint32(GetRValue(bgr)) << 16 | quint32(GetGValue(bgr)) << 8 | quint32(GetBValue(bgr));
#else
        // Off Windows the index is not used: the expected colour is the fixed value passed beside
        // it.
        Q_UNUSED(index)
        return windows10;
#endif
    };
    // The index passed to system is the colour's low byte: clBtnFace is 0xFF00000F and index 15.
    // Menu bar, 0x1E or 30, is the last index, and 0x40 in a later row has no lookup at all.
    QTest::newRow("button face") << Colors::clBtnFace << system(15, 0xF0F0F0u);
    QTest::newRow("grey text") << Colors::clGrayText << system(17, 0x6D6D6Du);
    QTest::newRow("window text") << Colors::clWindowText << system(8, 0x000000u);
    QTest::newRow("window") << 0xFF000005u << system(5, 0xFFFFFFu);
    QTest::newRow("highlight") << 0xFF00000Du << system(13, 0x0078D7u);
    QTest::newRow("info background") << 0xFF000018u << system(24, 0xFFFFE1u);
    QTest::newRow("menu bar, last index") << 0xFF00001Eu << system(30, 0xF0F0F0u);
    QTest::newRow("unknown system index") << 0xFF000040u << 0x000000u;
    QTest::newRow("none") << 0x1FFFFFFFu << 0xFFFFFFu;
    QTest::newRow("default is the text colour") << 0x20000000u << 0x000000u;
}

void TestIniFile::colorRgb()
{
    QFETCH(quint32, color);
    QFETCH(quint32, rgb);

    QCOMPARE(Colors::ColorToRgb(color), rgb);
    // Only plain colours, at most 0x00FFFFFF, are checked through RgbToColor. System and special
    // colours map many-to-one onto RGB, since clDefault and the unknown system index both give
    // 0x000000.
    if (color <= 0x00FFFFFF)
        QCOMPARE(Colors::RgbToColor(rgb), color);
}

// Each row is a whole file, a section and key to look up, and the text readString should return;
// <default> stands for the fallback when nothing is found. The first matching section wins and its
// first matching key wins, and a later section of the same name is never searched. A value is
// trimmed of blanks and tabs and then loses one pair of matching outer quotes, and everything
// after the first = belongs to it.
void TestIniFile::readValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString def = QStringLiteral("<default>");
    QTest::newRow("empty file") << QByteArray() << "A"
                                << "k" << def;
    QTest::newRow("CR LF") << QByteArray("[A]\r\nk=v\r\n") << "A"
                           << "k"
                           << "v";
    QTest::newRow("LF") << QByteArray("[A]\nk=v\n") << "A"
                        << "k"
                        << "v";
    QTest::newRow("no final line break") << QByteArray("[A]\nk=v") << "A"
                                         << "k"
                                         << "v";
    QTest::newRow("CR ends the file") << QByteArray("[A]\nk=v\r") << "A"
                                      << "k"
                                      << "v";
    // Names compare case-insensitively on both sides: readPOSITION matches ReadPosition, and
    // POSITION matches Position.
    QTest::newRow("names in any case") << QByteArray("[readPOSITION]\nPOSITION=3\n") << "ReadPosition"
                                       << "Position"
                                       << "3";
    QTest::newRow("WIDTH is width") << QByteArray("[MainForm]\nWIDTH=800\n") << "MainForm"
                                    << "width"
                                    << "800";
    // Blanks and tabs go from around the brackets, inside them, around the key and around the
    // value, but the blank inside v w stays.
    QTest::newRow("blanks around names and value") << QByteArray("  [ A ]  \n \t k \t= \t v w \t\n") << "A"
                                                   << "k"
                                                   << "v w";
    // Trimming happens before the quotes are removed, so the blanks inside the quotes survive as
    // the value.
    QTest::newRow("double quotes") << QByteArray("[A]\nk= \" v \" \n") << "A"
                                   << "k"
                                   << " v ";
    QTest::newRow("single quotes") << QByteArray("[A]\nk='v'\n") << "A"
                                   << "k"
                                   << "v";
    // Only the outermost pair goes: ""v"" loses one quote at each end and leaves "v".
    QTest::newRow("one pair of quotes only") << QByteArray("[A]\nk=\"\"v\"\"\n") << "A"
                                             << "k"
                                             << "\"v\"";
    // Quotes are removed only when both ends hold the same kind, and a single " counts as no pair.
    QTest::newRow("unlike quotes stay") << QByteArray("[A]\nk=\"v'\n") << "A"
                                        << "k"
                                        << "\"v'";
    QTest::newRow("lone quote stays") << QByteArray("[A]\nk=\"\n") << "A"
                                      << "k"
                                      << "\"";
    QTest::newRow("empty value is a value") << QByteArray("[A]\nk=\n") << "A"
                                            << "k"
                                            << "";
    // Blanks are trimmed before the value is taken, so a value of only blanks reads as an empty
    // string, which is found and is not the default.
    QTest::newRow("blank value is empty") << QByteArray("[A]\nk=   \n") << "A"
                                          << "k"
                                          << "";
    QTest::newRow("value holding =") << QByteArray("[A]\nk=a=b\n") << "A"
                                     << "k"
                                     << "a=b";
    // A line in the section without = defines nothing, so the lookup falls back to the default.
    QTest::newRow("key line without =") << QByteArray("[A]\nk\n") << "A"
                                        << "k" << def;
    QTest::newRow("first key wins") << QByteArray("[A]\nk=1\nK=2\n") << "A"
                                    << "k"
                                    << "1";
    QTest::newRow("first section wins") << QByteArray("[A]\nk=1\n[a]\nk=2\n") << "A"
                                        << "k"
                                        << "1";
    // The first [A] ends at [B], and the second [A] is never searched, so its k=2 is invisible and
    // the default comes back.
    QTest::newRow("only the first section counts") << QByteArray("[A]\nx=1\n[B]\n[A]\nk=2\n") << "A"
                                                   << "k" << def;
    QTest::newRow("other section") << QByteArray("[B]\nk=1\n[A]\n") << "A"
                                   << "k" << def;
    QTest::newRow("before any section") << QByteArray("k=1\n[A]\n") << "A"
                                        << "k" << def;
    // A line that starts with [ but has no ] does not end section A, so k=1 below it still belongs
    // to A. The next row shows that such a line starts no section of its own either.
    QTest::newRow("header without ] is no header") << QByteArray("[A]\n[B\nk=1\n") << "A"
                                                   << "k"
                                                   << "1";
    QTest::newRow("header without ] opens nothing") << QByteArray("[B\nk=1\n") << "B"
                                                    << "k" << def;
    // Text after the closing ] is ignored, so a header may carry a trailing note.
    QTest::newRow("text after header") << QByteArray("[A] ; note\nk=1\n") << "A"
                                       << "k"
                                       << "1";
    QTest::newRow("comment line") << QByteArray("[A]\n; k=0\nk=1\n") << "A"
                                  << "k"
                                  << "1";
    // NUL bytes are kept as ordinary characters. fromUtf16 with an explicit length of 3 builds the
    // expected a, NUL, b, which a NUL-terminated literal could not.
    QTest::newRow("NUL bytes") << bytes("\0\0\n[A]\nk=a\0b\n") << "A"
                               << "k" << QString::fromUtf16(u"a\0b", 3);
    // The NUL stays part of the name, so the header names A followed by NUL and does not match A.
    QTest::newRow("NUL in section name") << bytes("[A\0]\nk=1\n") << "A"
                                         << "k" << def;
    // Off Windows a file that is not valid UTF-8 is read as GB18030, the code page of
    // Chinese Windows, where an invalid byte reads as U+FFFD. On Windows the ANSI code page
    // reads it, and what it makes of a byte it does not define is its own affair.
    if (!OnWindows) {
        QTest::newRow("invalid bytes") << QByteArray("[A]\nk=\xFFz\n") << "A"
                                       << "k"
                                       << "\uFFFDz";
    }
    if (readsGbk()) {
        QTest::newRow("GBK bytes") << QByteArray("[A]\nk=\xD4\xE7\n") << "A"
                                   << "k" << QStringLiteral("早");
        QTest::newRow("GBK name beside UTF-8 bytes") << QByteArray("[A]\nk=\xD4\xE7\n; \xE5\xBE\xAE\n") << "A"
                                                     << "k" << QStringLiteral("早");
        // 乚 is 81 5D in GBK: its second byte is a "]".
        QTest::newRow("GBK section name ending in a ] byte")
            << QByteArray("[\x81]]\nk=1\n") << QStringLiteral("乚") << "k"
            << "1";
    }
    if (readsWestern()) {
        QTest::newRow("code page 1252 bytes") << QByteArray("[A]\nk=caf\xE9 \x80\n") << "A"
                                              << "k" << QStringLiteral("café €");
    }
    // This row is added on every platform, and it expects k=2 to stay in section A, so the
    // bracketed line after [A] is never taken as a header.
    QTest::newRow("GBK pair ending in a ] byte closes no header") << QByteArray("[A]\n[\x81]\nk=2\n") << "A"
                                                                  << "k"
                                                                  << "2";
    if (readsGbk()) {
        QTest::newRow("Chinese") << systemBytes(QStringLiteral("[A]\nk=早起\n")) << "A"
                                 << "k" << QStringLiteral("早起");
    }
    // Unlike the plain Chinese row above, this one needs no readsGbk() guard, because the mark
    // alone decides the decoding.
    QTest::newRow("Chinese after a UTF-8 mark") << QByteArray("\xEF\xBB\xBF[A]\nk=早起\n") << "A"
                                                << "k" << QStringLiteral("早起");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[A]\nk=1\n") << "A"
                                     << "k"
                                     << "1";
    // Neither a 100000-byte line before the header nor a line of 100000 [ after it stops the scan,
    // so reading has no line-length limit.
    QTest::newRow("100000-character line")
        << (QByteArray(100000, 'x') + "\n[A]\n" + QByteArray(100000, '[') + "\nk=1") << "A"
        << "k"
        << "1";
}

void TestIniFile::readValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    // readString takes raw bytes, so decoding, trimming and quote removal are all covered by one
    // call.
    QCOMPARE(IniText::readString(file, section, key, QStringLiteral("<default>")), value);
}

// Values are capped at 2047 UTF-16 code units after trimming and quote removal, so neither blanks
// nor quotes count toward the limit. A cut is never made inside a surrogate pair: 2046 a's plus
// one emoji make 2048 units, and the whole pair is dropped, leaving the 2046 a's.
void TestIniFile::readValueCutAtLimit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");

    // 字 is one UTF-16 unit but three UTF-8 bytes, so this value is 6141 bytes in the file and
    // still reads back whole: the limit counts units, not bytes.
    const QString long2047(2047, u'字');
    QTest::newRow("2047 stays") << long2047 << long2047;
    QTest::newRow("2048 cut") << long2047 + u'x' << long2047;
    QTest::newRow("100000 cut") << QString(100000, u'a') << QString(2047, u'a');
    QTest::newRow("cut after the blanks go") << QStringLiteral("   ") + long2047 + QStringLiteral("   ") << long2047;
    QTest::newRow("cut after the quotes go") << u'"' + long2047 + u'"' << long2047;
    QTest::newRow("surrogate pair not split") << QString(2046, u'a') + QStringLiteral("😀") << QString(2046, u'a');
}

void TestIniFile::readValueCutAtLimit()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);

    // With the UTF-8 mark, read as UTF-8 on every platform: the ANSI code page of Windows
    // may hold neither the long characters nor the pair.
    const QByteArray file = "\xEF\xBB\xBF[A]\r\nk=" + stored.toUtf8() + "\r\n";
    QCOMPARE(IniText::readString(file, QStringLiteral("A"), QStringLiteral("k"), QString()), read);
}

void TestIniFile::findValueKeepsBlanks()
{
    QString raw;
    // findValue returns true and hands back the raw text between = and the line break, neither
    // trimmed nor unquoted.
    QVERIFY(IniText::findValue("[A]\r\nk= \"v\" \r\n", QStringLiteral("A"), QStringLiteral("k"), &raw));
    QCOMPARE(raw, QStringLiteral(" \"v\" "));
    // When the section has no k line, findValue returns false; raw is not checked in that case.
    QVERIFY(!IniText::findValue("[A]\r\n", QStringLiteral("A"), QStringLiteral("k"), &raw));
}

// Each row sets k in the given section of before and expects exactly the bytes of after. New lines
// copy the file's break: LF when every break is LF, and CR LF for an empty file, a file with no
// breaks, or a mix. A missing final break is added before anything is appended, and a leading
// UTF-8 mark stays.
void TestIniFile::setValue_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The key is always "k".
    QTest::newRow("new file takes CR LF") << QByteArray() << "A"
                                          << "v" << QByteArray("[A]\r\nk=v\r\n");
    QTest::newRow("new section at the end, CR LF") << QByteArray("[B]\r\nx=1\r\n") << "A"
                                                   << "v" << QByteArray("[B]\r\nx=1\r\n[A]\r\nk=v\r\n");
    QTest::newRow("new section at the end, LF") << QByteArray("[B]\nx=1\n") << "A"
                                                << "v" << QByteArray("[B]\nx=1\n[A]\nk=v\n");
    QTest::newRow("mixed breaks take CR LF") << QByteArray("[B]\nx=1\r\n") << "A"
                                             << "v" << QByteArray("[B]\nx=1\r\n[A]\r\nk=v\r\n");
    QTest::newRow("no final line break") << QByteArray("[B]\nx=1") << "A"
                                         << "v" << QByteArray("[B]\nx=1\n[A]\nk=v\n");
    QTest::newRow("one line without break") << QByteArray("x") << "A"
                                            << "v" << QByteArray("x\r\n[A]\r\nk=v\r\n");
    // A trailing lone CR is completed to CR LF, yet the appended lines use LF, the file's only
    // full break before it.
    QTest::newRow("file ends with CR") << QByteArray("[B]\nx=1\r") << "A"
                                       << "v" << QByteArray("[B]\nx=1\r\n[A]\nk=v\n");
    QTest::newRow("byte order mark stays") << QByteArray("\xEF\xBB\xBF") << "A"
                                           << "v" << QByteArray("\xEF\xBB\xBF[A]\r\nk=v\r\n");
    // A present key is rewritten in place as key=value, and the comment and other key around it
    // keep their bytes.
    QTest::newRow("present key replaced") << QByteArray("[A]\r\n; c\r\nk=old\r\nz=1\r\n") << "A"
                                          << "v" << QByteArray("[A]\r\n; c\r\nk=v\r\nz=1\r\n");
    // The key keeps the file's spelling, K, and its line loses the leading blanks and those around
    // =.
    QTest::newRow("present key keeps its spelling, loses its blanks") << QByteArray("[a]\n  K = old \n") << "A"
                                                                      << "v" << QByteArray("[a]\nK=v\n");
    QTest::newRow("tabs around a present key go") << QByteArray("[A]\r\n\tk\t=\told\t\r\n") << "A"
                                                  << "v" << QByteArray("[A]\r\nk=v\r\n");
    // Breaks are kept per line: the replaced line keeps its LF while its neighbours keep CR LF.
    QTest::newRow("replaced line keeps its own break") << QByteArray("[A]\r\nk=old\nz=1\r\n") << "A"
                                                       << "v" << QByteArray("[A]\r\nk=v\nz=1\r\n");
    QTest::newRow("replaced last line stays unterminated") << QByteArray("[A]\nk=old") << "A"
                                                           << "v" << QByteArray("[A]\nk=v");
    // A new key goes right after the section's last non-blank line, comments included, so blank
    // lines before the next header stay below it.
    QTest::newRow("new key after the last key line") << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "A"
                                                     << "v" << QByteArray("[A]\nx=1\nk=v\n\n[B]\ny=2\n");
    QTest::newRow("new key after trailing comments") << QByteArray("[A]\nx=1\n; B follows\n[B]\n") << "A"
                                                     << "v" << QByteArray("[A]\nx=1\n; B follows\nk=v\n[B]\n");
    QTest::newRow("new key after a comment, before blank lines") << QByteArray("[A]\nx=1\n; note\n\n[B]\n") << "A"
                                                                 << "v" << QByteArray("[A]\nx=1\n; note\nk=v\n\n[B]\n");
    QTest::newRow("lines of blanks stay after the new key")
        << QByteArray("[A]\r\n; note\r\n \t\r\n\r\n[B]\r\n") << "A"
        << "v" << QByteArray("[A]\r\n; note\r\nk=v\r\n \t\r\n\r\n[B]\r\n");
    QTest::newRow("new key after an unterminated comment") << QByteArray("[A]\n; note") << "A"
                                                           << "v" << QByteArray("[A]\n; note\nk=v\n");
    // With no lines in the section, the new key goes straight after the header.
    QTest::newRow("new key in a section without keys") << QByteArray("[A]\n\n[B]\n") << "A"
                                                       << "v" << QByteArray("[A]\nk=v\n\n[B]\n");
    // An unterminated header gets a break before the new key; with no break in the file to copy,
    // that break is CR LF.
    QTest::newRow("new key after unterminated header") << QByteArray("[A]") << "A"
                                                       << "v" << QByteArray("[A]\r\nk=v\r\n");
    QTest::newRow("new key after unterminated key") << QByteArray("[A]\nx=1") << "A"
                                                    << "v" << QByteArray("[A]\nx=1\nk=v\n");
    // Only the first [A] is written, matching how reads ignore later sections of the same name, so
    // the second k=old stays but is shadowed.
    QTest::newRow("first of repeated sections") << QByteArray("[A]\nx=1\n[A]\nk=old\n") << "A"
                                                << "v" << QByteArray("[A]\nx=1\nk=v\n[A]\nk=old\n");
    QTest::newRow("first of repeated keys") << QByteArray("[A]\nk=1\nk=2\n") << "A"
                                            << "v" << QByteArray("[A]\nk=v\nk=2\n");
    // [B without ] is not a header, so section A runs on past it and the new key lands after it.
    QTest::newRow("header without ] stays in the section") << QByteArray("[A]\nx=1\n[B\n") << "A"
                                                           << "v" << QByteArray("[A]\nx=1\n[B\nk=v\n");
    // Lines that fit no form pass through byte for byte, among them invalid UTF-8, a broken header
    // and a leading NUL; only the k line changes.
    QTest::newRow("odd lines kept") << bytes("junk \xFF\n[A]\n[broken\n\0nul\nk=1\n") << "A"
                                    << "v" << bytes("junk \xFF\n[A]\n[broken\n\0nul\nk=v\n");
    QTest::newRow("100000-character line kept") << (QByteArray("[A]\n") + QByteArray(100000, 'x') + '\n') << "A"
                                                << "v" << (QByteArray("[A]\n") + QByteArray(100000, 'x') + "\nk=v\n");
    // Each CR and LF in the value becomes a blank, so a\r\n[B]\nb is written as a, two blanks,
    // [B], a blank and b on one line, and cannot start a header or key.
    QTest::newRow("line breaks in the value become blanks") << QByteArray("[A]\n") << "A"
                                                            << "a\r\n[B]\nb" << QByteArray("[A]\nk=a  [B] b\n");
    if (readsGbk()) {
        QTest::newRow("Chinese value") << QByteArray("[A]\n") << "A" << QStringLiteral(" 早起 ")
                                       << systemBytes(QStringLiteral("[A]\nk= 早起 \n"));
        // The new header is written with the name's bytes followed by the real closing ], and the
        // read rows show such a header reads back by its full name.
        QTest::newRow("new GBK section name ending in a ] byte")
            << QByteArray("; \xD4\xE7\n") << QStringLiteral("乚") << "v" << QByteArray("; \xD4\xE7\n[\x81]]\nk=v\n");
        QTest::newRow("Chinese value in a GBK file") << QByteArray("[A]\n; \xD4\xE7\n") << "A" << QStringLiteral("早起")
                                                     << QByteArray("[A]\n; \xD4\xE7\nk=\xD4\xE7\xC6\xF0\n");
    }
    if (readsWestern()) {
        // A Western code page has no letters for Chinese: the file goes over to UTF-8 with
        // a mark rather than take question marks, and its other lines keep their text.
        QTest::newRow("Chinese value turns a 1252 file into UTF-8")
            << QByteArray("[A]\n; caf\xE9\n") << "A" << QStringLiteral(" 早起 ")
            << QByteArray("\xEF\xBB\xBF[A]\n; caf\xC3\xA9\nk= 早起 \n");
        QTest::newRow("Chinese section name turns a new file into UTF-8")
            << QByteArray() << QStringLiteral("早") << "v" << QByteArray("\xEF\xBB\xBF[早]\r\nk=v\r\n");
        // crème fits the Western code page, so the file stays in it, the value is written in its
        // bytes and no mark is added.
        QTest::newRow("a value the code page holds keeps the file in it")
            << QByteArray("[A]\n; caf\xE9\n") << "A" << QStringLiteral("crème")
            << QByteArray("[A]\n; caf\xE9\nk=cr\xE8me\n");
    }
}

void TestIniFile::setValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString key = QStringLiteral("k");
    const QByteArray written = IniText::setValue(before, section, key, value);
    QCOMPARE(written, after);

    QString flat = value;
    // The expected read-back is the value with CR and LF turned into blanks, as the writer stores
    // it on a single line.
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    QString readBack;
    // findValue does not trim, so this check also proves that blanks around the value, as in " 早起
    // ", are written as given.
    QVERIFY(IniText::findValue(written, section, key, &readBack));
    QCOMPARE(readBack, flat);
}

// A file from a Chinese Windows is GBK. Only its bytes that are not UTF-8 tell it apart,
// so a write must never leave it looking like UTF-8 while its other values are GBK.
void TestIniFile::setValueNeverChangesHowOtherLinesRead_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // empty: not compared

    // 宋体 is CB CE CC E5 in GBK, not UTF-8; 谢谢 is D0 BB D0 BB, which is also UTF-8 (лл).
    // Off Windows such a file is rewritten in UTF-8; on Windows every file is in the ANSI
    // code page and keeps its bytes.
    if (OnWindows) {
        // On Windows the file stays in the ANSI code page, so Text keeps its bytes even though
        // FontName lost the only bytes that were not UTF-8.
        QTest::newRow("GBK file whose last non-UTF-8 bytes are replaced stays GBK")
            << QByteArray("[Label]\r\nFontName=\xCB\xCE\xCC\xE5\r\n[ReadPosition]\r\nText=\xD0\xBB\xD0\xBB\r\n")
            << QByteArray("[Label]\r\nFontName=DejaVu Sans\r\n[ReadPosition]\r\nText=\xD0\xBB\xD0\xBB\r\n");
    } else {
        // Off Windows the whole file is rewritten in UTF-8, and Text's bytes turn into the
        // characters they meant in GBK, so Text reads the same.
        QTest::newRow("GBK file whose last non-UTF-8 bytes are replaced becomes UTF-8")
            << QByteArray("[Label]\r\nFontName=\xCB\xCE\xCC\xE5\r\n[ReadPosition]\r\nText=\xD0\xBB\xD0\xBB\r\n")
            << QByteArray("[Label]\r\nFontName=DejaVu Sans\r\n[ReadPosition]\r\nText=谢谢\r\n");
    }
    // The GBK pair on the comment line still keeps the file from reading as UTF-8, so nothing is
    // re-encoded and Text keeps its bytes on every platform.
    QTest::newRow("GBK file that stays GBK keeps its bytes")
        << QByteArray("; \xD4\xE7\r\n[Label]\r\nFontName=\xCB\xCE\xCC\xE5\r\nText=\xD0\xBB\xD0\xBB\r\n")
        << QByteArray("; \xD4\xE7\r\n[Label]\r\nFontName=DejaVu Sans\r\nText=\xD0\xBB\xD0\xBB\r\n");
    // Section names, key names and lines that are neither are re-encoded like values, so lookups
    // by the 谢 section and 谢谢 key still find the same text.
    QTest::newRow("GBK section and key names and odd lines keep their text")
        << QByteArray("[\xD0\xBB] ]\r\n \xD0\xBB\xD0\xBB = \xD0\xBB\r\n\xD0\xBB [x\r\n[Label]\r\nFontName=\xCB\xCE\r\n")
        << (OnWindows ? QByteArray(
                "[\xD0\xBB] ]\r\n \xD0\xBB\xD0\xBB = \xD0\xBB\r\n\xD0\xBB [x\r\n[Label]\r\nFontName=DejaVu Sans\r\n")
                      : QByteArray("[谢] ]\r\n 谢谢 = 谢\r\n谢 [x\r\n[Label]\r\nFontName=DejaVu Sans\r\n"));
    // after is empty, so only the read-back checks apply to this row.
    QTest::newRow("a sequence cut off at the end is not UTF-8")
        << QByteArray("[Label]\r\nText=\xD7\xA2\xCA") << QByteArray();
}

void TestIniFile::setValueNeverChangesHowOtherLinesRead()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    const QString section = QStringLiteral("Label");
    const QString key = QStringLiteral("FontName");
    // The new value is plain ASCII, which any encoding the writer chooses can hold.
    const QByteArray written = IniText::setValue(before, section, key, QStringLiteral("DejaVu Sans"));
    if (!after.isEmpty()) {
        QCOMPARE(written, after);
    }
    QCOMPARE(IniText::readString(written, section, key, QString()), QStringLiteral("DejaVu Sans"));
    // For each other key, both whether it is found and its text must match before and after the
    // write, so a missing key stays missing and a found one decodes to the same string.
    const QList<QPair<QString, QString>> others {{"Label", "Text"}, {"ReadPosition", "Text"}, {"谢", "谢谢"}};
    for (const auto& [otherSection, otherKey] : others) {
        QString old;
        QString now;
        QCOMPARE(IniText::findValue(written, otherSection, otherKey, &now),
                 IniText::findValue(before, otherSection, otherKey, &old));
        QCOMPARE(now, old);
    }
}

// setValues applies a list of section, key and value settings to one text in order, and each later
// setting sees the text the earlier ones produced.
void TestIniFile::setValues_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<IniSetting>>("settings");
    QTest::addColumn<QByteArray>("after");

    // An empty list returns the input unchanged, even though it lacks a final break.
    QTest::newRow("no settings, no change") << QByteArray("[A]\nk=1") << QList<IniSetting> {} << QByteArray("[A]\nk=1");
    // New sections appear in the order their first setting arrives, and later keys join an
    // existing section: S gets a and c, then T gets b.
    QTest::newRow("sections made in the order of their first key")
        << QByteArray() << QList<IniSetting> {{"S", "a", "1"}, {"T", "b", "2"}, {"S", "c", "3"}}
        << QByteArray("[S]\r\na=1\r\nc=3\r\n[T]\r\nb=2\r\n");
    // Matching is case-insensitive across settings, so the second setting replaces the first, and
    // the key keeps the spelling already in the file.
    QTest::newRow("a later setting of the same key wins")
        << QByteArray("[A]\n") << QList<IniSetting> {{"A", "k", "1"}, {"a", "K", "2"}} << QByteArray("[A]\nk=2\n");
    QTest::newRow("each present key keeps the file's spelling")
        << QByteArray("[MainForm]\r\nLEFT=1\r\nWIDTH = 800 \r\n")
        << QList<IniSetting> {{"MainForm", "Left", "12"}, {"MainForm", "width", "1024"}}
        << QByteArray("[MainForm]\r\nLEFT=12\r\nWIDTH=1024\r\n");
    // Several new keys in one section follow one another after the comment, in the order given.
    QTest::newRow("new keys follow each other after the comments")
        << QByteArray("[A]\nx=1\n; note\n\n[B]\n") << QList<IniSetting> {{"A", "k", "v"}, {"A", "m", "w"}}
        << QByteArray("[A]\nx=1\n; note\nk=v\nm=w\n\n[B]\n");
    // 宋体 in GBK is not UTF-8, 谢谢 (D0 BB D0 BB) is: off Windows replacing the first turns
    // the file into UTF-8, and the values set after it are then written in UTF-8. On Windows
    // the file stays in the ANSI code page, and so do they.
    if (OnWindows && readsGbk()) {
        QTest::newRow("a GBK file takes the later values in GBK")
            << QByteArray("[Label]\r\nFontName=\xCB\xCE\xCC\xE5\r\nText=\xD0\xBB\xD0\xBB\r\n")
            << QList<IniSetting> {{"Label", "FontName", "DejaVu Sans"}, {"Label", "FontSize", QStringLiteral("早")}}
            << QByteArray("[Label]\r\nFontName=DejaVu Sans\r\nText=\xD0\xBB\xD0\xBB\r\nFontSize=\xD4\xE7\r\n");
    } else if (!OnWindows) {
        QTest::newRow("a GBK file turned UTF-8 takes the later values in UTF-8")
            << QByteArray("[Label]\r\nFontName=\xCB\xCE\xCC\xE5\r\nText=\xD0\xBB\xD0\xBB\r\n")
            << QList<IniSetting> {{"Label", "FontName", "DejaVu Sans"}, {"Label", "FontSize", QStringLiteral("早")}}
            << QByteArray("[Label]\r\nFontName=DejaVu Sans\r\nText=谢谢\r\nFontSize=早\r\n");
    }
    if (readsGbk()) {
        QTest::newRow("a GBK file that stays GBK takes every value in GBK")
            << QByteArray("; \xD4\xE7\r\n[Label]\r\nFontName=\xCB\xCE\xCC\xE5\r\n")
            << QList<IniSetting> {{"Label", "FontName", "DejaVu Sans"}, {"Label", "Text", QStringLiteral("早")}}
            << QByteArray("; \xD4\xE7\r\n[Label]\r\nFontName=DejaVu Sans\r\nText=\xD4\xE7\r\n");
    }
    if (readsWestern()) {
        // The Chinese FontName does not fit the Western code page, so the file turns UTF-8 with a
        // mark, and é, set afterward, is written in UTF-8 too.
        QTest::newRow("a 1252 file turned UTF-8 takes the later values in UTF-8")
            << QByteArray("[Label]\r\nText=caf\xE9\r\n")
            << QList<IniSetting> {{"Label", "FontName", QStringLiteral("微软雅黑")}, {"Label", "Size", "é"}}
            << QByteArray("\xEF\xBB\xBF[Label]\r\nText=caf\xC3\xA9\r\nFontName=微软雅黑\r\nSize=\xC3\xA9\r\n");
    }
}

void TestIniFile::setValues()
{
    QFETCH(QByteArray, before);
    QFETCH(QList<IniSetting>, settings);
    QFETCH(QByteArray, after);

    QCOMPARE(IniText::setValues(before, settings), after);
}

void TestIniFile::fileMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.ini"));
    const IniFile ini(path);

    // With no file, every read returns its default.
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k"), 7), 7);
    QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("k"), true), true);
    // Reading never creates the file.
    QVERIFY(!QFile::exists(path));
}

void TestIniFile::fileReadsAreNotCached()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.ini"));
    IniFile ini(path);

    // WriteInteger creates the file when it is missing; nullptr is accepted when no error text is
    // wanted.
    QVERIFY(ini.WriteInteger(QStringLiteral("A"), QStringLiteral("n"), 1, nullptr));
    QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("n"), 0), 1);
    // writeBytes replaces the file behind the IniFile's back, and the next read sees n=2, so each
    // read goes back to the file.
    QVERIFY(writeBytes(path, "[A]\nn=2\nb=yes\nc=-3\n"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("n"), 0), 2);
    // yes is not read as a boolean, so each read returns its default, first true and then false.
    // c=-3 reads as true, so a nonzero integer counts as true.
    QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("b"), true), true);
    QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("b"), false), false);
    QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("c"), false), true);
}

// A hand-edited file with comments, odd lines, GBK bytes and both line breaks: one write
// changes one line and nothing else.
void TestIniFile::fileWriteKeepsOtherLines()
{
    if (!readsGbk()) {
        QSKIP("the file holds GBK bytes, and 值, which only the Chinese code page has; setValue's rows "
              "cover the others");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.ini"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("odd.ini")), path));
    // Gives the copy owner read and write whatever permissions the fixture has, so the writes can
    // succeed.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    IniFile ini(path);
    QString error;
    // The section and key are given in lower case; as setValue's rows show, an existing key keeps
    // the file's own spelling.
    QVERIFY(ini.WriteString(QStringLiteral("label"), QStringLiteral("fontcolor"), QStringLiteral("clRed"), &error));
    QVERIFY(ini.WriteInteger(QStringLiteral("MainForm"), QStringLiteral("width"), 1024, &error));
    // 值 needs the Chinese code page, which the skip above ensures, so the new section is written
    // without turning the file into UTF-8.
    QVERIFY(ini.WriteString(QStringLiteral("New"), QStringLiteral("Key"), QStringLiteral("值"), &error));
    QCOMPARE(readBytes(path), readBytes(fixture(QStringLiteral("odd-written.ini"))));
    // The folder must hold only the file afterward, so a write leaves no temporary or backup file
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("odd.ini")});
}

void TestIniFile::fileWriteFails_data()
{
    // Each row names one way to make writing fail; fileWriteFails builds the matching situation
    // from the name.
    QTest::addColumn<QString>("how");

    QTest::newRow("file marked read-only") << "read-only file";
    QTest::newRow("folder is a file") << "folder is a file";
    QTest::newRow("path is a folder") << "path is a folder";
#ifndef Q_OS_WIN
    // Windows keeps a folder's read-only attribute for the shell and lets files be
    // written into it.
    QTest::newRow("read-only folder") << "read-only folder";
#endif
}

void TestIniFile::fileWriteFails()
{
    QFETCH(QString, how);

    QTemporaryDir dir;
    const QByteArray original("[A]\r\nk=old\r\n");
    QString path = dir.filePath(QStringLiteral("s.ini"));
    // kept holds the path of the real file, because two cases point path elsewhere.
    QString kept = path;
    QVERIFY(writeBytes(path, original));
    if (how == QLatin1String("read-only file")) {
        // Dropping the owner's write permission makes s.ini itself unwritable.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    } else if (how == QLatin1String("folder is a file")) {
        // s.ini is a plain file, so a path beneath it cannot be created.
        path = dir.filePath(QStringLiteral("s.ini/t.ini"));
    } else if (how == QLatin1String("path is a folder")) {
        // An existing folder stands where the settings file would be.
        path = dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    } else {
#ifdef Q_OS_UNIX
        // On Unix the superuser ignores folder permissions, so the write would succeed and the row
        // is skipped.
        if (geteuid() == 0)
            QSKIP("the superuser may write into a read-only folder");
#endif
        // The folder loses its write permission while s.ini keeps its own, and the write must
        // still fail.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    IniFile ini(path);
    QString error;
    // A failed write returns false and sets the message to the path in native separators.
    // WriteInteger also fails when given nullptr for the error.
    QVERIFY(!ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new"), &error));
    QCOMPARE(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));
    QVERIFY(!ini.WriteInteger(QStringLiteral("A"), QStringLiteral("n"), 1, nullptr));
    error.clear();
    // The batch form fails as a whole and reports the same message.
    QVERIFY(!ini.WriteStrings({{"A", "k", "new"}, {"A", "n", "1"}}, &error));
    QCOMPARE(error, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path));

    // Restores write permission on the folder so it can be listed below and QTemporaryDir can
    // delete it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Whatever the failure, the original bytes stay and no other file appears in the folder.
    QCOMPARE(readBytes(kept), original);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("s.ini")});
}

// QTEST_GUILESS_MAIN makes a main that runs the slots with a QCoreApplication. The moc include
// supplies the meta-object code for a QObject class declared in this .cpp.
QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
