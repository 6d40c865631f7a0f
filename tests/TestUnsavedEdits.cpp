// Nothing typed is lost: the editor knows its unsaved edits, asks before a command or the
// program's end drops them, and keeps them in a file of their own until they are saved or
// dropped, so that the next start can offer them back.

#include "ComboCompleter.h"
#include "Dialogs.h"
#include "EditsKeeper.h"
#include "ImageList.h"
#include "KeptEdits.h"
#include "ProgramUnderTest.h"
#include "TestFiles.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Question = QStringLiteral("question:文件\"a.txt\"的内容已修改，是否保存？");

} // namespace

class TestUnsavedEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editsAreAskedAbout_data();
    void editsAreAskedAbout();
    void programsOwnChangesAreNoEdits();
    void okAndHidingKeepTheEdits();
    void deletingTheEditedFileDropsItsEdits();
    void editsAreKeptAfterAPause();
    void undoneEditsAreNotKept();
    void keptEditsAreOfferedBack_data();
    void keptEditsAreOfferedBack();
    void damagedKeptEditsAreSetAside();
    void keptEditsLeftBehindAreTold();
    void keptEditsLayout_data();
    void keptEditsLayout();

private:
    std::unique_ptr<ProgramUnderTest> makeForm();
    QString dataPath(const QString& name) const { return m_dir->filePath(QStringLiteral("Data/") + name); }
    QString keptPath() const { return KeptEditsFile::pathFor(m_dir->filePath(QStringLiteral("mottobar.ini"))); }
    // a.txt read into the editor, and "x" typed before its first line.
    std::unique_ptr<ProgramUnderTest> editA();

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_boxes; // "icon:text" of every box, in order
    QList<QMessageBox::StandardButton> m_answers;
    int m_endings = 0;
};

void TestUnsavedEdits::initTestCase()
{
    InitResources();
    Dialogs::setAnswerer([this](const QString& text, QMessageBox::Icon icon) {
        const QString kind = icon == QMessageBox::Question ? QStringLiteral("question") : QStringLiteral("other");
        m_boxes << kind + QLatin1Char(':') + text;
        return m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
    });
}

void TestUnsavedEdits::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Data")));
    // No merge at start: the data folder is read at once.
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("mottobar.ini")), "[MainForm]\r\nAutoMerge=0\r\n"));
    QVERIFY(writeBytes(dataPath(QStringLiteral("a.txt")), "a1\r\n"));
    QVERIFY(writeBytes(dataPath(QStringLiteral("b.txt")), "b1\r\n"));
    m_boxes.clear();
    m_answers.clear();
    m_endings = 0;
}

void TestUnsavedEdits::cleanup()
{
    m_dir.reset();
}

std::unique_ptr<ProgramUnderTest> TestUnsavedEdits::makeForm()
{
    return std::make_unique<ProgramUnderTest>(m_dir->filePath(QStringLiteral("mottobar")), &m_endings);
}

std::unique_ptr<ProgramUnderTest> TestUnsavedEdits::editA()
{
    auto form = makeForm();
    form->mni_Options->trigger();
    DropDownComboBox* box = form->ComboBox1;
    ComboList::setEntries(box, {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    box->setCurrentIndex(0);
    emit box->activated(0);
    [&] {
        QCOMPARE(form->Memo1->text(), QStringLiteral("a1\r\n"));
        QVERIFY(!form->window->isWindowModified());
        form->Memo1->moveCursor(QTextCursor::Start);
        QTest::keyClicks(form->Memo1, QStringLiteral("x"));
        QCOMPARE(form->Memo1->text(), QStringLiteral("xa1\r\n"));
        QVERIFY(form->window->isWindowModified());
    }();
    return form;
}

void TestUnsavedEdits::editsAreAskedAbout_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");

    const QStringList commands {QStringLiteral("choose"),
                                QStringLiteral("type"),
                                QStringLiteral("new"),
                                QStringLiteral("delete"),
                                QStringLiteral("close")};
    for (const QString& command : commands) {
        QTest::addRow("%s, 是", qPrintable(command)) << command << int(QMessageBox::Yes) << false;
        QTest::addRow("%s, 否", qPrintable(command)) << command << int(QMessageBox::No) << false;
        QTest::addRow("%s, 取消", qPrintable(command)) << command << int(QMessageBox::Cancel) << false;
        QTest::addRow("%s, 是 but the save fails", qPrintable(command)) << command << int(QMessageBox::Yes) << true;
    }
}

// Each command that would replace the editor's text or end the program asks first: 是
// saves and goes on (not when the save fails), 否 goes on without saving, 取消 changes
// nothing at all.
void TestUnsavedEdits::editsAreAskedAbout()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    auto form = editA();
    if (QTest::currentTestFailed()) {
        return;
    }
    if (saveFails) {
        // a.txt is gone: the edits have nowhere to go.
        QVERIFY(QFile::remove(dataPath(QStringLiteral("a.txt"))));
    }
    DropDownComboBox* box = form->ComboBox1;
    if (command == QLatin1String("delete")) {
        m_answers << QMessageBox::Yes; // 删除文件:"b.txt"
    }
    m_answers << QMessageBox::StandardButton(answer);

    if (command == QLatin1String("choose")) {
        box->setCurrentIndex(1);
        emit box->activated(1);
    } else if (command == QLatin1String("type")) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("b")); // completes to b.txt
    } else if (command == QLatin1String("new")) {
        box->setEditText(QStringLiteral("c.txt"));
        form->btn_New->click();
    } else if (command == QLatin1String("delete")) {
        {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(1);
        }
        form->btn_Del->click();
    } else {
        form->window->close();
    }

    QVERIFY2(m_boxes.contains(Question), qPrintable(m_boxes.join(QLatin1Char('|'))));
    const bool saved = answer == QMessageBox::Yes && !saveFails;
    const bool wentOn = answer == QMessageBox::No || saved;
    if (!saveFails) {
        QCOMPARE(readBytes(dataPath(QStringLiteral("a.txt"))), saved ? QByteArray("xa1\r\n") : QByteArray("a1\r\n"));
    } else {
        QCOMPARE(m_boxes.size(), command == QLatin1String("delete") ? 3 : 2); // the save's failure is told
    }

    if (command == QLatin1String("choose") || command == QLatin1String("type")) {
        QCOMPARE(form->Memo1->text(), wentOn ? QStringLiteral("b1\r\n") : QStringLiteral("xa1\r\n"));
        QCOMPARE(box->currentText(), wentOn ? QStringLiteral("b.txt") : QStringLiteral("a.txt"));
    } else if (command == QLatin1String("new")) {
        QCOMPARE(QFileInfo::exists(dataPath(QStringLiteral("c.txt"))), wentOn);
        QCOMPARE(form->Memo1->text(), wentOn ? QString() : QStringLiteral("xa1\r\n"));
    } else if (command == QLatin1String("delete")) {
        QCOMPARE(QFileInfo::exists(dataPath(QStringLiteral("b.txt"))), !wentOn);
        if (!wentOn) {
            QCOMPARE(form->Memo1->text(), QStringLiteral("xa1\r\n"));
        }
    } else {
        QCOMPARE(m_endings, wentOn ? 1 : 0);
    }
    // Edits that stay are still unsaved; a command that went on left none.
    QCOMPARE(form->window->isWindowModified(), !wentOn);
    QCOMPARE(form->app->isMerging(), false);
}

// Reading a file and the rotation's selection are the program's doing, not edits.
void TestUnsavedEdits::programsOwnChangesAreNoEdits()
{
    auto form = makeForm();
    form->mni_Options->trigger();
    DropDownComboBox* box = form->ComboBox1;
    ComboList::setEntries(box, {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    box->setCurrentIndex(1);
    emit box->activated(1);
    QCOMPARE(form->Memo1->text(), QStringLiteral("b1\r\n"));
    form->rotation().SelectCurrentLine();
    QVERIFY(!form->window->isWindowModified());
    box->setCurrentIndex(0);
    emit box->activated(0); // no question: nothing to lose
    QCOMPARE(form->Memo1->text(), QStringLiteral("a1\r\n"));
    QVERIFY(m_boxes.isEmpty());

    // Saved, the edits are no longer unsaved.
    form->Memo1->moveCursor(QTextCursor::Start); // the chosen file's first line is selected
    QTest::keyClicks(form->Memo1, QStringLiteral("y"));
    QVERIFY(form->window->isWindowModified());
    form->btn_Save->click();
    QVERIFY(!form->window->isWindowModified());
    QCOMPARE(readBytes(dataPath(QStringLiteral("a.txt"))), QByteArray("ya1\r\n"));
}

// "确定" and hiding the window keep the edits in the editor, still unsaved; the program's
// end asks about them later.
void TestUnsavedEdits::okAndHidingKeepTheEdits()
{
    auto form = editA();
    if (QTest::currentTestFailed()) {
        return;
    }
    form->btn_OK->click();
    QVERIFY(!form->window->isVisible());
    QCOMPARE(form->Memo1->text(), QStringLiteral("xa1\r\n"));
    QVERIFY(form->window->isWindowModified());
    QVERIFY(m_boxes.isEmpty());
    m_answers << QMessageBox::Cancel;
    form->mni_Close->trigger(); // "退出(&E)"
    QCOMPARE(m_boxes, QStringList {Question});
    QCOMPARE(m_endings, 0);
}

// The edits of a file the user deletes go with it: no question, and the next file is read.
void TestUnsavedEdits::deletingTheEditedFileDropsItsEdits()
{
    auto form = editA();
    if (QTest::currentTestFailed()) {
        return;
    }
    m_answers << QMessageBox::Yes; // 删除文件:"a.txt"
    form->btn_Del->click();
    QCOMPARE(m_boxes, QStringList {QStringLiteral("question:删除文件:\"a.txt\"")});
    QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("a.txt"))));
    QCOMPARE(form->Memo1->text(), QStringLiteral("b1\r\n"));
    QVERIFY(!form->window->isWindowModified());
}

// A moment after typing stops the edits are kept beside the settings file; saving them
// removes that file, and so does dropping them.
void TestUnsavedEdits::editsAreKeptAfterAPause()
{
    auto form = editA();
    if (QTest::currentTestFailed()) {
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(keptPath()), 5000);
    KeptEdits kept;
    QCOMPARE(KeptEditsFile::read(keptPath(), &kept, nullptr), KeptEditsFile::ReadResult::Read);
    QCOMPARE(kept.name, QStringLiteral("a.txt"));
    QCOMPARE(kept.text, QStringLiteral("xa1\r\n"));
    QVERIFY(!keptPath().startsWith(dataPath(QString())));

    form->btn_Save->click();
    QVERIFY(!QFileInfo::exists(keptPath()));

    QTest::keyClicks(form->Memo1, QStringLiteral("z"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(keptPath()), 5000);
    m_answers << QMessageBox::No;
    form->mni_Close->trigger();
    QCOMPARE(m_endings, 1);
    QVERIFY(!QFileInfo::exists(keptPath()));
}

// Undone back to the file's text, the edits are no edits: the copy kept of them goes, and
// the program ends without asking.
void TestUnsavedEdits::undoneEditsAreNotKept()
{
    auto form = editA();
    if (QTest::currentTestFailed()) {
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(keptPath()), 5000);
    QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Memo1->text(), QStringLiteral("a1\r\n"));
    QVERIFY(!form->window->isWindowModified());
    QVERIFY2(!QFileInfo::exists(keptPath()), "the kept copy of undone edits stays");
    form->mni_Close->trigger();
    QCOMPARE(m_endings, 1);
    QVERIFY(m_boxes.isEmpty());
}

void TestUnsavedEdits::keptEditsAreOfferedBack_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("是") << int(QMessageBox::Yes);
    QTest::newRow("否") << int(QMessageBox::No);
}

// Edits kept by a run that ended without a question (the banner's "退出") are offered back
// at the next start: 是 puts them into the editor, unsaved, the file untouched; 否 removes
// them.
void TestUnsavedEdits::keptEditsAreOfferedBack()
{
    QFETCH(int, answer);
    {
        auto form = editA();
        if (QTest::currentTestFailed()) {
            return;
        }
        form->Form1->menu()->actions().last()->trigger(); // the banner's "退出", at once
        QCOMPARE(m_endings, 1);
        QVERIFY(QFileInfo::exists(keptPath()));
    }
    m_boxes.clear();
    m_answers << QMessageBox::StandardButton(answer);
    auto form = makeForm();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().contains(QStringLiteral("a.txt")), qPrintable(m_boxes.first()));
    QCOMPARE(readBytes(dataPath(QStringLiteral("a.txt"))), QByteArray("a1\r\n"));
    if (answer == QMessageBox::Yes) {
        QCOMPARE(form->Memo1->text(), QStringLiteral("xa1\r\n"));
        QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("a.txt"));
        QVERIFY(form->window->isWindowModified());
        QVERIFY2(form->isVisible(), "the edits taken back are not shown");
        form->btn_Save->click();
        QCOMPARE(readBytes(dataPath(QStringLiteral("a.txt"))), QByteArray("xa1\r\n"));
    } else {
        QVERIFY(!form->window->isWindowModified());
        QVERIFY(!form->isVisible());
    }
    QVERIFY(!QFileInfo::exists(keptPath()));
}

// A kept file that cannot be read is told, moved aside, and never read as quotes.
void TestUnsavedEdits::damagedKeptEditsAreSetAside()
{
    QVERIFY(writeBytes(keptPath(), "mottobar unsaved edits 1\nbroken"));
    auto form = makeForm();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("other:")), qPrintable(m_boxes.first()));
    QVERIFY(!QFileInfo::exists(keptPath()));
    QCOMPARE(readBytes(keptPath() + QStringLiteral(".damaged")), QByteArray("mottobar unsaved edits 1\nbroken"));
    QVERIFY(!form->window->isWindowModified());
}

// When the kept edits cannot be removed after a save, the user is told (the next start
// would offer them again), and the save itself stands.
void TestUnsavedEdits::keptEditsLeftBehindAreTold()
{
    auto form = editA();
    if (QTest::currentTestFailed()) {
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(keptPath()), 5000);
    // A folder in its place, with something in it, cannot be removed as a file.
    QVERIFY(QFile::remove(keptPath()));
    QVERIFY(QDir().mkpath(keptPath() + QStringLiteral("/inside")));
    m_boxes.clear();

    form->btn_Save->click();

    QCOMPARE(readBytes(dataPath(QStringLiteral("a.txt"))), QByteArray("xa1\r\n"));
    QVERIFY(!form->window->isWindowModified());
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("other:"))
                 && m_boxes.first().contains(QStringLiteral("无法删除")),
             qPrintable(m_boxes.first()));
}

void TestUnsavedEdits::keptEditsLayout_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    const KeptEdits edits {QStringLiteral("名言\n.txt"), QuoteEncoding::Gb18030, QStringLiteral("早起\r\n\r\nx")};
    QTest::newRow("as written") << KeptEditsFile::encode(edits) << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("another header") << QByteArray("unsaved 1\na\nSystem\n\ntext") << false;
    QTest::newRow("unknown encoding") << QByteArray("mottobar unsaved edits 1\na\nKOI8\n\ntext") << false;
    QTest::newRow("no name") << QByteArray("mottobar unsaved edits 1\n\nSystem\n\ntext") << false;
    QTest::newRow("text not UTF-8") << QByteArray("mottobar unsaved edits 1\na\nSystem\n\n\xFF") << false;
    QTest::newRow("cut off in the head") << QByteArray("mottobar unsaved edits 1\na\nSystem") << false;
}

void TestUnsavedEdits::keptEditsLayout()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    KeptEdits edits;
    QCOMPARE(KeptEditsFile::decode(bytes, &edits), valid);
    if (valid) {
        QCOMPARE(edits.name, QStringLiteral("名言\n.txt"));
        QCOMPARE(edits.encoding, QuoteEncoding::Gb18030);
        QCOMPARE(edits.text, QStringLiteral("早起\r\n\r\nx"));
    }
}

QTEST_MAIN(TestUnsavedEdits)
#include "TestUnsavedEdits.moc"
