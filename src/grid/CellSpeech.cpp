// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/CellSpeech.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QTableView>

// Puts into Hungarian words what a screen reader is to say of the grid: how much it holds and what
// its current cell is. The counts come straight from the model, without headings, while the cell
// is read through the grid's accessible table, so that names and marks sound the same in both.
QString tableContents(const QAbstractItemModel &scores)
{
    const int dogs = scores.columnCount();
    const int criteria = scores.rowCount();
    // With one count at zero the other is still told: no dogs and 3 criteria give "nincs kutya, 3
    // szempont".
    if (dogs == 0 && criteria == 0)
        return QStringLiteral("üres táblázat");
    const QString dogPart =
        dogs > 0 ? QStringLiteral("%1 kutya").arg(dogs) : QStringLiteral("nincs kutya");
    const QString criterionPart = criteria > 0 ? QStringLiteral("%1 szempont").arg(criteria)
                                               : QStringLiteral("nincs szempont");
    return dogPart + QStringLiteral(", ") + criterionPart;
}

QString spokenCurrentCell(QTableView &grid)
{
    const QModelIndex current = grid.currentIndex();
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleTableInterface *table = heard ? heard->tableInterface() : nullptr;
    if (!current.isValid() || !table)
        return {};
    // The headings are the table's row 0 and column 0, read as the screen reader reads them.
    const int row = current.row() + 1;
    const int column = current.column() + 1;
    QAccessibleInterface *cell = table->cellAt(row, column);
    const QString score = cell ? cell->text(QAccessible::Name) : QString();
    // All three texts go in with one call, so a "%1" inside a name is not taken for a place to
    // fill.
    return QStringLiteral("%1, %2, %3")
        .arg(table->rowDescription(row), table->columnDescription(column),
             score.isEmpty() ? QStringLiteral("üres") : score);
}
