// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"
#include "table/TableChanges.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The score table as Qt's views see it: the inner cells are the model's items, row 0 (the dog
// names) and column 0 (the criterion headings) its two headers, so the headings stay in place
// while the scores scroll. The cell texts, code page 1250 bytes, live here and nowhere else.
//
// A command opens a Batch: whatever it changes then, the views hear of it once when the batch
// ends (one range of cells, one range of each header's sections, or the insertion, removal or
// reset that a change of shape needs), and tableChanged() comes once. So a paste or a value
// check over 65,025 cells costs the views, the verdict and a screen reader as much as one typed
// score. A change outside any batch (a cell typed in) is a batch of its own.
//
// What a batch replaced is told with it, once: replaced() hands over a record of the texts and
// the shape the batch overwrote, as any model may tell the old values of a change. The model
// knows nothing of who keeps the record (the undo history makes a step of it) and nothing of
// undo: the record is the logic library's TableChanges, packed while the batch writes, since
// only the write still has the old text at hand. A signal a cell would cost a command of 65,025
// cells more than all its other work, and old texts gathered some other way a second pass to
// pack them.
class ScoreModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The custom roles of headerData, for the headings' view.
    enum Role {
        // A criterion's " (min-max)", which a heading cut short keeps whole; or empty.
        LimitsRole = Qt::UserRole,
        // A mark drawn after a dog's name, kept whole like the limits; or empty.
        MarkRole,
    };
    // The size every heading asks for (Qt::SizeHintRole): no heading is measured by its text,
    // which may be megabytes long.
    static constexpr int headingWidth = 80;
    static constexpr int headingHeight = 20;

    explicit ScoreModel(QObject *parent = nullptr);

    // Changes made while a Batch lives are told when the outermost one ends.
    class Batch {
    public:
        // Whether the batch keeps a record of what it replaced for replaced(). A writer that
        // puts back texts from a record it keeps itself needs none, and is spared the packing
        // of what it overwrites. The outermost batch decides.
        enum class Record : bool { replaced, none };
        explicit Batch(ScoreModel &model, Record record = Record::replaced);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ScoreModel &model_;
    };

    // The table's own names; counts and indexes include the heading row and column.
    std::string Cells(int col, int row) const;
    void setCells(int col, int row, std::string text) { takeCell(col, row, text); }
    // The same, moving text into the cell: the grid's setCells passes its own on, and a text
    // moved once more a cell is a copy of its bytes more for every cell of a large command.
    void takeCell(int col, int row, std::string &text);
    // The same for a writer that keeps the texts it replaces itself (it swaps them with a
    // record of its own), in a batch that keeps none: copied from text, a one-byte score by one
    // store, and no record written. Inline, as it is called once a cell of a large command.
    void copyCell(int col, int row, std::string_view text)
    {
        Q_ASSERT(!recording_);
        if (!table_.contains(col, row))
            return;
        std::string &cell = table_.at(col, row);
        // A score, one byte, without the call of memcpy that assign makes for any length.
        if (text.size() == 1) {
            cell.resize(1);
            cell[0] = text[0];
        } else {
            cell.assign(text);
        }
        written(col, row);
    }
    int ColCount() const { return table_.colCount(); }
    void setColCount(int count) { resize(count, table_.rowCount()); }
    int RowCount() const { return table_.rowCount(); }
    void setRowCount(int count) { resize(table_.colCount(), count); }
    const CellTable &table() const { return table_; }
    void setTable(CellTable table);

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
    // After a batch that replaced any text or changed the shape, before the views hear of it:
    // what it replaced, in the order it happened. A listener may take the record (move it
    // away); the next batch starts a record of its own. Not told for a batch that keeps no
    // record, nor for one that wrote every cell over with its own text.
    void replaced(TableChanges &record);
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
    void begin(Batch::Record record);
    void end();
    // Tells what the batch changed, or what one change outside a batch did.
    void flush();

    CellTable table_;
    // What the open batch replaced, while it keeps a record.
    TableChanges replaced_;
    bool recording_ = true;
    std::vector<int> highlighted_;
    int depth_ = 0;
    bool changed_ = false;
    bool marksDropped_ = false;
    Span rows_, cols_, dogNames_, headings_;
};
