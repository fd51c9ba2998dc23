// Feeds arbitrary bytes to the data file reader and builds arbitrary tables from them: names
// with line breaks, names over 255 bytes, empty and long scores, headings of any shape. Nothing
// may crash, and every table is either refused by the save check or comes back unchanged from
// being written and read again.
#include "datafile/DataFile.h"
#include "runtime/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The bytes as a table: 0x00 ends a cell, 0x01 ends a row; the first row is the dog names.
CellTable tableFrom(std::string_view bytes)
{
    std::vector<std::vector<std::string>> rows(1);
    rows.back().emplace_back();
    for (const char c : bytes) {
        if (c == '\0') {
            rows.back().emplace_back();
        } else if (c == '\1') {
            rows.emplace_back();
            rows.back().emplace_back();
        } else {
            rows.back().back() += c;
        }
    }
    std::size_t cols = 1;
    for (const auto &row : rows)
        cols = std::max(cols, row.size());
    CellTable table(static_cast<int>(std::min<std::size_t>(cols, 256)),
                    static_cast<int>(std::min<std::size_t>(rows.size(), 256)));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < table.colCount(); ++col)
            if (static_cast<std::size_t>(col) < rows[static_cast<std::size_t>(row)].size() &&
                (row > 0 || col > 0)) // the corner cell is never written
                table.at(col, row) =
                    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return table;
}

void savedOrRefused(const CellTable &table)
{
    if (!datafile::findSaveProblem(table) &&
        !(datafile::parseDataFile(datafile::formatDataFile(table)) == table))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    try {
        const CellTable table = datafile::parseDataFile(bytes);
        if (table.colCount() < 1 || table.colCount() > 256 || table.rowCount() < 1 ||
            table.rowCount() > 256)
            std::abort();
        savedOrRefused(table);
    } catch (const EConvertError &) {
    }
    savedOrRefused(tableFrom(bytes));
    return 0;
}
