// The shown quote file is followed on disk: what another program writes is read again
// into an editor without edits, and never written over without a question when the editor
// holds edits; undoing every edit leaves none.

#include "ComboCompleter.h"
#include "Dialogs.h"
#include "ImageList.h"
#include "ProgramUnderTest.h"
#include "TestFiles.h"

#include <QFrame>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString SaveOverQuestion = QStringLiteral("question:文件\"a.txt\"已被其他程序修改，仍要保存吗？");
// Long enough for the watcher's notice and the settling time after it.
constexpr int FollowMs = 5000;

// Writes the file the way other programs save.
bool saveAs(const QString& how, const QString& path, const QByteArray& bytes)
{
    if (how == QLatin1String("in place")) {
        return writeBytes(path, bytes);
    }
    if (how == QLatin1String("rename over")) { // a temporary file renamed over it
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    if (how == QLatin1String("append")) {
        QFile file(path);
        const QByteArray old = readBytes(path);
        return file.open(QIODevice::Append) && file.write(bytes.mid(old.size())) == bytes.size() - old.size();
    }
#ifdef Q_OS_UNIX
    // Real neighbours: sed -i writes a new file and renames it over; cp writes in place.
    if (how == QLatin1String("sed -i")) {
        const QString script = QStringLiteral("s/.*/") + QString::fromUtf8(bytes).trimmed() + QStringLiteral("/;2,$d");
        return QProcess::execute(QStringLiteral("sed"), {QStringLiteral("-i"), script, path}) == 0;
    }
    if (how == QLatin1String("cp")) {
        const QString source = path + QStringLiteral(".source");
        return writeBytes(source, bytes) && QProcess::execute(QStringLiteral("cp"), {source, path}) == 0;
    }
#endif
    return false;
}

} // namespace

class TestFollowingFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void changedFileIsReadAgain_data();
    void changedFileIsReadAgain();
    void burstIsOneReading();
    void deletedFileKeepsTheText();
    void changeUnderEditsIsAskedAbout_data();
    void changeUnderEditsIsAskedAbout();
    void readAgainDropsTheEdits();
    void undoneEditsAreNoEdits();

private:
    std::unique_ptr<ProgramUnderTest> showA();
    QString dataPath(const QString& name) const { return m_dir->filePath(QStringLiteral("Data/") + name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_boxes;
    QList<QMessageBox::StandardButton> m_answers;
    int m_endings = 0;
};

void TestFollowingFiles::initTestCase()
{
    InitResources();
    Dialogs::setAnswerer([this](const QString& text, QMessageBox::Icon icon) {
        const QString kind = icon == QMessageBox::Question ? QStringLiteral("question") : QStringLiteral("other");
        m_boxes << kind + QLatin1Char(':') + text;
        return m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
    });
}

void TestFollowingFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Data")));
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("mottobar.ini")), "[MainForm]\r\nAutoMerge=0\r\n"));
    QVERIFY(writeBytes(dataPath(QStringLiteral("a.txt")), "a1\r\na2\r\na3\r\n"));
    m_boxes.clear();
    m_answers.clear();
    m_endings = 0;
}

void TestFollowingFiles::cleanup()
{
    m_dir.reset();
}

// The program with a.txt read into the shown editor, its third line taken last.
std::unique_ptr<ProgramUnderTest> TestFollowingFiles::showA()
{
    auto form = std::make_unique<ProgramUnderTest>(m_dir->filePath(QStringLiteral("mottobar")), &m_endings);
    form->mni_Options->trigger();
    DropDownComboBox* box = form->ComboBox1;
    ComboList::setEntries(box, {QStringLiteral("a.txt")});
    box->setCurrentIndex(0);
    emit box->activated(0);
    form->rotation().ReadPos = 3;
    return form;
}

void TestFollowingFiles::changedFileIsReadAgain_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("readPos");

    QTest::newRow("in place") << "in place" << QByteArray("b1\r\nb2\r\nb3\r\nb4\r\n") << 3;
    QTest::newRow("rename over") << "rename over" << QByteArray("b1\r\nb2\r\nb3\r\n") << 3;
    QTest::newRow("append") << "append" << QByteArray("a1\r\na2\r\na3\r\na4\r\n") << 3;
    QTest::newRow("truncated to empty") << "in place" << QByteArray() << 0;
    QTest::newRow("fewer lines") << "rename over" << QByteArray("c1\r\n") << 1;
#ifdef Q_OS_UNIX
    QTest::newRow("sed -i") << "sed -i" << QByteArray("s1\n") << 1;
    QTest::newRow("cp over it") << "cp" << QByteArray("p1\np2\np3\n") << 3;
#endif
}

// Without edits the editor shows the file as it is now, nothing is asked, and the
// rotation keeps its place within the new lines.
void TestFollowingFiles::changedFileIsReadAgain()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, bytes);
    QFETCH(int, readPos);
    auto form = showA();
    const QString path = dataPath(QStringLiteral("a.txt"));
    QVERIFY(saveAs(how, path, bytes));
    const QString expected = QString::fromUtf8(bytes)
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                 .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(form->Memo1->text(), expected, FollowMs);
    QVERIFY(!form->window->isWindowModified());
    QCOMPARE(form->rotation().ReadPos, readPos);
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(readBytes(path), bytes);
}

// Many writes close together are read once, when they have settled.
void TestFollowingFiles::burstIsOneReading()
{
    auto form = showA();
    QSignalSpy readings(form->Memo1, &MemoEditor::memoChanged);
    const QString path = dataPath(QStringLiteral("a.txt"));
    for (int i = 1; i <= 20; ++i) {
        QVERIFY(writeBytes(path, QByteArray("line ") + QByteArray::number(i) + "\r\n"));
    }
    // Read twice, the first reading would have come before the last text.
    QTRY_COMPARE_WITH_TIMEOUT(form->Memo1->text(), QStringLiteral("line 20\r\n"), FollowMs);
    QCOMPARE(readings.count(), 1);
}

// A file deleted while shown: the editor keeps its text as unsaved edits; the file that
// comes back under the name is not written over without a question.
void TestFollowingFiles::deletedFileKeepsTheText()
{
    auto form = showA();
    const QString path = dataPath(QStringLiteral("a.txt"));
    QVERIFY(QFile::remove(path));
    QTRY_VERIFY_WITH_TIMEOUT(form->window->isWindowModified(), FollowMs);
    QCOMPARE(form->Memo1->text(), QStringLiteral("a1\r\na2\r\na3\r\n"));

    QVERIFY(writeBytes(path, "new\r\n"));
    auto* notice = form->window->findChild<QFrame*>(QStringLiteral("pnl_FileChanged"));
    QVERIFY(notice);
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), FollowMs);
    QCOMPARE(form->Memo1->text(), QStringLiteral("a1\r\na2\r\na3\r\n"));
}

void TestFollowingFiles::changeUnderEditsIsAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("是 writes the editor's text") << int(QMessageBox::Yes);
    QTest::newRow("否 writes nothing and keeps the edits") << int(QMessageBox::No);
}

// A change on disk while the editor holds edits is told; "保存" then asks before writing
// over the other program's text.
void TestFollowingFiles::changeUnderEditsIsAskedAbout()
{
    QFETCH(int, answer);
    auto form = showA();
    form->Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClicks(form->Memo1, QStringLiteral("x"));
    QVERIFY(form->window->isWindowModified());
    const QString path = dataPath(QStringLiteral("a.txt"));
    QVERIFY(saveAs(QStringLiteral("append"), path, "a1\r\na2\r\na3\r\noutside\r\n"));
    auto* notice = form->window->findChild<QFrame*>(QStringLiteral("pnl_FileChanged"));
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), FollowMs);
    QCOMPARE(form->Memo1->text(), QStringLiteral("xa1\r\na2\r\na3\r\n"));

    m_answers << QMessageBox::StandardButton(answer);
    form->btn_Save->click();
    QCOMPARE(m_boxes, QStringList {SaveOverQuestion});
    if (answer == QMessageBox::Yes) {
        QCOMPARE(readBytes(path), QByteArray("xa1\r\na2\r\na3\r\n"));
        QVERIFY(!form->window->isWindowModified());
        QVERIFY(!notice->isVisible());
    } else {
        QCOMPARE(readBytes(path), QByteArray("a1\r\na2\r\na3\r\noutside\r\n"));
        QVERIFY(form->window->isWindowModified());
        QCOMPARE(form->Memo1->text(), QStringLiteral("xa1\r\na2\r\na3\r\n"));
    }
}

// "重新读取" drops the edits for the file as it is now.
void TestFollowingFiles::readAgainDropsTheEdits()
{
    auto form = showA();
    QTest::keyClicks(form->Memo1, QStringLiteral("x"));
    QVERIFY(writeBytes(dataPath(QStringLiteral("a.txt")), "b1\r\n"));
    auto* notice = form->window->findChild<QFrame*>(QStringLiteral("pnl_FileChanged"));
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), FollowMs);
    auto* reload = notice->findChild<QPushButton*>(QStringLiteral("btn_Reload"));
    QVERIFY(reload);
    reload->click();
    QCOMPARE(form->Memo1->text(), QStringLiteral("b1\r\n"));
    QVERIFY(!form->window->isWindowModified());
    QVERIFY(!notice->isVisible());
    QCOMPARE(m_boxes, QStringList());
}

// Undoing every edit since the file was read leaves no edits: quitting asks nothing.
void TestFollowingFiles::undoneEditsAreNoEdits()
{
    auto form = showA();
    form->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Memo1, QStringLiteral("xy"));
    QVERIFY(form->window->isWindowModified());
    QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Memo1->text(), QStringLiteral("a1\r\na2\r\na3\r\n"));
    QVERIFY(!form->window->isWindowModified());
    QTest::keyClick(form->Memo1, Qt::Key_Y, Qt::ControlModifier); // and redo makes it one again
    QVERIFY(form->window->isWindowModified());
    QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
    form->mni_Close->trigger();
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(m_endings, 1);
}

QTEST_MAIN(TestFollowingFiles)
#include "TestFollowingFiles.moc"
