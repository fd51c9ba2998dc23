// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The texts of a score table: row 0 holds the dog names, column 0 the criterion headings,
// the rest the scores. Counts include the heading row and column, so the empty table is 1 x 1.
class CellTable {
public:
    CellTable() = default;
    CellTable(int colCount, int rowCount) { resize(colCount, rowCount); }

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }

    bool contains(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < cols_ && row < rows_;
    }
    const std::string &at(int col, int row) const { return cells_[index(col, row)]; }
    std::string &at(int col, int row) { return cells_[index(col, row)]; }

    // New columns come on the right and new rows at the bottom, empty; dropped ones take their
    // texts with them. No other cell moves.
    void resize(int colCount, int rowCount);

    friend bool operator==(const CellTable &, const CellTable &) = default;

private:
    std::size_t index(int col, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }

    int cols_ = 1;
    int rows_ = 1;
    std::vector<std::string> cells_ = std::vector<std::string>(1);
};
