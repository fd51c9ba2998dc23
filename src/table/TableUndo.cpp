// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableUndo.h"

#include "TStringGrid.h"

#include <QUndoCommand>
#include <QWidget>
#include <utility>

namespace {

// A control's own switch, whatever its parents' state.
bool switchedOn(const QWidget *control)
{
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

// The grid as the changes see a table: they go through its own setters, so a change taken back
// or done again is shown, marked and announced like any other.
class GridAccess final : public TableAccess {
public:
    explicit GridAccess(TStringGrid &grid) : grid_(grid) {}

    std::string Cells(int col, int row) const override { return grid_.Cells(col, row); }
    void setCells(int col, int row, std::string text) override
    {
        grid_.setCells(col, row, std::move(text));
    }
    int ColCount() const override { return grid_.ColCount(); }
    void setColCount(int count) override { grid_.setColCount(count); }
    int RowCount() const override { return grid_.RowCount(); }
    void setRowCount(int count) override { grid_.setRowCount(count); }
    const CellTable &table() const override { return grid_.table(); }
    void setTable(CellTable table) override { grid_.setTable(std::move(table)); }

private:
    TStringGrid &grid_;
};

// What QUndoStack and QUndoCommand keep for a step besides the step's own members: the
// command's private part with its text and child list, and the stack's pointer to it. Measured
// with the history benchmark, rounded up.
constexpr std::size_t commandShell = 160;

} // namespace

// One step. Its changes were made by the command already when it is pushed, so the push's
// redo does nothing; after that, undo and redo swap the step's texts and control states with
// the window's.
class TableStep final : public QUndoCommand {
public:
    TableStep(TableHistory &history, TableChanges changes,
              std::vector<std::pair<QWidget *, bool>> controls)
        : history_(history), changes_(std::move(changes)), controls_(std::move(controls))
    {
        changes_.shrink();
        controls_.shrink_to_fit();
        account();
    }
    ~TableStep() override { history_.bytes_ -= counted_; }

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
        account();
    }

private:
    template <class Swap> void apply(Swap &&swap)
    {
        if (forgotten_)
            return;
        const bool applying = std::exchange(history_.applying_, true);
        GridAccess table(*history_.grid_);
        swap(table);
        for (auto &[control, enabled] : controls_) {
            const bool current = switchedOn(control);
            control->setEnabled(enabled);
            enabled = current;
        }
        history_.applying_ = applying;
        account();
    }

    // Keeps the history's count right as the texts held change with each swap.
    void account()
    {
        const std::size_t bytes = sizeof(*this) + commandShell + changes_.bytes() +
                                  controls_.capacity() * sizeof(controls_[0]);
        history_.bytes_ += bytes - counted_;
        counted_ = bytes;
    }

    TableHistory &history_;
    TableChanges changes_;
    std::vector<std::pair<QWidget *, bool>> controls_;
    std::size_t counted_ = 0;
    bool pushed_ = false;
    bool forgotten_ = false;
};

TableHistory::TableHistory(TStringGrid *grid, std::vector<QWidget *> controls, QObject *parent)
    : QObject(parent), grid_(grid), controls_(std::move(controls))
{
    stack_.setUndoLimit(stepLimit);
    connect(&stack_, &QUndoStack::indexChanged, this, &TableHistory::changed);
    grid_->setTableObserver(this);
}

TableHistory::~TableHistory()
{
    grid_->setTableObserver(nullptr);
}

TableHistory::Command::Command(TableHistory &history) : history_(history)
{
    history_.begin();
}

TableHistory::Command::~Command()
{
    history_.end();
}

void TableHistory::begin()
{
    if (depth_++ > 0)
        return;
    enabledBefore_.clear();
    for (const QWidget *control : controls_)
        enabledBefore_.push_back(switchedOn(control));
}

void TableHistory::end()
{
    if (--depth_ > 0)
        return;
    if (open_.empty())
        return;
    std::vector<std::pair<QWidget *, bool>> switched;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (switchedOn(controls_[i]) != enabledBefore_[i])
            switched.emplace_back(controls_[i], enabledBefore_[i]);
    push(std::exchange(open_, {}), std::move(switched));
}

void TableHistory::cellChanging(const CellTable &table, int col, int row, const std::string &text)
{
    if (applying_)
        return;
    Command command(*this);
    open_.recordCell(table, col, row, text);
}

void TableHistory::shapeChanging(const CellTable &table, int colCount, int rowCount)
{
    if (applying_)
        return;
    Command command(*this);
    open_.recordShape(table, colCount, rowCount);
}

void TableHistory::tableReplacing(const CellTable &table, const CellTable &replacement)
{
    if (applying_)
        return;
    Command command(*this);
    open_.recordTable(table, replacement);
}

void TableHistory::push(TableChanges changes, std::vector<std::pair<QWidget *, bool>> controls)
{
    stack_.push(new TableStep(*this, std::move(changes), std::move(controls)));
    keepWithinBytes();
}

TableStep *TableHistory::step(int index) const
{
    // Every command on the stack is one of ours; the stack hands them out only as const.
    return const_cast<TableStep *>(static_cast<const TableStep *>(stack_.command(index)));
}

bool TableHistory::canUndo() const
{
    return depth_ == 0 && stack_.canUndo() && !step(stack_.index() - 1)->forgotten();
}

bool TableHistory::canRedo() const
{
    return depth_ == 0 && stack_.canRedo() && !step(stack_.index())->forgotten();
}

void TableHistory::undo()
{
    if (!canUndo())
        return;
    stack_.undo();
    keepWithinBytes();
}

void TableHistory::redo()
{
    if (!canRedo())
        return;
    stack_.redo();
    keepWithinBytes();
}

void TableHistory::keepWithinBytes()
{
    if (bytes_ <= byteLimit)
        return;
    // The oldest first, from the bottom up to the current step; then the steps taken back,
    // the farthest first, so that what is left can still be walked without a gap.
    const int index = stack_.index();
    for (int i = 0; i < index && bytes_ > byteLimit; ++i)
        step(i)->forget();
    for (int i = stack_.count() - 1; i >= index && bytes_ > byteLimit; --i)
        step(i)->forget();
    emit changed();
}
