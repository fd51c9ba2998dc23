// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the examination, the value check and writing data files, each beside a reference
// that does the least the same job could do. Start-up is measured whole-process by startup.sh.
#include "BenchTables.h"
#include "analysis/Examination.h"
#include "datafile/DataFile.h"
#include "runtime/Dialogs.h"
#include "runtime/SafeSave.h"
#include "table/TStringGrid.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int side = benchSide;

class SilentDialogs final : public DialogHost {
public:
    void message(const QString &) override {}
    bool errorBox(const QString &, const QString &) override { return true; }
    std::optional<QString> openFileName(const QString &, const QString &, const QString &) override
    {
        return {};
    }
    std::optional<QString> saveFileName(const QString &, const QString &, const QString &) override
    {
        return {};
    }
};

// Every candidate beats every later dog on criteria 2..255 and ties all of them on criterion 1,
// so the search visits every pair and walks every such pair down to the first criterion.
CellTable worstCaseExamination()
{
    CellTable table(side + 1, side + 1);
    for (int row = 1; row <= side; ++row)
        table.at(0, row) = "K (1-9)";
    for (int col = 1; col <= side; ++col) {
        table.at(col, 0) = std::string("Kutya").append(std::to_string(col));
        table.at(col, 1) = "1";
        for (int row = 2; row <= side; ++row)
            table.at(col, row) = std::to_string(256 - col);
    }
    return table;
}

// The same visits over scores converted beforehand.
bool examineBytes(const std::vector<std::uint8_t> &scores, int dogs, int criteria)
{
    auto at = [&](int col, int row) {
        return scores[static_cast<std::size_t>(row * (dogs + 1) + col)];
    };
    bool found = false;
    for (int candidate = dogs; candidate >= 1 && !found; --candidate) {
        const std::uint8_t reference = at(candidate, criteria);
        for (int opponent = dogs; opponent >= 1; --opponent) {
            if (opponent == candidate || at(opponent, criteria) >= reference)
                continue;
            int row = criteria;
            while (at(candidate, row) > at(opponent, row) && row > 1)
                --row;
            if (row == 1 && at(candidate, 1) > at(opponent, 1))
                found = true;
        }
    }
    return found;
}

void examination(benchmark::State &state)
{
    const CellTable table = worstCaseExamination();
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::examine(table));
}

void examinationReference(benchmark::State &state)
{
    const CellTable table = worstCaseExamination();
    std::vector<std::uint8_t> scores;
    for (int row = 0; row <= side; ++row)
        for (int col = 0; col <= side; ++col)
            scores.push_back(row && col ? static_cast<std::uint8_t>(std::stoi(table.at(col, row)))
                                        : 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(examineBytes(scores, side, side));
}

void valueCheck(benchmark::State &state)
{
    CellTable table(side + 1, side + 1);
    for (int row = 1; row <= side; ++row) {
        table.at(0, row) = "K (1-2)";
        for (int col = 1; col <= side; ++col)
            table.at(col, row) = "9";
    }
    TForm1 form;
    auto *grid = form.findChild<TStringGrid *>(QStringLiteral("StringGrid1"));
    auto *check = form.findChild<QPushButton *>(QStringLiteral("ellenoriz"));
    for (auto _ : state) {
        state.PauseTiming();
        grid->setTable(table);
        state.ResumeTiming();
        check->click();
    }
}

QString scratchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("tabla.txt"));
}

void writeDataFile(benchmark::State &state)
{
    const CellTable table = fullTable();
    for (auto _ : state)
        writeWholeFile(scratchFile(), datafile::formatDataFile(table));
}

void writeDataFileReference(benchmark::State &state)
{
    const std::string bytes = datafile::formatDataFile(fullTable());
    for (auto _ : state)
        writeWholeFile(scratchFile(), bytes);
}

} // namespace

BENCHMARK(examination)->Unit(benchmark::kMillisecond);
BENCHMARK(examinationReference)->Unit(benchmark::kMillisecond);
BENCHMARK(valueCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(writeDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeDataFileReference)->Unit(benchmark::kMicrosecond);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installDialogHost(std::make_unique<SilentDialogs>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
