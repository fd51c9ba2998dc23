// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboard/ClipboardHtml.h"
#include "clipboard/ClipboardText.h"
#include "desktop/ClipboardOwner.h"
#include "desktop/Dialogs.h"
#include "grid/TStringGrid.h"
#include "runtime/Codepage.h"
#include "runtime/FileAccess.h"
#include "runtime/Text.h"
#include "ui/Unit1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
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
    return ui.StringGrid1->ColCount() > 1 && ui.StringGrid1->RowCount() > 1 &&
           selectedRange(*ui.StringGrid1).has_value();
}

bool TForm1::canPaste() const
{
    // Decided without asking the clipboard's owner: on X that question waits for its answer,
    // and an owner that does not answer would hold the menu for Qt's whole timeout. A paste of
    // an empty clipboard says so instead.
    return ui.StringGrid1->currentIndex().isValid();
}

void TForm1::masolasClick(QObject *)
{
    if (!canCopy())
        return;
    const clipboard::CellRange range = *selectedRange(*ui.StringGrid1, headingsTaken_);
    auto *data = new QMimeData;
    data->setText(fromCp1250(clipboard::formatBlock(ui.StringGrid1->table(), range)));
    // Spreadsheets paste the HTML table as cells without asking how to split the text.
    data->setData(QStringLiteral("text/html"),
                  clipboard::formatHtmlTable(ui.StringGrid1->table(), range));
    QGuiApplication::clipboard()->setMimeData(data);
}

namespace {

constexpr std::chrono::milliseconds ownerLimit(500);

// The clipboard's text: from another program on X through a question with a limit of the
// program's own, else as Qt has it.
clipboard::Offered offered()
{
    if (std::optional<clipboard::Offered> fromOwner =
            clipboard::fetchFromOwner(ownerLimit, maxFileSize))
        return *std::move(fromOwner);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText())
        return {clipboard::Offer::Plain, data->text()};
    if (data && data->hasHtml())
        return {clipboard::Offer::Html, data->html()};
    return {};
}

// Says why a paste takes nothing from an owner that does not answer, or from a text larger
// than a data file can be: a paste takes no more than a data file.
bool refusedWithMessage(const clipboard::Offered &got)
{
    if (got.offer == clipboard::Offer::Silent) {
        ShowMessage(QStringLiteral("A vágólapra másoló program nem válaszol, így a beillesztés "
                                   "elmaradt. Másold újra az adatokat, vagy zárd be azt a "
                                   "programot."));
        return true;
    }
    // A character takes at least one byte of UTF-8: only a text near the bound is counted.
    if (got.offer == clipboard::Offer::TooBig ||
        static_cast<std::size_t>(got.text.size()) > maxFileSize ||
        (static_cast<std::size_t>(got.text.size()) > maxFileSize / 3 &&
         static_cast<std::size_t>(got.text.toUtf8().size()) > maxFileSize)) {
        ShowMessage(QStringLiteral("A vágólapon lévő szöveg nagyobb 16 MiB-nál, amekkora adat "
                                   "egy adatfájlban sem lehet; a beillesztés elmaradt."));
        return true;
    }
    return false;
}

// The clipboard's text, or the first table of its HTML form; empty with a message when there
// is nothing to paste.
std::optional<QString> pastedText()
{
    const clipboard::Offered got = offered();
    if (refusedWithMessage(got))
        return std::nullopt;
    if (got.offer == clipboard::Offer::Nothing) {
        ShowMessage(QStringLiteral("A vágólapon nincs beilleszthető szöveg."));
        return std::nullopt;
    }
    return got.offer == clipboard::Offer::Plain ? got.text : clipboard::htmlTableText(got.text);
}

} // namespace

bool TForm1::textPasteRefused(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (event->type() != QEvent::KeyPress || !field || !isAncestorOf(field) ||
        !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
        return false;
    // The field's own paste would wait for an owner that has hung as long as Qt does.
    const std::optional<clipboard::Offered> got =
        clipboard::fetchFromOwner(ownerLimit, maxFileSize);
    if (!got)
        return false;
    if (!refusedWithMessage(*got) && got->offer == clipboard::Offer::Plain)
        field->insert(got->text);
    return true;
}

void TForm1::beillesztesClick(QObject *Sender)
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
            ShowMessage(QStringLiteral("A beillesztett táblázat %1. sorának fejléce (%2) nem "
                                       "„név (min-max)” alakú, 1 és 9 közötti számokkal; a "
                                       "táblázat nem változott.")
                            .arg(*whole.badHeadingRow + 1)
                            .arg(fromCp1250(quotedText(whole.table.at(0, *whole.badHeadingRow)))));
            return;
        }
        // Every cell of the block but its empty corner.
        pastedCells_ = static_cast<std::size_t>(whole.table.colCount()) *
                           static_cast<std::size_t>(whole.table.rowCount()) -
                       1;
        takeWholeTable(Sender, [&] { return std::move(whole.table); });
        cutCells = whole.cutCells;
    } else {
        const QModelIndex current = ui.StringGrid1->currentIndex();
        // Inner cells only, also of a selection that a heading's click made: a paste writes no
        // heading.
        const std::optional<clipboard::CellRange> fill = selectedRange(*ui.StringGrid1);
        pastedCells_ = 0;
        cutCells = clipboard::forEachPlacedCell(
            clean.bytes, current.column() + 1, current.row() + 1, ui.StringGrid1->ColCount(),
            ui.StringGrid1->RowCount(), fill, [&](int col, int row, std::string_view cell) {
                ui.StringGrid1->setCells(col, row, std::string(cell));
                ++pastedCells_;
            });
    }
    if (cutCells > 0)
        ShowMessage(QStringLiteral("A beillesztett adatokból %1 cella nem fért a táblázatba.")
                        .arg(cutCells));
    if (clean.cellsNotHeld > 0)
        ShowMessage(QStringLiteral("A beillesztett adatokból %1 cellában van olyan karakter, "
                                   "amelyet a táblázat nem tud tárolni; helyükön „?” áll.")
                        .arg(clean.cellsNotHeld));
}
