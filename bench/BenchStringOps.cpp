// Every text operation on a quote list of 100,000 lines, against setting that text
// once (what loading a file into the editor costs) in the same run.

#include "MemoryEditor.h"
#include "RatioReporter.h"
#include "StringOpsCases.h"
#include "TextOperations.h"

#include <functional>

namespace {

using StringOpsCases::sampleText;

// Setting the text and reading its count: the editor has taken in every line.
void BM_SetText(benchmark::State& state)
{
    MemoryEditor memo;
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
void measure(benchmark::State& state, const StringOpsCases::Operation& operation)
{
    MemoryEditor memo;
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

} // namespace

int main(int argc, char** argv)
{
    std::vector<RatioReporter::Ratio> ratios {{"BM_ReplaceSelText", "BM_SetText", 3.0}};
    for (const std::string& name : StringOpsCases::registerOperations(measure)) {
        ratios.push_back({name, "BM_SetText", 3.0});
    }
    return runWithRatios(argc, argv, ratios);
}
