// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/clipboard/ClipboardText.h"

#include "runtime/Codepage.h"
#include "table/Heading.h"

#include <algorithm>

namespace clipboard {

namespace {

// Splits text at its line ends, LF, CR LF or CR, and calls line(view) for each row. A line end
// at the very end of the text closes the last row; it does not start another.
template <class Line> void forEachLine(std::string_view text, Line &&line)
{
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line(text);
            return;
        }
        line(text.substr(0, end));
        // A CR LF pair is one end: in "a\r\nb" end is 1 and next is 3, while two LFs in a row
        // leave an empty line between them.
        const std::size_t next =
            text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
}

// Calls cell(index, view) for each tab-separated cell of a row; returns how many there were.
template <class Cell> std::size_t forEachCell(std::string_view line, Cell &&cell)
{
    std::size_t index = 0;
    // Runs at least once, so an empty line is one empty cell; a tab at the end adds an empty last
    // cell.
    for (;;) {
        const std::size_t tab = line.find('\t');
        cell(index++, line.substr(0, tab));
        if (tab == std::string_view::npos)
            return index;
        line.remove_prefix(tab + 1);
    }
}

// True for "12" and for "12\n"; false for an empty text, which has no line, and for "12\n\n",
// which has two.
bool oneCell(std::string_view text)
{
    std::size_t lines = 0;
    bool tabs = false;
    forEachLine(text, [&](std::string_view line) {
        ++lines;
        tabs = tabs || line.find('\t') != std::string_view::npos;
    });
    return lines == 1 && !tabs;
}

bool goodLimit(const std::string &limit)
{
    return limit.size() == 1 && limit[0] >= '1' && limit[0] <= '9';
}

bool goodHeading(std::string_view heading)
{
    if (!headingHasLimits(heading))
        return false;
    const std::string minimum = headingMinimumChar(heading);
    const std::string maximum = headingMaximumChar(heading);
    // Both are one digit by now, so comparing them as strings orders them as numbers.
    return goodLimit(minimum) && goodLimit(maximum) && minimum <= maximum;
}

} // namespace

std::string formatBlock(const CellTable &table, const CellRange &range)
{
    std::string text;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int col = range.left; col <= range.right; ++col) {
            // The tab comes before the check below, so a cell outside the table still keeps its
            // column.
            if (col > range.left)
                text += '\t';
            if (!table.contains(col, row))
                continue;
            std::string cell = table.at(col, row);
            std::replace_if(
                cell.begin(), cell.end(),
                [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
            text += cell;
        }
        text += '\n';
    }
    return text;
}

Placement placeBlock(std::string_view text, int col, int row, int colCount, int rowCount,
                     const std::optional<CellRange> &fill)
{
    Placement placement;
    // This way passes over col and row, and cells of fill outside the table are left out without
    // being counted in cutCells.
    if (fill && !fill->single() && oneCell(text)) {
        const std::string_view value = text.substr(0, text.find_first_of("\r\n"));
        for (int r = fill->top; r <= std::min(fill->bottom, rowCount - 1); ++r)
            for (int c = fill->left; c <= std::min(fill->right, colCount - 1); ++c)
                placement.cells.push_back({c, r, std::string(value)});
        return placement;
    }
    // Counted wide: a clipboard may hold more lines than an int counts.
    std::size_t target = static_cast<std::size_t>(row);
    forEachLine(text, [&](std::string_view line) {
        const bool inside = target < static_cast<std::size_t>(rowCount);
        const std::size_t cells = forEachCell(line, [&](std::size_t index, std::string_view cell) {
            const std::size_t c = static_cast<std::size_t>(col) + index;
            if (inside && c < static_cast<std::size_t>(colCount))
                placement.cells.push_back(
                    {static_cast<int>(c), static_cast<int>(target), std::string(cell)});
        });
        // With col 3, 5 columns and a line of 4 cells, room is 2 and 2 cells are cut; in a row
        // below the table room is 0 and all 4 are. The max keeps a negative difference from
        // turning into a huge size.
        const std::size_t room =
            inside ? static_cast<std::size_t>(std::max(colCount - col, 0)) : std::size_t{0};
        placement.cutCells += cells - std::min(cells, room);
        ++target;
    });
    return placement;
}

WholeTable tableFromBlock(std::string_view text)
{
    WholeTable whole;
    Placement placement = placeBlock(text, 0, 0, maxTableLines, maxTableLines);
    whole.cutCells = placement.cutCells;
    // Starting from 1, an empty text gives a table of one cell.
    int cols = 1;
    int rows = 1;
    for (const CellText &cell : placement.cells) {
        cols = std::max(cols, cell.col + 1);
        rows = std::max(rows, cell.row + 1);
    }
    // The size must be known before the texts can be moved in, hence two passes over the cells.
    whole.table.resize(cols, rows);
    for (CellText &cell : placement.cells)
        whole.table.at(cell.col, cell.row) = std::move(cell.text);
    // Row 0 is not checked as a heading, so a single row passes; the search ends at the first bad
    // one.
    for (int row = 1; row < rows && !whole.badHeadingRow; ++row)
        if (!goodHeading(whole.table.at(0, row)))
            whole.badHeadingRow = row;
    return whole;
}

CleanText cleanPasted(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Format characters exist beyond 0xFFFF too, so a pair is judged as one character and kept
        // or dropped whole.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (QChar::category(code) != QChar::Other_Format)
            kept.append(text.mid(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    // Composed after the marks are gone, as one between a letter and its accent would keep them
    // apart, and before the conversion, as the code page has é but no combining acute.
    kept = kept.normalized(QString::NormalizationForm_C);
    CleanText clean{toCp1250(kept), 0};
    // The bytes go one a character, a pair of surrogates included: a '?' that was no '?'
    // before is a character the code page lacks.
    bool notHeld = false;
    std::size_t byte = 0;
    for (qsizetype i = 0; i < kept.size(); ++i, ++byte) {
        const QChar c = kept[i];
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            // A CR LF comes here twice, but the flag is cleared at the CR, so its cell counts
            // once.
            clean.cellsNotHeld += notHeld ? 1 : 0;
            notHeld = false;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < kept.size() && kept[i + 1].isLowSurrogate())
            ++i;
        // Stays set until the cell ends, so a cell with three lost characters counts once; a '?'
        // in the pasted text does not count.
        notHeld = notHeld || (clean.bytes[byte] == '?' && c != u'?');
    }
    clean.cellsNotHeld += notHeld ? 1 : 0;
    return clean;
}

} // namespace clipboard
