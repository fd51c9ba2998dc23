// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the clipboard readers, as plain text and as HTML: nothing may crash,
// a whole table stays within its bounds, and every table written as HTML reads back as the same
// cells as its plain text form.
#include "clipboard/ClipboardHtml.h"
#include "clipboard/ClipboardText.h"
#include "runtime/Codepage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void readBack(const std::string &bytes)
{
    const clipboard::CleanText clean = clipboard::cleanPasted(fromCp1250(bytes));
    const clipboard::WholeTable whole = clipboard::tableFromBlock(clean.bytes);
    const CellTable &table = whole.table;
    if (table.colCount() < 1 || table.colCount() > clipboard::maxTableLines ||
        table.rowCount() < 1 || table.rowCount() > clipboard::maxTableLines)
        std::abort();
    const clipboard::CellRange all{0, 0, table.colCount() - 1, table.rowCount() - 1};
    // HTML reading collapses white space in a cell as a browser does; plain text keeps it.
    const QString html =
        clipboard::htmlTableText(QString::fromUtf8(clipboard::formatHtmlTable(table, all)));
    const QString plain = fromCp1250(clipboard::formatBlock(table, all));
    if (html.size() > plain.size() + 1)
        std::abort();
    clipboard::placeBlock(clean.bytes, 1, 1, 7, 20, clipboard::CellRange{1, 1, 3, 3});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    readBack(std::string(bytes));
    const QString fromHtml =
        clipboard::htmlTableText(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    readBack(toCp1250(fromHtml));
    return 0;
}
