// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Convert.h"
#include "table/Heading.h"
#include "table/TStringGrid.h"
#include "ui/Unit1.h"

// Corrects the table's scores in place and reports how many corrections were made. The click
// handler wants a row and a column besides the headings, then sends the last row to sorEllenoriz,
// which reads each row's limits from its heading and hands the row to oszlopEllenoriz. One counter
// passes by reference through both, and its final value picks the message.
void TForm1::ellenorizClick(QObject *Sender)
{
    if (StringGrid1->RowCount() <= 1 || StringGrid1->ColCount() <= 1) {
        ShowMessage(QStringLiteral("Még nincsenek leellenőrizendő adatok."));
        return;
    }
    // Wide enough for every cell of the largest table corrected twice, so the count never
    // wraps round to a false "all correct".
    unsigned counter = 0;
    sorEllenoriz(Sender, static_cast<std::uint8_t>(StringGrid1->RowCount() - 1), counter);
    if (counter > 0)
        ShowMessage(QStringLiteral("Sikeres javítás. %1 helyen kellett javítani az adatokat.")
                        .arg(counter));
    else
        ShowMessage(QStringLiteral("Minden adat helyes."));
}

void TForm1::sorEllenoriz(QObject *Sender, std::uint8_t row, unsigned &counter)
{
    // Row 0 holds the headings, so the walk ends at row 1.
    for (; row > 0; --row) {
        const std::string heading = StringGrid1->Cells(0, row);
        const std::uint8_t minimum = headingMinimum(heading);
        const std::uint8_t maximum = headingMaximum(heading);
        oszlopEllenoriz(Sender, row, static_cast<std::uint8_t>(StringGrid1->ColCount() - 1),
                        minimum, maximum, counter);
    }
}

void TForm1::oszlopEllenoriz(QObject *, std::uint8_t row, std::uint8_t column, std::uint8_t minimum,
                             std::uint8_t maximum, unsigned &counter)
{
    for (; column > 0; --column) {
        const std::string score = StringGrid1->Cells(column, row);
        // The empty test comes first because score[0] is read next; "0" and "-3" also end here.
        if (score.empty() || score[0] < '1' || score[0] > '9') {
            // The rest of this row waits for the next run.
            StringGrid1->setCells(column, row, IntToStr(minimum));
            ++counter;
            return;
        }
        if (StrToInt(score) > maximum) {
            StringGrid1->setCells(column, row, IntToStr(maximum));
            ++counter;
        }
        // Read again, as the cell may just have become the maximum: with minimum 5 and maximum 3,
        // a 7 turns into 3, then 5, and counts twice.
        if (StrToInt(StringGrid1->Cells(column, row)) < minimum) {
            StringGrid1->setCells(column, row, IntToStr(minimum));
            ++counter;
        }
    }
}
