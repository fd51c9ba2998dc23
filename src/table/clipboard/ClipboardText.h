// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <QString>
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

} // namespace clipboard
