// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/Codepage.h"
#include "table/CellTable.h"
#include "table/Heading.h"

#include <QString>
#include <random>
#include <string>
#include <vector>

// A table from its headings, dog names and scores (scores[dog][criterion]), in code page 1250.
inline CellTable makeTable(const std::vector<std::string> &headings,
                           const std::vector<std::string> &names,
                           const std::vector<std::vector<std::string>> &scores = {})
{
    CellTable table(static_cast<int>(names.size()) + 1, static_cast<int>(headings.size()) + 1);
    for (std::size_t r = 0; r < headings.size(); ++r)
        table.at(0, static_cast<int>(r) + 1) = headings[r];
    for (std::size_t c = 0; c < names.size(); ++c) {
        table.at(static_cast<int>(c) + 1, 0) = names[c];
        for (std::size_t r = 0; r < headings.size() && c < scores.size(); ++r)
            table.at(static_cast<int>(c) + 1, static_cast<int>(r) + 1) = scores[c][r];
    }
    return table;
}

inline std::string cp(const char *utf8)
{
    return toCp1250(QString::fromUtf8(utf8));
}

// Two criteria, two dogs: the table most file tests save and load.
inline CellTable bodriTable()
{
    return makeTable({cp("Szőr (2-8)"), cp("Gyorsaság (1-9)")}, {"Bodri", "Kis Bodri"},
                     {{"5", "7"}, {"3", "4"}});
}

// A table of criteria x dogs with headings, names and one-character scores drawn from seed.
inline CellTable randomTable(int criteria, int dogs, unsigned seed)
{
    static const char *const names[] = {"Bodri", "Kis Bodri", "Füles", "Öreg Morzsa", "Ő", ""};
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    CellTable table(dogs + 1, criteria + 1);
    for (int row = 1; row <= criteria; ++row)
        table.at(0, row) = buildHeading(cp(names[pick(5)]), std::to_string(1 + pick(9)),
                                        std::to_string(1 + pick(9)));
    for (int col = 1; col <= dogs; ++col) {
        table.at(col, 0) = cp(names[pick(6)]);
        for (int row = 1; row <= criteria; ++row)
            table.at(col, row) = std::string(1, static_cast<char>('0' + pick(10)));
    }
    return table;
}

// A table of "A (1-9)" criteria and dogs "Kutya1", "Kutya2", ... with scores[dog][criterion].
inline CellTable tableOf(const std::vector<std::vector<std::string>> &scores, std::size_t criteria)
{
    CellTable table(static_cast<int>(scores.size()) + 1, static_cast<int>(criteria) + 1);
    for (int row = 1; row < table.rowCount(); ++row)
        table.at(0, row) = "A (1-9)";
    for (int col = 1; col < table.colCount(); ++col) {
        table.at(col, 0) = "Kutya" + std::to_string(col);
        for (int row = 1; row < table.rowCount(); ++row)
            table.at(col, row) =
                scores[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(row - 1)];
    }
    return table;
}
