// Every item of the string-operations menu on the options window's editor (a shown
// TMemoEditor) holding 100,000 lines, against one setPlainText of that text on the same
// editor (what showing a loaded file costs) in the same run. Each timing includes the
// event loop's pass that follows, so the editor's layout and painting count.

#include "MemoEditor.h"
#include "RatioReporter.h"
#include "StringFunctions.h"

#include <QApplication>

#include <functional>

namespace {

constexpr int Lines = 100000;

const QString& sampleText()
{
    static const QString text = [] {
        QString built;
        built.reserve(qsizetype(Lines) * 32);
        for (int i = 0; i < Lines; ++i) {
            if (i % 10 == 9) {
                built += QStringLiteral("  \t \r\n"); // a blank line now and then
            } else {
                built += QStringLiteral("第%1课 Lesson %1　学而时习之 ok\r\n").arg(i);
            }
        }
        return built;
    }();
    return text;
}

// The editor on screen, so that every text goes straight into its document; made by
// main() once the application exists.
TMemoEditor* ShownEditor = nullptr;

void settle(TMemoEditor& memo)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(memo.count());
}

// The baseline: the document takes the whole text at once.
void BM_SetPlainText(benchmark::State& state)
{
    TMemoEditor& memo = *ShownEditor;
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
void measure(benchmark::State& state, const std::function<void(IEditor&)>& operation)
{
    TMemoEditor& memo = *ShownEditor;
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

void BM_ClearBlankLine(benchmark::State& state)
{
    measure(state, [](IEditor& memo) { StringFunction.ClearBlankLine(memo); });
}
BENCHMARK(BM_ClearBlankLine)->Unit(benchmark::kMillisecond);

void BM_ClearBlankSpace(benchmark::State& state)
{
    measure(state, [](IEditor& memo) { StringFunction.ClearBlankSpace(memo); });
}
BENCHMARK(BM_ClearBlankSpace)->Unit(benchmark::kMillisecond);

void BM_ClearNum(benchmark::State& state)
{
    measure(state, [](IEditor& memo) { StringFunction.ClearNum(memo); });
}
BENCHMARK(BM_ClearNum)->Unit(benchmark::kMillisecond);

void BM_ClearLetter(benchmark::State& state)
{
    measure(state, [](IEditor& memo) { StringFunction.ClearLetter(memo); });
}
BENCHMARK(BM_ClearLetter)->Unit(benchmark::kMillisecond);

void BM_InsertNumber(benchmark::State& state)
{
    measure(state, [](IEditor& memo) { StringFunction.InsertNumber(memo); });
}
BENCHMARK(BM_InsertNumber)->Unit(benchmark::kMillisecond);

void BM_InsertString(benchmark::State& state)
{
    measure(state, [](IEditor& memo) { StringFunction.InsertString(memo, QStringLiteral("——出自《论语》")); });
}
BENCHMARK(BM_InsertString)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // No window system needed: the editor lays out and paints the same off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TMemoEditor editor;
    editor.resize(720, 230);
    editor.show();
    QCoreApplication::processEvents();
    ShownEditor = &editor;

    std::vector<RatioReporter::Ratio> ratios;
    for (const char* name : {"BM_ClearBlankLine",
                             "BM_ClearBlankSpace",
                             "BM_ClearNum",
                             "BM_ClearLetter",
                             "BM_InsertNumber",
                             "BM_InsertString"}) {
        ratios.push_back({name, "BM_SetPlainText", 3.0});
    }
    return runWithRatios(argc, argv, ratios);
}
