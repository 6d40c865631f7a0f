// Every text operation on a quote list of 100,000 lines, against setting that text
// once (what loading a file into the editor costs) in the same run.

#include "MemoryEditor.h"
#include "RatioReporter.h"
#include "StringFunctions.h"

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

// Setting the text and reading its count: the editor has taken in every line.
void BM_SetText(benchmark::State& state)
{
    TMemoryEditor memo;
    for (auto _ : state) {
        state.PauseTiming();
        memo.setText(QString());
        state.ResumeTiming();
        memo.setText(sampleText());
        benchmark::DoNotOptimize(memo.count());
    }
}
BENCHMARK(BM_SetText)->Unit(benchmark::kMillisecond);

// The editor holds the sample text, freshly set, before each run of the operation;
// the operation is timed up to the editor's count of its new text.
void measure(benchmark::State& state, const std::function<void(IEditor&)>& operation)
{
    TMemoryEditor memo;
    for (auto _ : state) {
        state.PauseTiming();
        memo.setText(QString());
        memo.setText(sampleText());
        memo.count();
        state.ResumeTiming();
        operation(memo);
        benchmark::DoNotOptimize(memo.count());
    }
}

void BM_ReplaceSelText(benchmark::State& state)
{
    // A text of the same size that differs from the sample, so the replacement is a change.
    static const QString replacement = QString(sampleText()).replace(QLatin1Char('L'), QLatin1Char('l'));
    measure(state, [](IEditor& memo) {
        memo.selectAll();
        StringFunction.ReplaceSelText(memo, replacement);
    });
}
BENCHMARK(BM_ReplaceSelText)->Unit(benchmark::kMillisecond);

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
    std::vector<RatioReporter::Ratio> ratios;
    for (const char* name : {"BM_ReplaceSelText",
                             "BM_ClearBlankLine",
                             "BM_ClearBlankSpace",
                             "BM_ClearNum",
                             "BM_ClearLetter",
                             "BM_InsertNumber",
                             "BM_InsertString"}) {
        ratios.push_back({name, "BM_SetText", 3.0});
    }
    return runWithRatios(argc, argv, ratios);
}
