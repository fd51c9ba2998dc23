#pragma once

#include "table/CellTable.h"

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

} // namespace datafile
