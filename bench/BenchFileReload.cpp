// Reading the shown 25,000-line quote file again after another program rewrote it (through
// a file renamed over it, as editors save), against reading such a file when the user
// chooses it, in the same run: both put the text into the options window's editor and
// the rotation. Reading again should cost no more than a first read (goal 1.2x), and far
// less than the banner's shortest interval of a second, so the banner never skips a tick.

#include "Controls.h"
#include "ImageList.h"
#include "MemoEditor.h"
#include "MottoBar.h"
#include "OptionsWindow.h"
#include "QuoteFileCommands.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>

namespace {

constexpr int Lines = 25000;

MottoBar* Program = nullptr;
QString DataDir;

// 25,000 Chinese and English lines with CR LF; variant tells the texts apart.
QByteArray quoteBytes(int variant)
{
    QByteArray bytes;
    for (int i = 0; i < Lines; ++i) {
        const QString line = i % 2 == 0
            ? QStringLiteral("第%1条（%2）：千里之行，始于足下。\r\n").arg(i).arg(variant)
            : QStringLiteral("No. %1 (%2): The early bird catches the worm.\r\n").arg(i).arg(variant);
        bytes += line.toUtf8();
    }
    return bytes;
}

bool saveByRename(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// What the editor holds, also where it has not put the text into its document yet.
QString firstLine()
{
    const QString text = Program->optionsWindow()->quoteEditor()->text();
    return text.left(text.indexOf(QLatin1Char('\n')));
}

// The user chooses a.txt and b.txt in turn in the file box: each is read as it is chosen.
void BM_ChooseFile(benchmark::State& state)
{
    OptionsWindow* window = Program->optionsWindow();
    int turn = 0;
    for (auto _ : state) {
        const QString name = turn++ % 2 == 0 ? QStringLiteral("b.txt") : QStringLiteral("a.txt");
        window->fileBox()->setEditText(name);
        emit window->fileChosen();
        QCoreApplication::processEvents();
        if (Program->optionsWindow()->quoteEditor()->count() != Lines) {
            state.SkipWithError("the chosen file was not read");
            break;
        }
    }
}
BENCHMARK(BM_ChooseFile)->Unit(benchmark::kMillisecond);

// a.txt is shown; another program saves it through a renamed file, and the program reads
// it again (as the watcher's notice does once the writes have settled).
void BM_ReadChangedFileAgain(benchmark::State& state)
{
    OptionsWindow* window = Program->optionsWindow();
    window->fileBox()->setEditText(QStringLiteral("a.txt"));
    emit window->fileChosen();
    auto* commands = Program->findChild<QuoteFileCommands*>();
    const QString path = QDir(DataDir).filePath(QStringLiteral("a.txt"));
    const QByteArray texts[] = {quoteBytes(1), quoteBytes(2)};
    static int turn = 0; // on from the last run, so that each save changes the text
    for (auto _ : state) {
        state.PauseTiming();
        const bool saved = saveByRename(path, texts[turn++ % 2]);
        const QString before = firstLine();
        state.ResumeTiming();
        commands->checkFileNow();
        QCoreApplication::processEvents();
        if (!saved || firstLine() == before || Program->optionsWindow()->quoteEditor()->count() != Lines) {
            state.SkipWithError("the changed file was not read again");
            break;
        }
    }
}
BENCHMARK(BM_ReadChangedFileAgain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitResources();

    // The program in a folder of its own, no merge at start, the options window shown.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    DataDir = dir.filePath(QStringLiteral("Data"));
    if (!saveByRename(QDir(DataDir).filePath(QStringLiteral("a.txt")), quoteBytes(0))
        || !saveByRename(QDir(DataDir).filePath(QStringLiteral("b.txt")), quoteBytes(9))
        || !saveByRename(dir.filePath(QStringLiteral("mottobar.ini")),
                         "[ReadPosition]\r\nCombobox1.Text=a.txt\r\n[MainForm]\r\nAutoMerge=0\r\n")) {
        return 1;
    }
    MottoBar program(dir.filePath(QStringLiteral("mottobar")));
    program.endApplication = [] {
    };
    program.start();
    program.showOptions();
    QCoreApplication::processEvents();
    Program = &program;
    if (!program.findChild<QuoteFileCommands*>()) {
        return 1;
    }

    return runWithRatios(argc, argv, {{"BM_ReadChangedFileAgain", "BM_ChooseFile", 1.2}});
}
