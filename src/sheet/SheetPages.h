// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/CellTable.h"

#include <QFont>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

// The score sheet's pages as they fill up from the top: paragraphs and tables flow on to a new
// page where the current one ends, and each page gets its number at the foot. Lengths are the
// device's pixels; fonts are set in points, so the sheet looks the same at any resolution.
class SheetPages {
public:
    enum class Style { plain, bold, heading, title };

    explicit SheetPages(QPagedPaintDevice &device);

    QFont font(Style style) const;
    QPainter &painter() { return painter_; }
    qreal width() const { return width_; }
    qreal pageHeight() const { return bottom_; }
    qreal y() const { return y_; }
    // Space left above the foot of the page.
    qreal room() const { return bottom_ - y_; }
    void advance(qreal height) { y_ += height; }
    // A new page unless height fits on this one.
    void makeRoom(qreal height);
    void newPage();

    // Wrapped to the page's width.
    void paragraph(const QString &text, Style style = Style::plain);
    // The cells in slices of columns, each on pages of its own, the heading column at the left
    // of every slice and the name row at the top of every page.
    void table(const CellTable &table);

    // Numbers the last page and closes the painter; gives the number of pages.
    int finish();

private:
    void footer();
    void tableRow(const CellTable &table, int row, int first, int last, qreal headingWidth,
                  const std::vector<qreal> &widths);

    QPagedPaintDevice &device_;
    QPainter painter_;
    qreal width_;
    qreal bottom_;
    qreal y_ = 0;
    int page_ = 1;
};
