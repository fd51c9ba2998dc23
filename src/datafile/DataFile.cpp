// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafile/DataFile.h"

#include "runtime/Convert.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "table/Heading.h"

#include <cstdint>

namespace datafile {
namespace {

// Writer: the criterion lines from row on, the dog lines from column on, and the scores of
// one dog from row on appended to its line.

void szempontMent(std::string &file, const CellTable &table, int row)
{
    // Writes a score table as data file lines, reads such lines back, and finds the first cell
    // that would not survive the trip. Writer and reader go through the same order: counts,
    // criterion lines, dog lines. The reader's helpers share one LineReader, so each must take
    // exactly its own lines or all later ones shift. Headings sit in column 0 and dog names in row
    // 0; the corner cell is not written. findSaveProblem applies its rules cell by cell, then runs
    // the writer and the reader and compares, so a change to either shows there.
    for (; row < table.rowCount(); ++row) {
        const std::string &heading = table.at(0, row);
        std::string line = headingName(heading);
        line.append(" ").append(headingMinimumChar(heading));
        line.append(" ").append(headingMaximumChar(heading));
        writeLine(file, line);
    }
}

void kutyaOszlopOlvas(const CellTable &table, int column, int row, std::string &line)
{
    // The space before each score makes a one-character score exactly two bytes, which the reader
    // counts on to find where the name ends.
    for (; row < table.rowCount(); ++row)
        line.append(" ").append(table.at(column, row));
}

void kutyaMent(std::string &file, const CellTable &table, int column)
{
    for (; column < table.colCount(); ++column) {
        std::string line = table.at(column, 0);
        kutyaOszlopOlvas(table, column, 1, line);
        writeLine(file, line);
    }
}

} // namespace

std::string formatDataFile(const CellTable &table)
{
    std::string file;
    // Only an estimate to save reallocations: 11 columns by 6 rows reserve 11 * 6 * 3 + 64 = 262
    // bytes, and longer names make the string grow.
    file.reserve(static_cast<std::size_t>(table.colCount()) *
                     static_cast<std::size_t>(table.rowCount()) * 3 +
                 64);
    writeLine(file, parametersLine);
    // The counts leave out the heading row and the name column; parseDataFile adds them back.
    writeLine(file, IntToStr(table.rowCount() - 1));
    writeLine(file, IntToStr(table.colCount() - 1));
    writeLine(file, criteriaLine);
    szempontMent(file, table, 1);
    writeLine(file, dogsLine);
    kutyaMent(file, table, 1);
    return file;
}

namespace {

// Reader: the remaining criterion lines (of total), the remaining dog lines (of total), and
// the remaining scores of one dog line whose name is nameLength bytes long.
void szempontOlvas(std::uint8_t remaining, LineReader &file, std::uint8_t total, CellTable &table)
{
    for (; remaining > 0; --remaining) {
        const std::string_view line = file.readLine();
        const int L = Length(line);
        // remaining falls as the row rises: with total 3, remaining 3 gives row 1 and remaining 1
        // gives row 3.
        const int row = total - remaining + 1;
        // Positions start at 1 and are taken from the line's end, so spaces in the name do no
        // harm. "Gait 1 5" has L = 8: the name is the first 4 bytes, the limits are bytes 6 and 8.
        table.at(0, row) =
            buildHeading(Slice(line, 1, L - 4), Slice(line, L - 2, 1), Slice(line, L, 1));
    }
}

void kutyaAdat(std::string_view line, std::uint8_t remaining, int column, std::uint8_t nameLength,
               std::uint8_t criteria, CellTable &table)
{
    for (; remaining > 0; --remaining) {
        const int row = criteria - remaining + 1;
        // In "Rex 3 5" the name is 3 bytes long, so row 1 reads byte 3 + 2 = 5 and row 2 byte 3 +
        // 4 = 7.
        table.at(column, row) = CharAt(line, nameLength + 2 * row);
    }
}

void kutyaOlvas(std::uint8_t remaining, LineReader &file, std::uint8_t total, std::uint8_t criteria,
                CellTable &table)
{
    for (; remaining > 0; --remaining) {
        const std::string_view line = file.readLine();
        const int column = total - remaining + 1;
        // A line shorter than its scores wraps the length round, as an 8-bit count does.
        const auto nameLength = static_cast<std::uint8_t>(Length(line) - 2 * criteria);
        // With two criteria "Rex 3 5" is 7 bytes, and 7 - 2 * 2 leaves 3 for the name.
        table.at(column, 0) = Copy(line, 1, nameLength);
        kutyaAdat(line, criteria, column, nameLength, criteria, table);
    }
}

} // namespace

CellTable parseDataFile(std::string_view bytes)
{
    LineReader file(bytes);
    // Section lines are read only to move past them; their text is not checked.
    file.readLine();
    const std::uint8_t criteria = StrToByte(file.readLine());
    const std::uint8_t dogs = StrToByte(file.readLine());
    // The additions are done in int, so a count of 255 gives 256 columns or rows and does not wrap
    // to 0.
    CellTable table(dogs + 1, criteria + 1);
    file.readLine();
    szempontOlvas(criteria, file, criteria, table);
    file.readLine();
    kutyaOlvas(dogs, file, dogs, criteria, table);
    return table;
}

namespace {

bool hasLineBreak(std::string_view text)
{
    return findLineEnd(text) != text.size();
}

std::optional<SaveProblem::Kind> criterionProblem(std::string_view heading)
{
    if (hasLineBreak(heading))
        return SaveProblem::Kind::lineBreak;
    // "Gait(1-5)" is reported as noSpace, plain "Gait" as badHeading.
    if (!headingHasLimits(heading))
        return headingEndsInLimits(heading) ? SaveProblem::Kind::noSpace
                                            : SaveProblem::Kind::badHeading;
    return std::nullopt;
}

std::optional<SaveProblem::Kind> nameProblem(std::string_view name)
{
    if (hasLineBreak(name))
        return SaveProblem::Kind::lineBreak;
    // 255 is the most an 8-bit length holds; a name of 256 bytes would come back with length 0.
    if (name.size() > 255)
        return SaveProblem::Kind::longName;
    return std::nullopt;
}

std::optional<SaveProblem::Kind> scoreProblem(std::string_view score)
{
    // An empty score leaves its line a byte short, and the name is cut: "Rex 3 " with two criteria
    // gives 6 - 4 = 2, so "Re".
    if (score.empty())
        return SaveProblem::Kind::emptyScore;
    // Tested before the length, so a score such as "1" followed by LF is reported as a line break.
    if (hasLineBreak(score))
        return SaveProblem::Kind::lineBreak;
    if (score.size() > 1)
        return SaveProblem::Kind::longScore;
    return std::nullopt;
}

} // namespace

std::optional<SaveProblem> findSaveProblem(const CellTable &table)
{
    for (int row = 1; row < table.rowCount(); ++row)
        if (const auto kind = criterionProblem(table.at(0, row)))
            return SaveProblem{*kind, 0, row};
    for (int col = 1; col < table.colCount(); ++col) {
        if (const auto kind = nameProblem(table.at(col, 0)))
            return SaveProblem{*kind, col, 0};
        for (int row = 1; row < table.rowCount(); ++row)
            if (const auto kind = scoreProblem(table.at(col, row)))
                return SaveProblem{*kind, col, row};
    }
    // The rules above are what the format needs; reading the file back proves it.
    const CellTable readBack = parseDataFile(formatDataFile(table));
    // contains() comes before at() because the table read back can be smaller: 300 dogs are
    // counted as 300 - 256 = 44, and column 45 is then the first one missing.
    for (int col = 0; col < table.colCount(); ++col)
        for (int row = 0; row < table.rowCount(); ++row)
            if (!readBack.contains(col, row) || readBack.at(col, row) != table.at(col, row))
                return SaveProblem{SaveProblem::Kind::other, col, row};
    // Reached when every cell of the table matched; what remains is a table read back with extra
    // columns or rows, which the loops above do not visit.
    if (readBack.colCount() != table.colCount() || readBack.rowCount() != table.rowCount())
        return SaveProblem{SaveProblem::Kind::other, 0, 0};
    return std::nullopt;
}

} // namespace datafile
