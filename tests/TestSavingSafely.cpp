// Every save (a quote file, the settings file, the merge tool's all.txt) either replaces
// the file whole or leaves the old one byte for byte: on a full disk, where it also says
// why (results smaller than the write buffer reach the disk only when the save ends, so
// both sizes are tried), and when the saving process is killed half way.

#include "FullDisk.h"
#include "IniFile.h"
#include "QuoteFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class SavePath { Quotes, Settings, Merge };
enum class Fullness { SizeLimit, FullTmpfs };

struct SaveResult
{
    bool saved = false;
    QString message;
};

[[maybe_unused]] QByteArray lines(qsizetype bytes)
{
    QByteArray text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += "第" + QByteArray::number(i) + "行 line\r\n";
    }
    return text;
}

} // namespace

Q_DECLARE_METATYPE(SavePath)
Q_DECLARE_METATYPE(Fullness)

class TestSavingSafely : public QObject
{
    Q_OBJECT

private slots:
    void keepsOldFileAndSaysWhy_data();
    void keepsOldFileAndSaysWhy();
    void killedSaveLeavesOldOrNewFile();

private:
#ifndef NoFullDiskHere
    SaveResult save(SavePath path, const QString& folder, qsizetype size, qint64 limit);
#endif
};

void TestSavingSafely::keepsOldFileAndSaysWhy_data()
{
    QTest::addColumn<SavePath>("path");
    QTest::addColumn<Fullness>("fullness");
    QTest::addColumn<qsizetype>("size");

    const QList<QPair<const char*, SavePath>> paths {
        {"quote file", SavePath::Quotes}, {"settings file", SavePath::Settings}, {"all.txt", SavePath::Merge}};
    const QList<QPair<const char*, Fullness>> fullnesses {{"size limit", Fullness::SizeLimit},
                                                          {"full tmpfs", Fullness::FullTmpfs}};
    // Below and above the 16 KiB that a file buffers before writing.
    const QList<QPair<const char*, qsizetype>> sizes {{"small", 300}, {"large", 100 * 1024}};
    for (const auto& [pathName, path] : paths) {
        for (const auto& [fullName, fullness] : fullnesses) {
            for (const auto& [sizeName, size] : sizes) {
                QTest::addRow("%s, %s, %s", pathName, fullName, sizeName) << path << fullness << size;
            }
        }
    }
}

void TestSavingSafely::keepsOldFileAndSaysWhy()
{
#ifdef NoFullDiskHere
    QSKIP(NoFullDiskHere);
#else
    QFETCH(SavePath, path);
    QFETCH(Fullness, fullness);
    QFETCH(qsizetype, size);

    std::unique_ptr<FullTmpfs> tmpfs;
    QTemporaryDir temporary;
    QString folder = temporary.path();
    if (fullness == Fullness::FullTmpfs) {
        tmpfs = std::make_unique<FullTmpfs>();
        if (!tmpfs->skipReason().isEmpty()) {
            QSKIP(qPrintable(tmpfs->skipReason()));
        }
        folder = tmpfs->path();
    }
    const QString file = QDir(folder).filePath(path == SavePath::Settings ? "mottobar.ini" : "all.txt");
    const QByteArray old = path == SavePath::Settings
        ? "[Label]\r\nFontName=宋体\r\n[ReadPosition]\r\nText=" + QByteArray(size, 'x') + "\r\n"
        : "\xEF\xBB\xBF旧的一行\r\n";
    QVERIFY(writeBytes(file, old));
    QVERIFY(writeBytes(QDir(folder).filePath("a.txt"), lines(size)));
    if (tmpfs) {
        QVERIFY(tmpfs->fill());
    }
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const SaveResult result = save(path, folder, size, fullness == Fullness::SizeLimit ? size / 2 : 0);

    QVERIFY(!result.saved);
    QCOMPARE(readBytes(file), old);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    const QString shownFile = QDir::toNativeSeparators(file);
    if (path == SavePath::Settings) {
        QCOMPARE(result.message, QStringLiteral("Unable to write to ") + shownFile);
    } else {
        QVERIFY2(result.message.contains(shownFile), qPrintable(result.message));
        const char* reason = fullness == Fullness::SizeLimit ? "File too large" : "No space left on device";
        QVERIFY2(result.message.contains(QLatin1String(reason)), qPrintable(result.message));
    }
#endif
}

// kill -9 at moments spread over a save of a large quote file: the file is always the old
// or the new one, never a mixture or a cut-off one.
void TestSavingSafely::killedSaveLeavesOldOrNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    const QString lineCount = QStringLiteral("400000"); // about 11 MB
    const QString saver = QStringLiteral(SAVEQUOTES_PATH);

    // The new content, and how long a whole save takes here.
    QProcess whole;
    QElapsedTimer clock;
    whole.start(saver, {path, lineCount});
    QVERIFY2(whole.waitForReadyRead(10000), qPrintable(whole.errorString()));
    clock.start();
    QVERIFY(whole.waitForFinished(30000));
    QCOMPARE(whole.exitCode(), 0);
    const qint64 saveMs = std::max<qint64>(clock.elapsed(), 20);
    const QByteArray newBytes = readBytes(path);
    const QByteArray oldBytes = "\xEF\xBB\xBF旧的内容\r\nold\r\n";

    constexpr int trials = 20;
    int old = 0;
    for (int trial = 0; trial < trials; ++trial) {
        QVERIFY(writeBytes(path, oldBytes));
        QProcess save;
        save.start(saver, {path, lineCount});
        QVERIFY(save.waitForReadyRead(10000)); // "saving"
        QTest::qSleep(int(saveMs * trial / (trials - 1)));
        save.kill();
        QVERIFY(save.waitForFinished(10000));
        const QByteArray bytes = readBytes(path);
        QVERIFY2(bytes == oldBytes || bytes == newBytes,
                 qPrintable(QStringLiteral("trial %1: a file of %2 bytes").arg(trial).arg(bytes.size())));
        old += bytes == oldBytes ? 1 : 0;
    }
    qInfo() << "killed saves that left the old file:" << old << "of" << trials << "(a save takes" << saveMs << "ms)";
}

#ifndef NoFullDiskHere
// Saves onto the folder's file by the given path; limit, when not 0, is the file-size
// limit in force while saving.
SaveResult TestSavingSafely::save(SavePath path, const QString& folder, qsizetype size, qint64 limit)
{
    const QDir dir(folder);
    SaveResult result;
    if (path == SavePath::Merge) {
        QProcess merge;
        if (limit != 0) {
            limitFileSize(merge, rlim_t(limit));
        }
        merge.start(QStringLiteral(UNITEXT_PATH), {QStringLiteral("--data"), folder});
        if (merge.waitForFinished(10000) && merge.exitStatus() == QProcess::NormalExit) {
            result.saved = merge.exitCode() != 2;
        }
        result.message = QString::fromUtf8(merge.readAllStandardError());
        return result;
    }
    std::unique_ptr<FileSizeLimit> limited;
    if (limit != 0) {
        limited = std::make_unique<FileSizeLimit>(rlim_t(limit));
    }
    if (path == SavePath::Quotes) {
        QuoteEncoding encoding = QuoteEncoding::Utf8Bom;
        result.saved
            = QuoteFile::write(dir.filePath("all.txt"), QString::fromUtf8(lines(size)), encoding, &result.message);
    } else {
        IniFile ini(dir.filePath("mottobar.ini"));
        result.saved = ini.WriteString("Label", "FontName", "DejaVu Sans", &result.message);
    }
    return result;
}
#endif

QTEST_GUILESS_MAIN(TestSavingSafely)
#include "TestSavingSafely.moc"
