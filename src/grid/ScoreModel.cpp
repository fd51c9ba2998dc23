// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/ScoreModel.h"

#include "desktop/Colors.h"
#include "runtime/Codepage.h"
#include "table/Heading.h"

#include <QSize>
#include <algorithm>

namespace {

// The pair an examination found: the dog that wins, and the dog it beats.
const QColor winnerFace(176, 230, 176);
const QColor loserFace(255, 224, 128);

} // namespace

ScoreModel::ScoreModel(QObject *parent) : QAbstractTableModel(parent) {}

QString ScoreModel::shown(const std::string &text, std::size_t most)
{
    if (text.size() <= most)
        return fromCp1250(text);
    return fromCp1250(std::string_view(text).substr(0, most)) + u'…';
}

ScoreModel::Batch::Batch(ScoreModel &model, Record record) : model_(model)
{
    model_.begin(record);
}

ScoreModel::Batch::~Batch()
{
    model_.end();
}

void ScoreModel::begin(Batch::Record record)
{
    if (depth_++ == 0)
        recording_ = record == Batch::Record::replaced;
}

void ScoreModel::end()
{
    if (--depth_ > 0)
        return;
    // A change outside any batch is a batch of its own, and keeps its record.
    recording_ = true;
    flush();
}

void ScoreModel::flush()
{
    if (depth_ > 0)
        return;
    // Taken off the model first: whoever takes the record may be told of the views' signals
    // below, and the next batch starts afresh whatever a listener does with it.
    if (!replaced_.empty()) {
        TableChanges record = std::exchange(replaced_, {});
        emit replaced(record);
    }
    // A later change of shape in the batch may have dropped what an earlier one wrote.
    const int rows = rowCount();
    const int cols = columnCount();
    if (!rows_.empty() && rows_.first < rows && cols_.first < cols)
        emit dataChanged(index(rows_.first, cols_.first),
                         index(std::min(rows_.last, rows - 1), std::min(cols_.last, cols - 1)),
                         {Qt::DisplayRole, Qt::EditRole});
    if (!dogNames_.empty() && dogNames_.first < cols)
        emit headerDataChanged(Qt::Horizontal, dogNames_.first, std::min(dogNames_.last, cols - 1));
    if (!headings_.empty() && headings_.first < rows)
        emit headerDataChanged(Qt::Vertical, headings_.first, std::min(headings_.last, rows - 1));
    rows_ = cols_ = dogNames_ = headings_ = {};
    if (std::exchange(marksDropped_, false))
        repaintNames();
    if (std::exchange(changed_, false))
        emit tableChanged();
}

std::string ScoreModel::Cells(int col, int row) const
{
    return table_.contains(col, row) ? table_.at(col, row) : std::string();
}

void ScoreModel::takeCell(int col, int row, std::string &text)
{
    if (!table_.contains(col, row))
        return;
    if (recording_)
        replaced_.recordCell(table_, col, row, text);
    writeCell(col, row, std::move(text));
}

void ScoreModel::writeCell(int col, int row, std::string &&text)
{
    if (!table_.contains(col, row))
        return;
    table_.at(col, row) = std::move(text);
    written(col, row);
}

void ScoreModel::written(int col, int row)
{
    if (row == 0 && col > 0) {
        dogNames_.add(col - 1);
    } else if (col == 0 && row > 0) {
        headings_.add(row - 1);
    } else if (row > 0 && col > 0) {
        rows_.add(row - 1);
        cols_.add(col - 1);
    }
    changed_ = true;
    if (depth_ == 0)
        flush();
}

void ScoreModel::resize(int cols, int rows)
{
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    if (cols == table_.colCount() && rows == table_.rowCount())
        return;
    if (recording_)
        replaced_.recordShape(table_, cols, rows);
    dropMarks();
    resizeColumns(cols);
    resizeRows(rows);
    changed_ = true;
    flush();
}

void ScoreModel::setTable(CellTable table)
{
    if (recording_)
        replaced_.recordTable(table_, table);
    beginResetModel();
    table_ = std::move(table);
    if (!highlighted_.empty()) {
        highlighted_.clear();
        marksDropped_ = true;
    }
    endResetModel();
    // The reset told the views all; what the batch had gathered before it is told with it.
    rows_ = cols_ = dogNames_ = headings_ = {};
    changed_ = true;
    flush();
}

void ScoreModel::setHighlightedColumns(std::vector<int> columns)
{
    highlighted_ = std::move(columns);
    repaintNames();
}

void ScoreModel::dropMarks()
{
    if (highlighted_.empty())
        return;
    highlighted_.clear();
    marksDropped_ = true;
}

void ScoreModel::repaintNames()
{
    // Not headerDataChanged: every view of a model lays itself out again on that, and the grid
    // would repaint every cell and both scroll bars to show two marks.
    if (table_.colCount() > 1)
        emit marksChanged();
}

bool ScoreModel::resizeColumns(int cols)
{
    const int old = table_.colCount();
    if (cols > old)
        beginInsertColumns({}, old - 1, cols - 2);
    else if (cols < old)
        beginRemoveColumns({}, cols - 1, old - 2);
    else
        return false;
    table_.resize(cols, table_.rowCount());
    if (cols > old)
        endInsertColumns();
    else
        endRemoveColumns();
    return true;
}

bool ScoreModel::resizeRows(int rows)
{
    const int old = table_.rowCount();
    if (rows > old)
        beginInsertRows({}, old - 1, rows - 2);
    else if (rows < old)
        beginRemoveRows({}, rows - 1, old - 2);
    else
        return false;
    table_.resize(table_.colCount(), rows);
    if (rows > old)
        endInsertRows();
    else
        endRemoveRows();
    return true;
}

int ScoreModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : table_.rowCount() - 1;
}

int ScoreModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : table_.colCount() - 1;
}

QVariant ScoreModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shown(table_.at(index.column() + 1, index.row() + 1), shownInCell);
    case Qt::EditRole:
        return fromCp1250(table_.at(index.column() + 1, index.row() + 1));
    case Qt::ForegroundRole:
        return clNavy;
    default:
        return {};
    }
}

QVariant ScoreModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool dogs = orientation == Qt::Horizontal;
    if (!table_.contains(dogs ? section + 1 : 0, dogs ? 0 : section + 1))
        return {};
    const std::string &text = dogs ? table_.at(section + 1, 0) : table_.at(0, section + 1);
    switch (role) {
    case Qt::DisplayRole:
        return shown(text, shownInCell);
    case Qt::ToolTipRole: // a heading longer than its 80 pixels can still be read
        return shown(text, shownInToolTip) + (dogs ? markNote(section + 1) : QString());
    case Qt::AccessibleDescriptionRole: // what the mark beside a name says
        return dogs ? markDescription(section + 1) : QString();
    case MarkRole:
        if (dogs && isWinner(section + 1))
            return QStringLiteral("▲");
        if (dogs && isLoser(section + 1))
            return QStringLiteral("▼");
        return QString();
    case LimitsRole:
        return !dogs && headingHasLimits(text)
                   ? fromCp1250(std::string_view(text).substr(text.size() - 6))
                   : QString();
    case Qt::SizeHintRole: // the header never measures a text to size itself
        return QSize(headingWidth, headingHeight);
    case Qt::ForegroundRole:
        return clNavy;
    case Qt::BackgroundRole:
        if (dogs && isWinner(section + 1))
            return winnerFace;
        if (dogs && isLoser(section + 1))
            return loserFace;
        return clBtnFace;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags ScoreModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ScoreModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // What cannot be saved is shown as '?' at once, so the screen and the file agree.
    setCells(index.column() + 1, index.row() + 1, toCp1250(onOneLine(value.toString())));
    return true;
}

bool ScoreModel::isWinner(int col) const
{
    return !highlighted_.empty() && highlighted_[0] == col;
}

bool ScoreModel::isLoser(int col) const
{
    return highlighted_.size() > 1 && highlighted_[1] == col;
}

QString ScoreModel::markDescription(int col) const
{
    if (isWinner(col))
        return QStringLiteral("jobb, mint %1")
            .arg(shown(table_.at(highlighted_[1], 0), shownInToolTip));
    if (isLoser(col))
        return QStringLiteral("%1 jobb nála")
            .arg(shown(table_.at(highlighted_[0], 0), shownInToolTip));
    return {};
}

QString ScoreModel::markNote(int col) const
{
    if (isWinner(col))
        return QStringLiteral("\nMinden szempontban jobb, mint %1.")
            .arg(shown(table_.at(highlighted_[1], 0), shownInToolTip));
    if (isLoser(col))
        return QStringLiteral("\n%1 minden szempontban jobb nála.")
            .arg(shown(table_.at(highlighted_[0], 0), shownInToolTip));
    return {};
}
