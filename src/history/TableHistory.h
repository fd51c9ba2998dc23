// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/ScoreModel.h"
#include "table/TableChanges.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <optional>
#include <vector>

class QWidget;
class TableStep;

// The table's undo history: every change of the score model becomes a step of one QUndoStack.
// A command gathers its changes into one step inside a TableHistory::Command, which is one
// batch of the model; a change made outside any command (a cell typed in) is a step of its own.
// The model tells what each batch replaced (ScoreModel::replaced) once the batch ends, and the
// history takes that record as the step's; undo and redo put the step's texts back through the
// model's public writing, in a batch that keeps no record. So the model knows nothing of the
// history, as the data of Qt's undo example knows nothing of the stack.
// A step keeps only what the table's changes need (TableChanges) and the enabled state of the
// controls that the command switched, so taking it back puts those back too.
class TableHistory final : public QObject {
    Q_OBJECT

public:
    // How much the history keeps: at most this many steps, and the oldest steps' texts are
    // forgotten (undo stops above them) while the steps hold more than this many bytes. The
    // newest step always stays whole, however big.
    struct Bounds {
        int steps = 1000;
        std::size_t bytes = std::size_t{32} << 20;
    };

    // The controls whose enabled state the commands switch.
    TableHistory(ScoreModel &model, std::vector<QWidget *> controls, Bounds bounds,
                 QObject *parent = nullptr);
    TableHistory(ScoreModel &model, std::vector<QWidget *> controls, QObject *parent = nullptr)
        : TableHistory(model, std::move(controls), Bounds{}, parent)
    {
    }
    ~TableHistory() override;

    // One step from the outermost Command's start to its end, named by text ("beillesztés")
    // for the context menu and the screen reader. A failure that ends the command early still
    // leaves its changes as one step; a command that changes no cell and no count leaves none,
    // whatever it did to the controls.
    class Command {
    public:
        explicit Command(TableHistory &history, QString text = {});
        ~Command();
        Command(const Command &) = delete;
        Command &operator=(const Command &) = delete;

    private:
        TableHistory &history_;
    };
    // Names the step that the open command is gathering, once it knows what it does (the file
    // a load read).
    void nameStep(QString text);

    bool canUndo() const;
    bool canRedo() const;
    // What undo or redo would act on, or empty.
    QString undoText() const;
    QString redoText() const;
    void undo();
    void redo();

    const QUndoStack &stack() const { return stack_; }
    // What the steps hold, as near as the standard library lets one count it.
    std::size_t bytes() const;

signals:
    // Whether undo or redo can act may have changed.
    void changed();

private:
    // Makes a step of what a batch of the model replaced.
    void take(TableChanges &replaced);
    // What a typed change of the cell undoes: its dog and criterion, or the heading.
    QString cellStepText(int col, int row) const;
    void begin(QString text);
    void end();
    void keepWithinBytes();
    TableStep *step(int index) const;

    ScoreModel &model_;
    std::vector<QWidget *> controls_;
    Bounds bounds_;
    int depth_ = 0;
    // The open command's batch, and while it ends, whether what the model tells is the
    // command's.
    std::optional<ScoreModel::Batch> batch_;
    bool ending_ = false;
    QString openText_;
    std::vector<bool> enabledBefore_;
    QUndoStack stack_;
};
