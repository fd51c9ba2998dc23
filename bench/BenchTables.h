// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <string>

// The largest table a data file holds: 255 dogs and 255 criteria.
inline constexpr int benchSide = 255;

// The largest table with every score in range; variant shifts the scores, so that two variants
// differ in every cell.
inline CellTable fullTable(int variant = 0)
{
    CellTable table(benchSide + 1, benchSide + 1);
    for (int row = 1; row <= benchSide; ++row)
        table.at(0, row) = std::string("Szempont ").append(std::to_string(row)).append(" (1-9)");
    for (int col = 1; col <= benchSide; ++col) {
        table.at(col, 0) = std::string("Kutya ").append(std::to_string(col));
        for (int row = 1; row <= benchSide; ++row)
            table.at(col, row) = std::to_string((col + row + variant) % 9 + 1);
    }
    return table;
}
