// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableChanges.h"

#include <utility>

namespace packed {

void appendLongNumber(std::string &packed, std::size_t number)
{
    do {
        const auto group = static_cast<unsigned char>(number & 0x7f);
        number >>= 7;
        packed += static_cast<char>(number != 0 ? group | 0x80 : group);
    } while (number != 0);
}

std::size_t takeLongNumber(std::string_view &packed)
{
    std::size_t number = 0;
    for (unsigned shift = 0; !packed.empty(); shift += 7) {
        const auto group = static_cast<unsigned char>(packed.front());
        packed.remove_prefix(1);
        number |= static_cast<std::size_t>(group & 0x7f) << shift;
        if ((group & 0x80) == 0)
            break;
    }
    return number;
}

} // namespace packed

namespace {

// Calls cell(col, row) for every cell of a colCount x rowCount table that a table of
// otherCols x otherRows lacks, row by row: the same walk packs and unpacks a shape's texts.
template <class Cell>
void forEachExtraCell(int colCount, int rowCount, int otherCols, int otherRows, Cell &&cell)
{
    for (int row = 0; row < rowCount; ++row)
        for (int col = row < otherRows ? otherCols : 0; col < colCount; ++col)
            cell(col, row);
}

std::string packTable(const CellTable &table)
{
    std::string texts;
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < table.colCount(); ++col)
            packed::append(texts, table.at(col, row));
    texts.shrink_to_fit();
    return texts;
}

CellTable unpackTable(int colCount, int rowCount, std::string_view texts)
{
    CellTable table(colCount, rowCount);
    for (int row = 0; row < rowCount; ++row)
        for (int col = 0; col < colCount; ++col)
            table.at(col, row) = packed::take(texts);
    return table;
}

std::size_t heapBytes(const std::string &text)
{
    // A short text lives inside the string object itself.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

} // namespace

void TableChanges::recordCell(const CellTable &table, int col, int row, const std::string &text)
{
    if (!table.contains(col, row))
        return;
    const std::string &old = table.at(col, row);
    if (old == text)
        return;
    if (changes_.empty() || changes_.back().kind != Change::Kind::cells || written_.empty()) {
        changes_.push_back({Change::Kind::cells, 0, 0, {}});
        written_.assign(static_cast<std::size_t>(table.colCount()) *
                            static_cast<std::size_t>(table.rowCount()),
                        false);
    }
    // A cell written again keeps the text it had first: taking the run back needs only that,
    // and with each cell in it once, the run can be swapped either way in one pass.
    auto written =
        written_[static_cast<std::size_t>(row) * static_cast<std::size_t>(table.colCount()) +
                 static_cast<std::size_t>(col)];
    if (written)
        return;
    written = true;
    std::string &texts = changes_.back().texts;
    // The usual cell, a score in a column and row under 16,384, goes in byte by byte:
    // push_back stays inline, where an append of a few bytes is a call of memcpy.
    constexpr std::size_t shortText = 16;
    char cell[packed::shortCellRoom + shortText];
    const char *end = old.size() <= shortText
                          ? packed::putShortCell(cell, static_cast<std::size_t>(col),
                                                 static_cast<std::size_t>(row), old)
                          : nullptr;
    if (!end) {
        packed::appendCell(texts, static_cast<std::size_t>(col), static_cast<std::size_t>(row),
                           old);
        return;
    }
    for (const char *byte = cell; byte != end; ++byte)
        texts.push_back(*byte);
}

void TableChanges::recordShape(const CellTable &table, int colCount, int rowCount)
{
    if (colCount == table.colCount() && rowCount == table.rowCount())
        return;
    std::string dropped;
    forEachExtraCell(table.colCount(), table.rowCount(), colCount, rowCount,
                     [&](int col, int row) { packed::append(dropped, table.at(col, row)); });
    changes_.push_back(
        {Change::Kind::shape, table.colCount(), table.rowCount(), std::move(dropped)});
    written_ = {};
}

void TableChanges::recordTable(const CellTable &table, const CellTable &replacement)
{
    if (table == replacement)
        return;
    changes_.push_back({Change::Kind::table, table.colCount(), table.rowCount(), packTable(table)});
    written_ = {};
}

std::pair<int, int> TableChanges::onlyCell() const
{
    if (changes_.size() != 1 || changes_[0].kind != Change::Kind::cells)
        return {-1, -1};
    std::string_view rest = changes_[0].texts;
    const std::size_t col = packed::takeNumber(rest);
    const std::size_t row = packed::takeNumber(rest);
    packed::takeView(rest);
    if (!rest.empty())
        return {-1, -1};
    return {static_cast<int>(col), static_cast<int>(row)};
}

void TableChanges::shrink()
{
    written_ = {};
    changes_.shrink_to_fit();
    for (Change &change : changes_)
        change.texts.shrink_to_fit();
}

void TableChanges::undo(TableAccess &table)
{
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change)
        swap(*change, table);
}

void TableChanges::redo(TableAccess &table)
{
    for (Change &change : changes_)
        swap(change, table);
}

void TableChanges::swapCells(Change &change, TableAccess &table)
{
    // The texts going out are written straight into a buffer sized for those coming in, grown
    // only when they are longer: a run holds tens of thousands of cells of a few bytes each.
    std::string texts(change.texts.size(), '\0');
    std::size_t used = 0;
    const auto room = [&](std::size_t more) {
        if (used + more > texts.size())
            texts.resize(std::max(texts.size() * 2, used + more));
        return texts.data() + used;
    };
    // Writing a cell's text changes no cell's place, so the table stays where it is.
    const CellTable &now = table.table();
    for (std::string_view rest = change.texts; !rest.empty();) {
        const std::size_t col = packed::takeNumber(rest);
        const std::size_t row = packed::takeNumber(rest);
        const std::string &going = now.at(static_cast<int>(col), static_cast<int>(row));
        if (const char *end =
                packed::putShortCell(room(packed::shortCellRoom + going.size()), col, row, going)) {
            used = static_cast<std::size_t>(end - texts.data());
        } else {
            texts.resize(used);
            packed::appendCell(texts, col, row, going);
            used = texts.size();
        }
        table.restoreCell(static_cast<int>(col), static_cast<int>(row), packed::takeView(rest));
    }
    texts.resize(used);
    texts.shrink_to_fit();
    change.texts = std::move(texts);
}

void TableChanges::swap(Change &change, TableAccess &table)
{
    switch (change.kind) {
    case Change::Kind::cells:
        swapCells(change, table);
        break;
    case Change::Kind::shape: {
        const int cols = table.ColCount();
        const int rows = table.RowCount();
        std::string leaving;
        forEachExtraCell(cols, rows, change.col, change.row, [&](int col, int row) {
            packed::append(leaving, table.table().at(col, row));
        });
        leaving.shrink_to_fit();
        table.setColCount(change.col);
        table.setRowCount(change.row);
        std::string_view coming = change.texts;
        forEachExtraCell(change.col, change.row, cols, rows, [&](int col, int row) {
            if (std::string text = packed::take(coming); !text.empty())
                table.setCells(col, row, std::move(text));
        });
        change = {Change::Kind::shape, cols, rows, std::move(leaving)};
        break;
    }
    case Change::Kind::table: {
        std::string current = packTable(table.table());
        const int cols = table.ColCount();
        const int rows = table.RowCount();
        table.setTable(unpackTable(change.col, change.row, change.texts));
        change = {Change::Kind::table, cols, rows, std::move(current)};
        break;
    }
    }
}

std::size_t TableChanges::bytes() const
{
    std::size_t bytes = sizeof(*this) + changes_.capacity() * sizeof(Change);
    for (const Change &change : changes_)
        bytes += heapBytes(change.texts);
    return bytes;
}
