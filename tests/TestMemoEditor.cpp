/*
 * Tests for MemoEditor, a text editor whose text is read and set as lines with CR LF breaks. Each
 * test slot builds an editor either shown, so text goes into its QTextDocument, or hidden, so text
 * waits outside the document. It then drives the editor through setText, select, replaceSelection,
 * scrolling, key and mouse events or the StringFunction text operations. It checks text(),
 * count(), line(), lineStart(), caretLine(), memoChanged counts and the undo stack. Paired hidden
 * and shown rows require the same answers from both, and showing a hidden editor must fill its
 * document and apply the waiting selection and scroll position.
 */
#include "MemoEditor.h"
#include "TextOperations.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Used to build inputs and to turn the paragraph separators of a QTextCursor selection back into
// the break form that text() returns.
const QString CRLF = QStringLiteral("\r\n");

// An editor on screen, so that its text goes straight into the document.
std::unique_ptr<MemoEditor> shownEditor()
{
    auto editor = std::make_unique<MemoEditor>();
    editor->resize(400, 200);
    editor->show();
    // Only a warning, so a test still runs on an unexposed editor and its own checks report the
    // failure; the editor is returned either way.
    if (!QTest::qWaitForWindowExposed(editor.get())) {
        qWarning("the editor was not exposed");
    }
    return editor;
}

QString selectedText(const MemoEditor& editor)
{
    // QTextCursor::selectedText gives each block break as U+2029; replacing it with CR LF makes a
    // selection comparable to slices of text(), e.g. "b\r\nc".
    return editor.textCursor().selectedText().replace(QChar(QChar::ParagraphSeparator), CRLF);
}

// Lines of n characters each, numbered so that every line differs.
QString numberedLines(int count)
{
    QString text;
    // Room for about eight characters a line, enough for "L", five digits and CR LF; longer
    // numbers just let the string grow.
    text.reserve(count * 8);
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("L%1").arg(i) + CRLF;
    }
    return text;
}

void sendKey(QWidget* widget, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // The key code stays Key_A; the event carries exactly the text given, which lets ctrlA send
    // the control character of code 1 with any modifiers.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, modifiers, text);
    // sendEvent delivers at once, so checks right after sendKey see the editor's response.
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// The items of the text operations menu, by the name of what they run.
void runOperation(const QString& operation, IEditor& editor)
{
    // Runs the StringFunction operation of that name through the IEditor interface; InsertString
    // always appends "!", which the expected rows rely on.
    if (operation == QLatin1String("ClearBlankLine")) {
        StringFunction.ClearBlankLine(editor);
    } else if (operation == QLatin1String("ClearBlankSpace")) {
        StringFunction.ClearBlankSpace(editor);
    } else if (operation == QLatin1String("ClearNum")) {
        StringFunction.ClearNum(editor);
    } else if (operation == QLatin1String("ClearLetter")) {
        StringFunction.ClearLetter(editor);
    } else if (operation == QLatin1String("InsertNumber")) {
        StringFunction.InsertNumber(editor);
    } else if (operation == QLatin1String("InsertString")) {
        StringFunction.InsertString(editor, QStringLiteral("!"));
    } else {
        // QFAIL marks the row failed and returns from runOperation only, so the caller's own
        // checks still run and fail too.
        QFAIL(qPrintable(QStringLiteral("no operation ") + operation));
    }
}

} // namespace

// Each private slot is a test that QTest runs in turn; a slot ending in _data supplies the rows
// for the slot of the same name without it.
class TestMemoEditor : public QObject
{
    Q_OBJECT

private slots:
    void lineRules_data();
    void lineRules();
    void select_data();
    void select();
    void removingTheSelectionKeepsTheCaret();
    void changeFiresOncePerChange();
    void replaceSelectionIsOneUndoableEdit();
    void replaceSelectionWithTheSameTextChangesNothing();
    void setTextEmptiesUndo();
    void textOperationIsOneUndoStep_data();
    void textOperationIsOneUndoStep();
    void twoOperationsWhileHiddenAreTwoSteps();
    void altDigitTypesNothing_data();
    void altDigitTypesNothing();
    void ctrlA_data();
    void ctrlA();
    void longLineScrollsSidewaysWithoutWrapping();
    void scrollLinesIsClamped();
    void doubleClickSignalsAfterTheWordIsSelected();
    void millionLinesWaitWhileHidden();
    void showingFillsAndAppliesTheWaitingSelection();
    void typingAfterFillingReportsChanges();
    void keepsArrowCursorAndUnfocusedSelection();
    void enterAndEscStayInTheEditor();
    void ctrlTabLeavesTheEditor_data();
    void ctrlTabLeavesTheEditor();
    void everyEnterKeyBreaksTheLine_data();
    void everyEnterKeyBreaksTheLine();
};

// Count, Line(i) and line start(i) for the widget's document and for a text that
// waits while the editor is hidden: both must give the same answers.
void TestMemoEditor::lineRules_data()
{
    // shown picks a shown or hidden editor; expectedText is text() once breaks are normalised;
    // lines and starts give line(i) and lineStart(i) for every line.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("starts");

    // line(0) is expected to give only the first 4096 characters, yet the next line starts at 5002
    // (5000 plus CR LF), so positions still count the whole line.
    const QString longLine(5000, QLatin1Char('x'));
    struct Row
    {
        const char* name;
        QString text;
        QString expectedText;
        QStringList lines;
        QList<int> starts;
    };
    // A final break ends a line without opening another, so "a\r\n" has one line; starts count CR
    // LF as two, so "a\r\n\r\nb" starts at 0, 3 and 5, and "a\nb\rc\n\rd" reads LF CR as two
    // breaks, starting at 0, 3, 6, 9 and 11.
    const QList<Row> rows = {
        {"empty", QString(), QString(), {}, {}},
        {"one line", QStringLiteral("a"), QStringLiteral("a"), {QStringLiteral("a")}, {0}},
        {"last break not a line", QStringLiteral("a\r\n"), QStringLiteral("a\r\n"), {QStringLiteral("a")}, {0}},
        {"empty line before the end",
         QStringLiteral("a\r\n\r\n"),
         QStringLiteral("a\r\n\r\n"),
         {QStringLiteral("a"), QString()},
         {0, 3}},
        {"empty line inside",
         QStringLiteral("a\r\n\r\nb"),
         QStringLiteral("a\r\n\r\nb"),
         {QStringLiteral("a"), QString(), QStringLiteral("b")},
         {0, 3, 5}},
        {"break only", CRLF, CRLF, {QString()}, {0}},
        {"chinese",
         QStringLiteral("天行健\r\n君子"),
         QStringLiteral("天行健\r\n君子"),
         {QStringLiteral("天行健"), QStringLiteral("君子")},
         {0, 5}},
        {"lone LF and CR become CR LF",
         QStringLiteral("a\nb\rc\n\rd"),
         QStringLiteral("a\r\nb\r\nc\r\n\r\nd"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("d")},
         {0, 3, 6, 9, 11}},
        {"paragraph separator is a break",
         QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + QStringLiteral("b"),
         QStringLiteral("a\r\nb"),
         {QStringLiteral("a"), QStringLiteral("b")},
         {0, 3}},
        {"no-break space and tab kept",
         QStringLiteral("a\u00A0b\tc"),
         QStringLiteral("a\u00A0b\tc"),
         {QStringLiteral("a\u00A0b\tc")},
         {0}},
        {"5000 characters read as 4096",
         longLine + CRLF + QStringLiteral("z"),
         longLine + CRLF + QStringLiteral("z"),
         {longLine.left(4096), QStringLiteral("z")},
         {0, 5002}},
    };
    // Every row runs twice, named "shown, ..." and "hidden, ...".
    for (const bool shown : {true, false}) {
        for (const Row& row : rows) {
            QTest::addRow("%s, %s", shown ? "shown" : "hidden", row.name)
                << shown << row.text << row.expectedText << row.lines << row.starts;
        }
    }
}

void TestMemoEditor::lineRules()
{
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, starts);

    // The hidden editor is never shown, so setText keeps the text waiting outside the document.
    std::unique_ptr<MemoEditor> editor = shown ? shownEditor() : std::make_unique<MemoEditor>();
    editor->setText(text);
    // A hidden editor counts as filled only when its text is empty.
    QCOMPARE(editor->isFilled(), shown || text.isEmpty());
    QCOMPARE(editor->text(), expectedText);
    QCOMPARE(editor->count(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(editor->line(i), lines.at(i));
        QCOMPARE(editor->lineStart(i), starts.at(i));
    }
    // Indexes outside 0 to count()-1 give an empty line and a start of -1, both shown and hidden.
    QCOMPARE(editor->line(-1), QString());
    QCOMPARE(editor->line(int(lines.size())), QString());
    QCOMPARE(editor->lineStart(-1), -1);
    QCOMPARE(editor->lineStart(int(lines.size())), -1);
}

void TestMemoEditor::select_data()
{
    // start and length are positions in text(), with each CR LF counting two; caretLine is the
    // line the caret must be on.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caretLine");

    // Text: "ab" CR LF "cd" CR LF "ef"; positions count each break as two.
    QTest::newRow("first line") << 0 << 2 << QStringLiteral("ab") << 0;
    // "cd" starts at 4: "ab" is two characters, CR LF two more.
    QTest::newRow("second line") << 4 << 2 << QStringLiteral("cd") << 1;
    QTest::newRow("last line") << 8 << 2 << QStringLiteral("ef") << 2;
    // From 1, four positions cover "b", CR, LF and "c".
    QTest::newRow("across a break") << 1 << 4 << QStringLiteral("b\r\nc") << 0;
    QTest::newRow("two whole lines") << 0 << 6 << QStringLiteral("ab\r\ncd") << 0;
    QTest::newRow("empty at a line start") << 4 << 0 << QString() << 1;
    // The length is cut at the end of the text, so 8 plus 100 selects just "ef".
    QTest::newRow("length past the end") << 8 << 100 << QStringLiteral("ef") << 2;
    // A start past the end selects nothing and leaves the caret on the last line, 2.
    QTest::newRow("start past the end") << 50 << 3 << QString() << 2;
}

void TestMemoEditor::select()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, selected);
    QFETCH(int, caretLine);

    const QString text = QStringLiteral("ab\r\ncd\r\nef");
    auto editor = shownEditor();
    editor->setText(text);
    editor->select(start, length);
    QCOMPARE(selectedText(*editor), selected);
    QCOMPARE(editor->caretLine(), caretLine);
    // The caret is at the end of the selection.
    QCOMPARE(editor->textCursor().position(), editor->textCursor().selectionEnd());

    // A hidden editor remembers the same selection and applies it when shown.
    MemoEditor hidden;
    hidden.setText(text);
    hidden.select(start, length);
    // The hidden editor answers caretLine from the waiting selection, before any document exists.
    QCOMPARE(hidden.caretLine(), caretLine);
    hidden.show();
    // Showing fills the document from the waiting text, then the remembered selection is applied
    // to it.
    QVERIFY(hidden.isFilled());
    QCOMPARE(selectedText(hidden), selected);
    QCOMPARE(hidden.caretLine(), caretLine);
}

void TestMemoEditor::removingTheSelectionKeepsTheCaret()
{
    auto editor = shownEditor();
    editor->setText(QStringLiteral("ab\r\ncd\r\nef"));
    editor->select(4, 2);
    editor->select(-1, 0);
    QVERIFY(!editor->textCursor().hasSelection());
    QCOMPARE(editor->caretLine(), 1);
}

void TestMemoEditor::changeFiresOncePerChange()
{
    auto editor = shownEditor();
    // The spy counts memoChanged from here on, starting at zero.
    QSignalSpy changes(editor.get(), &MemoEditor::memoChanged);

    editor->setText(QStringLiteral("a\r\nb"));
    QCOMPARE(changes.count(), 1);
    // Setting the same text again emits nothing.
    editor->setText(QStringLiteral("a\r\nb"));
    QCOMPARE(changes.count(), 1);
    // The same text with a lone LF is the same quote list once its breaks are made CR LF.
    editor->setText(QStringLiteral("a\nb"));
    QCOMPARE(changes.count(), 1);

    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // keyClicks types each character as its own edit, so two characters take the count from 1 to
    // 3.
    QTest::keyClicks(editor.get(), QStringLiteral("xy"));
    QCOMPARE(editor->text(), QStringLiteral("a\r\nbxy"));
    QCOMPARE(changes.count(), 3);

    editor->select(0, 1);
    editor->replaceSelection(QStringLiteral("A"));
    // replaceSelection emits once, and its undo emits once more, giving 5.
    QCOMPARE(changes.count(), 4);
    editor->undo();
    QCOMPARE(editor->text(), QStringLiteral("a\r\nbxy"));
    QCOMPARE(changes.count(), 5);

    // Selecting and scrolling are no change.
    editor->selectAll();
    editor->scrollLines(1);
    editor->scrollToLeftmost();
    QCOMPARE(changes.count(), 5);

    // Hidden: the waiting text is a change; filling the document later is none.
    editor->hide();
    // On a hidden editor the new text still emits once, even though the document is not filled.
    editor->setText(QStringLiteral("other"));
    QCOMPARE(changes.count(), 6);
    // The edits of the old text are gone with it.
    QVERIFY(!editor->document()->isUndoAvailable());
    // With both stacks empty, undo and redo change neither the text nor the count.
    editor->undo();
    editor->redo();
    QCOMPARE(editor->text(), QStringLiteral("other"));
    QCOMPARE(changes.count(), 6);
    editor->show();
    QVERIFY(editor->isFilled());
    // Filling the document on show copies the waiting text and is not reported as a change.
    QCOMPARE(changes.count(), 6);
}

void TestMemoEditor::replaceSelectionIsOneUndoableEdit()
{
    auto editor = shownEditor();
    editor->setText(QStringLiteral("ab\r\ncd\r\nef"));
    editor->select(4, 2);
    // The replacement holds two breaks, so the result has five lines: ab, X, Y, Z, ef.
    editor->replaceSelection(QStringLiteral("X\r\nY\r\nZ"));
    QCOMPARE(editor->text(), QStringLiteral("ab\r\nX\r\nY\r\nZ\r\nef"));
    QCOMPARE(editor->count(), 5); // each CR LF is one break, not two
    QCOMPARE(editor->line(3), QStringLiteral("Z"));
    // The caret follows the inserted text.
    QVERIFY(!editor->textCursor().hasSelection());
    QCOMPARE(editor->caretLine(), 3);

    QVERIFY(editor->document()->isUndoAvailable());
    editor->undo();
    QCOMPARE(editor->text(), QStringLiteral("ab\r\ncd\r\nef"));
    // One undo empties the undo stack, so the whole replacement was a single step.
    QVERIFY(!editor->document()->isUndoAvailable());
    editor->redo();
    QCOMPARE(editor->text(), QStringLiteral("ab\r\nX\r\nY\r\nZ\r\nef"));
}

void TestMemoEditor::replaceSelectionWithTheSameTextChangesNothing()
{
    auto editor = shownEditor();
    editor->setText(QStringLiteral("ab\r\ncd"));
    QSignalSpy changes(editor.get(), &MemoEditor::memoChanged);
    // Positions 0 to 6 cover "ab", CR LF and "cd", the whole text.
    editor->select(0, 6);
    editor->replaceSelection(QStringLiteral("ab\r\ncd"));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!editor->document()->isUndoAvailable());
    // Document positions count a block break as one character, so the end is 2 + 1 + 2 = 5, not
    // the 6 of text().
    QCOMPARE(editor->textCursor().position(), 5); // after "ab", the break, "cd"
}

void TestMemoEditor::setTextEmptiesUndo()
{
    auto editor = shownEditor();
    editor->setText(QStringLiteral("ab"));
    editor->select(0, 1);
    editor->replaceSelection(QStringLiteral("X"));
    QVERIFY(editor->document()->isUndoAvailable());
    editor->setText(QStringLiteral("new"));
    // setText clears both stacks, so the earlier replacement can no longer be undone or redone.
    QVERIFY(!editor->document()->isUndoAvailable());
    QVERIFY(!editor->document()->isRedoAvailable());
}

// Every item of the text operations menu is one step of Ctrl+Z, which gives back exactly the
// text before it, breaks included; Ctrl+Y and Ctrl+Shift+Z put it back. A text set while
// the editor was hidden waits with the operation's edit until the editor is shown.
void TestMemoEditor::textOperationIsOneUndoStep_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    struct Row
    {
        const char* operation;
        QString before;
        QString after;
    };
    // Expected texts fix where breaks end up, e.g. ClearBlankLine turns "a", two blank lines and
    // "b" into "a\r\nb\r\n", and InsertNumber numbers the blank line too, from 0, with four
    // spaces.
    const QList<Row> rows = {
        {"ClearBlankLine", QStringLiteral("a\r\n   \r\n\r\nb"), QStringLiteral("a\r\nb\r\n")},
        {"ClearBlankSpace", QStringLiteral("a b\u3000c\r\n\r\nd\te "), QStringLiteral("abc\r\n\r\nd\te")},
        {"ClearNum", QStringLiteral("第1课 2024年\uFF11\r\n\r\n3"), QStringLiteral("第课 年\uFF11\r\n\r\n")},
        {"ClearLetter", QStringLiteral("abc XYZ\r\n\uFF58中文\r\n"), QStringLiteral(" \r\n\uFF58中文\r\n")},
        {"InsertNumber", QStringLiteral("x\r\n\r\ny"), QStringLiteral("0    x\r\n1    \r\n2    y\r\n")},
        {"InsertString", QStringLiteral("x\r\ny\r\n"), QStringLiteral("x!\r\ny!\r\n")},
    };
    for (const bool shown : {true, false}) {
        for (const Row& row : rows) {
            // Row names lead with the operation, then shown or hidden.
            QTest::addRow("%s, %s", row.operation, shown ? "shown" : "hidden")
                << shown << QString::fromLatin1(row.operation) << row.before << row.after;
        }
    }
}

void TestMemoEditor::textOperationIsOneUndoStep()
{
    QFETCH(bool, shown);
    QFETCH(QString, operation);
    QFETCH(QString, before);
    QFETCH(QString, after);

    std::unique_ptr<MemoEditor> editor = shown ? shownEditor() : std::make_unique<MemoEditor>();
    editor->setText(before);
    // The spy is made after setText, so only the operation's change is counted.
    QSignalSpy changes(editor.get(), &MemoEditor::memoChanged);
    runOperation(operation, *editor);
    QCOMPARE(editor->text(), after);
    // Each operation reports exactly one change, whether the editor is shown or hidden.
    QCOMPARE(changes.count(), 1);
    if (!shown) {
        // The edit waits with the text, the document untouched; the user sees it when the
        // editor is shown.
        QVERIFY(!editor->isFilled());
        // The hidden editor's document stays empty; the operation changed only the waiting text.
        QVERIFY(editor->document()->isEmpty());
        editor->resize(400, 200);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QVERIFY(editor->isFilled());
        QCOMPARE(editor->text(), after);
        // Showing applies the waiting text and edit without another memoChanged.
        QCOMPARE(changes.count(), 1);
    }

    editor->setFocus();
    // Undo and redo go through key clicks, so the editor's key handling is tested, not only
    // undo().
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), before);
    // After one Ctrl+Z nothing is left to undo: the operation was one step, and setText left no
    // step of its own.
    QVERIFY(!editor->document()->isUndoAvailable());
    QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->text(), after);
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), before);
    // Ctrl+Shift+Z must redo just as Ctrl+Y does.
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->text(), after);
    // The editor's line count must match a LineIndex built over the same text.
    QCOMPARE(editor->count(), LineIndex(after).count());
    QVERIFY(!editor->document()->isRedoAvailable());
}

// Only one edit waits with a hidden editor's text; a second one fills the document first,
// and each stays an undo step of its own.
void TestMemoEditor::twoOperationsWhileHiddenAreTwoSteps()
{
    MemoEditor editor;
    editor.setText(QStringLiteral("a1 b2\r\nc3"));
    // The first operation waits with the text, so the document is still unfilled.
    StringFunction.ClearNum(editor);
    QVERIFY(!editor.isFilled());
    // The second operation fills the document first; removing digits then letters from "a1
    // b2\r\nc3" leaves " \r\n".
    StringFunction.ClearLetter(editor);
    QCOMPARE(editor.text(), QStringLiteral(" \r\n"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.undo();
    // The first undo takes back only ClearLetter, leaving the text after ClearNum.
    QCOMPARE(editor.text(), QStringLiteral("a b\r\nc"));
    editor.undo();
    QCOMPARE(editor.text(), QStringLiteral("a1 b2\r\nc3"));
    QVERIFY(!editor.document()->isUndoAvailable());
}

// The text operations show Alt+1 .. Alt+4 beside their captions, yet no key runs them:
// Alt with a digit types nothing either. Ctrl+Alt, which is AltGr on Windows, still types
// what the layout gives it.
void TestMemoEditor::altDigitTypesNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");

    // Alt with each of the ten digits must type nothing.
    for (int digit = 0; digit <= 9; ++digit) {
        QTest::addRow("Alt+%d", digit) << Qt::Key(Qt::Key_0 + digit) << Qt::KeyboardModifiers(Qt::AltModifier)
                                       << QString();
    }
    QTest::newRow("Alt+keypad 3") << Qt::Key_3 << (Qt::AltModifier | Qt::KeypadModifier) << QString();
    QTest::newRow("Alt+Shift+1") << Qt::Key_1 << (Qt::AltModifier | Qt::ShiftModifier) << QString();
    QTest::newRow("digit alone") << Qt::Key_1 << Qt::KeyboardModifiers() << QStringLiteral("1");
    QTest::newRow("keypad digit") << Qt::Key_3 << Qt::KeyboardModifiers(Qt::KeypadModifier) << QStringLiteral("3");
    // Ctrl+Alt types its digit, so AltGr characters stay reachable.
    QTest::newRow("Ctrl+Alt+2 (AltGr)") << Qt::Key_2 << (Qt::ControlModifier | Qt::AltModifier) << QStringLiteral("2");
    QTest::newRow("Alt+letter") << Qt::Key_X << Qt::KeyboardModifiers(Qt::AltModifier) << QStringLiteral("x");
}

void TestMemoEditor::altDigitTypesNothing()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);

    auto editor = shownEditor();
    editor->setText(QStringLiteral("ab"));
    editor->setFocus();
    // A zero-length selection at 1 puts the caret between "a" and "b", where a typed character
    // lands.
    editor->select(1, 0);
    QSignalSpy changes(editor.get(), &MemoEditor::memoChanged);
    QTest::keyClick(editor.get(), key, modifiers);

    QCOMPARE(editor->text(), QStringLiteral("a") + typed + QStringLiteral("b"));
    // Keys that type nothing must not report a change either.
    QCOMPARE(changes.count(), typed.isEmpty() ? 0 : 1);
}

void TestMemoEditor::ctrlA_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("selectsAll");

    // Only Ctrl alone selects all; with Shift or Alt added the key does nothing.
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+Shift") << (Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Alt") << (Qt::ControlModifier | Qt::AltModifier) << false;
}

void TestMemoEditor::ctrlA()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, selectsAll);

    const QString text = QStringLiteral("ab\r\ncd");
    auto editor = shownEditor();
    editor->setText(text);
    // No selection before the key, so the rows that do not select all expect an empty selection.
    editor->select(1, 0);
    // Ctrl+A types the character of code 1 as well: it must never be inserted.
    sendKey(editor.get(), modifiers, QString(QChar(1)));
    QCOMPARE(editor->text(), text);
    QCOMPARE(selectedText(*editor), selectsAll ? text : QString());
}

void TestMemoEditor::longLineScrollsSidewaysWithoutWrapping()
{
    auto editor = shownEditor();
    // The options window hides the horizontal bar; sideways scrolling must still work.
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString longLine(5000, QLatin1Char('w'));
    editor->setText(QStringLiteral("short") + CRLF + longLine + CRLF + QStringLiteral("end"));
    // QTextDocument's layout still has three lines, so the 5000-character line is not wrapped.
    QCOMPARE(editor->document()->lineCount(), 3); // nothing wrapped

    // Selecting 4096 characters of the long line puts the caret far to the right, which must
    // scroll the view sideways.
    editor->select(editor->lineStart(1), 4096);
    QCOMPARE(selectedText(*editor), longLine.left(4096));
    // The horizontal bar keeps tracking the offset even though it is never shown.
    QVERIFY(editor->horizontalScrollBar()->value() > 0);
    editor->scrollToLeftmost();
    QCOMPARE(editor->horizontalScrollBar()->value(), 0);
}

void TestMemoEditor::scrollLinesIsClamped()
{
    auto editor = shownEditor();
    // Three hundred lines in a 200-pixel-high editor leave a scroll range of over 100 lines.
    editor->setText(numberedLines(300));
    QScrollBar* bar = editor->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);

    // Scrolling up by the whole count goes to the top.
    editor->scrollLines(-editor->count());
    QCOMPARE(bar->value(), 0);
    editor->scrollLines(99);
    // The vertical bar counts lines, so 99 lines down from the top is exactly 99.
    QCOMPARE(bar->value(), 99);
    // INT_MAX and INT_MIN are clamped to the bar's range instead of overflowing.
    editor->scrollLines(INT_MAX);
    QCOMPARE(bar->value(), bar->maximum());
    editor->scrollLines(INT_MIN);
    QCOMPARE(bar->value(), 0);
}

void TestMemoEditor::doubleClickSignalsAfterTheWordIsSelected()
{
    auto editor = shownEditor();
    editor->setText(QStringLiteral("one\r\ntwo words\r\nthree"));
    // The cursor rectangle at the start of block 1 marks the left edge of "two words"; 8 pixels to
    // the right lands inside "two".
    const QRect second = editor->cursorRect(QTextCursor(editor->document()->findBlockByNumber(1)));
    QString selectedWhenSignalled;
    int lineWhenSignalled = -1;
    // The handler records the selection and caret line at the moment of the signal, proving the
    // word is selected before doubleClicked fires.
    connect(editor.get(), &MemoEditor::doubleClicked, this, [&] {
        selectedWhenSignalled = selectedText(*editor);
        lineWhenSignalled = editor->caretLine();
    });
    // QPlainTextEdit takes mouse events on its viewport, so the double click goes there.
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, second.center() + QPoint(8, 0));
    QCOMPARE(selectedWhenSignalled, QStringLiteral("two"));
    QCOMPARE(lineWhenSignalled, 1);
}

// Taking a million lines into the document would take seconds; a hidden editor
// answers from the waiting text at once.
void TestMemoEditor::millionLinesWaitWhileHidden()
{
    const int lines = 1000000;
    const QString text = numberedLines(lines);
    MemoEditor editor;
    QSignalSpy changes(&editor, &MemoEditor::memoChanged);
    editor.setText(text);
    QVERIFY(!editor.isFilled());
    QCOMPARE(changes.count(), 1);
    // count, line and lineStart are answered from the waiting text without filling the document.
    QCOMPARE(editor.count(), lines);
    QCOMPARE(editor.line(lines - 1), QStringLiteral("L999999"));
    QCOMPARE(editor.lineStart(1), 4);
    QCOMPARE(editor.lineStart(lines), -1);

    const int start = editor.lineStart(500000);
    editor.select(start, int(editor.line(500000).size()));
    QCOMPARE(editor.caretLine(), 500000);
    // Scrolling a hidden editor is remembered and must not fill the document.
    editor.scrollLines(-lines);
    editor.scrollLines(499999);
    editor.scrollToLeftmost();
    QCOMPARE(editor.text().size(), text.size());
    QVERIFY(!editor.isFilled());
    // After all these calls the document is still empty, so none of them paid for filling.
    QVERIFY(editor.document()->isEmpty());
}

void TestMemoEditor::showingFillsAndAppliesTheWaitingSelection()
{
    MemoEditor editor;
    // The size is set before showing, so the scroll range is known when the waiting state is
    // applied.
    editor.resize(400, 200);
    editor.setText(numberedLines(2000));
    const int line = 1500;
    editor.select(editor.lineStart(line), int(editor.line(line).size()));
    editor.scrollLines(-editor.count());
    editor.scrollLines(line - 1);
    QVERIFY(!editor.isFilled());

    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(editor.isFilled());
    QCOMPARE(editor.count(), 2000);
    QCOMPARE(selectedText(editor), QStringLiteral("L1500"));
    QCOMPARE(editor.caretLine(), line);
    // The remembered scroll position survives the fill.
    QCOMPARE(editor.verticalScrollBar()->value(), line - 1);
    QCOMPARE(editor.horizontalScrollBar()->value(), 0);
    // Filling from the waiting text is not an undoable edit.
    QVERIFY(!editor.document()->isUndoAvailable());
}

void TestMemoEditor::typingAfterFillingReportsChanges()
{
    MemoEditor editor;
    editor.setText(QStringLiteral("ab"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy changes(&editor, &MemoEditor::memoChanged);
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Tab);
    QCOMPARE(editor.text(), QStringLiteral("ab\r\n\t"));
    // Return and Tab are each one edit and one change: a break and a tab character.
    QCOMPARE(changes.count(), 2);
}

void TestMemoEditor::keepsArrowCursorAndUnfocusedSelection()
{
    auto editor = shownEditor();
    editor->setText(QStringLiteral("some text"));
    QTest::mouseMove(editor->viewport(), QPoint(20, 10));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    // After moving and clicking, the viewport keeps the arrow instead of the text beam.
    QCOMPARE(editor->viewport()->cursor().shape(), Qt::ArrowCursor);
    const QPalette colors = editor->palette();
    // Inactive highlight colours equal the active ones, so a selection looks the same when the
    // editor loses focus.
    QCOMPARE(colors.color(QPalette::Inactive, QPalette::Highlight),
             colors.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(colors.color(QPalette::Inactive, QPalette::HighlightedText),
             colors.color(QPalette::Active, QPalette::HighlightedText));
}

// The options window gives Enter and Esc to its buttons; in the editor Enter starts a
// new line and Esc does nothing.
void TestMemoEditor::enterAndEscStayInTheEditor()
{
    QWidget window;
    auto* editor = new MemoEditor(&window);
    auto* other = new QPlainTextEdit(&window);
    other->move(0, 150);
    int enters = 0;
    int escapes = 0;
    // Window shortcuts for Return and Escape stand in for the buttons that take those keys.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), &window);
    connect(enter, &QShortcut::activated, this, [&] { ++enters; });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    connect(escape, &QShortcut::activated, this, [&] { ++escapes; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    editor->setText(QStringLiteral("ab"));
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // The editor takes both keys itself: Return breaks the line and Escape does nothing, so
    // neither shortcut fires.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(editor->text(), QStringLiteral("ab\r\n"));
    QCOMPARE(enters, 0);
    QCOMPARE(escapes, 0);

    // Elsewhere in the window the shortcuts work, so the test above means something.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Escape);
    // Escape in another control reaches the window shortcut, showing the shortcuts work at all.
    QCOMPARE(escapes, 1);
}

// Tab is a character in the editor; Ctrl+Tab and Ctrl+Shift+Tab take the focus on to the
// next or the previous control, typing nothing and leaving the text unmodified.
void TestMemoEditor::ctrlTabLeavesTheEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focused"); // "" when the editor keeps the focus
    QTest::addColumn<QString>("text");

    // Plain Tab types a tab and keeps the focus in the editor.
    QTest::newRow("Tab types a tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QString() << "ab\t";
    QTest::newRow("Ctrl+Tab goes forward") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "after"
                                           << "ab";
    QTest::newRow("Ctrl+Shift+Tab goes back")
        << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "before"
        << "ab";
}

void TestMemoEditor::ctrlTabLeavesTheEditor()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focused);
    QFETCH(QString, text);

    QWidget window;
    auto* before = new QPlainTextEdit(&window);
    before->setObjectName(QStringLiteral("before"));
    auto* editor = new MemoEditor(&window);
    editor->move(0, 150);
    auto* after = new QPlainTextEdit(&window);
    after->setObjectName(QStringLiteral("after"));
    after->move(0, 300);
    // The tab order runs before, editor, after, so Ctrl+Tab must reach "after" and Ctrl+Shift+Tab
    // "before".
    QWidget::setTabOrder(before, editor);
    QWidget::setTabOrder(editor, after);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    editor->setText(QStringLiteral("ab"));
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor->text(), text);
    // The document counts as modified only when a tab was typed.
    QCOMPARE(editor->document()->isModified(), text != QLatin1String("ab"));
    // An empty name means the editor keeps the focus; otherwise the widget is found by its object
    // name.
    QWidget* expected = focused.isEmpty() ? editor : window.findChild<QWidget*>(focused);
    QCOMPARE(QApplication::focusWidget(), expected);
}

// Shift+Enter would put a line separator (U+2028) inside the line: it would look like a
// break but count as none, and be saved as part of the line. Every Enter key makes a line.
void TestMemoEditor::everyEnterKeyBreaksTheLine_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Shift+Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::ShiftModifier);
    // Shift and keypad combinations must give an ordinary break just as plain Return does.
    QTest::newRow("Shift+keypad Enter") << Qt::Key_Enter << (Qt::ShiftModifier | Qt::KeypadModifier);
}

void TestMemoEditor::everyEnterKeyBreaksTheLine()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    auto editor = shownEditor();
    editor->setText(QStringLiteral("abcd"));
    editor->setFocus();
    // The caret goes between "b" and "c", where the break must split the text.
    editor->select(2, 0);
    QSignalSpy changes(editor.get(), &MemoEditor::memoChanged);
    QTest::keyClick(editor.get(), key, modifiers);

    QCOMPARE(editor->text(), QStringLiteral("ab\r\ncd"));
    QCOMPARE(editor->count(), 2);
    QCOMPARE(editor->line(0), QStringLiteral("ab"));
    QCOMPARE(editor->line(1), QStringLiteral("cd"));
    // The second line starts at 4: "ab" plus CR LF.
    QCOMPARE(editor->lineStart(1), 4);
    QCOMPARE(editor->caretLine(), 1);
    // toRawText keeps any U+2028 line separator, so this proves no soft break was inserted.
    QVERIFY(!editor->document()->toRawText().contains(QChar(QChar::LineSeparator)));
    // The key makes one edit and reports one change.
    QCOMPARE(changes.count(), 1);

    // One edit, taken back in one step.
    editor->undo();
    QCOMPARE(editor->text(), QStringLiteral("abcd"));
}

// QTEST_MAIN creates the QApplication that widgets need and runs every TestMemoEditor slot.
QTEST_MAIN(TestMemoEditor)
#include "TestMemoEditor.moc"
