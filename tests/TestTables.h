// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/Codepage.h"
#include "table/CellTable.h"

#include <QString>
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
