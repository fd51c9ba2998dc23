// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellTable.h"

#include <QTableView>
#include <string>
#include <vector>

class GridModel;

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

    // The whole table at once, for commands that read or replace all of it.
    const CellTable &table() const;
    void setTable(CellTable table);

    // The pair an examination found, {winner, loser}, marked on their names in two colours;
    // any change of the table's size, and any new table, clears the marks.
    void setHighlightedColumns(std::vector<int> columns);
    const std::vector<int> &highlightedColumns() const;

signals:
    void marksCleared();

private:
    GridModel *model_;
};
