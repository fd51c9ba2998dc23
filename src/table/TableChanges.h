// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The table as a change is taken back or done again through it: the grid's model in the program
// (so whatever follows a change of the grid follows these too), a plain CellTable in tests.
class TableAccess {
public:
    virtual std::string Cells(int col, int row) const = 0;
    virtual void setCells(int col, int row, std::string text) = 0;
    // Puts a text back into a cell, as undo and redo do, from the change's own store.
    virtual void restoreCell(int col, int row, std::string_view text)
    {
        setCells(col, row, std::string(text));
    }
    virtual int ColCount() const = 0;
    virtual void setColCount(int count) = 0;
    virtual int RowCount() const = 0;
    virtual void setRowCount(int count) = 0;
    virtual const CellTable &table() const = 0;
    virtual void setTable(CellTable table) = 0;

protected:
    ~TableAccess() = default;
};

// What one command changed in a table, in the order it happened, kept so that it can be taken
// back and done again. Each change holds only what is not in the table at the time: the other
// texts of the cells it wrote, the cells of the other shape that the current one lacks (a dropped
// column or row with its texts), or the other whole table. Taking back or doing again swaps that
// with the table, so one copy serves both ways.
//
// Whoever writes the table records, as it writes, what each write replaces: only the writer
// still has the old text then, and packing it there costs a store or two a cell, where a list
// of replaced texts packed afterwards would cost a pass more over a command of 65,025 cells.
class TableChanges {
public:
    // Recording, before the table changes: each takes the table as it still is.
    void recordCell(const CellTable &table, int col, int row, const std::string &text);
    void recordShape(const CellTable &table, int colCount, int rowCount);
    void recordTable(const CellTable &table, const CellTable &replacement);

    bool empty() const { return changes_.empty(); }
    // The cell written, {col, row}, when the changes are of that one cell only; {-1, -1} else.
    std::pair<int, int> onlyCell() const;
    // After recording: gives back what the growing left unused.
    void shrink();

    // Take back from the last change to the first; do again from the first to the last.
    void undo(TableAccess &table);
    void redo(TableAccess &table);

    // Heap and object bytes held, as near as the standard library lets one count them.
    std::size_t bytes() const;

private:
    struct Change {
        enum class Kind : std::uint8_t { cells, shape, table };
        Kind kind;
        // The other counts for a shape or table change.
        int col;
        int row;
        // Texts packed one after the other, each behind its length; for cells, each behind
        // its cell's column and row. Cell changes in a row share one change, each cell once,
        // so a paste of 65,025 cells is one record of about four bytes a cell.
        std::string texts;
    };

    void swap(Change &change, TableAccess &table);
    static void swapCells(Change &change, TableAccess &table);

    std::vector<Change> changes_;
    // While recording, the cells that the last change, a run of cell changes, holds already.
    std::vector<bool> written_;
};

// Texts packed into one string: each one's length in 7-bit groups, then its bytes. A table of
// one-digit scores takes two bytes a cell this way, against a string object of 32 in a CellTable.
namespace packed {
// Numbers of more than two groups; the inline forms below take the usual ones, a column, a row
// or a score's length, in one or two bytes.
void appendLongNumber(std::string &packed, std::size_t number);
std::size_t takeLongNumber(std::string_view &packed);

// Writes a number of up to two groups at out and returns the end of what it wrote, or nullptr
// for a longer number, which appendLongNumber takes.
inline char *putShortNumber(char *out, std::size_t number)
{
    if (number < 0x80) {
        *out = static_cast<char>(number);
        return out + 1;
    }
    if (number < 0x4000) {
        out[0] = static_cast<char>((number & 0x7f) | 0x80);
        out[1] = static_cast<char>(number >> 7);
        return out + 2;
    }
    return nullptr;
}

inline void appendNumber(std::string &packed, std::size_t number)
{
    char groups[2];
    if (const char *end = putShortNumber(groups, number))
        packed.append(groups, static_cast<std::size_t>(end - groups));
    else
        appendLongNumber(packed, number);
}

inline void append(std::string &packed, std::string_view text)
{
    appendNumber(packed, text.size());
    packed += text;
}

// A changed cell as a run holds it: its column, its row and its text.
inline void appendCell(std::string &packed, std::size_t col, std::size_t row, std::string_view text)
{
    appendNumber(packed, col);
    appendNumber(packed, row);
    append(packed, text);
}

// The same at out, which has room for shortCellRoom + text.size() bytes, where the column, the
// row and the length each take the short form; nullptr where one needs the long form, which
// appendCell writes. A score is one byte, which a store copies for far less than a call of
// memcpy, tens of thousands of times a command.
inline constexpr std::size_t shortCellRoom = 2 + 2 + 2;
inline char *putShortCell(char *out, std::size_t col, std::size_t row, std::string_view text)
{
    out = putShortNumber(out, col);
    out = out ? putShortNumber(out, row) : nullptr;
    out = out ? putShortNumber(out, text.size()) : nullptr;
    if (!out)
        return nullptr;
    if (text.size() == 1) {
        *out = text[0];
        return out + 1;
    }
    return std::copy(text.begin(), text.end(), out);
}

// Take the next number or text off the front of packed.
inline std::size_t takeNumber(std::string_view &packed)
{
    const auto first = packed.empty() ? 0x80u : static_cast<unsigned char>(packed[0]);
    if (first < 0x80) {
        packed.remove_prefix(1);
        return first;
    }
    if (packed.size() >= 2 && static_cast<unsigned char>(packed[1]) < 0x80) {
        const std::size_t number =
            (first & 0x7fu) | std::size_t{static_cast<unsigned char>(packed[1])} << 7;
        packed.remove_prefix(2);
        return number;
    }
    return takeLongNumber(packed);
}

inline std::string_view takeView(std::string_view &packed)
{
    const std::size_t length = takeNumber(packed);
    const std::string_view text = packed.substr(0, length);
    packed.remove_prefix(text.size());
    return text;
}

inline std::string take(std::string_view &packed)
{
    return std::string(takeView(packed));
}
} // namespace packed
