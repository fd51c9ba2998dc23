// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TableChanges.h"

#include <QObject>
#include <QUndoStack>
#include <cstddef>
#include <vector>

class QWidget;
class TableStep;
class TStringGrid;

// The table's undo history: every change of the grid becomes a step of one QUndoStack. A
// command gathers its changes into one step inside a TableHistory::Command; a change made
// outside any command (a cell typed in) is a step of its own. A step keeps only what the
// table's changes need (TableChanges) and the enabled state of the controls that the command
// switched, so taking it back puts those back too.
class TableHistory final : public QObject, private TableObserver {
    Q_OBJECT

public:
    // The controls whose enabled state the commands switch.
    TableHistory(TStringGrid *grid, std::vector<QWidget *> controls, QObject *parent = nullptr);
    ~TableHistory() override;

    // One step from the outermost Command's start to its end. A failure that ends the command
    // early still leaves its changes as one step; a command that changes no cell and no count
    // leaves none, whatever it did to the controls.
    class Command {
    public:
        explicit Command(TableHistory &history);
        ~Command();
        Command(const Command &) = delete;
        Command &operator=(const Command &) = delete;

    private:
        TableHistory &history_;
    };

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    const QUndoStack &stack() const { return stack_; }
    // What the steps hold, counted as they are pushed, taken back or done again.
    std::size_t bytes() const { return bytes_; }

    // Steps, not bytes, are what QUndoStack counts; the byte bound is kept here by forgetting
    // the oldest steps (undo stops above them), since a step cannot be taken out of the
    // stack's bottom. The step limit keeps the forgotten steps' small shells few.
    static constexpr std::size_t byteLimit = std::size_t{32} << 20;
    static constexpr int stepLimit = 1000;

signals:
    // Whether undo or redo can act may have changed.
    void changed();

private:
    friend class TableStep;

    void cellChanging(const CellTable &table, int col, int row, const std::string &text) override;
    void shapeChanging(const CellTable &table, int colCount, int rowCount) override;
    void tableReplacing(const CellTable &table, const CellTable &replacement) override;

    void begin();
    void end();
    void push(TableChanges changes, std::vector<std::pair<QWidget *, bool>> controls);
    void keepWithinBytes();
    TableStep *step(int index) const;

    TStringGrid *grid_;
    std::vector<QWidget *> controls_;
    int depth_ = 0;
    bool applying_ = false;
    TableChanges open_;
    std::vector<bool> enabledBefore_;
    std::size_t bytes_ = 0;
    // Last, so that it goes first: its steps give their bytes back to bytes_ as they go.
    QUndoStack stack_;
};
