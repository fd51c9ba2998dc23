// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <optional>
#include <string>
#include <string_view>

// The data file of a score table, as code page 1250 lines ended by CR LF:
//   {PARAMÉTEREK} / criteria count K / dog count N / {SZEMPONTOK} /
//   K lines "name min max" / {KUTYÁK} / N lines "name score1 ... scoreK".
// The reader goes by line positions, never by the section lines, and finds a dog's name by
// its length, so names may hold spaces. Counts keep their low 8 bits.
namespace datafile {

inline constexpr std::string_view parametersLine = "{PARAM\xC9TEREK}";
inline constexpr std::string_view criteriaLine = "{SZEMPONTOK}";
inline constexpr std::string_view dogsLine = "{KUTY\xC1K}";

std::string formatDataFile(const CellTable &table);
// Throws EConvertError when a count line is not an integer.
CellTable parseDataFile(std::string_view bytes);

// Why a table would not read back as itself from its data file, and the first cell in file
// order (criterion lines, then each dog's name and scores) that would not.
struct SaveProblem {
    enum class Kind {
        lineBreak,  // a CR or LF in the cell would split its line
        longName,   // a dog name over 255 bytes: the reader takes its length as 8 bits
        emptyScore, // the reader takes one character per score
        longScore,  // likewise
        badHeading, // a criterion heading that does not end in " (x-y)"
        noSpace,    // one that ends in "(x-y)" right after its name: the name would lose a byte
        other,      // anything else that reads back differently
    };
    Kind kind;
    int col;
    int row;
    friend bool operator==(const SaveProblem &, const SaveProblem &) = default;
};

// Nothing when formatDataFile(table) reads back equal to the table.
std::optional<SaveProblem> findSaveProblem(const CellTable &table);

} // namespace datafile
