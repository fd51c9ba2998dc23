// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the examination, the value check and writing data files, each beside a reference
// that does the least the same job could do. Start-up is measured whole-process by startup.sh.
#include "BenchTables.h"
#include "analysis/Examination.h"
#include "datafile/DataFile.h"
#include "desktop/Dialogs.h"
#include "grid/TStringGrid.h"
#include "runtime/SafeSave.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Times three jobs of the program on a table of 255 dogs and 255 criteria. Two of them have a
// reference beside them, which runs on data prepared before its timed loop, so the gap shows what
// the program's own route adds. main sets up an offscreen Qt application and dialogs that need no
// answer before a benchmark runs, because the value check builds a real form and clicks its
// button.
constexpr int side = benchSide;

// Answers at once in place of a person, since a real modal dialog would hold the run until someone
// closed it. An empty optional stands for no file name chosen.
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
        // Falls from 255 for dog 1 to 1 for dog 255, so each score still fits the byte that
        // scoreBytes narrows it to.
        for (int row = 2; row <= side; ++row)
            table.at(col, row) = std::to_string(256 - col);
    }
    return table;
}

void examination(benchmark::State &state)
{
    const CellTable table = worstCaseExamination();
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::examine(table));
}

void examinationReference(benchmark::State &state)
{
    const std::vector<std::uint8_t> scores = scoreBytes(worstCaseExamination());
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
        // The click changes the grid's scores, so each round needs the out-of-range table again;
        // the pause keeps refilling it out of the measured time.
        state.PauseTiming();
        grid->setTable(table);
        state.ResumeTiming();
        check->click();
    }
}

QString scratchFile()
{
    // Static, so the folder outlasts the call and is removed at exit; each later write goes to the
    // same path.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("tabla.txt"));
}

void writeDataFile(benchmark::State &state)
{
    const CellTable table = fullTable();
    // Formatting is inside the loop here but done once beforehand in the reference, so the
    // difference between the two is the cost of formatting.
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
    // Must come before QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installDialogHost(std::make_unique<SilentDialogs>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
