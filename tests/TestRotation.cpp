/*
 * Checks QuoteRotation against an in-memory editor reached through the IEditor interface. Each
 * test fills a MemoryEditor with CRLF-joined lines and wraps it in a rotation. It then sets
 * ReadPos or Random and calls a step such as Tick, NextLine, RandomJump or one of the counter
 * updates. Finally it compares the preview, banner and counter texts with the editor's selection
 * and scroll position. The _data slots feed rows to their test through QFETCH. TextCallCounter
 * sits between rotation and editor to prove the steps never fetch the whole text.
 */
#include "MemoryEditor.h"
#include "QuoteRotation.h"

#include <QtTest>

#include <climits>

namespace {

// Puts CRLF between lines but none after the last, so joined({"a","b","c"}) is "a\r\nb\r\nc", a
// text of three lines.
QString joined(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i) {
        lines << QStringLiteral("line %1").arg(i);
    }
    return lines;
}

// Entries of three lines each, between "%" lines: 4n lines in all.
QString fortuneText(int entries)
{
    QStringList lines;
    for (int i = 0; i < entries; ++i) {
        // Each entry adds its text, a follow-on line, an indented author line and the "%"
        // separator, so fortuneText(10029) makes the 40116 lines used in counterAfterAnotherText.
        lines << QStringLiteral("entry %1").arg(i) << QStringLiteral("goes on") << QStringLiteral("    -- someone")
              << QStringLiteral("%");
    }
    return joined(lines);
}

// Forwards to an in-memory editor and counts the calls for the whole text, which a
// rotation step must never make: the step has to cost the same on any list length.
class TextCallCounter : public IEditor
{
public:
    // Holds a reference only, so the wrapped editor must outlive the counter.
    explicit TextCallCounter(IEditor& editor)
        : m_editor(editor)
    { }

    QString text() const override
    {
        // text() is const, which is why textCalls is mutable.
        ++textCalls;
        return m_editor.text();
    }
    void setText(const QString& text) override { m_editor.setText(text); }
    quint64 revision() const override { return m_editor.revision(); }
    int count() const override { return m_editor.count(); }
    QString line(int i) const override { return m_editor.line(i); }
    int lineStart(int i) const override { return m_editor.lineStart(i); }
    void select(int start, int length) override { m_editor.select(start, length); }
    void selectAll() override { m_editor.selectAll(); }
    void replaceSelection(const QString& text) override { m_editor.replaceSelection(text); }
    int caretLine() const override { return m_editor.caretLine(); }
    void scrollLines(int k) override { m_editor.scrollLines(k); }
    void scrollToLeftmost() override { m_editor.scrollToLeftmost(); }

    // Tests reset this to 0 between phases to count one phase at a time.
    mutable int textCalls = 0;

private:
    IEditor& m_editor;
};

} // namespace

class TestRotation : public QObject
{
    Q_OBJECT

private slots:
    void tickOnEmptyList();
    void ticksWalkTheListAndWrap();
    void nextLineOutsideTheList_data();
    void nextLineOutsideTheList();
    void randomPositionRange_data();
    void randomPositionRange();
    void randomTickDrawsBeforeTheBannerTakesThePreview();
    void randomTickOnOneLineTakesThatLine();
    void randomJumpLeavesCounterAndSelection();
    void editCounter_data();
    void editCounter();
    void counterAfterAnotherText_data();
    void counterAfterAnotherText();
    void longLineIsCutAt4096();
    void selectCurrentLine_data();
    void selectCurrentLine();
    void selectMissingLineSelectsNothing();
    void scrollMemoToLine_data();
    void scrollMemoToLine();
    void memoHint_data();
    void memoHint();
    void stepsNeverReadTheWholeText();
    void fortuneEntriesAreTheQuotes();
    void controlsAreNeverShown();
    void intervalMs_data();
    void intervalMs();
};

// With nothing to show, the preview becomes an empty line padded to two blanks. The banner keeps
// its start text and ReadPos still advances to 1. The editor is left alone: it gets no selection,
// no scroll and no change.
void TestRotation::tickOnEmptyList()
{
    MemoryEditor memo;
    QuoteRotation rotation(memo);
    rotation.Tick();
    QCOMPARE(rotation.previewText(), QStringLiteral("  "));
    QCOMPARE(rotation.bannerText(), QStringLiteral("Hello World!"));
    QCOMPARE(rotation.ReadPos, 1);
    QCOMPARE(rotation.counterText(), QStringLiteral(" 0/0"));
    QCOMPARE(memo.selectionStart(), 0);
    QCOMPARE(memo.selectionLength(), 0);
    QCOMPARE(memo.firstVisibleLine(), 0);
    QCOMPARE(memo.changeCount(), 0);
}

// The banner takes the preview of the previous tick, so it lags one step behind. After the third
// line the fourth tick wraps back to the first line and to " 1/3".
void TestRotation::ticksWalkTheListAndWrap()
{
    MemoryEditor memo(joined({"a", "b", "c"}));
    QuoteRotation rotation(memo);
    struct Step
    {
        const char* preview;
        const char* banner;
        const char* counter;
        const char* selected;
    };
    // Each row is the state after one more Tick; preview and banner pad the line with one blank on
    // each side.
    const Step steps[] = {
        {" a ", "Hello World!", " 1/3", "a"},
        {" b ", " a ", " 2/3", "b"},
        {" c ", " b ", " 3/3", "c"},
        {" a ", " c ", " 1/3", "a"},
    };
    for (const Step& step : steps) {
        rotation.Tick();
        QCOMPARE(rotation.previewText(), QString::fromLatin1(step.preview));
        QCOMPARE(rotation.bannerText(), QString::fromLatin1(step.banner));
        QCOMPARE(rotation.counterText(), QString::fromLatin1(step.counter));
        QCOMPARE(memo.selectedText(), QString::fromLatin1(step.selected));
    }
}

void TestRotation::nextLineOutsideTheList_data()
{
    QTest::addColumn<qint32>("readPos");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<qint32>("nextReadPos");

    // ReadPos before the call is the 0-based index of the line to take, and after it the 1-based
    // number of the line taken: 0 takes "a" and leaves 1, 2 takes "c" and leaves 3.
    QTest::newRow("first") << 0 << "a" << 1;
    QTest::newRow("last") << 2 << "c" << 3;
    // Any index outside 0..count-1 restarts at the first line, including INT_MAX, where adding 1
    // must not be done, and negatives.
    QTest::newRow("just past the end") << 3 << "a" << 1;
    QTest::newRow("restored beyond a shorter file") << 7 << "a" << 1;
    QTest::newRow("largest position") << qint32(INT_MAX) << "a" << 1;
    QTest::newRow("below zero") << -4 << "a" << 1;
}

void TestRotation::nextLineOutsideTheList()
{
    QFETCH(qint32, readPos);
    QFETCH(QString, taken);
    QFETCH(qint32, nextReadPos);

    MemoryEditor memo(joined({"a", "b", "c"}));
    QuoteRotation rotation(memo);
    rotation.ReadPos = readPos;
    QCOMPARE(rotation.NextLine(), taken);
    QCOMPARE(rotation.ReadPos, nextReadPos);
}

void TestRotation::randomPositionRange_data()
{
    QTest::addColumn<qint32>("n");
    QTest::addColumn<qint32>("lowest");
    QTest::addColumn<qint32>("highest");

    // RandomPosition(n) must fall in 1..n; an empty list still gives 1.
    QTest::newRow("empty list") << 0 << 1 << 1;
    QTest::newRow("one line") << 1 << 1 << 1;
    QTest::newRow("two lines") << 2 << 1 << 2;
    QTest::newRow("seven lines") << 7 << 1 << 7;
    QTest::newRow("forty lines") << 40 << 1 << 40;
}

void TestRotation::randomPositionRange()
{
    QFETCH(qint32, n);
    QFETCH(qint32, lowest);
    QFETCH(qint32, highest);

    QSet<qint32> hit;
    // 200 draws per possible value plus one (8200 for forty lines) make a missed value very
    // unlikely, and the size check then demands that every position in the range was hit.
    for (int draw = 0; draw < 200 * (n + 1); ++draw) {
        const qint32 position = QuoteRotation::RandomPosition(n);
        QVERIFY2(position >= lowest && position <= highest, qPrintable(QString::number(position)));
        hit.insert(position);
    }
    QCOMPARE(hit.size(), highest - lowest + 1);
}

void TestRotation::randomTickDrawsBeforeTheBannerTakesThePreview()
{
    const QStringList lines = numberedLines(5);
    MemoryEditor memo(joined(lines));
    QuoteRotation rotation(memo);
    rotation.Random = true;
    // A known preview gives the first banner comparison a value that no list line has.
    rotation.setPreviewText(QStringLiteral(" earlier "));
    for (int step = 0; step < 20; ++step) {
        const QString before = rotation.previewText();
        rotation.Tick();
        QCOMPARE(rotation.bannerText(), before);
        QVERIFY(rotation.ReadPos >= 1 && rotation.ReadPos <= 5);
        // ReadPos holds the 1-based number of the drawn line, hence the index ReadPos - 1.
        const QString taken = lines.at(rotation.ReadPos - 1);
        QCOMPARE(rotation.previewText(), " " + taken + " ");
        QCOMPARE(rotation.counterText(), QStringLiteral(" %1/5").arg(rotation.ReadPos));
        QCOMPARE(memo.selectedText(), taken);
    }
}

void TestRotation::randomTickOnOneLineTakesThatLine()
{
    // The trailing CRLF does not add an empty line: the list has one line, so every draw is
    // position 1 and the counter reads " 1/1".
    MemoryEditor memo(QStringLiteral("only\r\n"));
    QuoteRotation rotation(memo);
    rotation.Random = true;
    for (int step = 0; step < 5; ++step) {
        rotation.Tick();
        QCOMPARE(rotation.previewText(), QStringLiteral(" only "));
        QCOMPARE(rotation.ReadPos, 1);
        QCOMPARE(rotation.counterText(), QStringLiteral(" 1/1"));
    }
}

void TestRotation::randomJumpLeavesCounterAndSelection()
{
    const QStringList lines = numberedLines(4);
    MemoryEditor memo(joined(lines));
    QuoteRotation rotation(memo);
    // Sets the counter to " 0/4" before any draw, so the loop can tell whether RandomJump touched
    // it.
    rotation.UpdateCounter();
    // An arbitrary selection, checked after each jump to show that RandomJump leaves the editor's
    // selection in place.
    memo.select(2, 3);
    for (int jump = 0; jump < 10; ++jump) {
        const QString before = rotation.previewText();
        rotation.RandomJump(); // draws although Random is off
        QCOMPARE(rotation.bannerText(), before);
        QVERIFY(rotation.ReadPos >= 1 && rotation.ReadPos <= 4);
        QCOMPARE(rotation.previewText(), " " + lines.at(rotation.ReadPos - 1) + " ");
        QCOMPARE(rotation.counterText(), QStringLiteral(" 0/4"));
        QCOMPARE(memo.selectionStart(), 2);
        QCOMPARE(memo.selectionLength(), 3);
    }
}

void TestRotation::editCounter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("readPos");
    QTest::addColumn<QString>("counter");

    // EditCounter shows ReadPos+1 over count+1, the first capped at the second. Empty text plus
    // "x" is one line, so the counter is " 1/2"; five lines with ReadPos 2 give " 3/6"; INT_MAX
    // over one line is capped to " 2/2".
    QTest::newRow("empty") << QString() << 0 << " 1/2";
    QTest::newRow("five lines") << joined(numberedLines(5)) << 2 << " 3/6";
    QTest::newRow("largest position") << QStringLiteral("a") << qint32(INT_MAX) << " 2/2";
}

void TestRotation::editCounter()
{
    QFETCH(QString, text);
    QFETCH(qint32, readPos);
    QFETCH(QString, counter);

    MemoryEditor memo(text);
    QuoteRotation rotation(memo);
    rotation.ReadPos = readPos;
    // A letter typed into the text, as the editor's change handler sees it.
    memo.select(0, 0);
    memo.replaceSelection(QStringLiteral("x"));
    rotation.EditCounter();
    QCOMPARE(rotation.counterText(), counter);
    // EditCounter only shows a number; ReadPos itself must stay as it was.
    QCOMPARE(rotation.ReadPos, readPos);
}

void TestRotation::counterAfterAnotherText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<qint32>("readPos");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("counter");

    // At start-up the counter is set (edit formula) while the editor is still empty, then
    // again when the file is read into it, the saved position as it was.
    QTest::newRow("saved position, file empty") << QString() << 15 << QString() << "edit"
                                                << " 1/1";
    // Edit formula: three lines give 3+1 = 4 as the total, and 15+1 is capped to 4, so " 4/4".
    QTest::newRow("saved position past a shorter file") << QString() << 15 << joined({"a", "b", "c"}) << "edit"
                                                        << " 4/4";
    // A file the merge turned into fortune form at start-up, 40116 lines in 10029 entries:
    // the position counts entries, and so does the counter.
    QTest::newRow("long file in fortune form after an empty editor") << QString() << 6 << fortuneText(10029) << "edit"
                                                                     << " 7/10030";
    // A file read again with the position it had in its longer text.
    QTest::newRow("position past the entries of a text read again")
        << joined(numberedLines(30)) << 25 << fortuneText(5) << "update"
        << " 5/5";
    // Edits in fortune form restored over a long plain file: counted by their entries.
    QTest::newRow("fortune text set over a long plain one")
        << joined(numberedLines(20001)) << 6 << fortuneText(10029) << "set"
        << " 7/10030";
    // A tick on a text that became empty shows " 0/0", the same as a tick on a list that was empty
    // from the start.
    QTest::newRow("tick on a list gone empty") << joined({"a", "b"}) << 2 << QString() << "tick"
                                               << " 0/0";
}

// Both numbers count the same things, lines or entries, and the first never passes the
// second.
void TestRotation::counterAfterAnotherText()
{
    QFETCH(QString, before);
    QFETCH(qint32, readPos);
    QFETCH(QString, after);
    QFETCH(QString, step);
    QFETCH(QString, counter);

    MemoryEditor memo(before);
    QuoteRotation rotation(memo);
    rotation.ReadPos = readPos;
    // The first counter update runs while the editor still holds the before text, as it does at
    // start-up.
    rotation.EditCounter();
    if (step == QLatin1String("set")) {
        rotation.UpdateCounter(); // the long text looked through, as at a step
        rotation.textReplaced();
    }
    // Replacing the whole text is followed by one of four steps chosen by the row: edit and set
    // use EditCounter, update uses UpdateCounter, and any other value ticks.
    memo.setText(after);
    if (step == QLatin1String("edit") || step == QLatin1String("set")) {
        rotation.EditCounter();
    } else if (step == QLatin1String("update")) {
        rotation.UpdateCounter();
    } else {
        rotation.Tick();
    }
    QCOMPARE(rotation.counterText(), counter);
}

void TestRotation::longLineIsCutAt4096()
{
    // 5000 characters, more than the 4096 limit, so the cut shows in the preview, the hint, the
    // selection length and, one tick later, the banner.
    const QString longLine = QString(5000, QLatin1Char('x'));
    MemoryEditor memo(joined({longLine, "b"}));
    QuoteRotation rotation(memo);
    rotation.Tick();
    const QString shown = longLine.left(4096);
    QCOMPARE(rotation.previewText(), " " + shown + " ");
    QCOMPARE(rotation.MemoHint(), shown);
    QCOMPARE(memo.selectionStart(), 0);
    QCOMPARE(memo.selectionLength(), 4096);
    rotation.Tick();
    QCOMPARE(rotation.bannerText(), " " + shown + " ");
}

void TestRotation::selectCurrentLine_data()
{
    QTest::addColumn<qint32>("readPos");
    QTest::addColumn<int>("selectedLine");
    QTest::addColumn<int>("firstVisible");
    QTest::addColumn<bool>("sideways");

    // Position 0 marks the first line and leaves the view where the selection put it;
    // any other position marks the line taken last and returns to the first column.
    QTest::newRow("position 0") << 0 << 0 << 0 << true;
    QTest::newRow("position 1") << 1 << 0 << 0 << false;
    QTest::newRow("position 4") << 4 << 3 << 3 << false;
}

void TestRotation::selectCurrentLine()
{
    QFETCH(qint32, readPos);
    QFETCH(int, selectedLine);
    QFETCH(int, firstVisible);
    QFETCH(bool, sideways);

    // Lines wider than the editor, so that selecting one scrolls sideways.
    QStringList lines;
    for (int i = 0; i < 30; ++i) {
        // Letters cycle a to z, so neighbouring lines differ and a wrong selected line fails the
        // text comparison.
        lines << QString(120, QChar(u'a' + i % 26));
    }
    MemoryEditor memo(joined(lines), 10);
    memo.setVisibleColumns(80);
    memo.scrollLines(12);
    QuoteRotation rotation(memo);
    rotation.ReadPos = readPos;
    rotation.SelectCurrentLine();
    QCOMPARE(memo.selectionStart(), memo.lineStart(selectedLine));
    // Position 4 selects index 3, the line taken last; positions 0 and 1 both select index 0.
    QCOMPARE(memo.selectedText(), lines.at(selectedLine));
    QCOMPARE(memo.firstVisibleLine(), firstVisible);
    QCOMPARE(memo.scrolledSideways(), sideways);
}

void TestRotation::selectMissingLineSelectsNothing()
{
    MemoryEditor memo(joined({"a", "b", "c"}));
    for (int n : {4, 100, 0, -1, INT_MIN}) {
        // A selection already in place, so a call that only skipped the work would leave it and
        // fail the check.
        memo.select(2, 1);
        QuoteRotation::SelectMemoLine(memo, n);
        QCOMPARE(memo.selectionLength(), 0);
        QVERIFY(memo.selectedText().isEmpty());
    }
}

void TestRotation::scrollMemoToLine_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("firstVisible");

    // ScrollMemoToLine makes line n, counted from 1, the first visible one (index n-1) from above
    // or below; n 0 stays at the top like n 1.
    QTest::newRow("down to line 5") << 0 << 5 << 4;
    QTest::newRow("up to line 5") << 15 << 5 << 4;
    QTest::newRow("line 1") << 15 << 1 << 0;
    QTest::newRow("line 0 stays at the top") << 15 << 0 << 0;
}

void TestRotation::scrollMemoToLine()
{
    QFETCH(int, from);
    QFETCH(int, n);
    QFETCH(int, firstVisible);

    MemoryEditor memo(joined(numberedLines(30)), 10);
    memo.scrollLines(from);
    // Confirms the starting scroll took effect, so that the final check measures ScrollMemoToLine
    // alone.
    QCOMPARE(memo.firstVisibleLine(), from);
    QuoteRotation::ScrollMemoToLine(memo, n);
    QCOMPARE(memo.firstVisibleLine(), firstVisible);
}

void TestRotation::memoHint_data()
{
    QTest::addColumn<qint32>("readPos");
    QTest::addColumn<QString>("hint");

    // MemoHint is the text of line ReadPos counted from 1, the line taken last; 0 and positions
    // past the list give an empty string.
    QTest::newRow("nothing taken yet") << 0 << QString();
    QTest::newRow("after the first line") << 1 << "a";
    QTest::newRow("after the last line") << 3 << "c";
    QTest::newRow("beyond the list") << 9 << QString();
}

void TestRotation::memoHint()
{
    QFETCH(qint32, readPos);
    QFETCH(QString, hint);

    MemoryEditor memo(joined({"a", "b", "c"}));
    QuoteRotation rotation(memo);
    rotation.ReadPos = readPos;
    QCOMPARE(rotation.MemoHint(), hint);
}

void TestRotation::stepsNeverReadTheWholeText()
{
    MemoryEditor memo(joined(numberedLines(50)));
    TextCallCounter counted(memo);
    QuoteRotation rotation(counted);
    // The text is looked through once after each change (for entries); the steps then
    // never read it whole.
    rotation.Tick();
    // The first tick after construction reads the text once to look for entries.
    QCOMPARE(counted.textCalls, 1);
    counted.textCalls = 0;
    // Runs each step in one go, random ones included; Random is reset at the end so that both runs
    // start in the same state.
    const auto steps = [&] {
        rotation.Tick();
        rotation.Random = true;
        rotation.Tick();
        rotation.RandomJump();
        rotation.UpdateCounter();
        rotation.EditCounter();
        rotation.SelectCurrentLine();
        rotation.MemoHint();
        rotation.Random = false;
    };
    steps();
    QCOMPARE(counted.textCalls, 0);
    memo.setText(joined(numberedLines(60)));
    steps();
    // Replacing the text makes the next step read the whole text again once, and only once, for
    // the new content.
    QCOMPARE(counted.textCalls, 1);
}

// In fortune form each entry is one step: the counter counts entries, the entry's lines
// are selected, and it reads as one line with its author at the end. A "%" line typed in
// or taken out changes the form at once.
void TestRotation::fortuneEntriesAreTheQuotes()
{
    const QString esc(QChar(0x1B));
    // Two entries: one of three lines with an indented "--" author line, and one that starts with
    // an empty line and has colour codes spread over two lines.
    MemoryEditor memo(joined({"床前明月光，",
                              "疑是地上霜。",
                              "    -- 李白《静夜思》",
                              "%",
                              "",
                              esc + "[32mThe early bird",
                              "catches the worm." + esc + "[m",
                              "%"}));
    QuoteRotation rotation(memo);
    QVERIFY(rotation.inFortuneForm());
    QCOMPARE(rotation.count(), 2);
    rotation.Tick();
    // Chinese lines are joined with no space, while the author line's "--" turns into a blank, two
    // em dashes and a word joiner.
    QCOMPARE(rotation.previewText(), QStringLiteral(" 床前明月光，疑是地上霜。 ——\u2060李白《静夜思》 "));
    QCOMPARE(rotation.counterText(), QStringLiteral(" 1/2"));
    // The selection covers the entry's lines with their CRLFs but not its "%" line.
    QCOMPARE(memo.selectedText(), QStringLiteral("床前明月光，\r\n疑是地上霜。\r\n    -- 李白《静夜思》"));
    rotation.Tick();
    QCOMPARE(rotation.previewText(), QStringLiteral(" The early bird catches the worm. "));
    QCOMPARE(rotation.counterText(), QStringLiteral(" 2/2"));
    // The hint is the entry as one line, without the padding blanks the preview has.
    QCOMPARE(rotation.MemoHint(), QStringLiteral("The early bird catches the worm."));
    rotation.Tick();
    QCOMPARE(rotation.counterText(), QStringLiteral(" 1/2")); // wrapped

    memo.setText(QStringLiteral("%\r\n%\r\n")); // nothing but separators: no entries
    QCOMPARE(rotation.count(), 0);
    rotation.Tick();
    QCOMPARE(rotation.previewText(), QStringLiteral("  "));

    // Only a line that is exactly "%" separates entries; with none the text is plain and each of
    // its three lines is one step.
    memo.setText(QStringLiteral("a\r\n% \r\nb\r\n")); // "% " is a line like any other
    QVERIFY(!rotation.inFortuneForm());
    QCOMPARE(rotation.count(), 3);

    // The editor's change handler counts the entries of a text read after a plain one.
    memo.setText(QStringLiteral("a1\r\na2\r\n%\r\nb1\r\n%\r\n"));
    rotation.EditCounter();
    // Two entries give the edit formula's total of 2+1 = 3, with the position shown as ReadPos+1.
    QCOMPARE(rotation.counterText(), QStringLiteral(" %1/3").arg(rotation.ReadPos + 1));
}

// Plain lines show without terminal colour codes and control characters; the file's
// text stays as it is.
void TestRotation::controlsAreNeverShown()
{
    const QString text = QString(QChar(0x1B)) + "[33m早起的鸟儿" + QChar(0x1B) + "[m\tHello\r\n";
    MemoryEditor memo(text);
    QuoteRotation rotation(memo);
    rotation.Tick();
    // The colour codes are dropped and the tab shows as one blank.
    QCOMPARE(rotation.previewText(), QStringLiteral(" 早起的鸟儿 Hello "));
    // Cleaning applies to what is shown only; the editor's text is unchanged.
    QCOMPARE(memo.text(), text);
}

void TestRotation::intervalMs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");

    // IntervalMs reads seconds and returns milliseconds. It accepts decimal, a leading "+", and
    // hex after "$" or "0x". Text that is not a number, empty text, zero, negatives and values
    // beyond 32 bits give 0.
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("five seconds") << "5" << 5000;
    QTest::newRow("plus sign") << "+7" << 7000;
    QTest::newRow("hexadecimal with $") << "$A" << 10000;
    QTest::newRow("hexadecimal with 0x") << "0x10" << 16000;
    QTest::newRow("negative stops") << "-3" << 0;
    // 2147483 s times 1000 is 2147483000 ms, which is still no more than INT_MAX (2147483647); one
    // second more gives 2147484000, which is clamped to INT_MAX.
    QTest::newRow("largest that fits") << "2147483" << 2147483000;
    QTest::newRow("first that does not fit") << "2147484" << INT_MAX;
    QTest::newRow("largest 32-bit value") << "2147483647" << INT_MAX;
    QTest::newRow("beyond 32 bits") << "99999999999" << 0;
}

void TestRotation::intervalMs()
{
    QFETCH(QString, text);
    QFETCH(int, ms);
    QCOMPARE(QuoteRotation::IntervalMs(text), ms);
}

// Builds main with a QCoreApplication and runs every private slot, so the tests need no display.
QTEST_GUILESS_MAIN(TestRotation)
#include "TestRotation.moc"
