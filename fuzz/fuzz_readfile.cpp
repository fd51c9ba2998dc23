// SPDX-License-Identifier: GPL-3.0-or-later
// The whole reading path of Open: the bytes go to a real file, which is read within a limit
// taken from the input, parsed, and shown in the score grid. A file within the limit is read
// exactly; one over it is refused as too large; the grid shows whatever was read, headings
// and tooltips included, without a fault.
#include "datafile/DataFile.h"
#include "grid/TStringGrid.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

TStringGrid &grid()
{
    static TStringGrid grid;
    return grid;
}

// Everything the grid asks of its model to show a table, and a paint of what fits.
void show(const CellTable &table)
{
    TStringGrid &view = grid();
    view.setTable(table);
    const QAbstractItemModel *model = view.model();
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const int sections =
            orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int section = 0; section < sections; ++section)
            for (const int role : {Qt::DisplayRole, Qt::ToolTipRole, Qt::SizeHintRole})
                model->headerData(section, orientation, role);
    }
    view.grab();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    grid().resize(573, 216);
    show(CellTable(3, 3)); // the fonts and styles are loaded once, before any input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QString path =
        QDir::tempPath() + QStringLiteral("/pelmaron-fuzz-%1.txt").arg(::getpid());
    const std::size_t limit = data[0] * 64u;
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()))
            std::abort();
    }
    std::string read;
    try {
        read = readWholeFile(path, limit);
    } catch (const EInOutError &failure) {
        if (bytes.size() <= limit || std::string(failure.what()) != "File too large")
            std::abort();
        return 0;
    }
    if (bytes.size() > limit || read != bytes)
        std::abort();
    try {
        const CellTable table = datafile::parseDataFile(read);
        if (table.colCount() > 256 || table.rowCount() > 256)
            std::abort();
        show(table);
    } catch (const EConvertError &) {
    }
    return 0;
}
