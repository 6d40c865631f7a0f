// The quote-file commands and the string-operations menu of the options window, driven
// through their controls: the drop-down box with its completion, 新建, 删除文件, 保存,
// the merge button, the "文件:" label and the menu of 字符串操作.

#include "ComboCompleter.h"
#include "Dialogs.h"
#include "FullDisk.h"
#include "ImageList.h"
#include "MemoEditor.h"
#include "Platform.h"
#include "ProgramUnderTest.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString CRLF = QStringLiteral("\r\n");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical:
        return QStringLiteral("error");
    case QMessageBox::Information:
        return QStringLiteral("information");
    case QMessageBox::Question:
        return QStringLiteral("question");
    case QMessageBox::Warning:
        return QStringLiteral("warning");
    default:
        return QStringLiteral("none");
    }
}

QString selectedText(MemoEditor* memo)
{
    memo->ensureFilled();
    return memo->textCursor().selectedText();
}

QStringList entries(const QComboBox* combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i) {
        names << combo->itemText(i);
    }
    return names;
}

// Keeps a file from being deleted while it lives: the immutable attribute, which stops
// even root, or for an ordinary user a folder without write permission.
class Undeletable
{
public:
    // As a non-root user this takes write permission from the file's folder, leaving the owner
    // only read and search, because removing a file needs write access to its folder. Root ignores
    // that permission, so for root the file gets the immutable attribute instead. Outside Linux
    // nothing is done and held() stays false.
    explicit Undeletable(const QString& path)
        : m_path(path)
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) {
            m_folder = QFileInfo(path).absolutePath();
            // m_held records whether the permission change took effect. A non-empty m_folder tells
            // the destructor that it was this branch, not the flag, that holds the file.
            m_held = QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        // Changing the immutable flag needs the right capability. If the call fails, m_held stays
        // false and the caller skips its test.
        m_held = setImmutable(true);
#endif
    }

    // Undoes whichever hold was taken: the folder gets owner read, write and search back, or the
    // flag is cleared. Either way the temporary folder can be removed in cleanup. Nothing is
    // undone when the hold failed.
    ~Undeletable()
    {
#ifdef Q_OS_LINUX
        if (!m_held) {
            return;
        }
        if (!m_folder.isEmpty()) {
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else {
            setImmutable(false);
        }
#endif
    }

    // False when neither the permission change nor the flag took effect; deleteThatFailsKeepsList
    // skips on false.
    bool held() const
    {
        return m_held;
    }

private:
#ifdef Q_OS_LINUX
    // Reads the file's attribute flags and writes them back with only the immutable bit changed,
    // so the other attributes stay as they were. It returns false if the open fails or either
    // ioctl fails, and closes the descriptor whenever the open succeeded.
    bool setImmutable(bool on) const
    {
        // O_NONBLOCK keeps the open from waiting when the path names a FIFO or a device.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
#endif

    QString m_path;
    // Set only in the non-root branch; left empty when the immutable flag is used instead.
    QString m_folder;
    bool m_held = false;
};

} // namespace

// Each test builds its own form on a fresh temporary folder. Message boxes and input dialogs never
// appear: their answers come from the fields below, and every box that is asked is recorded for
// the expectations.
class TestQuoteFileCommands : public QObject
{
    Q_OBJECT

public slots:
    // The "file" URL handler while a test runs: records what would be opened.
    void openUrl(const QUrl& url) { m_opened << url; }

private slots:
    // Installs the dialog answerers once for the whole run; the lambdas capture this and read and
    // write the fields below.
    void initTestCase();
    // Gives each test a new temporary folder with an empty Data subfolder, and clears the recorded
    // boxes, queued answers, prompts and opened URLs.
    void init();
    // Removes the file URL handler and deletes the temporary folder with everything the test wrote
    // into it.
    void cleanup();

    void choosingReadsTheFile_data();
    void choosingReadsTheFile();
    void choosingMissingFileKeepsEditor();
    void openingTheListRefreshesIt();
    void typingCompletes_data();
    void typingCompletes();
    void otherEditsAndFocusChooseNothing();

    void newCreatesEmptyFile();
    void newOnExistingFile_data();
    void newOnExistingFile();
    void newThatFailsEmptiesEditorOnly();
    void newFileIsSavedInDefaultEncoding();

    void deleteAnsweredNoChangesNothing();
    void deleteRemovesFileAndChoosesFirst();
    void deleteOnlyEntryKeepsEditor();
    void deleteTypedNameKeepsList();
    void deleteThatFailsKeepsList();

    void saveWritesRememberedEncoding_data();
    void saveWritesRememberedEncoding();
    void saveWithoutFile();
    void saveUnderAnotherName();
    void saveThatFailsKeepsButtonEnabled_data();
    void saveThatFailsKeepsButtonEnabled();

    void invalidNamesTouchNothing_data();
    void invalidNamesTouchNothing();

    void mergeRunsToolAndShowsWindowAgain();
    void importedCollectionsAreQuoteFiles();
    void fileLabelOpensDataFolder();
    void dataFolderThatCannotBeOpenedIsTold();

    void stringMenuLayout();
    void stringMenuOpensOnPress();
    void stringOperations_data();
    void stringOperations();
    void appendStringAsks_data();
    void appendStringAsks();
    void shortcutsRunNothing_data();
    void shortcutsRunNothing();
    void menuIgnoresRightButton();

private:
    // Builds the program on the path mottobar inside the temporary folder; each call makes a new
    // form, owned by the returned pointer.
    std::unique_ptr<ProgramUnderTest> makeForm();
    // Paths inside the Data subfolder of the temporary folder; an empty name gives the folder
    // itself, which the entryList checks use.
    QString dataPath(const QString& name) const { return m_dir->filePath(QStringLiteral("Data/") + name); }
    void writeData(const QString& name, const QByteArray& bytes) { writeFile(dataPath(name), bytes); }
    // Copies a file from the filecmds subfolder of the test data into Data under a new name. A
    // fixture that cannot be read becomes an empty file, because readAll returns an empty array.
    void copyFixture(const QString& fixture, const QString& name);
    // Chooses an entry as a click in the opened list does.
    static void choose(ProgramUnderTest& form, const QString& name);
    // Clears the box and types the keys into it; '\b' stands for Backspace.
    static void type(ProgramUnderTest& form, const QString& keys);
    // Sets the edit text first and then the entries through ComboList::setEntries, without reading
    // any file or choosing an entry.
    static void setList(ProgramUnderTest& form, const QString& text, const QStringList& names);

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_boxes; // "icon:text" of every box asked, in order
    QList<QMessageBox::StandardButton> m_answers; // answers to questions, in order
    // Prompt of each input dialog asked, in order.
    QStringList m_prompts;
    // What the input answerer gives back: whether the dialog counts as confirmed, and the text
    // entered. init does not reset these two, so only tests that set them first should rely on
    // them.
    bool m_inputConfirmed = false;
    QString m_inputText;
    // URLs handed to openUrl while it is the file URL handler.
    QList<QUrl> m_opened;
};

void TestQuoteFileCommands::initTestCase()
{
    InitResources();
    // Each box is recorded as "icon:text". The answer is the next queued one, or Ok when the queue
    // is empty, so a test that expects no question needs to queue nothing.
    Dialogs::setAnswerer([this](const QString& text, QMessageBox::Icon icon) {
        m_boxes << iconName(icon) + QLatin1Char(':') + text;
        return m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
    });
    // Every input dialog is recorded by its prompt, gets m_inputText as its text, and is confirmed
    // or cancelled by m_inputConfirmed.
    Dialogs::setInputAnswerer([this](const QString& prompt, QString* text) {
        m_prompts << prompt;
        *text = m_inputText;
        return m_inputConfirmed;
    });
}

void TestQuoteFileCommands::init()
{
    // A new QTemporaryDir per test, so files written by one test never appear in the list of the
    // next; the previous one was removed in cleanup.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Data")));
    m_boxes.clear();
    m_answers.clear();
    m_prompts.clear();
    m_opened.clear();
}

void TestQuoteFileCommands::cleanup()
{
    // fileLabelOpensDataFolder installs a handler for this scheme. Left in place, it would send
    // later file URLs to this object even after the test has ended.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_dir.reset();
}

std::unique_ptr<ProgramUnderTest> TestQuoteFileCommands::makeForm()
{
    return std::make_unique<ProgramUnderTest>(m_dir->filePath(QStringLiteral("mottobar")));
}

void TestQuoteFileCommands::copyFixture(const QString& fixture, const QString& name)
{
    writeData(name, readAll(QStringLiteral(MOTTOBAR_TEST_DATA "/filecmds/") + fixture));
}

void TestQuoteFileCommands::choose(ProgramUnderTest& form, const QString& name)
{
    // MatchFixedString with MatchCaseSensitive finds only an entry equal to the whole name, letter
    // case included.
    const int row = form.ComboBox1->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    QVERIFY2(row >= 0, qPrintable(name));
    form.ComboBox1->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which a click in the list does, so the signal is
    // emitted here by hand.
    emit form.ComboBox1->activated(row);
}

void TestQuoteFileCommands::type(ProgramUnderTest& form, const QString& keys)
{
    QLineEdit* edit = form.ComboBox1->lineEdit();
    // Each character is sent as its own key click, so completion runs after every character as it
    // does under typing.
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b')) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, QString(key));
        }
    }
}

void TestQuoteFileCommands::setList(ProgramUnderTest& form, const QString& text, const QStringList& names)
{
    form.ComboBox1->setEditText(text);
    ComboList::setEntries(form.ComboBox1, names);
}

// --- choosing and typing --------------------------------------------------------------------

void TestQuoteFileCommands::choosingReadsTheFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click in the list") << "click";
    QTest::newRow("Down key on the closed box") << "down";
}

void TestQuoteFileCommands::choosingReadsTheFile()
{
    QFETCH(QString, how);
    // The fixture's text is expected below as the three lines one, two and three, each ending in
    // CRLF.
    copyFixture(QStringLiteral("three-lines.txt"), QStringLiteral("a.txt"));
    writeData(QStringLiteral("b.txt"), "b\r\n");
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    // b.txt is both the edit text and the first entry, so Down on the closed box moves to the
    // second entry, a.txt.
    setList(*form, QStringLiteral("b.txt"), {QStringLiteral("b.txt"), QStringLiteral("a.txt")});
    // A position past the start, to show that choosing a file resets it to 0.
    form->rotation().ReadPos = 7;
    // Both ways of choosing must pass through the completer's entryChosen exactly once.
    QSignalSpy chosen(form->ComboBox1->findChild<ComboCompleter*>(), &ComboCompleter::entryChosen);

    if (how == QLatin1String("click")) {
        form->ComboBox1->showPopup();
        QAbstractItemView* list = form->ComboBox1->view();
        // The popup may appear only after the event loop runs, so the check is retried until it
        // shows.
        QTRY_VERIFY(list->isVisible());
        const QModelIndex index = list->model()->index(entries(form->ComboBox1).indexOf("a.txt"), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    } else {
        QTest::keyClick(form->ComboBox1, Qt::Key_Down);
    }

    QCOMPARE(chosen.count(), 1);
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("a.txt"));
    QCOMPARE(form->Memo1->text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    QCOMPARE(form->rotation().ReadPos, 0);
    // " 0/3" traces to ReadPos reset to 0 and the three lines read from the file.
    QCOMPARE(form->window->counterText(), QStringLiteral(" 0/3"));
    // After reading, the first line of the file is the editor's selection.
    QCOMPARE(selectedText(form->Memo1), QStringLiteral("one"));
    // The tooltip carries the full path of the chosen file, with native separators.
    QCOMPARE(form->ComboBox1->toolTip(), QDir::toNativeSeparators(dataPath(QStringLiteral("a.txt"))));
    QVERIFY(m_boxes.isEmpty());
}

void TestQuoteFileCommands::choosingMissingFileKeepsEditor()
{
    auto form = makeForm();
    // gone.txt is listed but no such file exists in Data.
    setList(*form, QString(), {QStringLiteral("gone.txt")});
    form->Memo1->setText(QStringLiteral("kept\r\n"));
    form->rotation().ReadPos = 4;

    choose(*form, QStringLiteral("gone.txt"));

    QCOMPARE(form->Memo1->text(), QStringLiteral("kept\r\n"));
    // The editor's text and its read position 4 stay, and no box is shown; only the tooltip
    // follows the chosen name.
    QCOMPARE(form->rotation().ReadPos, 4);
    QCOMPARE(form->ComboBox1->toolTip(), QDir::toNativeSeparators(dataPath(QStringLiteral("gone.txt"))));
    QVERIFY(m_boxes.isEmpty());
}

void TestQuoteFileCommands::openingTheListRefreshesIt()
{
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    // Data was empty, yet after showing, the list holds all.txt.
    QCOMPARE(entries(form->ComboBox1), QStringList {QStringLiteral("all.txt")});
    writeData(QStringLiteral("new.txt"), "n\r\n");
    // A stale entry and an upper-case edit text, to show that opening the list replaces the
    // entries with the files in Data.
    setList(*form, QStringLiteral("NEW.TXT"), {QStringLiteral("stale.txt")});

    form->ComboBox1->showPopup();
    form->ComboBox1->hidePopup();

    QStringList names = entries(form->ComboBox1);
    // Sorted first, because the order of the refreshed entries is not part of what is checked.
    names.sort();
    QCOMPARE(names, (QStringList {QStringLiteral("all.txt"), QStringLiteral("new.txt")}));
    // The text stays; the entry it names (letters in any case) is the selected one.
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("NEW.TXT"));
    QCOMPARE(form->ComboBox1->itemText(form->ComboBox1->currentIndex()), QStringLiteral("new.txt"));
    QCOMPARE(form->Memo1->text(), QString()); // opening the list reads nothing
}

void TestQuoteFileCommands::typingCompletes_data()
{
    // Columns: the keys typed, the text then shown, its selected completed part, the selected
    // entry (-1 for none), the editor's text, and the number of entryChosen signals.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("choices");

    const QString all = QStringLiteral("全部\r\n");
    const QString abc = QStringLiteral("abc\r\n");
    const QString before = QStringLiteral("before\r\n");
    // "a" matches all.txt before abc.txt because the first entry that begins with the typed text
    // wins; "ll.txt" stays selected after the typed "a".
    QTest::newRow("first entry that begins with a") << "a"
                                                    << "all.txt"
                                                    << "ll.txt" << 0 << all << 1;
    QTest::newRow("more letters, same entry") << "all"
                                              << "all.txt"
                                              << ".txt" << 0 << all << 1;
    // Trace of "ab": "a" chooses all.txt, then "b" replaces the selected "ll.txt", and "ab" now
    // completes to abc.txt, so there are two choices and the editor holds abc.
    QTest::newRow("another entry") << "ab"
                                   << "abc.txt"
                                   << "c.txt" << 1 << abc << 2;
    QTest::newRow("typed letters keep their case") << "ALL"
                                                   << "ALL.txt"
                                                   << ".txt" << 0 << all << 1;
    // No entry begins with "x": nothing is selected or chosen, and the editor keeps its earlier
    // text.
    QTest::newRow("no entry begins with it") << "x"
                                             << "x"
                                             << "" << -1 << before << 0;
    // Trace of "abx": after "ab" completes to abc.txt, "x" replaces the selected "c.txt". "abx"
    // matches nothing, the entry is deselected, and abc, the last file chosen, stays in the
    // editor.
    QTest::newRow("after no match") << "abx"
                                    << "abx"
                                    << "" << -1 << abc << 2;
    // Trace of "a\b": the Backspace deletes only the selected "ll.txt", leaving "a" with no
    // selected entry; the editor keeps all.txt.
    QTest::newRow("Backspace removes the completion") << "a\b"
                                                      << "a"
                                                      << "" << -1 << all << 1;
    // Trace of "ab\b\b": the first Backspace removes the completion "c.txt" and the second the
    // "b"; Backspace never completes, so "a" stays bare.
    QTest::newRow("Backspace completes nothing") << "ab\b\b"
                                                 << "a"
                                                 << "" << -1 << abc << 2;
    // Trace of "a\b\bb": the two Backspaces remove the completion and then the "a", and the "b"
    // typed into the empty box completes to b.txt, entry 2, the second file chosen.
    QTest::newRow("typing after Backspace") << "a\b\bb"
                                            << "b.txt"
                                            << ".txt" << 2 << QStringLiteral("b\r\n") << 2;
}

void TestQuoteFileCommands::typingCompletes()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(int, entry);
    QFETCH(QString, editor);
    QFETCH(int, choices);
    writeData(QStringLiteral("all.txt"), writtenBytes(QStringLiteral("全部\r\n")));
    writeData(QStringLiteral("abc.txt"), "abc\r\n");
    writeData(QStringLiteral("b.txt"), "b\r\n");
    auto form = makeForm();
    // Three files on disk and three entries in list order, with an editor text that shows whether
    // any file was read.
    setList(*form, QString(), {QStringLiteral("all.txt"), QStringLiteral("abc.txt"), QStringLiteral("b.txt")});
    form->Memo1->setText(QStringLiteral("before\r\n"));
    QSignalSpy chosen(form->ComboBox1->findChild<ComboCompleter*>(), &ComboCompleter::entryChosen);

    type(*form, keys);

    QCOMPARE(form->ComboBox1->currentText(), shown);
    QCOMPARE(form->ComboBox1->lineEdit()->selectedText(), selected);
    QCOMPARE(form->ComboBox1->currentIndex(), entry);
    QCOMPARE(form->Memo1->text(), editor);
    QCOMPARE(chosen.count(), choices);
    // The next character replaces the completed rest.
    if (!selected.isEmpty()) {
        // The caret stands at the end of the shown text, with the completed part selected before
        // it.
        QCOMPARE(form->ComboBox1->lineEdit()->cursorPosition(), shown.size());
    }
}

void TestQuoteFileCommands::otherEditsAndFocusChooseNothing()
{
    writeData(QStringLiteral("a.txt"), "a\r\n");
    writeData(QStringLiteral("b.txt"), "b\r\n");
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    setList(*form, QString(), {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    form->Memo1->setText(QStringLiteral("edited\r\n"));
    QSignalSpy chosen(form->ComboBox1->findChild<ComboCompleter*>(), &ComboCompleter::entryChosen);

    // Pasting an entry's name completes nothing and selects nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("b.txt"));
    // Ctrl+V pastes into the line edit; the name matches an entry exactly, yet completion does not
    // run.
    QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("b.txt"));
    QCOMPARE(form->ComboBox1->currentIndex(), -1);

    // Nor does the box choose the entry equal to its text when it loses the focus.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form->window));
    form->ComboBox1->setFocus();
    QTRY_VERIFY(form->ComboBox1->hasFocus());
    form->Memo1->setFocus();
    QTRY_VERIFY(form->Memo1->hasFocus());

    QCOMPARE(chosen.count(), 0);
    QCOMPARE(form->ComboBox1->currentIndex(), -1);
    QCOMPARE(form->Memo1->text(), QStringLiteral("edited\r\n"));
}

// --- 新建 ----------------------------------------------------------------------------------

void TestQuoteFileCommands::newCreatesEmptyFile()
{
    auto form = makeForm();
    form->Memo1->setText(QStringLiteral("x\r\ny\r\n"));
    form->rotation().ReadPos = 2;
    // The edit text names a file that neither exists nor is listed.
    setList(*form, QStringLiteral("新.txt"), {QStringLiteral("all.txt")});

    form->btn_New->click();

    QVERIFY(QFileInfo(dataPath(QStringLiteral("新.txt"))).isFile());
    QCOMPARE(QFileInfo(dataPath(QStringLiteral("新.txt"))).size(), 0);
    QCOMPARE(form->Memo1->text(), QString());
    QCOMPARE(entries(form->ComboBox1), (QStringList {QStringLiteral("all.txt"), QStringLiteral("新.txt")}));
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("新.txt"));
    // The edit formula on the empty text, the position no further than the count; the
    // read position stays.
    QCOMPARE(form->rotation().ReadPos, 2);
    // On the empty text n = 0, so the position is min(2, 0) + 1 = 1 and the count 0 + 1 = 1,
    // giving " 1/1".
    QCOMPARE(form->window->counterText(), QStringLiteral(" 1/1"));

    // Again: a second entry of the same name, the file still empty, no question asked.
    form->btn_New->click();
    QCOMPARE(entries(form->ComboBox1),
             (QStringList {QStringLiteral("all.txt"), QStringLiteral("新.txt"), QStringLiteral("新.txt")}));
    QCOMPARE(QFileInfo(dataPath(QStringLiteral("新.txt"))).size(), 0);

    // A name without an extension is taken as it is.
    form->ComboBox1->setEditText(QStringLiteral("abc"));
    form->btn_New->click();
    QVERIFY(QFileInfo(dataPath(QStringLiteral("abc"))).isFile());
    // No extension is added to the typed name.
    QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("abc.txt"))));
    QVERIFY(m_boxes.isEmpty());
}

void TestQuoteFileCommands::newOnExistingFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<QStringList>("boxes");

    // The question quotes the typed name; it is the only box expected when the file has content.
    const QStringList question {QStringLiteral("question:文件\"a.txt\"已存在，确定要清空吗？")};
    QTest::newRow("No keeps the file") << QByteArray("keep\r\n") << int(QMessageBox::No) << false << question;
    QTest::newRow("Yes empties it") << QByteArray("keep\r\n") << int(QMessageBox::Yes) << true << question;
    // An empty file is emptied and listed again without a question, so the queued No is never
    // used.
    QTest::newRow("an empty file is not asked about") << QByteArray() << int(QMessageBox::No) << true << QStringList();
}

void TestQuoteFileCommands::newOnExistingFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    QFETCH(QStringList, boxes);
    writeData(QStringLiteral("a.txt"), content);
    auto form = makeForm();
    setList(*form, QStringLiteral("a.txt"), {QStringLiteral("a.txt")});
    form->Memo1->setText(QStringLiteral("editor\r\n"));
    // Queued answer for the question, if one is asked.
    m_answers << QMessageBox::StandardButton(answer);

    form->btn_New->click();

    QCOMPARE(m_boxes, boxes);
    QCOMPARE(readAll(dataPath(QStringLiteral("a.txt"))), emptied ? QByteArray() : content);
    QCOMPARE(form->Memo1->text(), emptied ? QString() : QStringLiteral("editor\r\n"));
    // The entry is added again only when the file was emptied; No leaves the single entry.
    QCOMPARE(form->ComboBox1->count(), emptied ? 2 : 1);
}

void TestQuoteFileCommands::newThatFailsEmptiesEditorOnly()
{
    // A listed folder (hidden) cannot be made a file.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Data/.folder")));
    auto form = makeForm();
    // ".folder" is not in the list, and a folder of that name already exists in Data.
    setList(*form, QStringLiteral(".folder"), {QStringLiteral("all.txt")});
    form->Memo1->setText(QStringLiteral("editor\r\n"));

    form->btn_New->click();

    QCOMPARE(m_boxes.size(), 1);
    // The failure is told in an error box, yet the editor is still emptied below.
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("error:")), qPrintable(m_boxes.first()));
    QCOMPARE(form->Memo1->text(), QString());
    QCOMPARE(entries(form->ComboBox1), QStringList {QStringLiteral("all.txt")});
    QVERIFY(QFileInfo(dataPath(QStringLiteral(".folder"))).isDir());
}

void TestQuoteFileCommands::newFileIsSavedInDefaultEncoding()
{
    copyFixture(QStringLiteral("utf16le-mark.txt"), QStringLiteral("u.txt"));
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("u.txt")});
    // Choosing the UTF-16 LE file makes the program remember that encoding, so the save below
    // shows whether 新建 resets it.
    choose(*form, QStringLiteral("u.txt"));
    QCOMPARE(form->app->currentEncoding(), QuoteEncoding::Utf16LE);

    form->ComboBox1->setEditText(QStringLiteral("new.txt"));
    form->btn_New->click();
    form->Memo1->setText(QStringLiteral("新的\r\n"));
    form->btn_Save->click();

    // What reading the new empty file would have remembered: the system's code page without
    // a mark (UTF-8, or on Windows the ANSI code page); UTF-8 with its mark where that code
    // page has no letters for the text.
    const QString text = QStringLiteral("新的\r\n");
    // codePageHolds decides which of the two encodings is expected for this text.
    QCOMPARE(form->app->currentEncoding(), codePageHolds(text) ? QuoteEncoding::System : QuoteEncoding::Utf8Bom);
    QCOMPARE(readAll(dataPath(QStringLiteral("new.txt"))), writtenBytes(text));
    QVERIFY(m_boxes.isEmpty());
}

// --- 删除文件 ------------------------------------------------------------------------------

void TestQuoteFileCommands::deleteAnsweredNoChangesNothing()
{
    writeData(QStringLiteral("b.txt"), "b\r\n");
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("all.txt"), QStringLiteral("b.txt")});
    choose(*form, QStringLiteral("b.txt"));
    form->Memo1->setText(QStringLiteral("edited\r\n"));
    // The answer to the delete question.
    m_answers << QMessageBox::No;

    form->btn_Del->click();

    // The question quotes the name of the file to delete.
    QCOMPARE(m_boxes, QStringList {QStringLiteral("question:删除文件:\"b.txt\"")});
    QVERIFY(QFileInfo::exists(dataPath(QStringLiteral("b.txt"))));
    QCOMPARE(entries(form->ComboBox1), (QStringList {QStringLiteral("all.txt"), QStringLiteral("b.txt")}));
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("b.txt"));
    // The unsaved edit in the editor survives a No.
    QCOMPARE(form->Memo1->text(), QStringLiteral("edited\r\n"));
}

void TestQuoteFileCommands::deleteRemovesFileAndChoosesFirst()
{
    writeData(QStringLiteral("a.txt"), "a1\r\na2\r\n");
    writeData(QStringLiteral("b.txt"), "b\r\n");
    writeData(QStringLiteral("c.txt"), "c\r\n");
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    choose(*form, QStringLiteral("b.txt"));
    // A read position past the end of a.txt, to show it is reset when a.txt is read.
    form->rotation().ReadPos = 5;
    m_answers << QMessageBox::Yes;

    form->btn_Del->click();

    QCOMPARE(m_boxes, QStringList {QStringLiteral("question:删除文件:\"b.txt\"")});
    QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("b.txt"))));
    QCOMPARE(entries(form->ComboBox1), (QStringList {QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("a.txt"));
    QCOMPARE(form->ComboBox1->currentIndex(), 0);
    QCOMPARE(form->Memo1->text(), QStringLiteral("a1\r\na2\r\n"));
    // " 0/2" traces to the read position reset to 0 and the two lines of a.txt.
    QCOMPARE(form->window->counterText(), QStringLiteral(" 0/2"));
    QCOMPARE(form->ComboBox1->toolTip(), QDir::toNativeSeparators(dataPath(QStringLiteral("a.txt"))));
}

// With no entry left to read, the list is empty and the editor keeps the deleted file's text; the
// single box is the question.
void TestQuoteFileCommands::deleteOnlyEntryKeepsEditor()
{
    writeData(QStringLiteral("only.txt"), "only\r\n");
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("only.txt")});
    choose(*form, QStringLiteral("only.txt"));
    m_answers << QMessageBox::Yes;

    form->btn_Del->click();

    QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("only.txt"))));
    QCOMPARE(form->ComboBox1->count(), 0);
    QCOMPARE(form->Memo1->text(), QStringLiteral("only\r\n"));
    QCOMPARE(m_boxes.size(), 1);
}

void TestQuoteFileCommands::deleteTypedNameKeepsList()
{
    writeData(QStringLiteral("a.txt"), "a\r\n");
    // zeta.txt exists on disk but is not listed, while the listed b.txt has no file.
    writeData(QStringLiteral("zeta.txt"), "z\r\n");
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    type(*form, QStringLiteral("zeta.txt")); // no entry begins with it: none selected
    QCOMPARE(form->ComboBox1->currentIndex(), -1);
    m_answers << QMessageBox::Yes;

    form->btn_Del->click();

    // The typed name is deleted even though no entry is selected; the list is left as it was, and
    // its first entry is chosen and read.
    QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("zeta.txt"))));
    QCOMPARE(entries(form->ComboBox1), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("a.txt"));
    QCOMPARE(form->Memo1->text(), QStringLiteral("a\r\n"));
}

void TestQuoteFileCommands::deleteThatFailsKeepsList()
{
    writeData(QStringLiteral("a.txt"), "a\r\n");
    writeData(QStringLiteral("b.txt"), "b\r\n");
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    choose(*form, QStringLiteral("b.txt"));
    // Taken after choose, so b.txt was read before it was held. As a local, it is released when
    // the test function returns, before cleanup removes the folder.
    const Undeletable undeletable(dataPath(QStringLiteral("b.txt")));
    if (!undeletable.held()) {
        QSKIP("no way to keep a file from being deleted here");
    }
    m_answers << QMessageBox::Yes;

    form->btn_Del->click();

    // The error follows the Yes answer, and the list, the edit text and the editor's text stay as
    // they were.
    QCOMPARE(m_boxes, (QStringList {QStringLiteral("question:删除文件:\"b.txt\""), QStringLiteral("error:删除失败")}));
    QVERIFY(QFileInfo::exists(dataPath(QStringLiteral("b.txt"))));
    QCOMPARE(entries(form->ComboBox1), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("b.txt"));
    QCOMPARE(form->Memo1->text(), QStringLiteral("b\r\n"));
}

// --- 保存 ----------------------------------------------------------------------------------

void TestQuoteFileCommands::saveWritesRememberedEncoding_data()
{
    // Columns: the fixture, the byte order mark expected at the start of the saved file (empty for
    // none), and the codec name for QStringEncoder, where "System" means the system converter.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QString>("codec");

    QTest::newRow("UTF-16 LE with mark") << "utf16le-mark.txt" << QByteArray("\xFF\xFE") << "UTF-16LE";
    QTest::newRow("UTF-8 with mark") << "utf8-mark.txt" << QByteArray("\xEF\xBB\xBF") << "UTF-8";
    // Windows reads a file without a mark, and writes it back, in its ANSI code page.
    if (OnWindows && readsGbk()) {
        QTest::newRow("ANSI code page without mark") << "gb18030.txt" << QByteArray() << "System";
    } else if (!OnWindows) {
        QTest::newRow("GB18030 without mark") << "gb18030.txt" << QByteArray() << "GB18030";
    }
}

void TestQuoteFileCommands::saveWritesRememberedEncoding()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, mark);
    QFETCH(QString, codec);
    copyFixture(fixture, QStringLiteral("q.txt"));
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("q.txt")});
    choose(*form, QStringLiteral("q.txt"));
    // Characters outside ASCII are appended, so a save in the wrong encoding gives different
    // bytes.
    const QString text = form->Memo1->text() + QStringLiteral("有朋自远方来");
    form->Memo1->setText(text);

    form->btn_Save->click();

    QVERIFY(m_boxes.isEmpty());
    // Any name other than "System" goes to QStringEncoder by name; isValid catches a name this Qt
    // cannot encode.
    QStringEncoder encoder = codec == QLatin1String("System") ? QStringEncoder(QStringConverter::System)
                                                              : QStringEncoder(codec.toLatin1().constData());
    QVERIFY(encoder.isValid());
    const QByteArray encoded = encoder.encode(text);
    QCOMPARE(readAll(dataPath(QStringLiteral("q.txt"))), mark + encoded);
    // Greyed until the pointer leaves the button.
    QVERIFY(!form->btn_Save->isEnabled());
    // A Leave event sent straight to the button acts as the pointer leaving it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->btn_Save, &leave);
    QVERIFY(form->btn_Save->isEnabled());
}

// x.txt is neither listed nor on disk: saving tells so in an information box, creates no file, and
// leaves the button enabled.
void TestQuoteFileCommands::saveWithoutFile()
{
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("all.txt")});
    type(*form, QStringLiteral("x.txt"));
    form->Memo1->setText(QStringLiteral("text\r\n"));

    form->btn_Save->click();

    QCOMPARE(m_boxes, QStringList {QStringLiteral("information:保存失败")});
    QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("x.txt"))));
    QVERIFY(form->btn_Save->isEnabled());
}

// No question is asked even though b.txt already exists and is unlisted, and a.txt keeps its own
// text.
void TestQuoteFileCommands::saveUnderAnotherName()
{
    writeData(QStringLiteral("a.txt"), "a1\r\na2\r\n");
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("a.txt")});
    choose(*form, QStringLiteral("a.txt"));
    // b.txt came after the list was filled, so typing its name completes nothing.
    writeData(QStringLiteral("b.txt"), "b\r\n");
    form->ComboBox1->lineEdit()->clear();
    type(*form, QStringLiteral("b.txt"));
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("b.txt"));

    form->btn_Save->click();

    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(readAll(dataPath(QStringLiteral("b.txt"))), QByteArray("a1\r\na2\r\n"));
    QCOMPARE(readAll(dataPath(QStringLiteral("a.txt"))), QByteArray("a1\r\na2\r\n"));
}

void TestQuoteFileCommands::saveThatFailsKeepsButtonEnabled_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<qsizetype>("size"); // of the editor's text
    QTest::addColumn<QString>("reason");

    QTest::newRow("read-only file") << "read-only" << qsizetype(10) << "read-only";
    // A full disk: the text is smaller, then larger than what a file buffers.
    QTest::newRow("full disk, small text") << "limit" << qsizetype(300) << "File too large";
    QTest::newRow("full disk, large text") << "limit" << qsizetype(100000) << "File too large";
    QTest::newRow("FIFO") << "fifo" << qsizetype(10) << "not a regular file";
}

// The file stays as it was, the editor keeps the unsaved text, and the error says why.
void TestQuoteFileCommands::saveThatFailsKeepsButtonEnabled()
{
    QFETCH(QString, how);
    QFETCH(qsizetype, size);
    QFETCH(QString, reason);
    const QString path = dataPath(QStringLiteral("a.txt"));
    writeData(QStringLiteral("a.txt"), "a\r\n");
    auto form = makeForm();
    setList(*form, QString(), {QStringLiteral("a.txt")});
    choose(*form, QStringLiteral("a.txt"));
    QString text;
    // Each added line is 15 characters: 10 gives one line of 15, 300 gives exactly 20 lines, and
    // 100000 gives 6667 lines, or 100005.
    while (text.size() < size) {
        text += QStringLiteral("改过的一行 changed\r\n");
    }
    form->Memo1->setText(text);
#ifdef NoFullDiskHere
    if (how == "limit") {
        QSKIP(NoFullDiskHere);
    } else if (how == "fifo") {
        QSKIP("Windows has no FIFOs in its file system");
    }
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    form->btn_Save->click();
#else
    // The limit is held through a pointer so it can be released right after the click, before any
    // checks run.
    std::unique_ptr<FileSizeLimit> limit;
    if (how == "read-only") {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    } else if (how == "limit") {
        // The limit passed is a quarter of the text's character count: 75 for the 300 row, 25000
        // for the 100000 row.
        limit = std::make_unique<FileSizeLimit>(size / 4);
    } else {
        // a.txt is replaced by a FIFO of the same name, readable and writable by the owner only.
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Another file now has the name: saving over it is asked first.
        m_answers << QMessageBox::Yes;
    }

    form->btn_Save->click();
    limit.reset();
    if (how == "fifo") {
        // The FIFO row brings two boxes: the question about the changed file is taken off here, so
        // the checks below see only the error.
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes.takeFirst(), QStringLiteral("question:文件\"a.txt\"已被其他程序修改，仍要保存吗？"));
    }
#endif

    // Every row ends with one error box that names the file's native path and the reason.
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("error:")), qPrintable(m_boxes.first()));
    QVERIFY2(m_boxes.first().contains(QDir::toNativeSeparators(path)), qPrintable(m_boxes.first()));
    QVERIFY2(m_boxes.first().contains(reason), qPrintable(m_boxes.first()));
    QVERIFY(form->btn_Save->isEnabled());
    QCOMPARE(form->Memo1->text(), text);
    // The FIFO is not read back: opening a FIFO for reading waits for a writer.
    if (how != "fifo") {
        QCOMPARE(readAll(path), QByteArray("a\r\n"));
    }
    // System and Hidden are included so that FIFOs and hidden files show up; only a.txt and
    // all.txt may remain, so no other file was left in Data.
    QCOMPARE(QDir(dataPath(QString())).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList({QStringLiteral("a.txt"), QStringLiteral("all.txt")}));
}

// --- names that are not files of the data folder ---------------------------------------------

void TestQuoteFileCommands::invalidNamesTouchNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("boxes");

    // Each name points to the temporary folder itself, outside Data, into a subfolder of Data, or
    // is empty.
    const QStringList names {QStringLiteral(".."), QStringLiteral("../x"), QStringLiteral("a/b"), QString()};
    for (const QString& name : names) {
        // An empty name is labelled "empty" in the row name.
        const QByteArray label = name.isEmpty() ? QByteArray("empty") : name.toUtf8();
        // Four names times four commands give sixteen rows.
        QTest::addRow("新建 %s", label.constData()) << name << "new" << QStringList {QStringLiteral("error:新建失败")};
        QTest::addRow("删除文件 %s", label.constData())
            << name << "delete"
            << QStringList {QStringLiteral("question:删除文件:\"%1\"").arg(name), QStringLiteral("error:删除失败")};
        QTest::addRow("保存 %s", label.constData())
            << name << "save" << QStringList {QStringLiteral("information:保存失败")};
        QTest::addRow("choosing %s", label.constData()) << name << "choose" << QStringList();
    }
}

void TestQuoteFileCommands::invalidNamesTouchNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, command);
    QFETCH(QStringList, boxes);
    // A sentinel in the parent of Data, where "../x" points.
    writeFile(m_dir->filePath(QStringLiteral("x")), "sentinel\r\n");
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Data/a")));
    // A file inside a subfolder of Data, where "a/b" points.
    writeData(QStringLiteral("a/b"), "inside a folder\r\n");
    auto form = makeForm();
    form->Memo1->setText(QStringLiteral("editor\r\n"));
    setList(*form, name, {QStringLiteral("all.txt")});
    // Recorded so the check at the end can show the tooltip did not change.
    const QString hint = form->ComboBox1->toolTip();
    // Yes is queued so the delete goes past its question and reaches the file operation.
    m_answers << QMessageBox::Yes;

    if (command == QLatin1String("new")) {
        form->btn_New->click();
    } else if (command == QLatin1String("delete")) {
        form->btn_Del->click();
    } else if (command == QLatin1String("save")) {
        form->btn_Save->click();
    } else {
        // These names are not in the list and cannot be picked, so the window's fileChosen signal
        // is emitted directly.
        emit form->window->fileChosen();
    }

    QCOMPARE(m_boxes, boxes);
    QCOMPARE(readAll(m_dir->filePath(QStringLiteral("x"))), QByteArray("sentinel\r\n"));
    QCOMPARE(readAll(dataPath(QStringLiteral("a/b"))), QByteArray("inside a folder\r\n"));
    QStringList files = QDir(dataPath(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    files.sort();
    QCOMPARE(files, (QStringList {QStringLiteral("a"), QStringLiteral("all.txt")}));
    // The temporary folder holds exactly its two entries, the sentinel and Data, so nothing was
    // created beside them.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    QCOMPARE(form->Memo1->text(), QStringLiteral("editor\r\n"));
    QCOMPARE(entries(form->ComboBox1), QStringList {QStringLiteral("all.txt")});
    QCOMPARE(form->ComboBox1->toolTip(), hint);
}

// --- merging and the folder ---------------------------------------------------------------------

void TestQuoteFileCommands::mergeRunsToolAndShowsWindowAgain()
{
    auto form = makeForm();
    // The program at UNITEXT_PATH is copied to the path where the program under test looks for its
    // merge tool.
    QVERIFY(QFile::copy(QStringLiteral(UNITEXT_PATH), form->app->mergeToolPath()));
    writeData(QStringLiteral("a.txt"), writtenBytes(QStringLiteral("一\r\n")));
    writeData(QStringLiteral("b.txt"), writtenBytes(QStringLiteral("二\r\n")));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    // Before the merge, all.txt is shown and the editor is empty.
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("all.txt"));
    QCOMPARE(form->Memo1->text(), QString());

    // wait runs the event loop for up to 10 seconds until mergeFinished arrives.
    QSignalSpy finished(form->app.get(), &MottoBar::mergeFinished);
    form->btn_Merge->click();
    // Hidden while the tool runs, the event loop running; the button waits for the end.
    QVERIFY(!form->isVisible());
    QVERIFY(!form->btn_Merge->isEnabled());
    QVERIFY(finished.wait(10000));

    // all.txt holds a UTF-8 mark, then the text of a.txt, then that of b.txt.
    QCOMPARE(readAll(dataPath(QStringLiteral("all.txt"))), QByteArray("\xEF\xBB\xBF一\r\n二\r\n"));
    QVERIFY(form->isVisible());
    QVERIFY(form->btn_Merge->isEnabled());
    QVERIFY(m_boxes.isEmpty());
    // The shown all.txt is read again: the window comes back with the merged text.
    QCOMPARE(form->Memo1->text(), QStringLiteral("一\r\n二\r\n"));
    QVERIFY(!form->window->isWindowModified());
}

// "导入格言库(&I)..." copies the chosen collections into the data folder as quote files,
// UTF-8 with a mark and without the colour codes; a collection that is there with the same
// text is not copied again, and a changed one never writes over the first. What it did is
// told: with no tray (as on the offscreen screen) in a box, else from the tray icon.
void TestQuoteFileCommands::importedCollectionsAreQuoteFiles()
{
    auto form = makeForm();
    QVERIFY(form->mni_Import);
    QCOMPARE(form->mni_Import->text(), QStringLiteral("导入格言库(&I)..."));
    // The tray's visibility decides whether the result is told in a box; told gives the boxes
    // expected for a message in each case.
    const bool inBox = !form->TrayIcon1->isVisible();
    const auto told = [inBox](const QString& text) {
        return inBox ? QStringList {QStringLiteral("information:") + text} : QStringList();
    };
    QTemporaryDir elsewhere;
    const QString tang = elsewhere.filePath(QStringLiteral("tang300"));
    // A collection with a UTF-8 mark, escape colour codes around its first line, LF line ends and
    // a "%" separator line.
    const QByteArray collection("\xEF\xBB\xBF\x1B[32m床前明月光，疑是地上霜。\x1B[m\n    -- 李白《静夜思》\n%\n");
    writeFile(tang, collection);
    QString askedIn;
    // Records the folder the chooser is opened in, and picks the collection as the user's choice.
    Dialogs::setFileChooser([&](const QString& folder) {
        askedIn = folder;
        return QStringList {tang};
    });
    // Clears the chooser when the test ends, even if a check ends it early.
    const auto chooser = qScopeGuard([] { Dialogs::setFileChooser(nullptr); });

    form->mni_Import->trigger();
    // The chooser starts in the fortunes folder when that folder exists, otherwise in the
    // documents location.
    QCOMPARE(askedIn,
             QFileInfo(QStringLiteral("/usr/share/games/fortunes")).isDir()
                 ? QStringLiteral("/usr/share/games/fortunes")
                 : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Colour codes removed, LF turned into CRLF, the mark kept, and ".txt" added to the name.
    const QByteArray expected("\xEF\xBB\xBF床前明月光，疑是地上霜。\r\n    -- 李白《静夜思》\r\n%\r\n");
    QCOMPARE(readAll(dataPath(QStringLiteral("tang300.txt"))), expected);
    QCOMPARE(m_boxes, told(QStringLiteral("已导入格言库：tang300.txt")));
    // Listed at once, and shown as one entry.
    QVERIFY(entries(form->ComboBox1).contains(QStringLiteral("tang300.txt")));

    m_boxes.clear();
    form->mni_Import->trigger();
    // The same text again: only a box, and no second copy.
    QCOMPARE(m_boxes, told(QStringLiteral("“tang300”已在数据文件夹中（tang300.txt），内容相同，没有再导入。")));
    QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("tang300 (2).txt"))));

    m_boxes.clear();
    // Changed text under the same name: the first copy is kept and the new one gets " (2)" before
    // ".txt".
    writeFile(tang, QByteArray("\xEF\xBB\xBF举头望明月，低头思故乡。\n%\n"));
    form->mni_Import->trigger();
    QCOMPARE(readAll(dataPath(QStringLiteral("tang300.txt"))), expected);
    QCOMPARE(readAll(dataPath(QStringLiteral("tang300 (2).txt"))),
             QByteArray("\xEF\xBB\xBF举头望明月，低头思故乡。\r\n%\r\n"));
    QCOMPARE(m_boxes, told(QStringLiteral("已导入格言库：tang300 (2).txt")));
}

void TestQuoteFileCommands::fileLabelOpensDataFolder()
{
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    // Clicks on file URLs now reach openUrl instead of a file manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    // Data is removed first, to show that a click on the label makes the folder again before
    // opening it.
    QVERIFY(QDir(dataPath(QString())).removeRecursively());

    QTest::mouseClick(form->Label5, Qt::LeftButton);

    QVERIFY(QFileInfo(form->paths().DataDir).isDir());
    QCOMPARE(m_opened, QList<QUrl> {QUrl::fromLocalFile(form->paths().DataDir)});
}

// Without a file manager to open it, the folder is named in a box, not dropped in silence.
void TestQuoteFileCommands::dataFolderThatCannotBeOpenedIsTold()
{
#ifdef Q_OS_WIN
    QSKIP("Windows hands every folder to its shell, which opens it");
#endif
    // No URL handler is installed here, so the open goes to the desktop and, without a file
    // manager, fails.
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    // Boxes shown while the form starts are dropped, so only the one from the click is counted.
    m_boxes.clear();

    QTest::mouseClick(form->Label5, Qt::LeftButton);

    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().contains(QStringLiteral("无法打开文件夹")), qPrintable(m_boxes.first()));
    QVERIFY2(m_boxes.first().contains(QDir::toNativeSeparators(form->paths().DataDir)), qPrintable(m_boxes.first()));
}

// --- string operations ---------------------------------------------------------------------------

void TestQuoteFileCommands::stringMenuLayout()
{
    auto form = makeForm();
    // The button opens PopupMenu2 as soon as it is pressed, with no separate arrow.
    QCOMPARE(form->btn_CMD->menu(), form->PopupMenu2);
    QCOMPARE(form->btn_CMD->popupMode(), QToolButton::InstantPopup);

    // Separators become "-". A shortcut would add its own "shortcut" entry, and no such entry
    // appears in the expected lists, so the Alt texts after the tab are captions only.
    auto captions = [](const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            // Shown in the caption only: no key runs the item.
            if (!action->shortcut().isEmpty()) {
                texts << QStringLiteral("shortcut ") + action->shortcut().toString();
            }
        }
        return texts;
    };
    QCOMPARE(captions(form->PopupMenu2),
             (QStringList {QStringLiteral("移除"),
                           QStringLiteral("-"),
                           QStringLiteral("在最左边插入数字(&N)"),
                           QStringLiteral("在最右边插入字符串(&L)")}));
    // The first item's submenu is the form's N3 menu.
    QCOMPARE(form->PopupMenu2->actions().first()->menu(), form->N3);
    QCOMPARE(captions(form->N3),
             (QStringList {QStringLiteral("空行(&B)\tAlt+1"),
                           QStringLiteral("空格(&S)\tAlt+2"),
                           QStringLiteral("-"),
                           QStringLiteral("数字(&N)\tAlt+3"),
                           QStringLiteral("字母(&L)\tAlt+4")}));
}

void TestQuoteFileCommands::stringMenuOpensOnPress()
{
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    bool shown = false;
    // The menu runs its own loop: look at it from there, then close it.
    QTimer::singleShot(0, form->window, [&] {
        shown = form->PopupMenu2->isVisible();
        form->PopupMenu2->close();
    });

    QTest::mousePress(form->btn_CMD, Qt::LeftButton);

    QVERIFY(shown);
    // Releases the button so it is not left pressed.
    QTest::mouseRelease(form->btn_CMD, Qt::LeftButton);
}

void TestQuoteFileCommands::stringOperations_data()
{
    // Columns: the key of the action in the map below, the editor's text before it runs, and the
    // text expected after.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("空行") << "B1"
                          << "a\r\n   \r\nb"
                          << "a\r\nb\r\n";
    QTest::newRow("空格") << "S1"
                          << "a b　c\r\nd\te"
                          << "abc\r\nd\te";
    QTest::newRow("数字") << "N4"
                          << "第1课 2024年１"
                          << "第课 年１";
    QTest::newRow("字母") << "L1"
                          << "abc XYZ ｘ中文"
                          << "  ｘ中文";
    // Each line gets its index, counted from 0, and four spaces in front, and the last line gains
    // a CRLF.
    QTest::newRow("插入数字") << "mni_InsertNum"
                              << "x\r\ny"
                              << "0    x\r\n1    y\r\n";
}

// Each item is one edit of the editor, which one undo takes back.
void TestQuoteFileCommands::stringOperations()
{
    QFETCH(QString, item);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto form = makeForm();
    // Maps each row's key to the form's action of that name.
    const QHash<QString, QAction*> actions {{QStringLiteral("B1"), form->B1},
                                            {QStringLiteral("S1"), form->S1},
                                            {QStringLiteral("N4"), form->N4},
                                            {QStringLiteral("L1"), form->L1},
                                            {QStringLiteral("mni_InsertNum"), form->mni_InsertNum}};
    form->Memo1->setText(before);
    // A position of 2, to show the operation leaves it and that the counter caps it at the line
    // count.
    form->rotation().ReadPos = 2;

    actions.value(item)->trigger();

    QCOMPARE(form->Memo1->text(), after);
    QCOMPARE(form->rotation().ReadPos, 2);
    // The edit formula: ReadPos + 1 and N + 1, the position no further than the count.
    const int n = form->Memo1->count();
    QCOMPARE(form->window->counterText(), QStringLiteral(" %1/%2").arg(std::min(2, n) + 1).arg(n + 1));
    // The editor is filled before undo, as selectedText also does before reading the cursor.
    form->Memo1->ensureFilled();
    form->Memo1->undo();
    QCOMPARE(form->Memo1->text(), before);
    // After one undo, nothing is left to undo: the operation was a single step, and setText left
    // no step of its own.
    QVERIFY(!form->Memo1->document()->isUndoAvailable());
}

void TestQuoteFileCommands::appendStringAsks_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");

    // The confirmed text goes at the end of every line, and the last line gains a CRLF.
    QTest::newRow("confirmed") << true << "!"
                               << "x!\r\ny!\r\n";
    QTest::newRow("cancelled") << false << "!"
                               << "x\r\ny";
    // A confirmed empty answer leaves the text exactly as a cancel does.
    QTest::newRow("confirmed empty") << true << ""
                                     << "x\r\ny";
}

void TestQuoteFileCommands::appendStringAsks()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    auto form = makeForm();
    form->Memo1->setText(QStringLiteral("x\r\ny"));
    m_inputConfirmed = confirmed;
    m_inputText = answer;

    form->mni_String->trigger();

    // Every row asks exactly once, with this prompt.
    QCOMPARE(m_prompts, QStringList {QStringLiteral("放在每行的最右边的字符串")});
    QCOMPARE(form->Memo1->text(), after);
}

void TestQuoteFileCommands::shortcutsRunNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+1") << int(Qt::Key_1);
    QTest::newRow("Alt+2") << int(Qt::Key_2);
    QTest::newRow("Alt+3") << int(Qt::Key_3);
    QTest::newRow("Alt+4") << int(Qt::Key_4);
}

void TestQuoteFileCommands::shortcutsRunNothing()
{
    QFETCH(int, key);
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    const QString text = QStringLiteral("a 1\r\n\r\nb 2\r\n");
    form->Memo1->setText(text);
    QSignalSpy triggered(form->PopupMenu2, &QMenu::triggered);
    // Focus is on Cancel, so the Alt keys go to the window rather than into the editor.
    form->btn_Cancel->setFocus();

    QTest::keyClick(form->btn_Cancel, Qt::Key(key), Qt::AltModifier);

    QCOMPARE(form->Memo1->text(), text);
    // The text has an empty line, spaces and digits, so running any of the four operations would
    // change it.
    QCOMPARE(triggered.count(), 0);
}

void TestQuoteFileCommands::menuIgnoresRightButton()
{
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form->window));
    form->Memo1->setText(QStringLiteral("x\r\n"));
    // Opened by hand at a point inside the form, and the popup is waited for until it shows.
    form->PopupMenu2->popup(form->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(form->PopupMenu2));
    // The centre of the insert-number item, used by both clicks.
    const QPoint item = form->PopupMenu2->actionGeometry(form->mni_InsertNum).center();

    // A right click on the item neither runs it nor closes the menu.
    QTest::mouseClick(form->PopupMenu2, Qt::RightButton, {}, item);
    QCOMPARE(form->Memo1->text(), QStringLiteral("x\r\n"));
    QVERIFY(form->PopupMenu2->isVisible());

    // A left click on the same point runs it, putting index 0 and four spaces in front of the
    // line.
    QTest::mouseClick(form->PopupMenu2, Qt::LeftButton, {}, item);
    QCOMPARE(form->Memo1->text(), QStringLiteral("0    x\r\n"));
}

QTEST_MAIN(TestQuoteFileCommands)
#include "TestQuoteFileCommands.moc"
