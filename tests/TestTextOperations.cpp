/*
 * Runs each StringFunction text operation on a MemoryEditor and checks the resulting text, the
 * editor's change count, its undo and redo history and its selection. The Operation enum names
 * each operation; run() turns a value into its call, and Every with name() gives one data row per
 * operation for the tests that cover them all. typeInto() places text as one undoable edit and
 * then zeroes the change count, so a test sees only the operation's own changes while the typed
 * edit stays a separate undo step. Other rows cover lines longer than what line() returns and the
 * several line-break forms.
 */
#include "MemoryEditor.h"
#include "TextOperations.h"

#include <QtTest>

namespace {

// One value per StringFunction call; a new operation needs a case in run() and in name() and a
// place in Every.
enum class Operation { BlankLine, BlankSpace, Num, Letter, InsertNumber, InsertString };

// str reaches only InsertString, so callers may pass a string with every operation and the others
// never see it.
void run(Operation operation, IEditor& memo, const QString& str = QString())
{
    switch (operation) {
    case Operation::BlankLine:
        StringFunction.ClearBlankLine(memo);
        break;
    case Operation::BlankSpace:
        StringFunction.ClearBlankSpace(memo);
        break;
    case Operation::Num:
        StringFunction.ClearNum(memo);
        break;
    case Operation::Letter:
        StringFunction.ClearLetter(memo);
        break;
    case Operation::InsertNumber:
        StringFunction.InsertNumber(memo);
        break;
    case Operation::InsertString:
        StringFunction.InsertString(memo, str);
        break;
    }
}

// Lists each Operation value for the _data functions that build one row per operation; a value
// left out gets no empty-editor or undo row.
const Operation Every[] = {Operation::BlankLine,
                           Operation::BlankSpace,
                           Operation::Num,
                           Operation::Letter,
                           Operation::InsertNumber,
                           Operation::InsertString};

// Row names match the StringFunction member names, so a failing row names the call that failed.
const char* name(Operation operation)
{
    switch (operation) {
    case Operation::BlankLine:
        return "ClearBlankLine";
    case Operation::BlankSpace:
        return "ClearBlankSpace";
    case Operation::Num:
        return "ClearNum";
    case Operation::Letter:
        return "ClearLetter";
    case Operation::InsertNumber:
        return "InsertNumber";
    case Operation::InsertString:
        return "InsertString";
    }
    return "";
}

// An editor whose undo history holds one edit already.
void typeInto(MemoryEditor& memo, const QString& text)
{
    // Replacing the empty selection at 0 inserts before what the editor held: an editor holding
    // "-" then holds text + "-", which removalIsOneEdit relies on.
    memo.select(0, 0);
    memo.replaceSelection(text);
    // With the count at zero, later checks of changeCount() see only the operation's changes,
    // while the typed insertion stays in the undo history.
    memo.resetChangeCount();
}

} // namespace

// Registers Operation so addColumn<Operation> and QFETCH can carry it.
Q_DECLARE_METATYPE(Operation)

class TestTextOperations : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void emptyEditorStaysUnchanged_data();
    void emptyEditorStaysUnchanged();
    void everyOperationIsOneUndoableEdit_data();
    void everyOperationIsOneUndoableEdit();
    void removalIsOneEdit_data();
    void removalIsOneEdit();
    void nothingToRemoveLeavesEverything_data();
    void nothingToRemoveLeavesEverything();
    void longLinesSurviveWhole_data();
    void longLinesSurviveWhole();
    void everyCountedLineIsRebuilt_data();
    void everyCountedLineIsRebuilt();
};

// The expected texts show two behaviours: BlankLine, InsertNumber and InsertString rebuild the
// text and end every line they keep with CR LF, while BlankSpace, Num and Letter leave the line
// breaks as they found them.
void TestTextOperations::results_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("str");
    QTest::addColumn<QString>("expected");

    // Passed for every operation other than InsertString, which is the only one run() hands it to.
    const QString none;
    QTest::newRow("blank line dropped, final break added")
        << Operation::BlankLine << "a\r\n   \r\nb" << none << "a\r\nb\r\n";
    QTest::newRow("controls and empty lines are blank") << Operation::BlankLine << "\t \r\n\r\nx\r\n\r\n"
                                                        << none << "x\r\n";
    QTest::newRow("kept lines keep their blanks")
        << Operation::BlankLine << "  a\t \r\n b" << none << "  a\t \r\n b\r\n";
    QTest::newRow("ideographic spaces are not blank")
        << Operation::BlankLine << "a\r\n\u3000\u3000\r\nb" << none << "a\r\n\u3000\u3000\r\nb\r\n";
    // When every line is blank the result is empty, with no lone line break left.
    QTest::newRow("only blank lines") << Operation::BlankLine << " \r\n\r\n" << none << "";
    QTest::newRow("blanks and ideographic spaces removed")
        << Operation::BlankSpace << "a b\u3000c\r\nd" << none << "abc\r\nd";
    QTest::newRow("tab and line breaks stay") << Operation::BlankSpace << "a\tb c \r\n" << none << "a\tbc\r\n";
    QTest::newRow("ASCII digits removed") << Operation::Num << "第1课 2024年" << none << "第课 年";
    // Only ASCII 0 to 9 count: "１0２9" loses 0 and 9 and keeps the full-width １ and ２.
    QTest::newRow("full-width digits stay") << Operation::Num << "１0２9" << none << "１２";
    // Only ASCII letters go: full-width ｂ, é and Ω stay, as do the space, the line break and the
    // digit.
    QTest::newRow("ASCII letters removed in both cases")
        << Operation::Letter << "aZ ｂé Ωz\r\nQ1" << none << " ｂé Ω\r\n1";
    // Each line gets its index from 0, then four spaces; the next row shows that 10 is written
    // without padding.
    QTest::newRow("numbered from 0") << Operation::InsertNumber << "x\r\ny" << none << "0    x\r\n1    y\r\n";
    QTest::newRow("numbers past nine") << Operation::InsertNumber
                                       << "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk" << none
                                       << "0    a\r\n1    b\r\n2    c\r\n3    d\r\n4    e\r\n5    f\r\n6    g\r\n7    "
                                          "h\r\n8    i\r\n9    j\r\n10    k\r\n";
    // A final break ends the last line and does not start another: "a\r\n\r\n" holds two lines,
    // numbered 0 and 1.
    QTest::newRow("empty line numbered") << Operation::InsertNumber << "a\r\n\r\n" << none << "0    a\r\n1    \r\n";
    QTest::newRow("string appended") << Operation::InsertString << "x\r\ny"
                                     << "!"
                                     << "x!\r\ny!\r\n";
    // After a final break there is no empty line to append to, so the string is added once.
    QTest::newRow("string after a final break") << Operation::InsertString << "x\r\n"
                                                << "是"
                                                << "x是\r\n";
}

void TestTextOperations::results()
{
    QFETCH(Operation, operation);
    QFETCH(QString, text);
    QFETCH(QString, str);
    QFETCH(QString, expected);

    MemoryEditor memo(text);
    run(operation, memo, str);
    QCOMPARE(memo.text(), expected);
}

void TestTextOperations::emptyEditorStaysUnchanged_data()
{
    QTest::addColumn<Operation>("operation");
    for (Operation operation : Every) {
        QTest::newRow(name(operation)) << operation;
    }
}

// An empty editor must get no edit at all, not even from InsertString with "!": the text stays
// empty, nothing is counted and nothing can be undone.
void TestTextOperations::emptyEditorStaysUnchanged()
{
    QFETCH(Operation, operation);

    MemoryEditor memo;
    run(operation, memo, QStringLiteral("!"));
    QCOMPARE(memo.text(), QString());
    QCOMPARE(memo.changeCount(), 0);
    QVERIFY(!memo.canUndo());
}

void TestTextOperations::everyOperationIsOneUndoableEdit_data()
{
    QTest::addColumn<Operation>("operation");
    for (Operation operation : Every) {
        QTest::newRow(name(operation)) << operation;
    }
}

// One undo takes the operation back to exactly the text before it, redo brings its result
// back, and the edit typed before it stays a step of its own.
void TestTextOperations::everyOperationIsOneUndoableEdit()
{
    QFETCH(Operation, operation);

    // "-" is the editor's starting text, not an edit; typeInto adds the one edit before the
    // operation, so two undos reach "-" and a third has nothing left.
    MemoryEditor memo(QStringLiteral("-"));
    typeInto(memo, QStringLiteral("a b\r\n \r\n第 2 课"));
    const QString before = memo.text();
    run(operation, memo, QStringLiteral("!"));
    const QString after = memo.text();
    // The typed text holds a blank line, spaces, a digit and letters, so every operation changes
    // it and a row that did nothing fails here instead of passing the undo checks trivially.
    QVERIFY(after != before);
    // However many places the operation touches, it counts as one change.
    QCOMPARE(memo.changeCount(), 1);

    memo.undo();
    QCOMPARE(memo.text(), before);
    QVERIFY(memo.canRedo());
    memo.redo();
    QCOMPARE(memo.text(), after);
    // Redo replays exactly the operation's step, leaving nothing further to redo.
    QVERIFY(!memo.canRedo());
    memo.undo();
    memo.undo();
    QCOMPARE(memo.text(), QStringLiteral("-"));
    QVERIFY(!memo.canUndo());
}

// Rows whose removals are spread over the text, such as ten digits between ten letters, which must
// still make one edit and one undo step.
void TestTextOperations::removalIsOneEdit_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ClearNum, many digits") << Operation::Num << "9a8b7c6d5e4f3g2h1i0j"
                                           << "abcdefghij";
    QTest::newRow("ClearNum, one digit") << Operation::Num << "年1"
                                         << "年";
    QTest::newRow("ClearLetter, many letters") << Operation::Letter << "a1B2c3Z"
                                               << "123";
    QTest::newRow("ClearLetter, only letters") << Operation::Letter << "xyz"
                                               << "";
}

void TestTextOperations::removalIsOneEdit()
{
    QFETCH(Operation, operation);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // The "-" after the typed text lies outside what the operations remove; expected + "-" shows
    // it survives, and one undo restores text + "-".
    MemoryEditor memo(QString::fromUtf8("-"));
    typeInto(memo, text);
    run(operation, memo);
    QCOMPARE(memo.text(), expected + "-");
    QCOMPARE(memo.changeCount(), 1);
    memo.undo();
    QCOMPARE(memo.text(), text + "-");
}

void TestTextOperations::nothingToRemoveLeavesEverything_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("text");

    // Full-width digits and letters look removable but are not ASCII, so neither row has anything
    // to remove.
    QTest::newRow("ClearNum without digits") << Operation::Num << "第课 １２ abc";
    QTest::newRow("ClearLetter without letters") << Operation::Letter << "第课 ａｂ 123";
}

void TestTextOperations::nothingToRemoveLeavesEverything()
{
    QFETCH(Operation, operation);
    QFETCH(QString, text);

    MemoryEditor memo;
    typeInto(memo, text);
    // The selection is set after typing so the test can see that an operation finding nothing
    // leaves it at start 1, length 2.
    memo.select(1, 2);
    run(operation, memo);
    QCOMPARE(memo.text(), text);
    // No change counted, and the typed edit is still the undo step, so the operation added no
    // empty edit.
    QCOMPARE(memo.changeCount(), 0);
    QVERIFY(memo.canUndo());
    QCOMPARE(memo.selectionStart(), 1);
    QCOMPARE(memo.selectionLength(), 2);
}

void TestTextOperations::longLinesSurviveWhole_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("expected");

    // 4000 CJK characters and 1000 'x' make a 5000-character line, longer than what line() returns
    // for it.
    const QString longLine = QString(4000, QChar(u'长')) + QString(1000, QLatin1Char('x'));
    QTest::newRow("ClearBlankLine") << Operation::BlankLine << longLine + "\r\nb\r\n";
    QTest::newRow("InsertNumber") << Operation::InsertNumber << "0    " + longLine + "\r\n1    \r\n2    b\r\n";
    QTest::newRow("InsertString") << Operation::InsertString << longLine + "!\r\n!\r\nb!\r\n";
}

void TestTextOperations::longLinesSurviveWhole()
{
    QFETCH(Operation, operation);
    QFETCH(QString, expected);

    const QString longLine = QString(4000, QChar(u'长')) + QString(1000, QLatin1Char('x'));
    MemoryEditor memo(longLine + "\r\n\r\nb");
    // line() yields only 4096 of the line's 5000 characters; the expected texts hold all 5000, so
    // an operation reading lines that way would fail.
    QCOMPARE(memo.line(0).size(), 4096);
    run(operation, memo, QStringLiteral("!"));
    QCOMPARE(memo.text(), expected);
}

// Covers CR LF, a final break, lone LF, lone CR and LF followed by CR; the test builds its
// expectation from the editor's own count() and line(), so it checks agreement rather than fixed
// line counts.
void TestTextOperations::everyCountedLineIsRebuilt_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("CR LF") << "a\r\nb\r\nc";
    QTest::newRow("final break") << "a\r\n";
    QTest::newRow("lone LF") << "a\nb";
    QTest::newRow("lone CR") << "a\rb\r";
    QTest::newRow("LF before CR") << "a\n\rb";
}

// The operations read lines by the same rules as the editor's count and Line().
void TestTextOperations::everyCountedLineIsRebuilt()
{
    QFETCH(QString, text);

    MemoryEditor memo(text);
    QStringList expected;
    // Each counted line with "|" appended, joined and ended by CR LF as InsertString writes them;
    // if "a\nb" counts as two lines, the expectation is "a|\r\nb|\r\n".
    for (int i = 0; i < memo.count(); ++i) {
        expected << memo.line(i) + "|";
    }
    StringFunction.InsertString(memo, QStringLiteral("|"));
    QCOMPARE(memo.text(), expected.join(QStringLiteral("\r\n")) + "\r\n");
}

QTEST_GUILESS_MAIN(TestTextOperations)
#include "TestTextOperations.moc"
