#pragma once

// The sample text and the text operations that the string-operation benchmarks time, on
// the in-memory editor and on the options window's editor alike.

#include "Editor.h"
#include "TextOperations.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace StringOpsCases {

constexpr int Lines = 100000;

// 100,000 lines of Chinese and Latin text with digits, a blank line now and then.
inline const QString& sampleText()
{
    static const QString text = [] {
        QString built;
        built.reserve(qsizetype(Lines) * 32);
        for (int i = 0; i < Lines; ++i) {
            if (i % 10 == 9) {
                built += QStringLiteral("  \t \r\n");
            } else {
                built += QStringLiteral("第%1课 Lesson %1　学而时习之 ok\r\n").arg(i);
            }
        }
        return built;
    }();
    return text;
}

using Operation = std::function<void(IEditor&)>;
// Times one operation on an editor that holds the sample text before each run.
using Measure = void (*)(benchmark::State&, const Operation&);

// Registers every menu operation, timed by measure; returns the benchmarks' names.
inline std::vector<std::string> registerOperations(Measure measure)
{
    const std::vector<std::pair<std::string, Operation>> operations {
        {"BM_ClearBlankLine",
         [](IEditor& memo) {
             StringFunction.ClearBlankLine(memo);
         }},
        {"BM_ClearBlankSpace",
         [](IEditor& memo) {
             StringFunction.ClearBlankSpace(memo);
         }},
        {"BM_ClearNum",
         [](IEditor& memo) {
             StringFunction.ClearNum(memo);
         }},
        {"BM_ClearLetter",
         [](IEditor& memo) {
             StringFunction.ClearLetter(memo);
         }},
        {"BM_InsertNumber",
         [](IEditor& memo) {
             StringFunction.InsertNumber(memo);
         }},
        {"BM_InsertString",
         [](IEditor& memo) {
             StringFunction.InsertString(memo, QStringLiteral("——出自《论语》"));
         }},
    };
    std::vector<std::string> names;
    for (const auto& [name, operation] : operations) {
        benchmark::RegisterBenchmark(name.c_str(), [measure, operation = operation](benchmark::State& state) {
            measure(state, operation);
        })->Unit(benchmark::kMillisecond);
        names.push_back(name);
    }
    return names;
}

} // namespace StringOpsCases
