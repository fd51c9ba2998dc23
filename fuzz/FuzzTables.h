// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The bytes as a table: 0x00 ends a cell, 0x01 ends a row; the first row is the dog names.
inline CellTable tableFrom(std::string_view bytes)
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
