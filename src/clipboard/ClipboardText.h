// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/TextFile.h"
#include "table/CellTable.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Blocks of cells as every spreadsheet puts them on the clipboard as plain text: the cells of a
// row separated by a tab, each row ended by a line break. The texts are code page 1250 bytes,
// as the table holds them.
namespace clipboard {

// A rectangle of cells, corners included, in table coordinates.
struct CellRange {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool single() const { return left == right && top == bottom; }
};

// The range's cells, rows ended by LF as spreadsheets on this desktop write them. A tab or line
// break inside a cell would split it when read back, so it goes out as a space.
std::string formatBlock(const CellTable &table, const CellRange &range);

struct CellText {
    int col = 0;
    int row = 0;
    std::string text;

    friend bool operator==(const CellText &, const CellText &) = default;
};

// What a paste writes, and how many of the pasted cells fell outside the table.
struct Placement {
    std::vector<CellText> cells;
    std::size_t cutCells = 0;
};

// Places a pasted block with its top left cell at (col, row) of a table of colCount x rowCount
// cells, never past its last column and row. Rows end at LF, CR LF or CR; a line break that
// ends the text ends its last row and adds no empty one. One cell alone (a line without a tab)
// pasted while fill, a range larger than one cell, is selected goes into every cell of fill.
// Nothing is placed in row 0 or column 0 as long as (col, row) is an inner cell.
Placement placeBlock(std::string_view text, int col, int row, int colCount, int rowCount,
                     const std::optional<CellRange> &fill = std::nullopt);

// The same placement, handed to cell(col, row, text) a cell at a time, row by row, with each
// text a view into the block: a paste of 65,025 cells writes them straight into the table
// instead of through a list of their copies. Returns how many cells fell outside.
template <class Cell>
std::size_t forEachPlacedCell(std::string_view text, int col, int row, int colCount, int rowCount,
                              const std::optional<CellRange> &fill, Cell &&cell);

// A whole table pasted as a block while the whole table is selected: row 0 the dogs' names,
// column 0 the criterion headings, as a copy of the whole table gives them.
inline constexpr int maxTableLines = 255;
struct WholeTable {
    CellTable table;
    // Cells beyond maxTableLines columns or rows.
    std::size_t cutCells = 0;
    // The first row whose heading is not "name (min-max)" with digits 1-9, min <= max.
    std::optional<int> badHeadingRow;
};
WholeTable tableFromBlock(std::string_view text);

// Pasted text made fit for the table: format marks (zero-width spaces, direction marks, the
// byte order mark) dropped, composed (NFC) and in code page 1250, with the count of cells that
// held characters the code page lacks (they become '?').
struct CleanText {
    std::string bytes;
    std::size_t cellsNotHeld = 0;
};
CleanText cleanPasted(QStringView text);

namespace detail {

// Splits text at its line ends, LF, CR LF or CR, as a data file's lines are read, and calls
// line(view) for each row. A line end at the very end of the text closes the last row; it does
// not start another.
template <class Line> void forEachLine(std::string_view text, Line &&line)
{
    LineReader reader(text);
    while (!reader.atEnd())
        line(reader.readLine());
}

// Calls cell(index, view) for each tab-separated cell of a row; returns how many there were.
template <class Cell> std::size_t forEachCell(std::string_view line, Cell &&cell)
{
    std::size_t index = 0;
    // A plain loop, not find(): a cell is mostly a digit or two, shorter than memchr's set-up.
    for (std::size_t start = 0, end = 0;; start = ++end) {
        while (end < line.size() && line[end] != '\t')
            ++end;
        cell(index++, line.substr(start, end - start));
        if (end == line.size())
            return index;
    }
}

// Whether text is one cell: one line without a tab.
bool oneCell(std::string_view text);

} // namespace detail

template <class Cell>
std::size_t forEachPlacedCell(std::string_view text, int col, int row, int colCount, int rowCount,
                              const std::optional<CellRange> &fill, Cell &&cell)
{
    if (fill && !fill->single() && detail::oneCell(text)) {
        const std::string_view value = text.substr(0, findLineEnd(text));
        for (int r = fill->top; r <= std::min(fill->bottom, rowCount - 1); ++r)
            for (int c = fill->left; c <= std::min(fill->right, colCount - 1); ++c)
                cell(c, r, value);
        return 0;
    }
    std::size_t cutCells = 0;
    // Counted wide: a clipboard may hold more lines than an int counts.
    std::size_t target = static_cast<std::size_t>(row);
    detail::forEachLine(text, [&](std::string_view line) {
        const bool inside = target < static_cast<std::size_t>(rowCount);
        const std::size_t cells =
            detail::forEachCell(line, [&](std::size_t index, std::string_view value) {
                const std::size_t c = static_cast<std::size_t>(col) + index;
                if (inside && c < static_cast<std::size_t>(colCount))
                    cell(static_cast<int>(c), static_cast<int>(target), value);
            });
        const std::size_t room =
            inside ? static_cast<std::size_t>(std::max(colCount - col, 0)) : std::size_t{0};
        cutCells += cells - std::min(cells, room);
        ++target;
    });
    return cutCells;
}

} // namespace clipboard
