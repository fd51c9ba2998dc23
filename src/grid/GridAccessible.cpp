// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/GridAccessible.h"

#include "grid/CellSpeech.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QWindow>
#include <algorithm>

namespace {

// The number of GridCellAccessible objects in being, over all grids: the constructor raises it,
// the destructor lowers it.
int alive = 0;

// A cell's key in the cache: row and column, each below 65,536.
constexpr int keyOf(int row, int column)
{
    // Row 3, column 5 gives 196613; dividing by 65536 gives the row back and the remainder the
    // column, as modelChange does.
    return row * 65536 + column;
}

// One cell of the grid at (column, row) of the whole table, headings included.
class GridCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Takes the column before the row, the other way round from cellAt.
    GridCellAccessible(QTableView *grid, int column, int row)
        : grid_(grid), column_(column), row_(row)
    {
        ++alive;
    }
    ~GridCellAccessible() override { --alive; }
    GridCellAccessible(const GridCellAccessible &) = delete;
    GridCellAccessible &operator=(const GridCellAccessible &) = delete;

    bool isValid() const override
    {
        return grid_ && grid_->model() && row_ <= grid_->model()->rowCount() &&
               column_ <= grid_->model()->columnCount();
    }
    // There is no QObject behind a cell, so Qt cannot find its interface by object; GridAccessible
    // finds it by the registry's id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // Qt keeps one interface for each object, so this is the same GridAccessible that made the
    // cell, which indexOfChild relies on.
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        const QAbstractItemModel *model = grid_->model();
        // Empty for a score and for the corner, which headingData has nothing for.
        if (type == QAccessible::Description)
            return headingData(Qt::AccessibleDescriptionRole).toString();
        if (type != QAccessible::Name)
            return {};
        // The model counts without headings: table cell (2, 3) is the model's (1, 2).
        if (row_ > 0 && column_ > 0)
            return model->data(model->index(row_ - 1, column_ - 1)).toString();
        // A mark of the examination is heard with the name it stands beside.
        const QString heading = headingData(Qt::DisplayRole).toString();
        const QString mark = headingData(Qt::AccessibleDescriptionRole).toString();
        return mark.isEmpty() ? heading : heading + QStringLiteral(", ") + mark;
    }
    void setText(QAccessible::Text, const QString &) override {}

    // In screen coordinates, as accessibility clients expect. Scores and headings are placed by
    // different widgets, so each kind is mapped from its own viewport, where the position already
    // takes scrolling into account.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (row_ > 0 && column_ > 0) {
            const QRect cell = grid_->visualRect(grid_->model()->index(row_ - 1, column_ - 1));
            return {grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
        }
        const QHeaderView *dogs = grid_->horizontalHeader();
        const QHeaderView *criteria = grid_->verticalHeader();
        if (row_ == 0 && column_ > 0)
            return {dogs->viewport()->mapToGlobal(
                        QPoint(dogs->sectionViewportPosition(column_ - 1), 0)),
                    QSize(dogs->sectionSize(column_ - 1), dogs->height())};
        if (column_ == 0 && row_ > 0)
            return {criteria->viewport()->mapToGlobal(
                        QPoint(0, criteria->sectionViewportPosition(row_ - 1))),
                    QSize(criteria->width(), criteria->sectionSize(row_ - 1))};
        // The corner above the row headings and left of the column headings, inside the grid's
        // frame.
        return {grid_->mapToGlobal(QPoint(grid_->frameWidth(), grid_->frameWidth())),
                QSize(criteria->width(), dogs->height())};
    }

    QAccessible::Role role() const override
    {
        // The row is looked at first, so the corner counts as a column heading.
        if (row_ == 0)
            return QAccessible::ColumnHeader;
        return column_ == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A cell scrolled out of sight is not read with its row.
        const QRect seen(grid_->mapToGlobal(QPoint(0, 0)), grid_->size());
        if (!seen.intersects(rect())) {
            state.invisible = true;
            state.offscreen = true;
        }
        // Headings and the corner stop here: they can be neither focused nor selected as cells.
        if (row_ == 0 || column_ == 0)
            return state;
        const QModelIndex index = grid_->model()->index(row_ - 1, column_ - 1);
        state.focusable = true;
        state.selectable = true;
        state.editable = true;
        state.multiSelectable = true;
        state.selected = grid_->selectionModel() && grid_->selectionModel()->isSelected(index);
        // The current cell has the focus only while the grid has it; otherwise two widgets would
        // seem focused at once.
        state.focused = grid_->hasFocus() && grid_->currentIndex() == index;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the base comes before the turn into void *: with two bases the addresses
        // differ, and the caller casts the pointer back to the interface it asked for.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    // A heading is its own header: the AT-SPI bridge asks the first cell of a row for the row's
    // header, and that cell is the heading.
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // The score at row 2, column 3 has its column heading at (0, 3) and its row heading at (2,
        // 0). In column 0 there is none to give.
        return column_ > 0 ? headerCell(0, column_) : QList<QAccessibleInterface *>();
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        return row_ > 0 ? headerCell(row_, 0) : QList<QAccessibleInterface *>();
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Reads the grid without a check, so callers test isValid first. Neither a score nor the
    // corner has a heading, and both give an empty value.
    QVariant headingData(int role) const
    {
        if (row_ == 0 && column_ > 0)
            return grid_->model()->headerData(column_ - 1, Qt::Horizontal, role);
        if (column_ == 0 && row_ > 0)
            return grid_->model()->headerData(row_ - 1, Qt::Vertical, role);
        return {};
    }

    // Goes through the grid's cellAt, so a heading is the same cached object however it is
    // reached.
    QList<QAccessibleInterface *> headerCell(int row, int column) const
    {
        QAccessibleInterface *grid = parent();
        QAccessibleInterface *cell =
            grid && grid->tableInterface() ? grid->tableInterface()->cellAt(row, column) : nullptr;
        return cell ? QList<QAccessibleInterface *>{cell} : QList<QAccessibleInterface *>();
    }

    // Turns null by itself when the grid is destroyed, which isValid reports.
    QPointer<QTableView> grid_;
    int column_;
    int row_;
};

} // namespace

GridAccessible::GridAccessible(QTableView *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// The cells are in Qt's registry under ids of their own, with no QObject whose end would remove
// them, so they are dropped here.
GridAccessible::~GridAccessible()
{
    forgetCells();
}

// A factory for Qt's accessibility: null for any other class leaves the object to other factories.
// The cast relies on a widget of this class name being a QTableView.
QAccessibleInterface *GridAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("TStringGrid") && object && object->isWidgetType())
        return new GridAccessible(static_cast<QTableView *>(object));
    return nullptr;
}

QTableView *GridAccessible::grid() const
{
    return static_cast<QTableView *>(widget());
}

void *GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString GridAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Description && grid()->model())
        return tableContents(*grid()->model());
    return QAccessibleWidget::text(type);
}

int GridAccessible::rowCount() const
{
    // One more than the model's for the headings, but 0 without a model, so that no cell exists
    // then, not even the corner.
    return grid()->model() ? grid()->model()->rowCount() + 1 : 0;
}

int GridAccessible::columnCount() const
{
    return grid()->model() ? grid()->model()->columnCount() + 1 : 0;
}

int GridAccessible::childCount() const
{
    return rowCount() * columnCount();
}

// Children are numbered row by row, headings included: with 5 columns, index 7 is row 1, column 2.
// The method indexOfChild turns this round.
QAccessibleInterface *GridAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || index >= childCount() || columns == 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

// Makes a cell's object when it is first asked for and hands out the same one while it is kept.
// The cells_ table maps a key to the registry's id and handedOut_ holds the same keys in the order
// they were made; each change here keeps the two in step.
QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int key = keyOf(row, column);
    if (const auto known = cells_.constFind(key); known != cells_.constEnd()) {
        // An id is kept and not a pointer, because the registry can delete the object on its own;
        // the id then finds nothing, where a pointer would dangle.
        if (QAccessibleInterface *cell = QAccessible::accessibleInterface(*known))
            return cell;
        cells_.erase(known); // deleted by the registry; made anew below
        // The key must leave the queue as well, or the new object would put it there a second
        // time.
        handedOut_.erase(std::find(handedOut_.begin(), handedOut_.end(), key));
    }
    // Makes room before adding, so that at most cellLimit cells are kept. The oldest made goes
    // first, however lately it was asked for, since finding a known cell does not move its key.
    while (cells_.size() >= cellLimit && !handedOut_.empty()) {
        const int oldest = handedOut_.front();
        handedOut_.pop_front();
        // The table interface makes cellAt const, while dropping a cell is not.
        const_cast<GridAccessible *>(this)->forget(oldest);
    }
    auto *cell = new GridCellAccessible(grid(), column, row);
    // Registering hands the object to the registry, which deletes it through
    // deleteAccessibleInterface.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    handedOut_.push_back(key);
    return cell;
}

int GridAccessible::cellObjectsAlive()
{
    return alive;
}

// Drops one cell from the registry and from cells_ but leaves handedOut_ alone: each caller takes
// the key out of the queue itself, as it is already at its place there.
void GridAccessible::forget(int key)
{
    const auto known = cells_.constFind(key);
    if (known == cells_.constEnd())
        return;
    if (QAccessible::accessibleInterface(*known))
        QAccessible::deleteAccessibleInterface(*known);
    cells_.erase(known);
}

int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // A cell of another grid has another parent and gets -1, not a number that would point at one
    // of this grid's cells.
    if (!child || child->parent() != this)
        return -1;
    const QAccessibleTableCellInterface *cell =
        const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

// Takes a point on the screen and tries the scores, then the column headings, then the row
// headings. The corner belongs to none of these, so a point there finds nothing.
QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    const QPoint global(x, y);
    const QTableView *view = grid();
    const QPoint inViewport = view->viewport()->mapFromGlobal(global);
    if (view->viewport()->rect().contains(inViewport)) {
        const QModelIndex index = view->indexAt(inViewport);
        // Past the last row or column indexAt gives an invalid index, and there is no child.
        return index.isValid() ? cellAt(index.row() + 1, index.column() + 1) : nullptr;
    }
    const QHeaderView *dogs = view->horizontalHeader();
    const QPoint inDogs = dogs->mapFromGlobal(global);
    if (dogs->rect().contains(inDogs)) {
        const int section = dogs->logicalIndexAt(inDogs);
        return section >= 0 ? cellAt(0, section + 1) : nullptr;
    }
    const QHeaderView *criteria = view->verticalHeader();
    const QPoint inCriteria = criteria->mapFromGlobal(global);
    if (criteria->rect().contains(inCriteria)) {
        const int section = criteria->logicalIndexAt(inCriteria);
        return section >= 0 ? cellAt(section + 1, 0) : nullptr;
    }
    return nullptr;
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    const QModelIndex current = grid()->currentIndex();
    // Without the keyboard focus in the grid no cell is named, in agreement with the focused state
    // that a cell reports.
    if (!grid()->hasFocus() || !current.isValid())
        return nullptr;
    return cellAt(current.row() + 1, current.column() + 1);
}

int GridAccessible::selectedCellCount() const
{
    // The selection model knows scores alone, so headings are not counted.
    return grid()->selectionModel() ? int(grid()->selectionModel()->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface *> GridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (grid()->selectionModel())
        for (const QModelIndex &index : grid()->selectionModel()->selectedIndexes())
            cells.append(cellAt(index.row() + 1, index.column() + 1));
    return cells;
}

// The heading's name with its mark, as the heading cell itself reads it. Column 0 is the corner,
// which has no name, and a column out of range has no cell: both give an empty text.
QString GridAccessible::columnDescription(int column) const
{
    QAccessibleInterface *heading = cellAt(0, column);
    return heading ? heading->text(QAccessible::Name) : QString();
}

QString GridAccessible::rowDescription(int row) const
{
    QAccessibleInterface *heading = cellAt(row, 0);
    return heading ? heading->text(QAccessible::Name) : QString();
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // New texts and new lines leave every cell in its place, so a screen reader's objects stay
    // right and nothing needs a look. Lines go only from the end: the objects of the rows and
    // columns that went are dropped, found among the few kept.
    using Change = QAccessibleTableModelChangeEvent;
    // Removals and resets alone go on to the sweep below.
    switch (event->modelChangeType()) {
    case Change::DataChanged:
    case Change::RowsInserted:
    case Change::ColumnsInserted:
        return;
    case Change::RowsRemoved:
    case Change::ColumnsRemoved:
    case Change::ModelReset:
        break;
    }
    // The counts are those after the change and take in the headings, so they compare directly
    // with the table rows and columns in the keys.
    const int rows = rowCount();
    const int columns = columnCount();
    for (auto key = handedOut_.begin(); key != handedOut_.end();) {
        // With 3 criteria cut to 2, rows is 3: key 196609 is row 3, column 1 and goes, while
        // 131073 is row 2, column 1 and stays.
        if (*key / 65536 < rows && *key % 65536 < columns) {
            ++key;
            continue;
        }
        // The cell goes before its key, because the key is read from the queue's entry; erase then
        // gives the next entry to look at.
        forget(*key);
        key = handedOut_.erase(key);
    }
}

// Deletes straight from the registry and empties both containers afterwards; calling forget here
// would erase from cells_ while the loop walks it.
void GridAccessible::forgetCells()
{
    for (const QAccessible::Id id : std::as_const(cells_))
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
    handedOut_.clear();
}
