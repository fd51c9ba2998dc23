// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/TableHistory.h"

#include "runtime/Codepage.h"
#include "table/Heading.h"

#include <QUndoCommand>
#include <QWidget>
#include <utility>

namespace {

// A control's own switch, whatever its parents' state.
bool switchedOn(const QWidget *control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

// What QUndoStack and QUndoCommand keep for a step besides the step's own members: the
// command's private part with its text and child list, and the stack's pointer to it. Measured
// with the history benchmark, rounded up.
constexpr std::size_t commandShell = 160;

// The model as a step's changes are taken back or done again through it: through the model's
// own writing, so the views hear of them as of any other change. The step's own record holds
// what each write replaces, so the batch around them keeps none (and copyCell writes none).
class ModelTable final : public TableAccess {
public:
    explicit ModelTable(ScoreModel &model) : model_(model) {}

    std::string Cells(int col, int row) const override { return model_.Cells(col, row); }
    void setCells(int col, int row, std::string text) override { model_.takeCell(col, row, text); }
    void restoreCell(int col, int row, std::string_view text) override
    {
        model_.copyCell(col, row, text);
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

} // namespace

// One step. Its changes were made by the command already when it is pushed, so the push's
// redo does nothing; after that, undo and redo swap the step's texts and control states with
// the window's, in one batch of the model, so a change taken back or done again is shown,
// marked and announced like any other.
class TableStep final : public QUndoCommand {
public:
    TableStep(ScoreModel &model, TableChanges changes,
              std::vector<std::pair<QWidget *, bool>> controls, const QString &text)
        : QUndoCommand(text), model_(model), changes_(std::move(changes)),
          controls_(std::move(controls))
    {
        changes_.shrink();
        controls_.shrink_to_fit();
    }

    void undo() override
    {
        apply([this](TableAccess &table) { changes_.undo(table); });
    }
    void redo() override
    {
        if (pushed_)
            apply([this](TableAccess &table) { changes_.redo(table); });
        pushed_ = true;
    }

    bool forgotten() const { return forgotten_; }
    // Gives up what the step holds; the history lets no undo or redo reach it afterwards.
    void forget()
    {
        changes_ = {};
        controls_ = {};
        forgotten_ = true;
    }

    std::size_t bytes() const
    {
        return sizeof(*this) + commandShell + changes_.bytes() +
               controls_.capacity() * sizeof(controls_[0]) +
               static_cast<std::size_t>(text().capacity()) * sizeof(QChar);
    }

private:
    template <class Swap> void apply(Swap &&swap)
    {
        if (forgotten_)
            return;
        // The step's own record holds what the swap puts in and takes out; the model need keep
        // none, and a record of it would be a second one of the same texts.
        ScoreModel::Batch batch(model_, ScoreModel::Batch::Record::none);
        ModelTable table(model_);
        swap(table);
        for (auto &[control, enabled] : controls_) {
            const bool current = switchedOn(control);
            control->setEnabled(enabled);
            enabled = current;
        }
    }

    ScoreModel &model_;
    TableChanges changes_;
    std::vector<std::pair<QWidget *, bool>> controls_;
    bool pushed_ = false;
    bool forgotten_ = false;
};

TableHistory::TableHistory(ScoreModel &model, std::vector<QWidget *> controls, Bounds bounds,
                           QObject *parent)
    : QObject(parent), model_(model), controls_(std::move(controls)), bounds_(bounds)
{
    stack_.setUndoLimit(bounds_.steps);
    connect(&stack_, &QUndoStack::indexChanged, this, &TableHistory::changed);
    connect(&model_, &ScoreModel::replaced, this, &TableHistory::take);
}

TableHistory::~TableHistory() = default;

TableHistory::Command::Command(TableHistory &history, QString text) : history_(history)
{
    history_.begin(std::move(text));
}

TableHistory::Command::~Command()
{
    history_.end();
}

void TableHistory::nameStep(QString text)
{
    if (depth_ > 0)
        openText_ = std::move(text);
}

void TableHistory::begin(QString text)
{
    // An inner command may know better what the step does (the load inside a drop).
    if (depth_++ > 0) {
        if (openText_.isEmpty())
            openText_ = std::move(text);
        return;
    }
    openText_ = std::move(text);
    enabledBefore_.clear();
    for (const QWidget *control : controls_)
        enabledBefore_.push_back(switchedOn(control));
    batch_.emplace(model_);
}

void TableHistory::end()
{
    if (--depth_ > 0)
        return;
    // The batch's end tells what the command replaced, if anything: take() makes the step.
    ending_ = true;
    batch_.reset();
    ending_ = false;
    openText_.clear();
}

void TableHistory::take(TableChanges &replaced)
{
    QString text;
    std::vector<std::pair<QWidget *, bool>> switched;
    if (ending_) {
        text = std::exchange(openText_, {});
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (switchedOn(controls_[i]) != enabledBefore_[i])
                switched.emplace_back(controls_[i], enabledBefore_[i]);
    } else if (const auto [col, row] = replaced.onlyCell(); col >= 0) {
        // A change outside any command: a cell typed in, named by what it scores.
        text = cellStepText(col, row);
    }
    stack_.push(new TableStep(model_, std::move(replaced), std::move(switched), text));
    keepWithinBytes();
}

QString TableHistory::cellStepText(int col, int row) const
{
    const CellTable &table = model_.table();
    const auto shown = [](const std::string &text) {
        return ScoreModel::shown(text, ScoreModel::shownInCell);
    };
    if (row == 0)
        return QStringLiteral("%1. kutya neve").arg(col);
    const std::string &heading = table.at(0, row);
    const QString criterion = shown(criterionName(heading));
    if (col == 0)
        return QStringLiteral("%1. szempont").arg(row);
    return QStringLiteral("%1 pontszáma, %2").arg(shown(table.at(col, 0)), criterion);
}

TableStep *TableHistory::step(int index) const
{
    // Every command on the stack is one of ours; the stack hands them out only as const.
    return const_cast<TableStep *>(static_cast<const TableStep *>(stack_.command(index)));
}

std::size_t TableHistory::bytes() const
{
    std::size_t bytes = sizeof(*this);
    for (int i = 0; i < stack_.count(); ++i)
        bytes += step(i)->bytes();
    return bytes;
}

bool TableHistory::canUndo() const
{
    return depth_ == 0 && stack_.canUndo() && !step(stack_.index() - 1)->forgotten();
}

bool TableHistory::canRedo() const
{
    return depth_ == 0 && stack_.canRedo() && !step(stack_.index())->forgotten();
}

QString TableHistory::undoText() const
{
    return canUndo() ? stack_.undoText() : QString();
}

QString TableHistory::redoText() const
{
    return canRedo() ? stack_.redoText() : QString();
}

void TableHistory::undo()
{
    if (canUndo())
        stack_.undo();
}

void TableHistory::redo()
{
    if (canRedo())
        stack_.redo();
}

void TableHistory::keepWithinBytes()
{
    // Only when a step is pushed, and only the steps below it, the oldest first: taking a step
    // back or doing it again never costs another step, and the newest stays whole.
    std::size_t held = bytes();
    const int newest = stack_.index() - 1;
    bool forgot = false;
    for (int i = 0; i < newest && held > bounds_.bytes; ++i) {
        TableStep *old = step(i);
        if (old->forgotten())
            continue;
        held -= old->bytes();
        old->forget();
        held += old->bytes();
        forgot = true;
    }
    // The push has told its own change already; a forgotten step changes what undo reaches.
    if (forgot)
        emit changed();
}
