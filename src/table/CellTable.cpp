// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/CellTable.h"

#include <algorithm>
#include <utility>

void CellTable::resize(int colCount, int rowCount)
{
    colCount = std::max(colCount, 0);
    rowCount = std::max(rowCount, 0);
    // With the same column count each kept cell keeps its index, so rows are simply added or cut
    // at the end.
    if (colCount == cols_) {
        cells_.resize(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount));
        rows_ = rowCount;
        return;
    }
    std::vector<std::string> cells(static_cast<std::size_t>(colCount) *
                                   static_cast<std::size_t>(rowCount));
    const int keptCols = std::min(cols_, colCount);
    const int keptRows = std::min(rows_, rowCount);
    // at() still counts by the old cols_, so the sizes change only after this loop. Going from 2
    // columns to 3, cell (1, 1) moves from index 3 to 4.
    for (int row = 0; row < keptRows; ++row)
        for (int col = 0; col < keptCols; ++col)
            cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount) +
                  static_cast<std::size_t>(col)] = std::move(at(col, row));
    cells_ = std::move(cells);
    cols_ = colCount;
    rows_ = rowCount;
}
