// What one key press costs in the options window's editor holding 100,000 lines: the key
// goes in and the event loop's pass that follows runs (the editor's layout and painting),
// in the program (the counter follows the text, the unsaved edits are tracked and their
// copy waits for a pause in typing) against a bare editor holding the same text, in the
// same run. A frame at 60 Hz is 16.7 ms.

#include "ImageList.h"
#include "MemoEditor.h"
#include "MottoBar.h"
#include "OptionsWindow.h"
#include "RatioReporter.h"
#include "StringOpsCases.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>

namespace {

MemoEditor* BareEditor = nullptr;
MemoEditor* ProgramEditor = nullptr;

void press(MemoEditor& editor, Qt::Key key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&editor, &down);
    QCoreApplication::sendEvent(&editor, &up);
}

// A letter typed at the caret and the pass that shows it; the letter is taken back
// outside the timing, so every press meets the same text.
void typeLetter(benchmark::State& state, MemoEditor& editor)
{
    for (auto _ : state) {
        press(editor, Qt::Key_X, QStringLiteral("x"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        press(editor, Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_KeyPressBareEditor(benchmark::State& state)
{
    typeLetter(state, *BareEditor);
}
BENCHMARK(BM_KeyPressBareEditor)->Unit(benchmark::kMillisecond);

void BM_KeyPressInProgram(benchmark::State& state)
{
    typeLetter(state, *ProgramEditor);
}
BENCHMARK(BM_KeyPressInProgram)->Unit(benchmark::kMillisecond);

void placeCaretMidway(MemoEditor& editor)
{
    QTextCursor cursor(editor.document()->findBlockByNumber(StringOpsCases::Lines / 2));
    editor.setTextCursor(cursor);
    editor.setFocus();
}

} // namespace

int main(int argc, char** argv)
{
    // No window system needed: the editor lays out and paints the same off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitResources();

    MemoEditor bare;
    bare.resize(720, 230);
    bare.show();
    bare.setText(StringOpsCases::sampleText());
    QCoreApplication::processEvents();
    placeCaretMidway(bare);
    BareEditor = &bare;

    // The program in a folder of its own, its quote file the same text, no merge at start.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    QFile quotes(dir.filePath(QStringLiteral("Data/big.txt")));
    if (!quotes.open(QIODevice::WriteOnly) || quotes.write(StringOpsCases::sampleText().toUtf8()) < 0) {
        return 1;
    }
    quotes.close();
    QFile ini(dir.filePath(QStringLiteral("mottobar.ini")));
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write("[ReadPosition]\r\nCombobox1.Text=big.txt\r\n[MainForm]\r\nAutoMerge=0\r\n") < 0) {
        return 1;
    }
    ini.close();
    MottoBar program(dir.filePath(QStringLiteral("mottobar")));
    program.endApplication = [] {
    };
    program.start();
    program.showOptions();
    QCoreApplication::processEvents();
    ProgramEditor = program.optionsWindow()->quoteEditor();
    ProgramEditor->ensureFilled();
    placeCaretMidway(*ProgramEditor);
    if (ProgramEditor->count() != bare.count()) {
        return 1;
    }

    return runWithRatios(argc, argv, {{"BM_KeyPressInProgram", "BM_KeyPressBareEditor", 1.2}});
}
