// One rotation step and one random jump on a short and on a very long quote list.
// A step reads only the lines it needs, so both lists should cost about the same. The
// same for a text in fortune form, whose entries are found once, not at each step: a few
// hundred entries against 25,000 (a poem of four lines each).

#include "MemoryEditor.h"
#include "QuoteRotation.h"
#include "RatioReporter.h"

#include <map>
#include <memory>

namespace {

constexpr int Short = 10;
constexpr int Long = 1000000;

// Built once per length and shared by every benchmark of the run.
MemoryEditor& listOf(int lines)
{
    static std::map<int, std::unique_ptr<MemoryEditor>> editors;
    std::unique_ptr<MemoryEditor>& editor = editors[lines];
    if (!editor) {
        QString text;
        text.reserve(qsizetype(lines) * 24);
        for (int i = 0; i < lines; ++i) {
            text += QStringLiteral("第%1行 the motto of line %1\r\n").arg(i);
        }
        editor = std::make_unique<MemoryEditor>(text);
        editor->count(); // the line index is ready before timing starts
    }
    return *editor;
}

void BM_Tick(benchmark::State& state)
{
    MemoryEditor& memo = listOf(int(state.range(0)));
    QuoteRotation rotation(memo);
    rotation.Random = state.range(1) != 0;
    for (auto _ : state) {
        rotation.Tick();
        benchmark::DoNotOptimize(rotation.ReadPos);
    }
}
BENCHMARK(BM_Tick)->ArgNames({"lines", "random"})->Args({Short, 0})->Args({Long, 0})->Args({Short, 1})->Args({Long, 1});

MemoryEditor& entriesOf(int entries)
{
    static std::map<int, std::unique_ptr<MemoryEditor>> editors;
    std::unique_ptr<MemoryEditor>& editor = editors[entries];
    if (!editor) {
        QString text;
        for (int i = 0; i < entries; ++i) {
            text
                += QStringLiteral("\x1B[32m《第%1首》\x1B[m\r\n床前明月光，疑是地上霜。\r\n举头望明月，低头思故乡。\r\n"
                                  "    -- 李白\r\n%\r\n")
                       .arg(i);
        }
        editor = std::make_unique<MemoryEditor>(text);
        editor->count();
    }
    return *editor;
}

void BM_TickFortune(benchmark::State& state)
{
    MemoryEditor& memo = entriesOf(int(state.range(0)));
    QuoteRotation rotation(memo);
    rotation.Tick(); // the entries are found here, once after each read
    for (auto _ : state) {
        rotation.Tick();
        benchmark::DoNotOptimize(rotation.ReadPos);
    }
}
BENCHMARK(BM_TickFortune)->ArgName("entries")->Arg(250)->Arg(25000);

void BM_RandomJump(benchmark::State& state)
{
    MemoryEditor& memo = listOf(int(state.range(0)));
    QuoteRotation rotation(memo);
    for (auto _ : state) {
        rotation.RandomJump();
        benchmark::DoNotOptimize(rotation.ReadPos);
    }
}
BENCHMARK(BM_RandomJump)->ArgName("lines")->Arg(Short)->Arg(Long);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc,
                         argv,
                         {
                             {"BM_Tick/lines:1000000/random:0", "BM_Tick/lines:10/random:0", 2.0},
                             {"BM_Tick/lines:1000000/random:1", "BM_Tick/lines:10/random:1", 2.0},
                             {"BM_RandomJump/lines:1000000", "BM_RandomJump/lines:10", 2.0},
                             {"BM_TickFortune/entries:25000", "BM_TickFortune/entries:250", 2.0},
                         });
}
