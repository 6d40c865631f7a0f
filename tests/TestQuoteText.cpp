/*
 * Checks the CR LF text model that QuoteText, LineIndex and MemoryEditor share. Any lone CR or LF
 * is rewritten to CR LF, and only CR LF ends a line. A trailing break yields no counted line, but
 * the caret and scrolling may still reach an empty line after it. The editor edits through
 * selections, counts changes, keeps an undo history that setText clears, and scrolls so the caret
 * stays inside a window of visible lines and columns.
 */
#include "MemoryEditor.h"
#include "QuoteText.h"

#include <QtTest>

class TestQuoteText : public QObject
{
    Q_OBJECT

private slots:
    void normalizeLineBreaks_data();
    void normalizeLineBreaks();
    void normalizeSharesCleanText();

    void countAndLines_data();
    void countAndLines();
    void longLineIsCapped();
    void loneBreaksAreCharacters();
    void lineAt_data();
    void lineAt();
    void millionLines();

    void editorSetText();
    void editorReplaceAndUndo();
    void editorNoChangeIsSilent();
    void editorSelectScrolls();
    void editorScrollClamps_data();
    void editorScrollClamps();
    void editorDeselect();
    void editorCaretLine();
};

void TestQuoteText::normalizeLineBreaks_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no break") << "早起"
                              << "早起";
    QTest::newRow("crlf kept") << "a\r\nb\r\n"
                               << "a\r\nb\r\n";
    // A lone LF or lone CR each become one CR LF; an existing CR LF is left as it is.
    QTest::newRow("lf") << "a\nb\n"
                        << "a\r\nb\r\n";
    QTest::newRow("cr") << "a\rb\r"
                        << "a\r\nb\r\n";
    // LF then CR is not a reversed pair: each is lone, so "a\n\rb" gets two breaks and an empty
    // line between them.
    QTest::newRow("lf cr is two breaks") << "a\n\rb"
                                         << "a\r\n\r\nb";
    QTest::newRow("mixed") << "a\nb\rc\r\nd\n\re"
                           << "a\r\nb\r\nc\r\nd\r\n\r\ne";
    // The first CR is lone and the following CR LF is kept, so three characters become two breaks.
    QTest::newRow("cr cr lf") << "\r\r\n"
                              << "\r\n\r\n";
    QTest::newRow("leading lf") << "\nx"
                                << "\r\nx";
    QTest::newRow("lone cr at end") << "x\r"
                                    << "x\r\n";
}

void TestQuoteText::normalizeLineBreaks()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(QuoteText::normalizeLineBreaks(input), expected);
    // Every expected output must be free of lone breaks, which is the property the editor's text
    // relies on.
    QCOMPARE(QuoteText::hasLoneLineBreak(expected), false);
}

void TestQuoteText::normalizeSharesCleanText()
{
    const QString text = QStringLiteral("a\r\nb");
    // Comparing data pointers requires text that already has only CR LF to come back shared, not
    // copied.
    QCOMPARE(QuoteText::normalizeLineBreaks(text).constData(), text.constData());
}

void TestQuoteText::countAndLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("empty") << "" << QStringList {} << QList<int> {};
    QTest::newRow("a") << "a" << QStringList {"a"} << QList<int> {0};
    // A last CR LF ends line "a" without opening a counted empty line, so "a\r\n" still counts one
    // line.
    QTest::newRow("a crlf") << "a\r\n" << QStringList {"a"} << QList<int> {0};
    QTest::newRow("a crlf crlf") << "a\r\n\r\n" << QStringList {"a", ""} << QList<int> {0, 3};
    QTest::newRow("a crlf crlf b") << "a\r\n\r\nb" << QStringList {"a", "", "b"} << QList<int> {0, 3, 5};
    QTest::newRow("only break") << "\r\n" << QStringList {""} << QList<int> {0};
    QTest::newRow("chinese") << "早起\r\n晚睡" << QStringList {"早起", "晚睡"} << QList<int> {0, 4};
}

void TestQuoteText::countAndLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, starts);
    const LineIndex index(text);
    QCOMPARE(index.count(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(index.line(text, i), lines.at(i));
        QCOMPARE(index.lineLength(i), lines.at(i).size());
        QCOMPARE(index.lineStart(i), starts.at(i));
    }
    // Lines that do not exist, the empty one after a last break among them.
    for (int i : {-1, int(lines.size()), int(lines.size()) + 1}) {
        QCOMPARE(index.lineStart(i), -1);
        QCOMPARE(index.line(text, i), QString());
        QCOMPARE(index.lineLength(i), 0);
    }
    MemoryEditor editor(text);
    QCOMPARE(editor.count(), lines.size());
    QCOMPARE(editor.line(int(lines.size())), QString());
}

void TestQuoteText::longLineIsCapped()
{
    const QString longLine(5000, QChar(u'长'));
    const QString text = QStringLiteral("a\r\n") + longLine + QStringLiteral("\r\nb");
    const LineIndex index(text);
    QCOMPARE(index.count(), 3);
    // line() returns at most MaxLineLength characters, while lineLength() still reports all 5000.
    QCOMPARE(index.line(text, 1), longLine.left(QuoteText::MaxLineLength));
    QCOMPARE(index.lineLength(1), 5000);
    QCOMPARE(index.line(text, 2), QStringLiteral("b"));
    QCOMPARE(index.lineStart(2), 3 + 5000 + 2);
}

void TestQuoteText::loneBreaksAreCharacters()
{
    // The editor's text holds CR LF only; a lone CR or LF does not split a line.
    const QString text = QStringLiteral("a\nb\rc\r\nd");
    const LineIndex index(text);
    QCOMPARE(index.count(), 2);
    QCOMPARE(index.line(text, 0), QStringLiteral("a\nb\rc"));
    QCOMPARE(index.lineStart(1), 7);
}

void TestQuoteText::lineAt_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("line");
    // "ab\r\ncd\r\n": lines start at 0, 4 and 8 (the empty last line).
    QTest::newRow("before text") << -5 << 0;
    QTest::newRow("first char") << 0 << 0;
    QTest::newRow("end of line") << 2 << 0;
    QTest::newRow("inside break") << 3 << 0;
    QTest::newRow("second line") << 4 << 1;
    QTest::newRow("after last break") << 8 << 2;
    QTest::newRow("past text") << 100 << 2;
}

void TestQuoteText::lineAt()
{
    QFETCH(int, position);
    QFETCH(int, line);
    const LineIndex index(QStringLiteral("ab\r\ncd\r\n"));
    QCOMPARE(index.lineAt(position), line);
    // physicalCount includes the empty line after the last break, so it is 3 where count() would
    // give 2.
    QCOMPARE(index.physicalCount(), 3);
}

void TestQuoteText::millionLines()
{
    QString text;
    const QString row = QStringLiteral("早起的鸟儿有虫吃 early bird\r\n");
    // Reserving 21 × 1000000 characters up front keeps the one million appends from reallocating
    // repeatedly.
    text.reserve(row.size() * 1000000);
    for (int i = 0; i < 1000000; ++i) {
        text += row;
    }
    const LineIndex index(text);
    QCOMPARE(index.count(), 1000000);
    QCOMPARE(index.lineStart(999999), int(row.size()) * 999999);
    QCOMPARE(index.lineAt(int(row.size()) * 500000 + 3), 500000);
    // chopped(2) drops the row's CR LF, because line() excludes the break.
    QCOMPARE(index.line(text, 999999), row.chopped(2));
}

void TestQuoteText::editorSetText()
{
    MemoryEditor editor;
    editor.select(0, 0);
    editor.replaceSelection(QStringLiteral("x"));
    QVERIFY(editor.canUndo());
    // Zeroing the count isolates the single change that setText must add below.
    editor.resetChangeCount();

    editor.setText(QStringLiteral("a\r\nb"));
    QCOMPARE(editor.changeCount(), 1);
    QVERIFY(!editor.canUndo()); // setting is not undoable and forgets the history
    QCOMPARE(editor.count(), 2);
    QCOMPARE(editor.lineStart(1), 3);
    QCOMPARE(editor.line(1), QStringLiteral("b"));
}

void TestQuoteText::editorReplaceAndUndo()
{
    MemoryEditor editor(QStringLiteral("a\r\nb\r\nc"));
    int notified = 0;
    editor.setChangeHandler([&] {
        ++notified;
        // The handler runs only after the index is rebuilt, so inside it count() already matches
        // the new text.
        QCOMPARE(editor.count(), editor.text().isEmpty() ? 0 : editor.text().count(QStringLiteral("\r\n")) + 1);
    });
    editor.select(3, 1);
    QCOMPARE(editor.selectedText(), QStringLiteral("b"));
    editor.replaceSelection(QStringLiteral("x\r\ny"));
    QCOMPARE(editor.text(), QStringLiteral("a\r\nx\r\ny\r\nc"));
    QCOMPARE(editor.changeCount(), 1);
    QCOMPARE(notified, 1);
    QCOMPARE(editor.count(), 4);
    // The caret goes to 3 + 4, the end of the four inserted characters "x\r\ny".
    QCOMPARE(editor.selectionStart(), 7); // caret after the inserted text
    QCOMPARE(editor.selectionLength(), 0);

    editor.selectAll();
    editor.replaceSelection(QString());
    QCOMPARE(editor.text(), QString());
    QCOMPARE(editor.count(), 0);

    editor.undo();
    QCOMPARE(editor.text(), QStringLiteral("a\r\nx\r\ny\r\nc"));
    editor.undo();
    QCOMPARE(editor.text(), QStringLiteral("a\r\nb\r\nc"));
    QCOMPARE(editor.count(), 3);
    // The count is 4: two replacements and two undos. The third undo below finds nothing and adds
    // neither a change nor a notification.
    QCOMPARE(editor.changeCount(), 4);
    QVERIFY(!editor.canUndo());
    editor.undo(); // nothing left: no change
    QCOMPARE(editor.changeCount(), 4);
    QCOMPARE(notified, 4);
}

void TestQuoteText::editorNoChangeIsSilent()
{
    MemoryEditor editor;
    editor.setText(QString());
    editor.replaceSelection(QString());
    QCOMPARE(editor.changeCount(), 0);
    QVERIFY(!editor.canUndo());

    editor.setText(QStringLiteral("a"));
    // Setting the same text again, or replacing a selection with equal text, counts no change and
    // pushes no undo step.
    editor.setText(QStringLiteral("a"));
    QCOMPARE(editor.changeCount(), 1);
    editor.selectAll();
    editor.replaceSelection(QStringLiteral("a"));
    QCOMPARE(editor.changeCount(), 1);
    QVERIFY(!editor.canUndo());
}

void TestQuoteText::editorSelectScrolls()
{
    QStringList rows;
    for (int i = 0; i < 30; ++i) {
        rows << QString::number(i);
    }
    rows[20] = QString(200, QLatin1Char('w'));
    MemoryEditor editor(rows.join(QuoteText::LineBreak), 10);
    editor.setVisibleColumns(80);

    editor.select(editor.lineStart(15), editor.line(15).size());
    // Scrolling down puts the caret line at the bottom: first visible = 15 - 10 + 1 = 6.
    QCOMPARE(editor.firstVisibleLine(), 6); // line 15 at the bottom
    QVERIFY(!editor.scrolledSideways());

    editor.select(editor.lineStart(20), editor.line(20).size());
    QCOMPARE(editor.firstVisibleLine(), 11);
    // The selection ends at column 200, beyond the 80 visible columns.
    QVERIFY(editor.scrolledSideways()); // caret at column 200
    editor.scrollToLeftmost();
    QVERIFY(!editor.scrolledSideways());

    editor.select(editor.lineStart(2), 1);
    // Scrolling up puts the caret line at the top of the window.
    QCOMPARE(editor.firstVisibleLine(), 2); // line 2 at the top
    QCOMPARE(editor.caretLine(), 2);

    // A selection running over the end keeps within the text.
    editor.select(editor.lineStart(29), 1000);
    QCOMPARE(editor.selectedText(), QStringLiteral("29"));
    QCOMPARE(editor.firstVisibleLine(), 20);
}

void TestQuoteText::editorScrollClamps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("first");
    const QString twenty = QStringList(20, QStringLiteral("x")).join(QuoteText::LineBreak);
    QTest::newRow("down") << twenty << 0 << 3 << 3;
    QTest::newRow("up past top") << twenty << 3 << -100 << 0;
    // With 20 lines and 10 visible, the first visible line stops at 20 - 10 = 10.
    QTest::newRow("down past end") << twenty << 0 << 100 << 10;
    // The empty line after a final break is scrollable, so the limit becomes 11.
    QTest::newRow("last break shows an empty line") << twenty + QuoteText::LineBreak << 0 << 100 << 11;
    QTest::newRow("short text") << QStringLiteral("a\r\nb") << 0 << 5 << 0;
    QTest::newRow("empty") << QString() << 0 << 1 << 0;
    // Scrolling from 5 by INT_MAX or INT_MIN must clamp to the limits instead of overflowing.
    QTest::newRow("huge k") << twenty << 5 << std::numeric_limits<int>::max() << 10;
    QTest::newRow("huge -k") << twenty << 5 << std::numeric_limits<int>::min() << 0;
}

void TestQuoteText::editorScrollClamps()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, k);
    QFETCH(int, first);
    MemoryEditor editor(text, 10);
    editor.scrollLines(from);
    editor.scrollLines(k);
    QCOMPARE(editor.firstVisibleLine(), first);
}

void TestQuoteText::editorDeselect()
{
    MemoryEditor editor(QStringLiteral("abc\r\ndef"));
    editor.select(5, 2);
    editor.select(-1, 0);
    QCOMPARE(editor.selectionLength(), 0);
    QCOMPARE(editor.selectedText(), QString());
    QCOMPARE(editor.caretLine(), 1);
    QCOMPARE(editor.changeCount(), 0);
}

void TestQuoteText::editorCaretLine()
{
    MemoryEditor editor(QStringLiteral("ab\r\ncd\r\n"));
    editor.select(4, 2);
    QCOMPARE(editor.caretLine(), 1);
    editor.select(8, 0);
    // The caret may stand on the empty line after the last break even though lineStart reports it
    // as missing with -1.
    QCOMPARE(editor.caretLine(), 2); // the empty line after the last break
    QCOMPARE(editor.lineStart(2), -1);
}

// The tests run without a GUI application object, because the editor model draws nothing.
QTEST_GUILESS_MAIN(TestQuoteText)
#include "TestQuoteText.moc"
