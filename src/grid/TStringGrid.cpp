// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/TStringGrid.h"

#include "desktop/Colors.h"
#include "grid/CellDelegate.h"
#include "grid/CellSpeech.h"
#include "grid/CurrentCellStyle.h"
#include "grid/GridAccessible.h"
#include "grid/GridHeader.h"
#include "grid/ScoreModel.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionRange>
#include <QKeyEvent>
#include <algorithm>

TStringGrid::TStringGrid(QWidget *parent) : QTableView(parent), model_(new ScoreModel(this))
{
    static const bool heardWhole = (QAccessible::installFactory(&GridAccessible::create), true);
    Q_UNUSED(heardWhole)
    connect(model_, &ScoreModel::tableChanged, this, &TStringGrid::tableChanged);
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    connect(model_, &ScoreModel::marksChanged, this,
            [this] { horizontalHeader()->viewport()->update(); });
    // A table with cells always has a current one where the focus is; told after the view.
    for (auto reshaped : {&ScoreModel::rowsInserted, &ScoreModel::columnsInserted,
                          &ScoreModel::rowsRemoved, &ScoreModel::columnsRemoved})
        connect(model_, reshaped, this, &TStringGrid::keepCurrentCell);
    connect(model_, &ScoreModel::modelReset, this, &TStringGrid::keepCurrentCell);
    // Tab and Shift+Tab go on to the window's other controls; the arrow keys move in the grid.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setShowGrid(true);
    setCornerButtonEnabled(true);
    setWordWrap(false);

    QPalette headings = palette();
    headings.setColor(QPalette::Button, clBtnFace);
    headings.setColor(QPalette::Window, clBtnFace);
    headings.setColor(QPalette::ButtonText, clNavy);
    // Grey, not the focused blue, once the focus has gone elsewhere (see initViewItemOption).
    headings.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 200, 200));
    headings.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(headings);
    auto *currentCell = new CurrentCellStyle;
    currentCell->setParent(this);
    setStyle(currentCell);

    QHeaderView *dogs = horizontalHeader();
    dogs->setMinimumSectionSize(1);
    dogs->setDefaultSectionSize(GridHeader::defaultColWidth);
    dogs->setSectionResizeMode(QHeaderView::Fixed);
    dogs->setFixedHeight(GridHeader::defaultRowHeight);
    dogs->setHighlightSections(false);

    QHeaderView *criteria = verticalHeader();
    criteria->setMinimumSectionSize(1);
    criteria->setDefaultSectionSize(GridHeader::defaultRowHeight);
    criteria->setSectionResizeMode(QHeaderView::Fixed);
    criteria->setFixedWidth(GridHeader::defaultColWidth);
    criteria->setHighlightSections(false);
    // A click on a name or a heading selects its whole line, as in a spreadsheet, and a copy
    // then takes the name or heading along.
    dogs->setSectionsClickable(true);
    criteria->setSectionsClickable(true);
    // The headings look selected while the whole table is, until the selection changes.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { markHeadings(false); });
}

void TStringGrid::markHeadings(bool taken)
{
    for (QHeaderView *headings : {horizontalHeader(), verticalHeader()})
        static_cast<GridHeader *>(headings)->setTaken(taken);
}

std::string TStringGrid::Cells(int col, int row) const
{
    return model_->Cells(col, row);
}

void TStringGrid::setCells(int col, int row, std::string text)
{
    model_->takeCell(col, row, text);
}

int TStringGrid::ColCount() const
{
    return model_->ColCount();
}

void TStringGrid::setColCount(int count)
{
    model_->setColCount(count);
}

int TStringGrid::RowCount() const
{
    return model_->RowCount();
}

void TStringGrid::setRowCount(int count)
{
    model_->setRowCount(count);
}

const CellTable &TStringGrid::table() const
{
    return model_->table();
}

void TStringGrid::setTable(CellTable table)
{
    model_->setTable(std::move(table));
}

void TStringGrid::setHighlightedColumns(std::vector<int> columns)
{
    model_->setHighlightedColumns(std::move(columns));
}

const std::vector<int> &TStringGrid::highlightedColumns() const
{
    return model_->highlightedColumns();
}

void TStringGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QList<int> &roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // The view tells a screen reader that the table's data changed, which Orca does not read
    // out; the cell it is on, it does. Not while a cell is edited: its editor speaks for it.
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !hasFocus() || state() == EditingState ||
        !QItemSelectionRange(topLeft, bottomRight).contains(current))
        return;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface *cell =
            grid && grid->tableInterface()
                ? grid->tableInterface()->cellAt(current.row() + 1, current.column() + 1)
                : nullptr) {
        QAccessibleEvent named(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

void TStringGrid::showCell(int col, int row)
{
    const QModelIndex cell = model_->index(std::max(row, 1) - 1, std::max(col, 1) - 1);
    if (!cell.isValid())
        return;
    setFocus(Qt::OtherFocusReason);
    setCurrentIndex(cell);
    scrollTo(cell);
}

void TStringGrid::keepCurrentCell()
{
    // Only where the focus is: a current cell tells a screen reader that the focus is there.
    if (hasFocus() && !currentIndex().isValid() && model_->rowCount() > 0 &&
        model_->columnCount() > 0)
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void TStringGrid::selectAll()
{
    QTableView::selectAll();
    markHeadings(true);
    emit wholeTableSelected();
}

QItemSelectionModel::SelectionFlags TStringGrid::selectionCommand(const QModelIndex &index,
                                                                  const QEvent *event) const
{
    // The view leaves the selection alone when Ctrl is held with a moving key.
    if (event && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!(key->modifiers() & Qt::ShiftModifier))
                return QItemSelectionModel::ClearAndSelect;
            break;
        default:
            break;
        }
    }
    return QTableView::selectionCommand(index, event);
}

void TStringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool onward = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, onward ? QAbstractItemDelegate::NoHint : hint);
    // The view's own Tab walk goes from cell to cell and wraps round; the window's goes on.
    if (onward)
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void TStringGrid::initViewItemOption(QStyleOptionViewItem *option) const
{
    QTableView::initViewItemOption(option);
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != this && !isAncestorOf(focus)))
        option->state &= ~QStyle::State_Active;
}

void TStringGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    keepCurrentCell();
    viewport()->update();
    if (const QString cell = spokenCurrentCell(*this); !cell.isEmpty())
        emit cellToHear(cell);
}

void TStringGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}
