// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the data file reader and builds arbitrary tables from them: names
// with line breaks, names over 255 bytes, empty and long scores, headings of any shape. Nothing
// may crash, and every table is either refused by the save check or comes back unchanged from
// being written and read again.
#include "FuzzTables.h"
#include "datafile/DataFile.h"
#include "runtime/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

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
