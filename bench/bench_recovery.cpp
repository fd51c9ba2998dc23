// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy of the largest table: what the writer's thread spends on one copy (format,
// write, sync, rename), and what the window is held for when it asks for one (the table's copy
// and the comparison with the table last loaded or saved).
#include "BenchTables.h"
#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryFolder.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void recoveryWrite(benchmark::State &state)
{
    QTemporaryDir folder;
    recovery::OwnCopy own(folder.path().toStdString());
    const RecoveryContent content{fullTable(), QStringLiteral("/home/u/kutyak.txt"),
                                  QDateTime::currentDateTimeUtc()};
    for (auto _ : state)
        benchmark::DoNotOptimize(own.write(formatRecoveryCopy(content)));
}
BENCHMARK(recoveryWrite)->Unit(benchmark::kMicrosecond);

void recoveryWindowHeld(benchmark::State &state)
{
    const CellTable table = fullTable(0);
    // The worst comparison: equal up to the last cell.
    CellTable clean = table;
    clean.at(benchSide, benchSide) = "x";
    for (auto _ : state) {
        const bool same = table == clean;
        RecoveryContent content{table, QString(), QDateTime::currentDateTimeUtc()};
        benchmark::DoNotOptimize(same);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(recoveryWindowHeld)->Unit(benchmark::kMicrosecond);

} // namespace
