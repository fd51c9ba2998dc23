// Feeds arbitrary bytes to the data file reader. Whatever it reads must not crash it, and every
// table that the format can hold must come back unchanged from being written and read again.
#include "datafile/DataFile.h"
#include "runtime/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool isHeading(const std::string &heading)
{
    const std::size_t L = heading.size();
    return L >= 6 && heading[L - 6] == ' ' && heading[L - 5] == '(' && heading[L - 3] == '-' &&
           heading[L - 1] == ')';
}

bool holdsInFormat(const CellTable &table)
{
    for (int row = 1; row < table.rowCount(); ++row)
        if (!isHeading(table.at(0, row)))
            return false;
    for (int col = 1; col < table.colCount(); ++col) {
        if (table.at(col, 0).size() > 255) // the reader takes a name's length as 8 bits
            return false;
        for (int row = 1; row < table.rowCount(); ++row)
            if (table.at(col, row).size() != 1)
                return false;
    }
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < table.colCount(); ++col)
            if (table.at(col, row).find_first_of("\r\n") != std::string::npos)
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    CellTable table;
    try {
        table = datafile::parseDataFile(bytes);
    } catch (const EConvertError &) {
        return 0;
    }
    if (table.colCount() < 1 || table.colCount() > 256 || table.rowCount() < 1 ||
        table.rowCount() > 256)
        std::abort();
    if (holdsInFormat(table) &&
        !(datafile::parseDataFile(datafile::formatDataFile(table)) == table))
        std::abort();
    return 0;
}
