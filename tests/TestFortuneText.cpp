// Fortune collections: entries between "%" lines, the one line an entry reads as, and what
// a terminal would act on, never shown. The fixtures are written here in the format's
// shapes (an English quote with its author, a Tang poem with a title and 作者 line, a
// poem with a "--" author, colour codes around lines, overstrikes, a heading above its
// paragraph); Debian's own collections are read too where they are installed.

#include "FortuneText.h"

#include <QFile>
#include <QtTest>

using FortuneText::Entry;

// QtTest columns need a registered metatype, so this lets entries_data() declare a QList<Entry>
// column; each Entry is read below as a first line index and a line count.
Q_DECLARE_METATYPE(QList<Entry>)

namespace {

// ESC, the byte that starts the terminal colour and control sequences the rows below embed in
// their text.
const QString Esc(QChar(0x1B));
// Expected between a heading and the paragraph under it when the entry is joined into one line.
const QString IdeographicSpace(QChar(0x3000));
// Expected right after "——" before a Chinese author, so the dash and the name stay together.
const QString WordJoiner(QChar(0x2060));
// Expected after the single "—" before an author in Latin script.
const QString NoBreakSpace(QChar(0x00A0));

// A collection of Debian's fortunes-zh or fortunes-min, or an empty path where it is not
// installed.
QString installedCollection(const QString& name)
{
    // The zh folder is tried first, so a name found in both folders resolves to the zh copy.
    for (const QString& folder :
         {QStringLiteral("/usr/share/games/fortunes/zh/"), QStringLiteral("/usr/share/games/fortunes/")}) {
        if (QFileInfo(folder + name).isFile()) {
            return folder + name;
        }
    }
    // The empty path is the "not installed" signal that debianCollections() tests with isEmpty().
    return QString();
}

} // namespace

// Each *_data slot fills rows that QtTest feeds one at a time to the slot of the same name, so
// every row is its own run and its own pass or failure.
class TestFortuneText : public QObject
{
    Q_OBJECT

private slots:
    void fortuneForm_data();
    void fortuneForm();
    void entries_data();
    void entries();
    void shown_data();
    void shown();
    void plainText_data();
    void plainText();
    void entryLine_data();
    void entryLine();
    void debianCollections_data();
    void debianCollections();
};

void TestFortuneText::fortuneForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fortune");

    // A separator is a line that is exactly "%": a trailing blank (the "% " row) or text around it
    // (the "50% off" row) makes it ordinary text, while a final "%" with no line end still counts.
    QTest::newRow("plain lines") << "早起的鸟儿有虫吃\r\n千里之行\r\n" << false;
    QTest::newRow("a % line, CR LF") << "one\r\n%\r\ntwo\r\n" << true;
    QTest::newRow("a % line, LF") << "one\n%\ntwo\n" << true;
    QTest::newRow("% first") << "%\none\n" << true;
    QTest::newRow("% last, no line end") << "one\n%" << true;
    QTest::newRow("% with a blank after it") << "one\n% \ntwo\n" << false;
    QTest::newRow("% inside a line") << "50% off\n100%\n" << false;
    QTest::newRow("nothing but % lines") << "%\n%\n%\n" << true;
}

// isFortuneForm() on the whole text must agree with isSeparator() over the lines of linesOf(), so
// the two must keep the same rule for what a "%" line is.
void TestFortuneText::fortuneForm()
{
    QFETCH(QString, text);
    QFETCH(bool, fortune);
    QCOMPARE(FortuneText::isFortuneForm(text), fortune);
    const QStringList lines = FortuneText::linesOf(text);
    QCOMPARE(
        std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) { return FortuneText::isSeparator(line); }),
        fortune);
}

void TestFortuneText::entries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Entry>>("expected");

    QTest::newRow("two entries") << "a1\na2\n%\nb1\n" << QList<Entry> {{0, 2}, {3, 1}};
    // Lines here are 0 "", 1 "  ", 2 a1, 3 "", 4 a2, 5 " ", 6 %, 7 b1; the entry {2, 3} keeps the
    // blank inside it but drops the blank lines at both ends.
    QTest::newRow("blank lines at the ends dropped") << "\n  \na1\n\na2\n \n%\nb1\n" << QList<Entry> {{2, 3}, {7, 1}};
    // Entries holding nothing, or only blank lines, produce no Entry at all.
    QTest::newRow("empty entries skipped") << "%\n%\na1\n%\n\n%\n" << QList<Entry> {{2, 1}};
    QTest::newRow("nothing but % lines") << "%\n%\n%\n" << QList<Entry> {};
    // The line holding only ESC [m counts as blank, so it is trimmed off the end of the first
    // entry: {0, 1}, not {0, 2}.
    QTest::newRow("a colour code alone is blank") << "a1\n" + Esc + "[m\n%\nb1\n" << QList<Entry> {{0, 1}, {3, 1}};
    // CR LF, LF and a lone CR each end a line, so "b1\rb2" is two lines and the second entry is
    // {3, 2}.
    QTest::newRow("mixed line ends") << "a1\r\na2\n%\r\nb1\rb2\n" << QList<Entry> {{0, 2}, {3, 2}};
}

void TestFortuneText::entries()
{
    QFETCH(QString, text);
    QFETCH(QList<Entry>, expected);
    QCOMPARE(FortuneText::entries(FortuneText::linesOf(text)), expected);
}

void TestFortuneText::shown_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("colour around a line") << Esc + "[32m床前明月光" + Esc + "[m"
                                          << "床前明月光";
    QTest::newRow("bold and colour") << Esc + "[1;33mHello" + Esc + "[0m world"
                                     << "Hello world";
    // An escape sequence still open at the end of the line is dropped whole rather than shown.
    QTest::newRow("a sequence cut off at the end") << "text" + Esc + "[3"
                                                   << "text";
    QTest::newRow("a lone escape") << "a" + Esc + "b"
                                   << "ab";
    // nroff overstrike: "x\bx" is one bold x and "_\bx" an underlined x; either way only the
    // letter is kept.
    QTest::newRow("overstrike bold") << "b\bbo\bol\bld\bd"
                                     << "bold";
    QTest::newRow("underline by overstrike") << "_\bw_\bo_\br_\bd"
                                             << "word";
    // shown() is for a single line, so a tab becomes a blank here, while plainText() below keeps
    // tabs.
    QTest::newRow("tab as a blank") << "a\tb"
                                    << "a b";
    QTest::newRow("other controls taken out") << QString("a") + QChar(0x07) + "b" + QChar(0x7F) + "c"
                                              << "abc";
    QTest::newRow("plain text as it is") << "千里之行，始于足下。"
                                         << "千里之行，始于足下。";
}

void TestFortuneText::shown()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(FortuneText::shown(line), expected);
}

void TestFortuneText::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // plainText() keeps the text's line ends and the "%" separators; only the terminal codes go.
    QTest::newRow("a title and author in colour, as Debian's tang300")
        << Esc + "[32m《感遇・其一》" + Esc + "[m\r\n" + Esc + "[33m作者：张九龄" + Esc + "[m\r\n兰叶春葳蕤，\r\n%\r\n"
        << "《感遇・其一》\r\n作者：张九龄\r\n兰叶春葳蕤，\r\n%\r\n";
    QTest::newRow("parameters, bright colours and an empty one")
        << Esc + "[35;1m明月" + Esc + "[;m几时有" + Esc + "[0m\n"
        << "明月几时有\n";
    QTest::newRow("a colour cut off at the line's end") << "text" + Esc + "[3\nnext\n"
                                                        << "text\nnext\n";
    // Two-character escapes and ESC # 8 are taken out along with their final character; the
    // letters after them stay.
    QTest::newRow("a character set and a keypad mode") << Esc + "(Bplain" + Esc + "=text" + Esc + "#8"
                                                       << "plaintext";
    QTest::newRow("a window title ended by BEL") << Esc + "]0;title\x07line"
                                                 << "line";
    QTest::newRow("a window title ended by ESC \\") << Esc + "]2;title" + Esc + "\\line"
                                                    << "line";
    // A title string left open stops at its line's end: the title is dropped but the line end and
    // the next line stay.
    QTest::newRow("a string never runs past its line") << Esc + "]0;title\nline\n"
                                                       << "\nline\n";
    // U+009B acts as a one-character form of ESC [, so "1m" and "m" after it are parameters and
    // end of the sequence, not text.
    QTest::newRow("the one-character CSI") << QChar(0x9B) + QString("1m粗体") + QChar(0x9B) + "m"
                                           << "粗体";
    // ESC followed by a character that begins no sequence is dropped alone; the Chinese text after
    // it stays.
    QTest::newRow("an escape before a Chinese character") << Esc + "中文"
                                                          << "中文";
    QTest::newRow("an escape at the end") << "end" + Esc << "end";
    QTest::newRow("nroff bold") << "b\bbo\bol\bld\bd"
                                << "bold";
    QTest::newRow("nroff underline") << "_\bw_\bo_\br_\bd"
                                     << "word";
    QTest::newRow("underline after the character") << "w\b_o\b_"
                                                   << "wo";
    // Each backspace steps back one character: "__\b\bUN" overstrikes the two underscores with U
    // and N.
    QTest::newRow("two backspaces underline two letters") << "an *__\b\bUN*usual day"
                                                          << "an *UN*usual day";
    QTest::newRow("an accent struck over a letter") << "fl'\bechettes"
                                                    << "flechettes";
    QTest::newRow("a bold Chinese character") << "中\b中文"
                                              << "中文";
    // A character outside the BMP is a surrogate pair in QString, yet one backspace steps back
    // over the whole character.
    QTest::newRow("a bold character beyond the BMP") << "𠀀\b𠀀!"
                                                     << "𠀀!";
    // A backspace right after a line end is dropped and never removes the line end before it.
    QTest::newRow("a backspace never goes back over a line end") << "one\n\btwo\r\n\b\bthree"
                                                                 << "one\ntwo\r\nthree";
    QTest::newRow("tabs stay, other controls go") << QString("a\tb") + QChar(0x07) + "c" + QChar(0x7F) + "d"
                                                  << "a\tbcd";
    QTest::newRow("plain text as it is") << "千里之行，始于足下。\r\n-- 老子\r\n"
                                         << "千里之行，始于足下。\r\n-- 老子\r\n";
}

void TestFortuneText::plainText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FortuneText::plainText(text), expected);
}

void TestFortuneText::entryLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");

    // Lines of Latin script join with one blank, and runs of blanks inside them shrink to one.
    QTest::newRow("English prose joined with blanks")
        << QStringList {"The early bird", "  catches the worm,   they say."}
        << "The early bird catches the worm, they say.";
    QTest::newRow("Chinese lines joined with nothing")
        << QStringList {"床前明月光，疑是地上霜。", "举头望明月，低头思故乡。"}
        << "床前明月光，疑是地上霜。举头望明月，低头思故乡。";
    QTest::newRow("Chinese next to Latin: nothing between") << QStringList {"Hello", "世界"} << "Hello世界";
    // A last line starting with "--" becomes the author, set after " —" and a no-break space when
    // in Latin script.
    QTest::newRow("author after --, in Latin script")
        << QStringList {"Any sufficiently advanced technology",
                        "is indistinguishable from magic.",
                        "\t\t-- Arthur C. Clarke"}
        << "Any sufficiently advanced technology is indistinguishable from magic. —" + NoBreakSpace
            + "Arthur C. Clarke";
    // Colour codes are taken out before the author is found, and a Chinese author gets " ——" and a
    // word joiner instead.
    QTest::newRow("author and title after -- in colour")
        << QStringList {Esc + "[32m少小离家老大回，乡音无改鬓毛衰。",
                        "儿童相见不相识，笑问客从何处来。" + Esc + "[m",
                        "    " + Esc + "[33m-- 贺知章《回乡偶书》" + Esc + "[m"}
        << "少小离家老大回，乡音无改鬓毛衰。儿童相见不相识，笑问客从何处来。 ——" + WordJoiner + "贺知章《回乡偶书》";
    // A 《》 title line and a 作者 line move behind the text as author then title.
    QTest::newRow("title line and 作者")
        << QStringList {"《感遇・其一》", "作者：张九龄", "兰叶春葳蕤，桂华秋皎洁。", "何求美人折？"}
        << "兰叶春葳蕤，桂华秋皎洁。何求美人折？ ——" + WordJoiner + "张九龄《感遇・其一》";
    // With a 题目: line the title is wrapped in 《》 when it is moved after the author.
    QTest::newRow("题目: and 作者: with ASCII colons")
        << QStringList {"题目:静夜思", "作者:李白", "床前明月光，疑是地上霜。"}
        << "床前明月光，疑是地上霜。 ——" + WordJoiner + "李白《静夜思》";
    QTest::newRow("author with —— already") << QStringList {"学而不思则罔，思而不学则殆。", "——《论语》"}
                                            << "学而不思则罔，思而不学则殆。 ——" + WordJoiner + "《论语》";
    QTest::newRow("author on its own line after —— and blanks")
        << QStringList {"举头望明月，低头思故乡。", "", "    ——李白《静夜思》"}
        << "举头望明月，低头思故乡。 ——" + WordJoiner + "李白《静夜思》";
    // A heading, a blank line and a paragraph: the heading ends with an ideographic space and the
    // paragraph's lines join with nothing.
    QTest::newRow("a heading above its paragraph")
        << QStringList {"要有礼貌",
                        "",
                        "在 Debian 这种规模的项目中，很难避免遇到与你意见不和，或者难以合作",
                        "的人。请接受这一事实，并保持礼貌。"}
        << "要有礼貌" + IdeographicSpace
            + "在 Debian 这种规模的项目中，很难避免遇到与你意见不和，或者难以合作的人。请接受这一事实，并保持礼貌。";
    QTest::newRow("a heading above a paragraph that starts with a Latin word")
        << QStringList {"善意推定", "", "Debian 贡献者们可能会通过与您不一样的方式"}
        << "善意推定" + IdeographicSpace + "Debian 贡献者们可能会通过与您不一样的方式";
    QTest::newRow("a heading in blanks, two paragraphs")
        << QStringList {"            其一",
                        "",
                        "两株桃杏映篱斜，",
                        "和莺吹折数枝花。",
                        "",
                        "            其二",
                        "",
                        "春云如兽复如禽。"}
        << "其一" + IdeographicSpace + "两株桃杏映篱斜，和莺吹折数枝花。其二" + IdeographicSpace + "春云如兽复如禽。";
    // Paragraphs after Chinese closing punctuation join with nothing and get no ideographic space,
    // unlike a heading.
    QTest::newRow("paragraphs after closing punctuation: nothing between")
        << QStringList {"请时刻留心您所写的内容。", "", "请尽量扣紧主题；", "", "（在讨论宽泛话题时）", "", "尤其如此"}
        << "请时刻留心您所写的内容。请尽量扣紧主题；（在讨论宽泛话题时）尤其如此";
    QTest::newRow("paragraphs in English joined with a blank")
        << QStringList {"First things first", "", "and second things never."}
        << "First things first and second things never.";
    // "--" marks an author only on the last line; anywhere else it is kept as text.
    QTest::newRow("a -- that is not the last line stays")
        << QStringList {"-- not an author", "but text"} << "-- not an author but text";
    QTest::newRow("a title without an author stays in front")
        << QStringList {"《无题》", "相见时难别亦难"} << "《无题》相见时难别亦难";
    QTest::newRow("a plain line") << QStringList {"早起的鸟儿有虫吃"} << "早起的鸟儿有虫吃";
}

void TestFortuneText::entryLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QCOMPARE(FortuneText::entryLine(lines), expected);
}

// Entries of Debian's collections as they read; skipped where the collection is not
// installed (scripts/deps test installs them).
void TestFortuneText::debianCollections_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("expected");

    QTest::newRow("chinese: a heading above its paragraph") << "chinese"
                                                            << "要有礼貌"
                                                            << "要有礼貌" + IdeographicSpace
            + "在 Debian 这种规模的项目中，很难避免遇到与你意见不和，或者难以合作的人。请接受这一事实，并保持礼貌。"
              "意见不一致并不是糟糕举止或者人身攻击的借口，而且让人感觉受到威胁显然不是健康的社区氛围。 ——"
            + WordJoiner + "Debian 《行为准则》第一条";
    QTest::newRow("chinese: a paragraph that starts with a Latin word") << "chinese"
                                                                        << "善意推定"
                                                                        << "善意推定" + IdeographicSpace
            + "Debian 贡献者们可能会通过与您不一样的方式来达成我们对于自由操作系统的共同目标。"
              "请始终假设其他人都在为这一目标而付诸努力。需要注意的是，我们之中的许多贡献者的母语并不是英语，"
              "同时也可能来自不同的文化背景。 ——"
            + WordJoiner + "Debian 《行为准则》第二条";
    QTest::newRow("tang300: title and 作者")
        << "tang300"
        << "《感遇・其一》"
        << "兰叶春葳蕤，桂华秋皎洁。欣欣此生意，自尔为佳节。谁知林栖者，闻风坐相悦。草木有本心，何求美人折？ ——"
            + WordJoiner + "张九龄《感遇・其一》";
    QTest::newRow("song100: headings of two poems")
        << "song100"
        << "题目:《春居杂兴》二首"
        << "其一" + IdeographicSpace + "两株桃杏映篱斜，妆点商山副使家，何事春风容不得，和莺吹折数枝花。其二"
            + IdeographicSpace + "春云如兽复如禽，日照风吹浅又深。谁道无心便容与，亦同翻覆小人心。 ——" + WordJoiner
            + "王禹偁（９５４－１００１）《春居杂兴》二首";
    QTest::newRow("fortunes: an English author") << "fortunes"
                                                 << "Don't Worry, Be Happy."
                                                 << "Don't Worry, Be Happy. —" + NoBreakSpace + "Meher Baba";
}

void TestFortuneText::debianCollections()
{
    QFETCH(QString, collection);
    QFETCH(QString, firstLine);
    QFETCH(QString, expected);

    const QString path = installedCollection(collection);
    if (path.isEmpty()) {
        const QString missing = collection + QStringLiteral(" is not installed (scripts/deps test installs it)");
        // Under CI=true a missing collection fails the run; QFAIL returns, so the skip below is
        // reached only outside CI.
        if (qgetenv("CI") == "true") {
            QFAIL(qPrintable(missing));
        }
        QSKIP(qPrintable(missing));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The collection is read as UTF-8 and split with the same linesOf() the program uses.
    const QStringList lines = FortuneText::linesOf(QString::fromUtf8(file.readAll()));
    QStringList found;
    for (const Entry& entry : FortuneText::entries(lines)) {
        // The first line is matched after shown() and trimmed(), so colour codes and leading
        // blanks in the file do not stop the match.
        if (FortuneText::shown(lines.at(entry.first)).trimmed() == firstLine) {
            found << FortuneText::entryLine(lines.mid(entry.first, entry.count));
        }
    }
    // The list must hold exactly one line: no match or two entries opening with the same line both
    // fail.
    QCOMPARE(found, QStringList {expected});
}

QTEST_GUILESS_MAIN(TestFortuneText)
#include "TestFortuneText.moc"
