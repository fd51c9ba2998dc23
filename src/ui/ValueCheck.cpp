// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ValueCheckRule.h"
#include "grid/TStringGrid.h"
#include "runtime/Convert.h"
#include "table/Heading.h"
#include "ui/Unit1.h"

// Corrects the grid's scores in place against the limits in their row's heading. The click handler
// starts at the last row, sorEllenoriz reads each row's limits from column 0, and oszlopEllenoriz
// goes through that row from right to left. One counter, passed by reference through both, picks
// the closing message.
void TForm1::ellenorizClick(QObject *Sender)
{
    if (ui.StringGrid1->RowCount() <= 1 || ui.StringGrid1->ColCount() <= 1) {
        ShowMessage(QStringLiteral("Még nincsenek leellenőrizendő adatok."));
        return;
    }
    // Wide enough for every cell of the largest table corrected twice, so the count never
    // wraps round to a false "all correct".
    unsigned counter = 0;
    sorEllenoriz(Sender, static_cast<std::uint8_t>(ui.StringGrid1->RowCount() - 1), counter);
    if (counter > 0)
        ShowMessage(QStringLiteral("Sikeres javítás. %1 helyen kellett javítani az adatokat.")
                        .arg(counter));
    else
        ShowMessage(QStringLiteral("Minden adat helyes."));
}

void TForm1::sorEllenoriz(QObject *Sender, std::uint8_t row, unsigned &counter)
{
    // Stopping at 0 leaves the top row unchecked and keeps the unsigned index from wrapping below
    // zero.
    for (; row > 0; --row) {
        const std::string heading = ui.StringGrid1->Cells(0, row);
        const std::uint8_t minimum = headingMinimum(heading);
        const std::uint8_t maximum = headingMaximum(heading);
        oszlopEllenoriz(Sender, row, static_cast<std::uint8_t>(ui.StringGrid1->ColCount() - 1),
                        minimum, maximum, counter);
    }
}

void TForm1::oszlopEllenoriz(QObject *, std::uint8_t row, std::uint8_t column, std::uint8_t minimum,
                             std::uint8_t maximum, unsigned &counter)
{
    using analysis::ScoreCheck;
    for (; column > 0; --column) {
        switch (analysis::checkScore(ui.StringGrid1->Cells(column, row), minimum, maximum)) {
        case ScoreCheck::keep:
            break;
        case ScoreCheck::toMaximum:
            ui.StringGrid1->setCells(column, row, IntToStr(maximum));
            ++counter;
            break;
        // The cell ends at the minimum, but both writes count: one such cell alone is reported as
        // 2 corrections.
        case ScoreCheck::toMaximumThenMinimum:
            ui.StringGrid1->setCells(column, row, IntToStr(maximum));
            ui.StringGrid1->setCells(column, row, IntToStr(minimum));
            counter += 2;
            break;
        case ScoreCheck::toMinimum:
            ui.StringGrid1->setCells(column, row, IntToStr(minimum));
            ++counter;
            break;
        // Ends this row only: after a stop at column 3, columns 2 and 1 stay as they are, and
        // sorEllenoriz goes on with the row above.
        case ScoreCheck::toMinimumAndStopRow:
            ui.StringGrid1->setCells(column, row, IntToStr(minimum));
            ++counter;
            return;
        }
    }
}
