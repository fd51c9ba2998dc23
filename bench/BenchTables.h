// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <cstdint>
#include <string>
#include <vector>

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

// The scores of the largest table as bytes, row by row, the headings as 0.
inline std::vector<std::uint8_t> scoreBytes(const CellTable &table)
{
    std::vector<std::uint8_t> scores;
    for (int row = 0; row <= benchSide; ++row)
        for (int col = 0; col <= benchSide; ++col)
            scores.push_back(row && col ? static_cast<std::uint8_t>(std::stoi(table.at(col, row)))
                                        : 0);
    return scores;
}

// The examination's visits over scores converted beforehand into a byte matrix, row by row with
// the heading column and name row included: the least that answering the question takes.
inline bool examineBytes(const std::vector<std::uint8_t> &scores, int dogs, int criteria)
{
    auto at = [&](int col, int row) {
        return scores[static_cast<std::size_t>(row * (dogs + 1) + col)];
    };
    bool found = false;
    for (int candidate = dogs; candidate >= 1 && !found; --candidate) {
        const std::uint8_t reference = at(candidate, criteria);
        for (int opponent = dogs; opponent >= 1; --opponent) {
            if (opponent == candidate || at(opponent, criteria) >= reference)
                continue;
            int row = criteria;
            while (at(candidate, row) > at(opponent, row) && row > 1)
                --row;
            if (row == 1 && at(candidate, 1) > at(opponent, 1))
                found = true;
        }
    }
    return found;
}
