// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the whole answer on the largest table, beside a plain loop over scores converted
// beforehand into a byte matrix; and of that table's printed score sheet.
#include "BenchTables.h"
#include "analysis/FullAnswer.h"
#include "analysis/OrderDiagram.h"
#include "runtime/Convert.h"
#include "sheet/ScoreSheet.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int side = benchSide;

// Dog c scores c everywhere: every dog beats every dog before it, so each of the 64,770
// ordered pairs is compared on all 255 criteria when it wins (half of them) and on the first
// when it loses.
CellTable chainTable()
{
    CellTable table(side + 1, side + 1);
    for (int row = 1; row <= side; ++row)
        table.at(0, row) = "K (1-9)";
    for (int col = 1; col <= side; ++col) {
        table.at(col, 0) = std::string("Kutya").append(std::to_string(col));
        for (int row = 1; row <= side; ++row)
            table.at(col, row) = std::to_string(col);
    }
    return table;
}

// Ties on the last criterion only: every pair is walked to its end and none wins.
CellTable lateTieTable()
{
    CellTable table = chainTable();
    for (int col = 1; col <= side; ++col)
        table.at(col, side) = "1";
    return table;
}

void fullAnswer(benchmark::State &state, CellTable (*make)())
{
    const CellTable table = make();
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::fullAnswer(table));
}

// The least the same job could do: the bytes are there, each pair compared with an early exit.
void byteMatrix(benchmark::State &state, CellTable (*make)())
{
    const CellTable table = make();
    std::vector<std::uint8_t> scores;
    for (int col = 1; col <= side; ++col)
        for (int row = 1; row <= side; ++row)
            scores.push_back(StrToByte(table.at(col, row)));
    for (auto _ : state) {
        std::vector<std::pair<int, int>> pairs;
        std::vector<bool> beaten(side, false);
        for (int a = 0; a < side; ++a)
            for (int b = 0; b < side; ++b) {
                bool better = a != b;
                for (int r = 0; r < side && better; ++r)
                    better = scores[std::size_t(a * side + r)] > scores[std::size_t(b * side + r)];
                if (better) {
                    pairs.emplace_back(a + 1, b + 1);
                    beaten[std::size_t(b)] = true;
                }
            }
        benchmark::DoNotOptimize(pairs);
        benchmark::DoNotOptimize(beaten);
    }
}

void orderDiagram(benchmark::State &state)
{
    const analysis::FullAnswer answer = analysis::fullAnswer(chainTable());
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::orderDiagram(answer, side));
}

// The whole score sheet of the largest table as PDF bytes: about two hundred pages.
void scoreSheet(benchmark::State &state)
{
    const ScoreSheet sheet{fullTable(), QStringLiteral("verseny.txt"),
                           QDateTime::currentDateTime()};
    for (auto _ : state)
        benchmark::DoNotOptimize(scoreSheetPdf(sheet));
}

} // namespace

BENCHMARK_CAPTURE(fullAnswer, chain, chainTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(byteMatrix, chain, chainTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fullAnswer, lateTie, lateTieTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(byteMatrix, lateTie, lateTieTable)->Unit(benchmark::kMillisecond);
BENCHMARK(orderDiagram)->Unit(benchmark::kMillisecond);
BENCHMARK(scoreSheet)->Unit(benchmark::kMillisecond);
