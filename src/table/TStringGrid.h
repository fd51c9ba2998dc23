// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellTable.h"

#include <QTableView>
#include <string>
#include <vector>

class GridModel;
class TableObserver;

// The score table on screen. Row 0 and column 0 are the headings (dog names, criterion
// headings) and cannot be edited in place; every other cell can. The cell texts, code page
// 1250 bytes, live here and nowhere else.
class TStringGrid : public QTableView {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget *parent = nullptr);

    // A copy: the text stays valid whatever happens to the grid afterwards.
    std::string Cells(int col, int row) const;
    void setCells(int col, int row, std::string text);
    int ColCount() const;
    void setColCount(int count);
    int RowCount() const;
    void setRowCount(int count);

    // Puts the cursor on a cell and the focus on the grid, for a message that names the cell;
    // for a heading, on the first score beside it.
    void showCell(int col, int row);

    // The whole table at once, for commands that read or replace all of it.
    const CellTable &table() const;
    void setTable(CellTable table);

    // The pair an examination found, {winner, loser}, marked on their names in two colours and
    // a mark beside each; any change of the table's size, and any new table, clears the marks.
    void setHighlightedColumns(std::vector<int> columns);
    const std::vector<int> &highlightedColumns() const;

    // Told of every change before it happens (the undo history); null for none.
    void setTableObserver(TableObserver *observer);

signals:
    void marksCleared();
    // Any change of a cell or of the table's size, whoever made it: a command, an edit in
    // place, a new table.
    void tableChanged();

protected:
    // Tab and Shift+Tab in a cell being edited keep the edit and go on to the window's next or
    // previous control, as they do when no cell is edited.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    // A selection is drawn in the inactive colours while the focus is elsewhere, so that only
    // the control that has the focus looks focused.
    void initViewItemOption(QStyleOptionViewItem *option) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A table with cells always has a current one, so that the focus shows on the grid.
    void keepCurrentCell();

    GridModel *model_;
};
