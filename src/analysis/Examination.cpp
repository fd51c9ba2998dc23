#include "runtime/Codepage.h"
#include "runtime/Colors.h"
#include "runtime/Convert.h"
#include "table/TStringGrid.h"
#include "ui/Unit1.h"

#include <QLabel>

std::uint8_t TForm1::convertScore(int column, int row)
{
    const std::uint8_t value = StrToByte(StringGrid1->Cells(column, row));
    if (scoreMemo_.active())
        scoreMemo_.at(column, row) = value;
    return value;
}

bool TForm1::examine(QObject *Sender)
{
    firstPair_.reset();
    std::uint8_t found = 0;
    const ScoreMemo::Session session(scoreMemo_, StringGrid1->ColCount(), StringGrid1->RowCount());
    kutyaVizsgal(Sender, static_cast<std::uint8_t>(StringGrid1->ColCount() - 1), found);
    // The pair is kept exactly when the flag is set.
    if (firstPair_)
        StringGrid1->setHighlightedColumns({firstPair_->first, firstPair_->second});
    else
        StringGrid1->setHighlightedColumns({});
    return found;
}

void TForm1::adatvizsgalClick(QObject *Sender)
{
    const bool found = examine(Sender);
    setTextColor(ertekeles, QPalette::WindowText, found ? clNavy : clMaroon);
    if (found) {
        ertekeles->setText(
            QStringLiteral("Van olyan kutya, amelyik mindenben jobb valamelyik másiknál."));
        ertekeles->setToolTip(QStringLiteral("%1 minden szempontban jobb, mint %2.")
                                  .arg(fromCp1250(StringGrid1->Cells(firstPair_->first, 0)),
                                       fromCp1250(StringGrid1->Cells(firstPair_->second, 0))));
    } else {
        ertekeles->setText(QStringLiteral(
            "Nincs egyetlen olyan kutya se, amelyik mindenben jobb valamelyik másiknál."));
        ertekeles->setToolTip(QString());
    }
}

void TForm1::vizsgalatgombClick(QObject *Sender)
{
    if (examine(Sender))
        ShowMessage(QStringLiteral("Van olyan kutya, amelyik mindenben\r"
                                   "jobb valamelyik másiknál."));
    else
        ShowMessage(QStringLiteral("Nincs egyetlen olyan kutya se,\r"
                                   "amelyik mindenben jobb valamelyik másiknál."));
}

void TForm1::kutyaVizsgal(QObject *Sender, std::uint8_t candidate, std::uint8_t &found)
{
    if (StringGrid1->ColCount() <= 1) {
        ShowMessage(QStringLiteral("Nincsenek vizsgálandó kutyák."));
        return;
    }
    // Without criteria the only row left holds the dog names, which are no scores.
    if (StringGrid1->RowCount() <= 1) {
        ShowMessage(QStringLiteral("Nincsenek vizsgálandó szempontok."));
        return;
    }
    const auto lastRow = static_cast<std::uint8_t>(StringGrid1->RowCount() - 1);
    const auto lastColumn = static_cast<std::uint8_t>(StringGrid1->ColCount() - 1);
    for (;; --candidate) {
        const std::uint8_t reference = score(candidate, lastRow);
        nagyobbSorban(Sender, reference, lastColumn, lastRow, candidate, found);
        if (candidate <= 1 || found)
            return;
    }
}

void TForm1::nagyobbSorban(QObject *Sender, std::uint8_t reference, std::uint8_t opponent,
                           std::uint8_t row, std::uint8_t candidate, std::uint8_t &found)
{
    // The scan goes on to column 1 even after a win, as every cell it passes must convert.
    for (; opponent > 0; --opponent) {
        if (candidate == 1 && opponent == 1)
            return;
        if (opponent == candidate)
            --opponent;
        if (score(opponent, row) < reference) {
            std::uint8_t flag = 0;
            vegigNagyobb(Sender, candidate, opponent, row, flag);
            if (flag) {
                found = 1;
                if (!firstPair_)
                    firstPair_.emplace(candidate, opponent);
            }
        }
    }
}

void TForm1::vegigNagyobb(QObject *, std::uint8_t candidate, std::uint8_t opponent,
                          std::uint8_t row, std::uint8_t &flag)
{
    for (;; --row) {
        if (score(candidate, row) <= score(opponent, row)) {
            flag = 0;
            return;
        }
        if (row <= 1) {
            flag = 1;
            return;
        }
    }
}
