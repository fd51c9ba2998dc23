// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"
#include "table/TableChanges.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <string>
#include <vector>

// The score table as Qt's views see it: the inner cells are the model's items, row 0 (the dog
// names) and column 0 (the criterion headings) its two headers, so the headings stay in place
// while the scores scroll. The cell texts, code page 1250 bytes, live here and nowhere else.
//
// Every change is told twice: before it, with the table as it still is (the undo history
// records from that), and after it. A command opens a Batch: whatever it changes then, the
// views hear of it once when the batch ends (one range of cells, one range of each header's
// sections, or the insertion, removal or reset that a change of shape needs), and
// tableChanged() comes once. So a paste or a value check over 65,025 cells costs the views, the
// verdict and a screen reader as much as one typed score.
//
// Before a change, the model writes what it replaces into the open journal, if the history has
// opened one for a command; only a change outside any journal (a cell typed in) is told by a
// signal. A signal a cell would cost a command of 65,025 cells more than all its other work.
class ScoreModel final : public QAbstractTableModel, public TableAccess {
    Q_OBJECT

public:
    explicit ScoreModel(QObject *parent = nullptr);

    // Changes made while a Batch lives are told when the outermost one ends.
    class Batch {
    public:
        explicit Batch(ScoreModel &model);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ScoreModel &model_;
    };

    // The table's own names; counts and indexes include the heading row and column.
    std::string Cells(int col, int row) const override;
    void setCells(int col, int row, std::string text) override { takeCell(col, row, text); }
    // The same, moving text into the cell: the grid's setCells passes its own on, and a text
    // moved once more a cell is a copy of its bytes more for every cell of a large command.
    void takeCell(int col, int row, std::string &text);
    int ColCount() const override { return table_.colCount(); }
    void setColCount(int count) override { resize(count, table_.rowCount()); }
    int RowCount() const override { return table_.rowCount(); }
    void setRowCount(int count) override { resize(table_.colCount(), count); }
    const CellTable &table() const override { return table_; }
    void setTable(CellTable table) override;

    // While a journal is open, every change is recorded in it, before it is made, instead of
    // being told beforehand.
    void openJournal(TableChanges &journal) { journal_ = &journal; }
    void closeJournal() { journal_ = nullptr; }

    // The table as the undo history puts a change back: the views hear of it as of any other,
    // but nothing is told beforehand, since the history itself is what makes the change.
    class Restoring;

    // The pair an examination found, {winner, loser}, marked on their names in two colours and
    // a mark beside each; any change of the table's shape, and any new table, clears the marks.
    void setHighlightedColumns(std::vector<int> columns);
    const std::vector<int> &highlightedColumns() const { return highlighted_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // What a cell, a heading or a tooltip shows of a text: a cell may hold megabytes (a long
    // line of a data file), and laying out all of it for a cell 80 pixels wide, or reading it
    // to a screen reader, would freeze the window.
    static constexpr std::size_t shownInCell = 255;
    static constexpr std::size_t shownInToolTip = 300;
    static QString shown(const std::string &text, std::size_t most);

signals:
    // Before a change that no open journal records, while table() is still as it was.
    void cellAboutToChange(int col, int row, const std::string &text);
    void shapeAboutToChange(int colCount, int rowCount);
    void tableAboutToBeReplaced(const CellTable &replacement);
    // After a change of the texts or the shape, once a batch: a command, an edit in place, a
    // new table.
    void tableChanged();
    // The examination's marks on the dogs' names came or went.
    void marksChanged();

private:
    void writeCell(int col, int row, std::string &&text);
    // Marks a written cell for the end of the batch.
    void written(int col, int row);
    void resize(int cols, int rows);
    bool resizeColumns(int cols);
    bool resizeRows(int rows);
    void dropMarks();
    void repaintNames();
    // Whether col is the examination's winner or loser.
    bool isWinner(int col) const;
    bool isLoser(int col) const;
    QString markNote(int col) const;
    QString markDescription(int col) const;

    // Sections of one axis that changed in a batch, as a range.
    struct Span {
        int first = -1;
        int last = -1;
        void add(int index)
        {
            first = first < 0 ? index : std::min(first, index);
            last = std::max(last, index);
        }
        bool empty() const { return first < 0; }
    };
    void begin();
    void end();
    // Tells what the batch changed, or what one change outside a batch did.
    void flush();

    CellTable table_;
    TableChanges *journal_ = nullptr;
    std::vector<int> highlighted_;
    int depth_ = 0;
    bool changed_ = false;
    bool marksDropped_ = false;
    Span rows_, cols_, dogNames_, headings_;
};

class ScoreModel::Restoring final : public TableAccess {
public:
    explicit Restoring(ScoreModel &model) : model_(model) {}

    std::string Cells(int col, int row) const override { return model_.Cells(col, row); }
    void setCells(int col, int row, std::string text) override
    {
        model_.writeCell(col, row, std::move(text));
    }
    void restoreCell(int col, int row, std::string_view text) override
    {
        if (!model_.table_.contains(col, row))
            return;
        std::string &cell = model_.table_.at(col, row);
        // A score, one byte, without the call of memcpy that assign makes for any length.
        if (text.size() == 1) {
            cell.resize(1);
            cell[0] = text[0];
        } else {
            cell.assign(text);
        }
        model_.written(col, row);
    }
    int ColCount() const override { return model_.ColCount(); }
    void setColCount(int count) override { model_.setColCount(count); }
    int RowCount() const override { return model_.RowCount(); }
    void setRowCount(int count) override { model_.setRowCount(count); }
    const CellTable &table() const override { return model_.table(); }
    void setTable(CellTable table) override { model_.setTable(std::move(table)); }

private:
    ScoreModel &model_;
};
