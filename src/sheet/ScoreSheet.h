// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

// What a printed score sheet shows: the table, the name of its data file, when it was made.
struct ScoreSheet {
    CellTable table;
    QString fileName; // empty for a table never loaded or saved
    QDateTime made;
};

// The sheet's own page: A4 upright with margins of 15 mm. A printer's dialog may change it.
void setSheetPage(QPagedPaintDevice &device);

// Draws the sheet on a printer or a PDF writer: a title, the data file's name (or "mentetlen
// táblázat"), the date and time; the table with its headings, split over pages (the heading
// column repeated beside each slice of a wide table, the name row above each slice of a long
// one); the verdict; the whole answer in words; the diagram. Gives the number of pages.
int printScoreSheet(QPagedPaintDevice &device, const ScoreSheet &sheet);

// The sheet as the bytes of a PDF file, on its own page (setSheetPage).
QByteArray scoreSheetPdf(const ScoreSheet &sheet);

// The name a table goes by: its data file's name, or "mentetlen táblázat" for a table never
// loaded or saved.
QString tableFileName(const QString &fileName);

// The document's name for a printer's queue and a PDF's title: "Pontlap – proba1.txt".
QString scoreSheetTitle(const ScoreSheet &sheet);
