// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Codepage.h"
#include "runtime/Dialogs.h"
#include "runtime/FileAccess.h"
#include "table/TStringGrid.h"
#include "table/clipboard/ClipboardHtml.h"
#include "table/clipboard/ClipboardOwner.h"
#include "table/clipboard/ClipboardText.h"
#include "ui/Unit1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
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
    // Decided without asking the clipboard's owner: on X that question waits for its answer,
    // and an owner that does not answer would hold the menu for Qt's whole timeout. A paste of
    // an empty clipboard says so instead.
    return StringGrid1->currentIndex().isValid();
}

void TForm1::masolasClick(QObject *)
{
    if (!canCopy())
        return;
    const clipboard::CellRange range = *selectedRange(*StringGrid1, headingsTaken_);
    auto *data = new QMimeData;
    data->setText(fromCp1250(clipboard::formatBlock(StringGrid1->table(), range)));
    // Spreadsheets paste the HTML table as cells without asking how to split the text.
    data->setData(QStringLiteral("text/html"),
                  clipboard::formatHtmlTable(StringGrid1->table(), range));
    QGuiApplication::clipboard()->setMimeData(data);
}

namespace {

// Qt would wait several seconds, twice, for an owner that has hung, the window frozen.
bool ownerSilent()
{
    if (clipboardOwnerAnswers(std::chrono::milliseconds(500)))
        return false;
    ShowMessage(QStringLiteral("A vágólapra másoló program nem válaszol, így a beillesztés "
                               "elmaradt. Másold újra az adatokat, vagy zárd be azt a "
                               "programot."));
    return true;
}

// The clipboard's text: the plain form, else the first table of the HTML form. Empty with a
// message when there is nothing to paste or too much: a paste takes no more than a data file.
std::optional<QString> pastedText()
{
    if (ownerSilent())
        return std::nullopt;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const bool plain = data && data->hasText();
    if (!plain && !(data && data->hasHtml())) {
        ShowMessage(QStringLiteral("A vágólapon nincs beilleszthető szöveg."));
        return std::nullopt;
    }
    const QString text = plain ? data->text() : data->html();
    // A character takes at least one byte of UTF-8: only a text near the bound is counted.
    if (static_cast<std::size_t>(text.size()) > maxFileSize ||
        static_cast<std::size_t>(text.toUtf8().size()) > maxFileSize) {
        ShowMessage(QStringLiteral("A vágólapon lévő szöveg nagyobb 16 MiB-nál, amekkora adat "
                                   "egy adatfájlban sem lehet; a beillesztés elmaradt."));
        return std::nullopt;
    }
    return plain ? text : clipboard::htmlTableText(text);
}

} // namespace

bool TForm1::textPasteRefused(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    return event->type() == QEvent::KeyPress && field && isAncestorOf(field) &&
           static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && ownerSilent();
}

void TForm1::beillesztesClick(QObject *)
{
    if (!canPaste())
        return;
    const std::optional<QString> text = pastedText();
    if (!text)
        return;
    const clipboard::CleanText clean = clipboard::cleanPasted(*text);
    std::size_t cutCells = 0;
    if (headingsTaken_ == (Qt::Horizontal | Qt::Vertical)) {
        // The whole table selected: the block is the whole new table, as a load gives one.
        clipboard::WholeTable whole = clipboard::tableFromBlock(clean.bytes);
        if (whole.badHeadingRow) {
            ShowMessage(QStringLiteral("A beillesztett táblázat %1. sorának fejléce („%2”) nem "
                                       "„név (min-max)” alakú, 1 és 9 közötti számokkal; a "
                                       "táblázat nem változott.")
                            .arg(*whole.badHeadingRow + 1)
                            .arg(fromCp1250(whole.table.at(0, *whole.badHeadingRow))));
            return;
        }
        ertekeles->setText(QStringLiteral(" "));
        adatvizsgal->setEnabled(true);
        StringGrid1->setTable(std::move(whole.table));
        enableAddsBelowLimits();
        cutCells = whole.cutCells;
    } else {
        const QModelIndex current = StringGrid1->currentIndex();
        // Inner cells only, also of a selection that a heading's click made: a paste writes no
        // heading.
        const std::optional<clipboard::CellRange> fill = selectedRange(*StringGrid1);
        const clipboard::Placement placement =
            clipboard::placeBlock(clean.bytes, current.column() + 1, current.row() + 1,
                                  StringGrid1->ColCount(), StringGrid1->RowCount(), fill);
        for (const clipboard::CellText &cell : placement.cells)
            StringGrid1->setCells(cell.col, cell.row, cell.text);
        cutCells = placement.cutCells;
    }
    if (cutCells > 0)
        ShowMessage(QStringLiteral("A beillesztett adatokból %1 cella nem fért a táblázatba.")
                        .arg(cutCells));
    if (clean.cellsNotHeld > 0)
        ShowMessage(QStringLiteral("A beillesztett adatokból %1 cellában van olyan karakter, "
                                   "amelyet a táblázat nem tud tárolni; helyükön „?” áll.")
                        .arg(clean.cellsNotHeld));
}
