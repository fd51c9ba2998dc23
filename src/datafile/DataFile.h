#pragma once

#include "runtime/TextFile.h"
#include "table/CellTable.h"

#include <cstdint>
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

// Writer: the criterion lines from row on, the dog lines from column on, and the scores of
// one dog from row on appended to its line.
void szempontMent(std::string &file, const CellTable &table, int row);
void kutyaMent(std::string &file, const CellTable &table, int column);
void kutyaOszlopOlvas(const CellTable &table, int column, int row, std::string &line);

// Reader: the remaining criterion lines (of total), the remaining dog lines (of total), and
// the remaining scores of one dog line whose name is nameLength bytes long.
void szempontOlvas(std::uint8_t remaining, LineReader &file, std::uint8_t total, CellTable &table);
void kutyaOlvas(std::uint8_t remaining, LineReader &file, std::uint8_t total, std::uint8_t criteria,
                CellTable &table);
void kutyaAdat(std::string_view line, std::uint8_t remaining, int column, std::uint8_t nameLength,
               std::uint8_t criteria, CellTable &table);

} // namespace datafile
