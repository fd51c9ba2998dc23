// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAbstractItemModel;
class QTableView;

// What the table holds, as its description: "4 kutya, 3 szempont", or "üres táblázat". The
// counts a screen reader gives of the rows and columns take in the names and the headings.
QString tableContents(const QAbstractItemModel &scores);

// The grid's current cell as one sentence: its criterion, its dog and its score, each with the
// mark of the examination it carries; empty when there is none.
QString spokenCurrentCell(QTableView &grid);
