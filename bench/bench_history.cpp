// SPDX-License-Identifier: GPL-3.0-or-later
// What the undo history holds after many steps: 10,000 cell edits, and 100 loads of a
// 255 x 255 table (and 400, past the byte bound). "bytes" is the history's own count, which the
// bound is kept by; "heap" is what malloc handed out for it, the check on that count.
#include "BenchTables.h"
#include "grid/TStringGrid.h"
#include "history/TableHistory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Takes back every step that can be taken back, and says how many there were.
int undoable(TableHistory &history)
{
    int steps = 0;
    for (; history.canUndo(); ++steps)
        history.undo();
    return steps;
}

void report(benchmark::State &state, const TableHistory &history, std::size_t heapBefore)
{
    state.counters["steps"] = history.stack().count();
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(history.bytes()), benchmark::Counter::kDefaults,
                           benchmark::Counter::kIs1024);
    state.counters["heap"] =
        benchmark::Counter(static_cast<double>(heapInUse() - heapBefore),
                           benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

// Typed scores: one cell a step, the table of 6 dogs and 19 criteria.
void historyAfterEdits(benchmark::State &state)
{
    for (auto _ : state) {
        TStringGrid grid;
        grid.setColCount(7);
        grid.setRowCount(20);
        const std::size_t heapBefore = heapInUse();
        TableHistory history(grid.scores(), {});
        for (int edit = 0; edit < 10000; ++edit)
            grid.setCells(1 + edit % 6, 1 + edit / 6 % 19, std::to_string(edit % 9 + 1));
        report(state, history, heapBefore);
        state.counters["undoable"] = undoable(history);
    }
}

// Loads of the largest table a data file can hold, each one step.
void historyAfterLoads(benchmark::State &state)
{
    const auto loads = static_cast<int>(state.range(0));
    const CellTable tables[] = {fullTable(0), fullTable(1)};
    for (auto _ : state) {
        TStringGrid grid;
        grid.setTable(tables[1]);
        const std::size_t heapBefore = heapInUse();
        {
            TableHistory history(grid.scores(), {});
            for (int load = 0; load < loads; ++load) {
                TableHistory::Command command(history);
                grid.setTable(tables[load % 2]);
            }
            report(state, history, heapBefore);
            state.counters["undoable"] = undoable(history);
        }
    }
}

} // namespace

BENCHMARK(historyAfterEdits)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(historyAfterLoads)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);
