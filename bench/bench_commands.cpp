// SPDX-License-Identifier: GPL-3.0-or-later
// Each command on the largest table (255 dogs x 255 criteria) through the real, shown main
// window, beside a floor: plain C++ doing the same work on bytes. Every command runs twice: on
// a window whose grid no screen reader has read (argument 0), and after every cell of the grid
// has been asked for through the accessibility interface, as the AT-SPI bridge asks when Orca
// reads the table (argument 1). The window's repaint after each command is timed with it.
#include "BenchTables.h"
#include "analysis/Examination.h"
#include "clipboard/ClipboardText.h"
#include "datafile/DataFile.h"
#include "grid/GridAccessible.h"
#include "grid/TStringGrid.h"
#include "runtime/Codepage.h"
#include "runtime/FileAccess.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <charconv>
#include <string_view>

namespace {

constexpr int side = benchSide;

// Every score "9" on criteria limited to 1-2: each of the 65,025 cells is corrected.
CellTable outOfRange()
{
    CellTable table = fullTable();
    for (int row = 1; row <= side; ++row) {
        table.at(0, row) = "K (1-2)";
        for (int col = 1; col <= side; ++col)
            table.at(col, row) = "9";
    }
    return table;
}

QString dataFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString path = dir.filePath(QStringLiteral("tabla.txt"));
        QFile file(path);
        const std::string bytes = datafile::formatDataFile(fullTable(1));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }();
    return path;
}

// The block a spreadsheet would put on the clipboard for the table's scores.
QString scoreBlock()
{
    const CellTable table = fullTable(2);
    return fromCp1250(clipboard::formatBlock(table, {1, 1, side, side}));
}

// The window as a user has it: shown, a table in it, the focus on its first score; and read
// through by a screen reader when the benchmark's argument says so.
class Window {
public:
    explicit Window(benchmark::State &state)
    {
        QAccessible::setActive(true);
        form.show();
        grid->setTable(fullTable());
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QApplication::processEvents();
        if (state.range(0) != 0)
            readEveryCell();
    }
    ~Window() { QAccessible::setActive(false); }

    void readEveryCell() const
    {
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int col = 0; col < table->columnCount(); ++col)
                benchmark::DoNotOptimize(table->cellAt(row, col)->text(QAccessible::Name));
    }

    template <class Control> Control *control(const char *name) const
    {
        return form.findChild<Control *>(QString::fromLatin1(name));
    }

    TForm1 form;
    TStringGrid *grid = control<TStringGrid>("StringGrid1");
};

void reportCells(benchmark::State &state)
{
    state.counters["cellObjects"] = GridAccessible::cellObjectsAlive();
}

// Fájl ▸ Megnyitás once the file name is known.
void loadCommand(benchmark::State &state)
{
    Window window(state);
    for (auto _ : state) {
        window.form.megnyitas(&window.form, dataFile());
        QApplication::processEvents();
    }
    reportCells(state);
}

// Reading the file and cutting it into the table's texts, by plain loops: the header, the
// criterion lines ("name min max") and the dog lines (a name, then one score a criterion).
void loadFloor(benchmark::State &state)
{
    for (auto _ : state) {
        const std::string bytes = readWholeFile(dataFile());
        std::vector<std::string_view> lines;
        for (std::string_view rest = bytes; !rest.empty();) {
            const std::size_t end = rest.find("\r\n");
            lines.push_back(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        }
        const int criteria = std::stoi(std::string(lines[1]));
        const int dogs = std::stoi(std::string(lines[2]));
        CellTable table(dogs + 1, criteria + 1);
        for (int row = 1; row <= criteria; ++row) {
            const std::string_view line = lines[static_cast<std::size_t>(3 + row)];
            table.at(0, row) = std::string(line.substr(0, line.size() - 4));
        }
        for (int col = 1; col <= dogs; ++col) {
            const std::string_view line = lines[static_cast<std::size_t>(4 + criteria + col)];
            const std::size_t name = line.size() - 2 * static_cast<std::size_t>(criteria);
            table.at(col, 0) = std::string(line.substr(0, name));
            for (int row = 1; row <= criteria; ++row)
                table.at(col, row) =
                    std::string(1, line[name + 2 * static_cast<std::size_t>(row) - 1]);
        }
        benchmark::DoNotOptimize(&table);
    }
}

void pasteCommand(benchmark::State &state)
{
    Window window(state);
    QGuiApplication::clipboard()->setText(scoreBlock());
    auto *paste = window.control<QAction>("beillesztesmenu");
    const CellTable before = fullTable();
    for (auto _ : state) {
        state.PauseTiming();
        window.grid->setTable(before);
        window.grid->setCurrentIndex(window.grid->model()->index(0, 0));
        QApplication::processEvents();
        state.ResumeTiming();
        paste->trigger();
        QApplication::processEvents();
    }
    reportCells(state);
}

// Taking the text off the clipboard and writing its cells into a table, by plain loops.
void pasteFloor(benchmark::State &state)
{
    QGuiApplication::clipboard()->setText(scoreBlock());
    CellTable table = fullTable();
    for (auto _ : state) {
        const std::string text = toCp1250(QGuiApplication::clipboard()->text());
        int col = 1;
        int row = 1;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\t' || text[i] == '\n') {
                table.at(col, row).assign(text, start, i - start);
                start = i + 1;
                col = text[i] == '\t' ? col + 1 : 1;
                row += text[i] == '\n' ? 1 : 0;
            }
        benchmark::DoNotOptimize(&table);
    }
}

void valueCheckCommand(benchmark::State &state)
{
    Window window(state);
    auto *check = window.control<QPushButton>("ellenoriz");
    const CellTable table = outOfRange();
    for (auto _ : state) {
        state.PauseTiming();
        window.grid->setTable(table);
        QApplication::processEvents();
        state.ResumeTiming();
        check->click();
        QApplication::processEvents();
    }
    reportCells(state);
}

// Times correct(table) on a fresh copy of the out-of-range table each round; it returns the
// number of corrections.
template <class Correct> void onFreshTables(benchmark::State &state, Correct &&correct)
{
    const CellTable start = outOfRange();
    CellTable table;
    for (auto _ : state) {
        state.PauseTiming();
        table = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(correct(table));
        benchmark::DoNotOptimize(&table);
    }
}

// The corrections by a shortcut that holds only for one-character scores: each compared, as a
// character, with its criterion's maximum read from the heading's end.
void valueCheckFloor(benchmark::State &state)
{
    onFreshTables(state, [](CellTable &table) {
        unsigned corrected = 0;
        for (int row = 1; row <= side; ++row) {
            const std::string &heading = table.at(0, row);
            const char maximum = heading[heading.size() - 2];
            for (int col = 1; col <= side; ++col) {
                std::string &score = table.at(col, row);
                if (score.size() == 1 && score[0] > maximum) {
                    score.assign(1, maximum);
                    ++corrected;
                }
            }
        }
        return corrected;
    });
}

// The same corrections as the value check must make them for any score: the score read as a
// number (a score may be "10", " 5" or a word), compared with both limits read from the heading,
// and the limit written back as text.
void valueCheckParsingFloor(benchmark::State &state)
{
    onFreshTables(state, [](CellTable &table) {
        unsigned corrected = 0;
        for (int row = 1; row <= side; ++row) {
            const std::string &heading = table.at(0, row);
            const char *limits = heading.data() + heading.size() - 4;
            int minimum = 0;
            int maximum = 0;
            std::from_chars(limits, limits + 1, minimum);
            std::from_chars(limits + 2, limits + 3, maximum);
            for (int col = 1; col <= side; ++col) {
                std::string &score = table.at(col, row);
                int value = 0;
                if (std::from_chars(score.data(), score.data() + score.size(), value).ec !=
                    std::errc())
                    continue;
                if (value > maximum || value < minimum) {
                    char text[4];
                    const int limit = value > maximum ? maximum : minimum;
                    score.assign(text, std::to_chars(text, text + sizeof text, limit).ptr);
                    ++corrected;
                }
            }
        }
        return corrected;
    });
}

// One undo and one redo of a step: a paste (argument 2 = 0) or a value check over every cell.
void undoRedo(benchmark::State &state, bool paste)
{
    Window window(state);
    if (paste) {
        QGuiApplication::clipboard()->setText(scoreBlock());
        window.control<QAction>("beillesztesmenu")->trigger();
    } else {
        window.grid->setTable(outOfRange());
        window.control<QPushButton>("ellenoriz")->click();
    }
    QApplication::processEvents();
    auto *undo = window.control<QAction>("visszavonasmenu");
    auto *redo = window.control<QAction>("megismenu");
    for (auto _ : state) {
        undo->trigger();
        QApplication::processEvents();
        redo->trigger();
        QApplication::processEvents();
    }
    reportCells(state);
}

void undoRedoPasteCommand(benchmark::State &state)
{
    undoRedo(state, true);
}

void undoRedoCheckCommand(benchmark::State &state)
{
    undoRedo(state, false);
}

// Two copies of the table: what taking a whole table back and doing it again needs at least.
void undoRedoFloor(benchmark::State &state)
{
    const CellTable tables[] = {fullTable(0), fullTable(2)};
    for (auto _ : state) {
        CellTable back = tables[0];
        benchmark::DoNotOptimize(&back);
        CellTable again = tables[1];
        benchmark::DoNotOptimize(&again);
    }
}

void examinationCommand(benchmark::State &state)
{
    Window window(state);
    auto *examine = window.control<QPushButton>("adatvizsgal");
    examine->setEnabled(true);
    for (auto _ : state) {
        examine->click();
        QApplication::processEvents();
    }
    reportCells(state);
}

void examinationFloor(benchmark::State &state)
{
    const std::vector<std::uint8_t> scores = scoreBytes(fullTable());
    for (auto _ : state)
        benchmark::DoNotOptimize(examineBytes(scores, side, side));
}

} // namespace

BENCHMARK(loadCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(loadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(pasteCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pasteFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(valueCheckCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(valueCheckFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(valueCheckParsingFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(undoRedoPasteCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(undoRedoCheckCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(undoRedoFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(examinationCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(examinationFloor)->Unit(benchmark::kMillisecond);
