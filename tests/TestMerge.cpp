#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include "Platform.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// A data folder's entries: name and bytes; a name ending in "/" is a subfolder.
using FileList = QList<QPair<QString, QByteArray>>;

struct RunResult
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The merge tool run with the arguments; in the locale when one is given, else in the test's.
RunResult runUnitext(const QStringList& arguments,
                     const QString& program = QStringLiteral(UNITEXT_PATH),
                     const QString& locale = QString())
{
    QProcess process;
    if (!locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.remove(QStringLiteral("LANGUAGE"));
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    RunResult run;
    if (process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

RunResult mergeFolder(const QString& folder)
{
    return runUnitext({QStringLiteral("--data"), folder});
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool makeFolder(const QString& folder, const FileList& files)
{
    const QDir dir(folder);
    for (const auto& [name, bytes] : files) {
        if (name.endsWith(QLatin1Char('/'))) {
            if (!dir.mkdir(name) || !writeFile(dir.filePath(name + QStringLiteral("inner.txt")), bytes)) {
                return false;
            }
        } else if (!writeFile(dir.filePath(name), bytes)) {
            return false;
        }
    }
    return true;
}

QByteArray utf8(const char* text)
{
    return QByteArray(text);
}

// A file without a mark, as this platform writes one: UTF-8, or on Windows the ANSI code
// page (UTF-8 with its mark where that page has no letters for the text).
QByteArray plain(const char* utf8Text)
{
    return writtenBytes(QString::fromUtf8(utf8Text));
}

QByteArray withMark(const char* mark, QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return QByteArray(mark) + QByteArray(encoder(text));
}

// What all.txt must hold for these lines: the UTF-8 mark, then each line and CR LF.
QByteArray allTxt(const QList<QByteArray>& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

} // namespace

class TestMerge : public QObject
{
    Q_OBJECT

private slots:
    void mergesEveryByte_data();
    void mergesEveryByte();
    void leavesUnchangedFileAlone();
    void skipsUnreadableFile();
    void keepsOldFileWhenWriteFails_data();
    void keepsOldFileWhenWriteFails();
    void refusesSpecialFiles_data();
    void refusesSpecialFiles();
    void reportsUndecodableNames();
    void refusesMissingDataFolder_data();
    void refusesMissingDataFolder();
    void mergesDataFolderBesideProgram();
    void printsHelp_data();
    void printsHelp();
    void refusesUnknownArguments_data();
    void refusesUnknownArguments();
};

void TestMerge::mergesEveryByte_data()
{
    QTest::addColumn<FileList>("files");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty folder") << FileList {} << QByteArray();
    QTest::newRow("empty all.txt stays empty") << FileList {{"all.txt", QByteArray()}} << QByteArray();
    QTest::newRow("lines typed into all.txt come first and stay") << FileList {
        {"all.txt", withMark("\xFF\xFE", QStringConverter::Utf16LE, QStringLiteral("自己\r\n甲\r\n\r\n自己"))},
        {"a.txt", plain("甲\r\n乙")}} << allTxt({"自己", "甲", "乙"});

    const QByteArray nul(1, '\0');
    // Off Windows 0xFF is not a character and reads as U+FFFD; on Windows what the ANSI code
    // page makes of a byte it does not define is its own affair, and the row does without.
    const QByteArray notACharacter(OnWindows ? "" : "\xFF");
    const QByteArray replacement(OnWindows ? "" : "\xEF\xBF\xBD");
    const QByteArray binary = nul + "\x01\x02\r\nbin" + nul + notACharacter + "ary\r\n";
    // Bytes of the code page that are not UTF-8: GB18030 bytes, GBK on a Chinese Windows (你好,
    // then 甲 again); on a Western Windows code page 1252 (café, à la).
    const QByteArray codePageFile(readsGbk() ? "\xC4\xE3\xBA\xC3\r\n\xBC\xD7" : "caf\xE9\r\n\xE0 la");
    QList<QByteArray> codePageLines {"你好"};
    if (!readsGbk()) {
        codePageLines = {"café", "à la"};
    }
    FileList kinds {
        {".h.txt", plain("零\n")},
        {"a-mark.txt", utf8("\xEF\xBB\xBF甲\r\n乙\r\n")},
        {"B-le.txt", withMark("\xFF\xFE", QStringConverter::Utf16LE, QStringLiteral("乙\r\n丙\n"))},
        {"c-be.txt", withMark("\xFE\xFF", QStringConverter::Utf16BE, QStringLiteral("丁\r\r\n戊"))},
        // Blank line, a repeat, two lines equal only once trimmed, LF CR as two breaks.
        {"d-plain.txt", plain("  \t\r\n甲\nhello \n hello\n\rx")},
        {"e-gb.txt", codePageFile},
        // A line of control characters only counts as blank; 0xFF is not a character.
        {"f-bin.txt", binary},
        {"g.TXT", plain("庚")},
        {"x.txt/", plain("不要")},
        {"notes.md", plain("不要\r\n")},
        {"all.txt", plain("old\r\n")},
    };
    // On Windows ALL.TXT is all.txt: names differ only in case there.
    if (!OnWindows) {
        kinds.insert(kinds.size() - 1, {"ALL.TXT", plain("旧\r\n")});
    }
    const QList<QByteArray> merged
        = QList<QByteArray> {"old", "零", "甲", "乙", "丙", "丁", "戊", "hello ", " hello", "x"} + codePageLines
        + QList<QByteArray> {"bin" + nul + replacement + "ary", "庚"};
    QTest::newRow("marks, encodings, line breaks, repeats, blanks") << kinds << allTxt(merged);

    // Every kind of line break splits, as the quote list reads them: CR LF, lone CR, lone LF,
    // LF CR as two breaks, CR CR LF as two; in UTF-8 and UTF-16 alike.
    QTest::newRow("mixed line breaks") << FileList {
        {"a.txt", utf8("a\rb\nc\n\rd\r\r\ne\r\r \rf\r\n")},
        {"b.txt", withMark("\xFF\xFE", QStringConverter::Utf16LE, QStringLiteral("\r\rg\n\nh\n\r\r\ni"))},
    } << allTxt({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    // Not UTF-8 only far into the file, or in subtle ways: still read as GB18030 (你好).
    // Windows never guesses: a file without a mark is in the ANSI code page.
    if (!OnWindows) {
        QTest::newRow("late or subtle GB18030") << FileList {
            {"a.txt", QByteArray(5000, 'x') + "\r\n\xC4\xE3\xBA\xC3"},
            {"b.txt", QByteArray("y\xC0\x80")},
            {"c.txt", QByteArray("z\xED\xA0\x80")},
            // A four-byte sequence after a two-byte one: 你, U+0080.
            {"d.txt", QByteArray("\xC4\xE3\x81\x30\x81\x30")},
        } << allTxt({QByteArray(5000, 'x'), "\xE4\xBD\xA0\xE5\xA5\xBD", "y\xE7\xBA\xAE", "z\xE9\xA0\x8E\xEF\xBF\xBD", "\xE4\xBD\xA0\xC2\x80"});
    }

    // A fortune collection among the files: all.txt in fortune form, entries whole, each
    // plain line an entry of its own, a repeated entry dropped (its lines may repeat).
    const auto fortuneTxt = [](const QList<QByteArray>& entries) {
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QByteArray& entry : entries) {
            bytes += entry + "\r\n%\r\n";
        }
        return bytes;
    };
    QTest::newRow("fortune collection with a plain file") << FileList {
        {"a.txt", plain("甲\r\n\r\n乙\n")},
        {"tang.txt",
         plain("\n床前明月光，\n疑是地上霜。\n    -- 李白\n%\n静夜思\n    -- 李白\n%\n床前明月光，\n疑是地上霜。\n    "
               "-- 李白\n%\n%\n")},
    } << fortuneTxt({"甲", "乙", "床前明月光，\r\n疑是地上霜。\r\n    -- 李白", "静夜思\r\n    -- 李白"});
    QTest::newRow("all.txt in fortune form stays so, merged again") << FileList {
        {"all.txt", fortuneTxt({"甲", "a1\r\na2"})},
        {"a.txt", plain("甲\r\n丙\r\n")},
    } << fortuneTxt({"甲", "a1\r\na2", "丙"});
    QTest::newRow("a % with a blank after it is a plain line")
        << FileList {{"a.txt", plain("甲\r\n% \r\n甲\r\n")}} << allTxt({"甲", "% "});
    QTest::newRow("nothing but % lines") << FileList {{"a.txt", plain("%\n%\n")}, {"b.txt", plain("乙\n")}}
                                         << fortuneTxt({"乙"});

    // The merged lines are kept in blocks of a fixed size: lines that fill several of them,
    // and one longer than a block, must still be recognised when they come again.
    QList<QByteArray> many;
    for (int i = 0; i < 3000; ++i) {
        many.append(QByteArray::number(i).leftJustified(200, '-'));
    }
    many.append(QByteArray(300000, 'x'));
    const QByteArray manyText = many.join("\r\n") + "\r\n";
    QTest::newRow("more lines than one block holds")
        << FileList {{"a.txt", manyText + manyText}, {"b.txt", manyText + "end"}}
        << allTxt(many + QList<QByteArray> {"end"});

    // Names that differ only in case are two files off Windows, one file on Windows; there a
    // differently cased all.txt is all.txt itself.
    if (OnWindows) {
        QTest::newRow("name order ignores case")
            << FileList {{"b.txt", "b"}, {"C.txt", "c"}, {"a.txt", "a"}} << allTxt({"a", "b", "c"});
    } else {
        QTest::newRow("name order ignores case")
            << FileList {{"b.txt", "b"}, {"C.txt", "c"}, {"a.txt", "a"}, {"A.txt", "A"}}
            << allTxt({"A", "a", "b", "c"});
        QTest::newRow("differently cased all file is neither read nor written")
            << FileList {{"All.Txt", utf8("旧")}, {"a.txt", utf8("新")}} << allTxt({"新"});
    }
}

void TestMerge::mergesEveryByte()
{
    QFETCH(FileList, files);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir.path(), files));

    const RunResult run = mergeFolder(dir.path());

    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("all.txt"))), expected);
    // Nothing else in the folder changed, and no temporary file was left behind.
    QStringList names {QStringLiteral("all.txt")};
    for (const auto& [name, bytes] : files) {
        if (name != QLatin1String("all.txt")) {
            const QString path = dir.filePath(name.endsWith(QLatin1Char('/')) ? name + "inner.txt" : name);
            QCOMPARE(readFile(path), bytes);
        }
        names.append(name.chopped(name.endsWith(QLatin1Char('/')) ? 1 : 0));
    }
    names.removeDuplicates();
    names.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), names);
}

void TestMerge::leavesUnchangedFileAlone()
{
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir.path(), {{"a.txt", plain("甲\r\n")}}));
    const QString allPath = dir.filePath(QStringLiteral("all.txt"));
    QCOMPARE(mergeFolder(dir.path()).status, 0);

    const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        QFile all(allPath);
        QVERIFY(all.open(QIODevice::ReadWrite));
        QVERIFY(all.setFileTime(past, QFileDevice::FileModificationTime));
    }
    QCOMPARE(mergeFolder(dir.path()).status, 0);
    QCOMPARE(QFileInfo(allPath).lastModified(), past);
    QCOMPARE(readFile(allPath), allTxt({"甲"}));

    // A new line does replace it.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.txt")), plain("乙")));
    QCOMPARE(mergeFolder(dir.path()).status, 0);
    QCOMPARE(readFile(allPath), allTxt({"甲", "乙"}));
    QVERIFY(QFileInfo(allPath).lastModified() != past);
}

void TestMerge::skipsUnreadableFile()
{
    QTemporaryDir dir;
    if (OnWindows) {
        QSKIP("Windows has no permission that keeps a file's owner from reading it");
    }
    QVERIFY(makeFolder(dir.path(), {{"a.txt", utf8("甲")}, {"b.txt", utf8("乙")}, {"c.txt", utf8("丙")}}));
    const QString locked = dir.filePath(QStringLiteral("b.txt"));
    QVERIFY(QFile::setPermissions(locked, {}));
    if (QFile(locked).open(QIODevice::ReadOnly)) {
        QSKIP("this user reads files whatever their permissions");
    }

    const RunResult run = mergeFolder(dir.path());

    QCOMPARE(run.status, 1);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(locked).toUtf8()), run.err.constData());
    QCOMPARE(readFile(dir.filePath(QStringLiteral("all.txt"))), allTxt({"甲", "丙"}));
}

void TestMerge::keepsOldFileWhenWriteFails_data()
{
    QTest::addColumn<QString>("failure");

    QTest::newRow("all.txt is a folder") << "folder";
    QTest::newRow("read-only all.txt") << "read-only file";
    QTest::newRow("read-only data folder") << "read-only folder";
}

void TestMerge::keepsOldFileWhenWriteFails()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir.path(), {{"a.txt", utf8("新")}}));
    const QString allPath = dir.filePath(QStringLiteral("all.txt"));
    const QString oldPath = failure == "folder" ? allPath + QStringLiteral("/inner.txt") : allPath;
    if (failure == "folder") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("all.txt")));
    }
    QVERIFY(writeFile(oldPath, utf8("旧\r\n")));

    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
    if (failure == "read-only file") {
        QVERIFY(QFile::setPermissions(allPath, QFile::ReadOwner));
        if (QFile(allPath).open(QIODevice::ReadWrite)) {
            QSKIP("this user writes files whatever their permissions");
        }
    } else if (failure == "read-only folder") {
        if (OnWindows) {
            QSKIP("Windows lets files be written into a folder marked read-only");
        }
        QVERIFY(QFile::setPermissions(dir.path(), readOnly));
        if (QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly)) {
            QFile::remove(dir.filePath(QStringLiteral("probe")));
            QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);
            QSKIP("this user writes into folders whatever their permissions");
        }
    }

    const RunResult run = mergeFolder(dir.path());
    QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);

    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(allPath).toUtf8()), run.err.constData());
    QCOMPARE(readFile(oldPath), utf8("旧\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"a.txt", "all.txt"}));
}

void TestMerge::refusesSpecialFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");

    QTest::newRow("FIFO all.txt") << "all.txt"
                                  << "fifo" << 2;
    QTest::newRow("socket all.txt") << "all.txt"
                                    << "socket" << 2;
    QTest::newRow("dangling link all.txt") << "all.txt"
                                           << "dangling link" << 2;
    QTest::newRow("FIFO x.txt") << "x.txt"
                                << "fifo" << 1;
    QTest::newRow("dangling link x.txt") << "x.txt"
                                         << "dangling link" << 1;
}

// A FIFO would block the open for ever; such entries are named and left alone, at once.
void TestMerge::refusesSpecialFiles()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs, sockets and links are Unix files");
#else
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, status);
    QTemporaryDir dir;
    QTemporaryDir outside;
    QVERIFY(makeFolder(dir.path(), {{"a.txt", utf8("甲")}}));
    const QString path = dir.filePath(name);
    const QString target = outside.filePath(QStringLiteral("made.txt"));
    int socketFd = -1;
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        QVERIFY(size_t(bytes.size()) < sizeof(address.sun_path));
        std::copy(bytes.cbegin(), bytes.cend(), address.sun_path);
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    } else {
        QVERIFY(QFile::link(target, path));
    }

    const RunResult run = mergeFolder(dir.path());
    if (socketFd >= 0) {
        ::close(socketFd);
    }

    QCOMPARE(run.status, status);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(path).toUtf8()), run.err.constData());
    QVERIFY(!QFileInfo::exists(target));
    if (name == "x.txt") {
        QCOMPARE(readFile(dir.filePath(QStringLiteral("all.txt"))), allTxt({"甲"}));
    } else {
        QVERIFY(!QFileInfo(path).isFile());
    }
#endif
}

// Names that are not UTF-8 are left out of Qt's listings; the merge says so.
void TestMerge::reportsUndecodableNames()
{
#ifndef Q_OS_UNIX
    QSKIP("file names are UTF-16 on Windows");
#else
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir.path(), {{"a.txt", utf8("甲")}}));
    const QByteArray name("caf\xE9.txt");
    QFile file;
    QVERIFY(file.open(::creat((QFile::encodeName(dir.path()) + '/' + name).constData(), 0600),
                      QIODevice::WriteOnly,
                      QFileDevice::AutoCloseHandle));
    QCOMPARE(file.write("乙"), 3);
    file.close();
    QVERIFY(makeFolder(dir.path(), {{"notes", utf8("不合并")}}));

    const RunResult run = mergeFolder(dir.path());

    QCOMPARE(run.status, 1);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(QFile::encodeName(dir.path()) + "/caf\\xE9.txt"), run.err.constData());
    QCOMPARE(readFile(dir.filePath(QStringLiteral("all.txt"))), allTxt({"甲"}));
#endif
}

void TestMerge::refusesMissingDataFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("said");

    QTest::newRow("missing") << "missing" << QString() << QString();
    QTest::newRow("a file") << "file" << QString() << QString();
    QTest::newRow("missing in English") << "missing"
                                        << "en_US.UTF-8"
                                        << "Unitext: no data folder ";
    // The tool's complaints in the user's language too.
    QTest::newRow("missing in zh_CN") << "missing"
                                      << "zh_CN.UTF-8"
                                      << "Unitext：没有数据文件夹 ";
    QTest::newRow("missing in zh_TW") << "missing"
                                      << "zh_TW.UTF-8"
                                      << "Unitext：沒有資料夾 ";
}

void TestMerge::refusesMissingDataFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, locale);
    QFETCH(QString, said);
    if (!locale.isEmpty() && !localeReachesPrograms(locale)) {
        QSKIP("the display language, not the locale, decides here");
    }
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "keep"));

    const RunResult run
        = runUnitext({QStringLiteral("--data"), dir.filePath(name)}, QStringLiteral(UNITEXT_PATH), locale);

    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(dir.filePath(name)).toUtf8()), run.err.constData());
    QVERIFY2(run.err.startsWith(said.toUtf8()), run.err.constData()); // "" with the test's own locale
    QCOMPARE(readFile(dir.filePath(QStringLiteral("file"))), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

// Started by mottobar without arguments, the tool merges "Data" beside its own file.
void TestMerge::mergesDataFolderBesideProgram()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Unitext"));
    QVERIFY(QFile::copy(QStringLiteral(UNITEXT_PATH), program));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Data")));
    QVERIFY(makeFolder(dir.filePath(QStringLiteral("Data")), {{"a.txt", plain("甲\n甲\n乙")}}));

    const RunResult run = runUnitext({}, program);

    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Data/all.txt"))), allTxt({"甲", "乙"}));
}

// The help and the complaints speak the user's language; English, their own, in the C
// locale.
void TestMerge::printsHelp_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("needed");

    QTest::newRow("C") << "C" << QStringList {"Usage: ", "--data", "all.txt", "GB18030", "Exit status", "64"};
    QTest::newRow("en_US") << "en_US.UTF-8" << QStringList {"Usage: ", "Options:", "Exit status"};
    QTest::newRow("zh_CN") << "zh_CN.UTF-8"
                           << QStringList {
                                  "用法：", "[选项]", "选项：", "--data <dir>  合并文件夹", "GB18030", "退出状态"};
    QTest::newRow("zh_TW") << "zh_TW.UTF-8"
                           << QStringList {"用法：", "[選項]", "選項：", "--data <dir>  合併資料夾", "結束狀態"};
}

void TestMerge::printsHelp()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, needed);
    if (!localeReachesPrograms(locale)) {
        QSKIP("the merge tool takes the user's languages from another locale here");
    }

    const RunResult run = runUnitext({QStringLiteral("--help")}, QStringLiteral(UNITEXT_PATH), locale);

    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QString help = QString::fromUtf8(run.out);
    for (const QString& text : needed) {
        QVERIFY2(help.contains(text), qPrintable(text));
    }
}

void TestMerge::refusesUnknownArguments_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem"); // the first line
    QTest::addColumn<QString>("usage"); // the second

    const QString usage = QStringLiteral("Usage: Unitext [--data <dir>] | --help");
    const QString chinese = QStringLiteral("用法：Unitext [--data <dir>] | --help"); // the same in both scripts
    QTest::newRow("unknown option") << "en_US.UTF-8" << QStringList {"--bogus"} << "Unitext: Unknown option 'bogus'."
                                    << usage;
    QTest::newRow("stray argument") << "en_US.UTF-8" << QStringList {"Data"} << "Unitext: Unexpected argument 'Data'."
                                    << usage;
    QTest::newRow("folder missing") << "en_US.UTF-8" << QStringList {"--data"}
                                    << "Unitext: Missing value after '--data'." << usage;
    QTest::newRow("folder empty") << "en_US.UTF-8" << QStringList {"--data="}
                                  << "Unitext: The option --data needs a folder." << usage;
    QTest::newRow("unknown option in zh_CN")
        << "zh_CN.UTF-8" << QStringList {"--bogus"} << "Unitext: 未知选项“bogus”。" << chinese;
    QTest::newRow("two unknown options in zh_CN")
        << "zh_CN.UTF-8" << QStringList {"--bogus", "-x"} << "Unitext: 未知选项：bogus, x。" << chinese;
    QTest::newRow("stray argument in zh_CN")
        << "zh_CN.UTF-8" << QStringList {"Data"} << "Unitext: 无法识别的参数“Data”。" << chinese;
    QTest::newRow("folder missing in zh_TW")
        << "zh_TW.UTF-8" << QStringList {"--data"} << "Unitext: 「--data」後面缺少值。" << chinese;
    QTest::newRow("folder empty in zh_TW")
        << "zh_TW.UTF-8" << QStringList {"--data="} << "Unitext: 選項 --data 需要一個資料夾。" << chinese;
    QTest::newRow("value after --help in zh_TW")
        << "zh_TW.UTF-8" << QStringList {"--help=1"} << "Unitext: 「--help」後面不應有值。" << chinese;
}

void TestMerge::refusesUnknownArguments()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    QFETCH(QString, usage);
    if (!localeReachesPrograms(locale)) {
        QSKIP("the merge tool takes the user's languages from another locale here");
    }

    const RunResult run = runUnitext(arguments, QStringLiteral(UNITEXT_PATH), locale);

    QCOMPARE(run.status, 64);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(err, problem + QLatin1Char('\n') + usage + QLatin1Char('\n'));
}

QTEST_GUILESS_MAIN(TestMerge)
#include "TestMerge.moc"
