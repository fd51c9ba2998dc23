// SPDX-License-Identifier: GPL-3.0-or-later
// The worst files a user can open: each must load or fail within a second, and the program's
// peak memory may grow by at most 64 MiB while it does. Every run opens the file through the
// Open command of a shown main window and lets the window paint what it loaded.
#include "BenchMemory.h"
#include "grid/TStringGrid.h"
#include "runtime/FileAccess.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

QString worstFile(const char *name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void openThroughTheWindow(benchmark::State &state, const QString &path)
{
    TForm1 form;
    auto *grid = form.findChild<TStringGrid *>(QStringLiteral("StringGrid1"));
    form.show();
    QApplication::processEvents();
    double growth = 0;
    for (auto _ : state) {
        grid->setTable(CellTable());
        QApplication::processEvents();
        const double before = statusMiB("VmRSS:");
        resetPeak();
        guarded([&] { form.megnyitas(&form, path); });
        grid->viewport()->repaint();
        grid->horizontalHeader()->viewport()->repaint();
        grid->verticalHeader()->viewport()->repaint();
        QApplication::processEvents();
        growth = std::max(growth, statusMiB("VmHWM:") - before);
    }
    state.counters["peak_growth_MiB"] = growth;
}

constexpr std::size_t limit = maxFileSize;

std::string head(int criteria, int dogs)
{
    return "{PARAM\xC9TEREK}\r\n" + std::to_string(criteria) + "\r\n" + std::to_string(dogs) +
           "\r\n{SZEMPONTOK}\r\n";
}

// One criterion line that fills the file: the heading is 16 MiB long.
void oneLongCriterion(benchmark::State &state)
{
    const QString path = worstFile("criterion.txt");
    std::string bytes = head(1, 1);
    const std::string tail = " 1 9\r\n{KUTY\xC1K}\r\nBodri 5\r\n";
    bytes.append(limit - bytes.size() - tail.size(), 'x').append(tail);
    writeFile(path, bytes);
    openThroughTheWindow(state, path);
}

// 255 criteria and 255 dogs, every line as long as the limit allows.
void everyLineLong(benchmark::State &state)
{
    const QString path = worstFile("lines.txt");
    const std::size_t lineLength = limit / 512;
    std::string bytes = head(255, 255);
    for (int row = 0; row < 255; ++row)
        bytes.append(lineLength, 'k').append(" 1 9\r\n");
    bytes.append("{KUTY\xC1K}\r\n");
    for (int col = 0; col < 255; ++col) {
        bytes.append(lineLength - 510, 'n');
        for (int row = 0; row < 255; ++row)
            bytes.append(" 5");
        bytes.append("\r\n");
    }
    writeFile(path, bytes);
    openThroughTheWindow(state, path);
}

// A count line of 16 MiB fails its conversion; the error box quotes 255 bytes of it.
void longCountLine(benchmark::State &state)
{
    const QString path = worstFile("count.txt");
    writeFile(path, "{PARAM\xC9TEREK}\r\n" + std::string(limit - 32, '7') + "\r\n");
    openThroughTheWindow(state, path);
}

// One byte over the limit is refused before reading.
void overTheLimit(benchmark::State &state)
{
    const QString path = worstFile("big.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.resize(static_cast<qint64>(limit) + 1);
    file.close();
    openThroughTheWindow(state, path);
}

// An endless device is refused at once.
void endlessDevice(benchmark::State &state)
{
    openThroughTheWindow(state, QStringLiteral("/dev/zero"));
}

} // namespace

BENCHMARK(oneLongCriterion)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(everyLineLong)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(longCountLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(overTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(endlessDevice)->Unit(benchmark::kMillisecond)->Iterations(3);
