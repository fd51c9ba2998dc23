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
        ScoreModel::Batch batch(model_);
        ScoreModel::Restoring table(model_);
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
    connect(&model_, &ScoreModel::cellAboutToChange, this, &TableHistory::cellChanging);
    connect(&model_, &ScoreModel::shapeAboutToChange, this, &TableHistory::shapeChanging);
    connect(&model_, &ScoreModel::tableAboutToBeReplaced, this, &TableHistory::tableReplacing);
}

TableHistory::~TableHistory() = default;

TableHistory::Command::Command(TableHistory &history, QString text)
    : batch_(history.model_), history_(history)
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
    model_.openJournal(open_);
    enabledBefore_.clear();
    for (const QWidget *control : controls_)
        enabledBefore_.push_back(switchedOn(control));
}

void TableHistory::end()
{
    if (--depth_ > 0)
        return;
    model_.closeJournal();
    if (open_.empty())
        return;
    std::vector<std::pair<QWidget *, bool>> switched;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (switchedOn(controls_[i]) != enabledBefore_[i])
            switched.emplace_back(controls_[i], enabledBefore_[i]);
    stack_.push(new TableStep(model_, std::exchange(open_, {}), std::move(switched),
                              std::exchange(openText_, {})));
    keepWithinBytes();
}

void TableHistory::cellChanging(int col, int row, const std::string &text)
{
    if (applying_)
        return;
    // Only a change that no command's journal records comes here: a cell typed in, a step of
    // its own.
    Command own(*this, cellStepText(col, row));
    open_.recordCell(model_.table(), col, row, text);
}

void TableHistory::shapeChanging(int colCount, int rowCount)
{
    if (applying_)
        return;
    Command command(*this);
    open_.recordShape(model_.table(), colCount, rowCount);
}

void TableHistory::tableReplacing(const CellTable &replacement)
{
    if (applying_)
        return;
    Command command(*this);
    open_.recordTable(model_.table(), replacement);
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
    const QString criterion = shown(headingHasLimits(heading) ? headingName(heading) : heading);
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
    if (!canUndo())
        return;
    const bool applying = std::exchange(applying_, true);
    stack_.undo();
    applying_ = applying;
}

void TableHistory::redo()
{
    if (!canRedo())
        return;
    const bool applying = std::exchange(applying_, true);
    stack_.redo();
    applying_ = applying;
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
