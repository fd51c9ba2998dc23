// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/TStringGrid.h"
#include "history/TableHistory.h"
#include "runtime/Codepage.h"
#include "runtime/Convert.h"
#include "runtime/Text.h"
#include "table/Heading.h"
#include "ui/Unit1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

constexpr int maxRowCount = 20; // 19 criteria
constexpr int maxColCount = 7;  // 6 dogs

// A name must sort above a single space: "" and " " are refused, and so is a text that
// begins with a control character.
bool refusedName(const std::string &name)
{
    return CompareBytes(name, " ") <= 0;
}

} // namespace

void TForm1::setCriterionInputsEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{ui.tobbsor, ui.szempontnev,
                                                             ui.minszempont, ui.maxszempont})
        control->setEnabled(enabled);
}

void TForm1::enableAddsBelowLimits()
{
    // A click at the limit switched them off without a change of the table, so no step took
    // them along; a table back below the limit takes new lines again.
    if (ui.StringGrid1->RowCount() < maxRowCount)
        setCriterionInputsEnabled(true);
    if (ui.StringGrid1->ColCount() < maxColCount) {
        ui.tobboszlop->setEnabled(true);
        ui.kutyanev->setEnabled(true);
    }
}

void TForm1::takeWholeTable(QObject *, const std::function<CellTable()> &made, const QString &step)
{
    TableHistory::Command command(*history_, step);
    ui.ertekeles->setText(QStringLiteral(" "));
    ui.adatvizsgal->setEnabled(true);
    // The + and - buttons and their fields stay as they were, as a load has always left them: a
    // limit is met by the click that finds it, which then switches its button off instead of
    // acting.
    ui.StringGrid1->setTable(made());
}

QString TForm1::tableSize() const
{
    return QStringLiteral("%1 kutya, %2 szempont")
        .arg(ui.StringGrid1->ColCount() - 1)
        .arg(ui.StringGrid1->RowCount() - 1);
}

void TForm1::tobbsorClick(QObject *Sender)
{
    const std::string name = toCp1250(ui.szempontnev->text());
    const std::string minimum = toCp1250(ui.minszempont->currentText());
    const std::string maximum = toCp1250(ui.maxszempont->currentText());
    if (refusedName(name)) {
        ShowMessage(QStringLiteral("Nem adtad meg az új szempont nevét!"));
        return;
    }
    // Compared as texts, which for the listed one-digit values is their numeric order.
    if (CompareBytes(maximum, minimum) < 0) {
        ShowMessage(QStringLiteral("A szempont maximális pontja nem lehet kisebb a minimálisnál!"));
        return;
    }
    ui.kevesebbsor->setEnabled(true);
    if (ui.StringGrid1->RowCount() >= maxRowCount) {
        setCriterionInputsEnabled(false);
        return;
    }
    ui.StringGrid1->setRowCount(ui.StringGrid1->RowCount() + 1);
    const int row = ui.StringGrid1->RowCount() - 1;
    ui.StringGrid1->setCells(0, row, buildHeading(name, minimum, maximum));
    ui.adatvizsgal->setEnabled(true);
    if (ui.StringGrid1->ColCount() > 1)
        sorMinimumFeltolt(Sender, static_cast<std::uint8_t>(row),
                          static_cast<std::uint8_t>(ui.StringGrid1->ColCount() - 1),
                          StrToByte(minimum));
}

void TForm1::sorMinimumFeltolt(QObject *, std::uint8_t row, std::uint8_t column,
                               std::uint8_t minimum)
{
    for (; column > 0; --column)
        ui.StringGrid1->setCells(column, row, IntToStr(minimum));
}

void TForm1::kevesebbsorClick(QObject *)
{
    setCriterionInputsEnabled(true);
    if (ui.StringGrid1->RowCount() <= 1)
        ui.kevesebbsor->setEnabled(false);
    else
        ui.StringGrid1->setRowCount(ui.StringGrid1->RowCount() - 1);
}

void TForm1::tobboszlopClick(QObject *Sender)
{
    std::string name = toCp1250(ui.kutyanev->text());
    if (refusedName(name)) {
        ShowMessage(QStringLiteral("Nem adtál meg kutyanevet!"));
        return;
    }
    ui.kevesebboszlop->setEnabled(true);
    if (ui.StringGrid1->ColCount() >= maxColCount) {
        ui.tobboszlop->setEnabled(false);
        ui.kutyanev->setEnabled(false);
        return;
    }
    ui.StringGrid1->setColCount(ui.StringGrid1->ColCount() + 1);
    const int column = ui.StringGrid1->ColCount() - 1;
    ui.StringGrid1->setCells(column, 0, std::move(name));
    ui.adatvizsgal->setEnabled(true);
    ui.kutyanev->clear();
    if (ui.StringGrid1->RowCount() > 1)
        oszlopMinimumFeltolt(Sender, static_cast<std::uint8_t>(ui.StringGrid1->RowCount() - 1),
                             static_cast<std::uint8_t>(column));
}

void TForm1::oszlopMinimumFeltolt(QObject *, std::uint8_t row, std::uint8_t column)
{
    for (; row > 0; --row)
        ui.StringGrid1->setCells(column, row,
                                 IntToStr(headingMinimum(ui.StringGrid1->Cells(0, row))));
}

void TForm1::kevesebboszlopClick(QObject *)
{
    ui.tobboszlop->setEnabled(true);
    ui.kutyanev->setEnabled(true);
    if (ui.StringGrid1->ColCount() <= 1)
        ui.kevesebboszlop->setEnabled(false);
    else
        ui.StringGrid1->setColCount(ui.StringGrid1->ColCount() - 1);
}
