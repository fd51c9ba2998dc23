// SPDX-License-Identifier: GPL-3.0-or-later
#include "TStringGrid.h"

#include "GridAccessible.h"
#include "GridHeader.h"
#include "Heading.h"
#include "TableChanges.h"
#include "runtime/Codepage.h"
#include "runtime/Colors.h"

#include "ui/FocusRing.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <functional>

namespace {

// The pair an examination found: the dog that wins, and the dog it beats.
const QColor winnerFace(176, 230, 176);
const QColor loserFace(255, 224, 128);
constexpr int defaultColWidth = 80;
constexpr int defaultRowHeight = 20;

// What a cell can show of its text. A cell may hold megabytes (a long line of a data file);
// laying out all of it for a cell 80 pixels wide, or for a tooltip, would freeze the window.
constexpr std::size_t shownInCell = 255;
constexpr std::size_t shownInToolTip = 300;

QString shown(const std::string &text, std::size_t most)
{
    if (text.size() <= most)
        return fromCp1250(text);
    return fromCp1250(std::string_view(text).substr(0, most)) + u'…';
}

} // namespace

// Shows the inner cells as the model's items and row 0 and column 0 as the two headers, so
// the headings stay in place while the scores scroll.
class GridModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    const CellTable &table() const { return table_; }
    const std::vector<int> &highlighted() const { return highlighted_; }

    // Called after every change of a cell or of the table's shape.
    std::function<void()> changed;
    // Told before every such change, with the table as it still is (the undo history).
    TableObserver *observer = nullptr;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : table_.rowCount() - 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : table_.colCount() - 1;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return shown(table_.at(index.column() + 1, index.row() + 1), shownInCell);
        case Qt::EditRole:
            return fromCp1250(table_.at(index.column() + 1, index.row() + 1));
        case Qt::ForegroundRole:
            return clNavy;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool dogs = orientation == Qt::Horizontal;
        if (!table_.contains(dogs ? section + 1 : 0, dogs ? 0 : section + 1))
            return {};
        const std::string &text = dogs ? table_.at(section + 1, 0) : table_.at(0, section + 1);
        switch (role) {
        case Qt::DisplayRole:
            return shown(text, shownInCell);
        case Qt::ToolTipRole: // a heading longer than its 80 pixels can still be read
            return shown(text, shownInToolTip) + (dogs ? markNote(section + 1) : QString());
        case Qt::AccessibleDescriptionRole: // what the mark beside a name says
            return dogs ? markDescription(section + 1) : QString();
        case GridHeader::markRole:
            if (dogs && isWinner(section + 1))
                return QStringLiteral("▲");
            if (dogs && isLoser(section + 1))
                return QStringLiteral("▼");
            return QString();
        case GridHeader::limitsRole:
            return !dogs && headingHasLimits(text)
                       ? fromCp1250(std::string_view(text).substr(text.size() - 6))
                       : QString();
        case Qt::SizeHintRole: // the header never measures a text to size itself
            return QSize(defaultColWidth, defaultRowHeight);
        case Qt::ForegroundRole:
            return clNavy;
        case Qt::BackgroundRole:
            if (dogs && isWinner(section + 1))
                return winnerFace;
            if (dogs && isLoser(section + 1))
                return loserFace;
            return clBtnFace;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // What cannot be saved is shown as '?' at once, so the screen and the file agree.
        set(index.column() + 1, index.row() + 1, toCp1250(onOneLine(value.toString())));
        return true;
    }

    void set(int col, int row, std::string text)
    {
        if (!table_.contains(col, row))
            return;
        if (observer)
            observer->cellChanging(table_, col, row, text);
        table_.at(col, row) = std::move(text);
        if (row == 0 && col > 0)
            emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        else if (col == 0 && row > 0)
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        else if (row > 0 && col > 0)
            emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
        tellChanged();
    }

    // Both return whether a mark was dropped with the old shape of the table.
    bool resize(int cols, int rows)
    {
        cols = std::max(cols, 1);
        rows = std::max(rows, 1);
        if (observer)
            observer->shapeChanging(table_, cols, rows);
        const bool marked = !highlighted_.empty();
        highlighted_.clear();
        const bool newColumns = resizeColumns(cols);
        const bool newRows = resizeRows(rows);
        if (marked)
            repaintNames();
        if (newColumns || newRows)
            tellChanged();
        return marked;
    }

    bool replace(CellTable table)
    {
        if (observer)
            observer->tableReplacing(table_, table);
        const bool marked = !highlighted_.empty();
        beginResetModel();
        table_ = std::move(table);
        highlighted_.clear();
        endResetModel();
        tellChanged();
        return marked;
    }

    void setHighlighted(std::vector<int> columns)
    {
        highlighted_ = std::move(columns);
        repaintNames();
    }

private:
    // Columns given as {winner, loser}.
    bool isWinner(int col) const { return !highlighted_.empty() && highlighted_[0] == col; }
    bool isLoser(int col) const { return highlighted_.size() > 1 && highlighted_[1] == col; }

    QString markDescription(int col) const
    {
        if (isWinner(col))
            return QStringLiteral("jobb, mint %1")
                .arg(shown(table_.at(highlighted_[1], 0), shownInToolTip));
        if (isLoser(col))
            return QStringLiteral("%1 jobb nála")
                .arg(shown(table_.at(highlighted_[0], 0), shownInToolTip));
        return {};
    }

    void tellChanged() const
    {
        if (changed)
            changed();
    }

    QString markNote(int col) const
    {
        if (isWinner(col))
            return QStringLiteral("\nMinden szempontban jobb, mint %1.")
                .arg(shown(table_.at(highlighted_[1], 0), shownInToolTip));
        if (isLoser(col))
            return QStringLiteral("\n%1 minden szempontban jobb nála.")
                .arg(shown(table_.at(highlighted_[0], 0), shownInToolTip));
        return {};
    }

    void repaintNames()
    {
        if (table_.colCount() > 1)
            emit headerDataChanged(Qt::Horizontal, 0, table_.colCount() - 2);
    }

    // Both return whether the count changed.
    bool resizeColumns(int cols)
    {
        const int old = table_.colCount();
        if (cols > old)
            beginInsertColumns({}, old - 1, cols - 2);
        else if (cols < old)
            beginRemoveColumns({}, cols - 1, old - 2);
        else
            return false;
        table_.resize(cols, table_.rowCount());
        if (cols > old)
            endInsertColumns();
        else
            endRemoveColumns();
        return true;
    }

    bool resizeRows(int rows)
    {
        const int old = table_.rowCount();
        if (rows > old)
            beginInsertRows({}, old - 1, rows - 2);
        else if (rows < old)
            beginRemoveRows({}, rows - 1, old - 2);
        else
            return false;
        table_.resize(table_.colCount(), rows);
        if (rows > old)
            endInsertRows();
        else
            endRemoveRows();
        return true;
    }

    CellTable table_;
    std::vector<int> highlighted_;
};

TStringGrid::TStringGrid(QWidget *parent) : QTableView(parent), model_(new GridModel(this))
{
    static const bool heardWhole = (QAccessible::installFactory(&GridAccessible::create), true);
    Q_UNUSED(heardWhole)
    model_->changed = [this] { emit tableChanged(); };
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(model_);
    // Tab and Shift+Tab go on to the window's other controls; the arrow keys move in the grid.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setShowGrid(true);
    setCornerButtonEnabled(false);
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
    dogs->setDefaultSectionSize(defaultColWidth);
    dogs->setSectionResizeMode(QHeaderView::Fixed);
    dogs->setFixedHeight(defaultRowHeight);
    dogs->setHighlightSections(false);

    QHeaderView *criteria = verticalHeader();
    criteria->setMinimumSectionSize(1);
    criteria->setDefaultSectionSize(defaultRowHeight);
    criteria->setSectionResizeMode(QHeaderView::Fixed);
    criteria->setFixedWidth(defaultColWidth);
    criteria->setHighlightSections(false);
    // A click on a name or a heading selects its whole line, as in a spreadsheet, and a copy
    // then takes the name or heading along.
    dogs->setSectionsClickable(true);
    criteria->setSectionsClickable(true);
}

std::string TStringGrid::Cells(int col, int row) const
{
    const CellTable &cells = model_->table();
    return cells.contains(col, row) ? cells.at(col, row) : std::string();
}

void TStringGrid::setCells(int col, int row, std::string text)
{
    model_->set(col, row, std::move(text));
}

int TStringGrid::ColCount() const
{
    return model_->table().colCount();
}

void TStringGrid::setColCount(int count)
{
    if (model_->resize(count, RowCount()))
        emit marksCleared();
    keepCurrentCell();
}

int TStringGrid::RowCount() const
{
    return model_->table().rowCount();
}

void TStringGrid::setRowCount(int count)
{
    if (model_->resize(ColCount(), count))
        emit marksCleared();
    keepCurrentCell();
}

const CellTable &TStringGrid::table() const
{
    return model_->table();
}

void TStringGrid::setTable(CellTable table)
{
    if (model_->replace(std::move(table)))
        emit marksCleared();
    keepCurrentCell();
}

void TStringGrid::setHighlightedColumns(std::vector<int> columns)
{
    model_->setHighlighted(std::move(columns));
}

const std::vector<int> &TStringGrid::highlightedColumns() const
{
    return model_->highlighted();
}

void TStringGrid::setTableObserver(TableObserver *observer)
{
    model_->observer = observer;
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
}

void TStringGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}
