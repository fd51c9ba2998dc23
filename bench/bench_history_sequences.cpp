// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history after a user's heaviest sequences through the real, shown main window:
// rounds of a load (Fájl ▸ Megnyitás), a paste of a whole 255 x 255 table over the whole table,
// and the value check correcting every score of it; three steps a round. The load is of a data
// file at the 16 MiB limit (one criterion line that fills it) or of a 255 x 255 table. After
// the sequence every step that can be taken back is undone, then all of them redone: undo and
// redo must never cost another step.
#include "BenchMemory.h"
#include "BenchTables.h"
#include "clipboard/ClipboardText.h"
#include "datafile/DataFile.h"
#include "grid/TStringGrid.h"
#include "runtime/Codepage.h"
#include "runtime/FileAccess.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <string>

namespace {

constexpr int side = benchSide;

QString writtenFile(const char *name, const std::string &bytes)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

// A data file of exactly the limit: one criterion whose heading fills it, one dog.
QString limitFile()
{
    std::string bytes = "{PARAM\xC9TEREK}\r\n1\r\n1\r\n{SZEMPONTOK}\r\n";
    const std::string tail = " 1 9\r\n{KUTY\xC1K}\r\nBodri 5\r\n";
    bytes.append(maxFileSize - bytes.size() - tail.size(), 'x').append(tail);
    return writtenFile("limit.txt", bytes);
}

QString fullFile()
{
    return writtenFile("full.txt", datafile::formatDataFile(fullTable(1)));
}

// The whole table a spreadsheet would give: headings limited to 1-2, every score 9.
QString wholeBlock()
{
    CellTable table = fullTable();
    for (int row = 1; row <= side; ++row) {
        table.at(0, row) = "K " + std::to_string(row) + " (1-2)";
        for (int col = 1; col <= side; ++col)
            table.at(col, row) = "9";
    }
    return fromCp1250(clipboard::formatBlock(table, {0, 0, side, side}));
}

template <class Control> Control *control(const TForm1 &form, const char *name)
{
    return form.findChild<Control *>(QString::fromLatin1(name));
}

// Triggers action while it is enabled, and says how many times that was.
int repeated(QAction *action)
{
    int times = 0;
    for (; action->isEnabled(); ++times) {
        action->trigger();
        QApplication::processEvents();
    }
    return times;
}

// Argument 0: the rounds; argument 1: 1 for loads at the 16 MiB limit, 0 for 255 x 255 loads.
void historySequence(benchmark::State &state)
{
    const auto rounds = static_cast<int>(state.range(0));
    const QString loaded = state.range(1) != 0 ? limitFile() : fullFile();
    QGuiApplication::clipboard()->setText(wholeBlock());
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        TForm1 form;
        form.show();
        auto *grid = control<TStringGrid>(form, "StringGrid1");
        auto *check = control<QPushButton>(form, "ellenoriz");
        auto *paste = control<QAction>(form, "beillesztesmenu");
        QApplication::processEvents();
        resetPeak();
        const double residentBefore = statusMiB("VmRSS:");
        const std::size_t heapBefore = mallinfo2().uordblks;
        const auto start = Clock::now();
        for (int round = 0; round < rounds; ++round) {
            form.megnyitas(&form, loaded);
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, 0));
            grid->selectAll();
            paste->trigger();
            check->click();
            QApplication::processEvents();
        }
        const auto made = Clock::now();
        state.counters["heap_MiB"] =
            static_cast<double>(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);
        state.counters["peak_growth_MiB"] = statusMiB("VmHWM:") - residentBefore;
        const int undone = repeated(control<QAction>(form, "visszavonasmenu"));
        const auto undoneAt = Clock::now();
        const int redone = repeated(control<QAction>(form, "megismenu"));
        const auto redoneAt = Clock::now();
        const auto ms = [](Clock::duration span) {
            return std::chrono::duration<double, std::milli>(span).count();
        };
        state.counters["steps"] = 3 * rounds;
        state.counters["undoable"] = undone;
        state.counters["redoable"] = redone;
        state.counters["ms_a_step"] = ms(made - start) / (3 * rounds);
        state.counters["ms_undo_all"] = ms(undoneAt - made);
        state.counters["ms_redo_all"] = ms(redoneAt - undoneAt);
    }
}

} // namespace

BENCHMARK(historySequence)
    ->Args({16, 1})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
