// Every item of the string-operations menu on the options window's editor (a shown
// MemoEditor) holding 100,000 lines, against one setPlainText of that text on the same
// editor (what showing a loaded file costs) in the same run. Each timing includes the
// event loop's pass that follows, so the editor's layout and painting count.

#include "MemoEditor.h"
#include "RatioReporter.h"
#include "StringOpsCases.h"
#include "TextOperations.h"

#include <QApplication>

#include <functional>

namespace {

using StringOpsCases::sampleText;

// The editor on screen, so that every text goes straight into its document; made by
// main() once the application exists.
MemoEditor* ShownEditor = nullptr;

void settle(MemoEditor& memo)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(memo.count());
}

// The baseline: the document takes the whole text at once.
void BM_SetPlainText(benchmark::State& state)
{
    MemoEditor& memo = *ShownEditor;
    for (auto _ : state) {
        state.PauseTiming();
        memo.setText(QString());
        settle(memo);
        state.ResumeTiming();
        memo.setPlainText(sampleText());
        settle(memo);
    }
}
BENCHMARK(BM_SetPlainText)->Unit(benchmark::kMillisecond);

// The editor holds the sample text, freshly set (so its undo history is empty), before
// each run of the operation.
void measure(benchmark::State& state, const StringOpsCases::Operation& operation)
{
    MemoEditor& memo = *ShownEditor;
    for (auto _ : state) {
        state.PauseTiming();
        memo.setText(QString());
        memo.setText(sampleText());
        settle(memo);
        state.ResumeTiming();
        operation(memo);
        settle(memo);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // No window system needed: the editor lays out and paints the same off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MemoEditor editor;
    editor.resize(720, 230);
    editor.show();
    QCoreApplication::processEvents();
    ShownEditor = &editor;

    std::vector<RatioReporter::Ratio> ratios;
    for (const std::string& name : StringOpsCases::registerOperations(measure)) {
        ratios.push_back({name, "BM_SetPlainText", 3.0});
    }
    return runWithRatios(argc, argv, ratios);
}
