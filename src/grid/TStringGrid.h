// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <QTableView>
#include <string>
#include <vector>

class ScoreModel;

// The score table on screen, a view of its ScoreModel. Row 0 and column 0 are the headings (dog
// names, criterion headings) and cannot be edited in place; every other cell can. The table's
// own names below are calls into the model.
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

    // The pair an examination found, {winner, loser}, marked on their names.
    void setHighlightedColumns(std::vector<int> columns);
    const std::vector<int> &highlightedColumns() const;

    ScoreModel &scores() const { return *model_; }

    // Every cell, headings and names included: the corner's click and Ctrl+A.
    void selectAll() override;

signals:
    // Any change of a cell or of the table's size, whoever made it, once a command: a
    // command, an edit in place, a new table.
    void tableChanged();
    // The whole table was selected, the headings and names with it; told after the selection.
    void wholeTableSelected();
    // The current cell as a screen reader user needs to hear it once the focus comes back to
    // the grid: Orca names only the table then.
    void cellToHear(const QString &text);

protected:
    // A key that moves the current cell without Shift makes the selection that cell, Ctrl
    // held or not, so that typing, copy and paste act on the cell the focus ring shows.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    // A command that rewrote the cell a screen reader user is on says so for that cell.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override;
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
    // Draws the headings as part of the selection or not.
    void markHeadings(bool taken);

    ScoreModel *model_;
};
