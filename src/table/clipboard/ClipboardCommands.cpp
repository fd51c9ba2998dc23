// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Codepage.h"
#include "table/TStringGrid.h"
#include "table/clipboard/ClipboardText.h"
#include "ui/Unit1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <algorithm>

namespace {

// The bounding rectangle of the selected inner cells, in table coordinates, with the dog names
// or the criterion headings whose click selected it. No selection: the current cell.
std::optional<clipboard::CellRange> selectedRange(const TStringGrid &grid,
                                                  Qt::Orientations headings = {})
{
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    const QModelIndex current = grid.currentIndex();
    if (selected.isEmpty() && !current.isValid())
        return std::nullopt;
    clipboard::CellRange range{current.column(), current.row(), current.column(), current.row()};
    if (!selected.isEmpty()) {
        range = {selected[0].column(), selected[0].row(), selected[0].column(), selected[0].row()};
        for (const QModelIndex &index : selected) {
            range.left = std::min(range.left, index.column());
            range.right = std::max(range.right, index.column());
            range.top = std::min(range.top, index.row());
            range.bottom = std::max(range.bottom, index.row());
        }
    }
    // From the model's coordinates, which leave the headings out, to the table's.
    return clipboard::CellRange{headings & Qt::Vertical ? 0 : range.left + 1,
                                headings & Qt::Horizontal ? 0 : range.top + 1, range.right + 1,
                                range.bottom + 1};
}

} // namespace

bool TForm1::canCopy() const
{
    return StringGrid1->ColCount() > 1 && StringGrid1->RowCount() > 1 &&
           selectedRange(*StringGrid1).has_value();
}

bool TForm1::canPaste() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && StringGrid1->currentIndex().isValid();
}

void TForm1::masolasClick(QObject *)
{
    if (!canCopy())
        return;
    QGuiApplication::clipboard()->setText(fromCp1250(clipboard::formatBlock(
        StringGrid1->table(), *selectedRange(*StringGrid1, headingsTaken_))));
}

void TForm1::beillesztesClick(QObject *)
{
    if (!canPaste())
        return;
    const QModelIndex current = StringGrid1->currentIndex();
    std::optional<clipboard::CellRange> fill = selectedRange(*StringGrid1);
    // A selection that takes in headings fills only its inner cells: a paste writes no heading.
    if (fill) {
        fill->left = std::max(fill->left, 1);
        fill->top = std::max(fill->top, 1);
    }
    const clipboard::Placement placement = clipboard::placeBlock(
        toCp1250(QGuiApplication::clipboard()->text()), current.column() + 1, current.row() + 1,
        StringGrid1->ColCount(), StringGrid1->RowCount(), fill);
    for (const clipboard::CellText &cell : placement.cells)
        StringGrid1->setCells(cell.col, cell.row, cell.text);
    if (placement.cutCells > 0)
        ShowMessage(QStringLiteral("A beillesztett adatokból %1 cella nem fért a táblázatba.")
                        .arg(placement.cutCells));
}
