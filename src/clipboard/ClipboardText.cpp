// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard/ClipboardText.h"

#include "runtime/Codepage.h"
#include "table/Heading.h"

#include <algorithm>

namespace clipboard {

namespace {

// Converts between table cells and the tab-separated text of a clipboard. Going out, formatBlock
// joins a range into rows. Coming in, placeBlock collects the cells that forEachPlacedCell hands
// it, and tableFromBlock sizes a new table from such a placement, then checks its headings.
// cleanPasted works ahead of these on Unicode text and gives code page bytes, the form the others
// work on. No state is kept between calls.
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
    // goodLimit runs first, so both strings are one digit and comparing them as text orders them
    // as numbers: "3" to "7" passes, "7" to "3" does not.
    return goodLimit(minimum) && goodLimit(maximum) && minimum <= maximum;
}

} // namespace

bool detail::oneCell(std::string_view text)
{
    std::size_t lines = 0;
    bool tabs = false;
    forEachLine(text, [&](std::string_view line) {
        ++lines;
        tabs = tabs || line.find('\t') != std::string_view::npos;
    });
    return lines == 1 && !tabs;
}

std::string formatBlock(const CellTable &table, const CellRange &range)
{
    std::string text;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int col = range.left; col <= range.right; ++col) {
            if (col > range.left)
                text += '\t';
            // The tab is already out, so a position outside the table becomes an empty cell and
            // later columns keep their place.
            if (!table.contains(col, row))
                continue;
            // A copy: the replacement below must not reach the table. CR LF inside a cell becomes
            // two spaces.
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
    placement.cutCells = forEachPlacedCell(
        text, col, row, colCount, rowCount, fill, [&](int c, int r, std::string_view value) {
            placement.cells.push_back({c, r, std::string(value)});
        });
    return placement;
}

WholeTable tableFromBlock(std::string_view text)
{
    WholeTable whole;
    // No fill is passed, so a lone cell lands at (0, 0) only.
    Placement placement = placeBlock(text, 0, 0, maxTableLines, maxTableLines);
    whole.cutCells = placement.cutCells;
    // Starting from 1 gives a 1 x 1 table even when nothing was placed. Rows may differ in length:
    // 3 and 5 cells make 5 columns.
    int cols = 1;
    int rows = 1;
    for (const CellText &cell : placement.cells) {
        cols = std::max(cols, cell.col + 1);
        rows = std::max(rows, cell.row + 1);
    }
    whole.table.resize(cols, rows);
    for (CellText &cell : placement.cells)
        whole.table.at(cell.col, cell.row) = std::move(cell.text);
    // Row 0 holds no criterion heading and is passed over; the loop ends at the first bad row.
    for (int row = 1; row < rows && !whole.badHeadingRow; ++row)
        if (!goodHeading(whole.table.at(0, row)))
            whole.badHeadingRow = row;
    return whole;
}

CleanText cleanPasted(QStringView text)
{
    // No format mark is ASCII, and most pasted text is: the text is taken over in runs between
    // the marks, and only a character past ASCII is asked for its category.
    QString kept;
    kept.reserve(text.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x80)
            continue;
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // run marks the start of text not yet taken over. For a, U+200B, b, "a" is appended here,
        // run becomes 2, and "b" follows after the loop.
        if (QChar::category(code) == QChar::Other_Format) {
            kept.append(text.mid(run, i - run));
            run = i + (pair ? 2 : 1);
        }
        i += pair ? 1 : 0;
    }
    kept.append(text.mid(run));
    // Composed only after the marks are gone, since one between a letter and its accent would keep
    // them apart, and before the conversion, which has a byte for é but none for a lone combining
    // acute.
    kept = kept.normalized(QString::NormalizationForm_C);
    CleanText clean{toCp1250(kept), 0};
    // The bytes go one a character, a pair of surrogates included: a '?' that was no '?'
    // before is a character the code page lacks. Without a '?' there is none to count.
    if (clean.bytes.find('?') == std::string::npos)
        return clean;
    bool notHeld = false;
    std::size_t byte = 0;
    for (qsizetype i = 0; i < kept.size(); ++i, ++byte) {
        const QChar c = kept[i];
        // A cell ends here, so several lost characters in it count once; the LF of a CR LF finds
        // the flag cleared and adds nothing.
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            clean.cellsNotHeld += notHeld ? 1 : 0;
            notHeld = false;
            continue;
        }
        // Steps over the second half of the pair while byte moves by one, which keeps both indexes
        // on the same character.
        if (c.isHighSurrogate() && i + 1 < kept.size() && kept[i + 1].isLowSurrogate())
            ++i;
        notHeld = notHeld || (clean.bytes[byte] == '?' && c != u'?');
    }
    clean.cellsNotHeld += notHeld ? 1 : 0;
    return clean;
}

} // namespace clipboard
