#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report of Google Benchmark, followed by the ratio of each measured
// benchmark to its baseline from the same run (CPU time per iteration), checked
// against a goal. Returns from printRatios whether every ratio met its goal.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio
    {
        std::string measured;
        std::string baseline;
        double goal;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                const std::string name = run.run_name.str();
                if (median || m_seconds.count(name) == 0) {
                    m_seconds[name] = seconds;
                }
            }
        }
    }

    bool printRatios(const std::vector<Ratio>& ratios) const
    {
        bool met = true;
        std::printf("\n%-44s %-30s %8s %6s\n", "measured", "baseline", "ratio", "goal");
        for (const Ratio& ratio : ratios) {
            const auto measured = m_seconds.find(ratio.measured);
            const auto baseline = m_seconds.find(ratio.baseline);
            if (measured == m_seconds.end() || baseline == m_seconds.end() || baseline->second <= 0) {
                continue; // filtered out of this run
            }
            const double value = measured->second / baseline->second;
            const bool ok = value <= ratio.goal;
            met = met && ok;
            std::printf("%-44s %-30s %8.2f %5.1fx %s\n",
                        ratio.measured.c_str(),
                        ratio.baseline.c_str(),
                        value,
                        ratio.goal,
                        ok ? "met" : "MISSED");
        }
        return met;
    }

private:
    std::map<std::string, double> m_seconds;
};

// BENCHMARK_MAIN with the ratios printed after the report. The exit code stays 0 when a
// goal is missed: the figures are read by people, not by a test.
inline int runWithRatios(int argc, char** argv, const std::vector<RatioReporter::Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatios(ratios);
    return 0;
}
