// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/SheetPages.h"

#include "runtime/Codepage.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A table row is one line high, so a cell's text is brought on to one line before it is measured
// or drawn.
QString shown(const std::string &bytes)
{
    return onOneLine(fromCp1250(bytes));
}

} // namespace

// The painter opens here and the page's size is read once, so later changes to the device's layout
// would not be noticed. bottom_ starts as the full height and is then cut by the footer's share.
SheetPages::SheetPages(QPagedPaintDevice &device)
    : device_(device), painter_(&device), width_(device.width()), bottom_(device.height())
{
    // The foot of each page keeps two lines for the page's number.
    bottom_ -= QFontMetricsF(font(Style::plain), &device_).height() * 2;
}

QFont SheetPages::font(Style style) const
{
    // Arial's metrics, as in the window; fontconfig gives Liberation Sans where Arial is missing.
    QFont font(QStringLiteral("Arial"));
    // Plain and bold share 9.5 points, so bold text fits table rows measured with the plain font.
    font.setPointSizeF(style == Style::title ? 18 : style == Style::heading ? 13 : 9.5);
    font.setBold(style != Style::plain);
    return font;
}

void SheetPages::makeRoom(qreal height)
{
    // At the top of a page nothing is gained by a new one, so even a height greater than the page
    // stays here instead of leaving an empty page behind.
    if (height > room() && y_ > 0)
        newPage();
}

void SheetPages::newPage()
{
    // The footer belongs to the page being left: it must be drawn before the device moves on and
    // before page_ is raised.
    footer();
    device_.newPage();
    ++page_;
    y_ = 0;
}

void SheetPages::footer()
{
    painter_.setFont(font(Style::plain));
    painter_.setPen(Qt::black);
    const qreal line = QFontMetricsF(painter_.font(), &device_).height();
    // Of the two lines kept below bottom_, the first stays empty and the second takes the number.
    painter_.drawText(QRectF(0, bottom_ + line, width_, line), Qt::AlignCenter,
                      QStringLiteral("%1. oldal").arg(page_));
}

int SheetPages::finish()
{
    // The last page never passes through newPage, so its number is drawn here. Nothing can be
    // drawn once the painter has ended.
    footer();
    painter_.end();
    return page_;
}

void SheetPages::paragraph(const QString &text, Style style)
{
    const QFont chosen = font(style);
    const QFontMetricsF metrics(chosen, &device_);
    // Headings keep some space above them and stay with what follows.
    const qreal above = style == Style::heading ? metrics.height() * 0.8 : 0;
    // The huge height sets no limit, so the result is the height the text takes when wrapped to
    // the page's width.
    const QRectF needed =
        metrics.boundingRect(QRectF(0, 0, width_, 1e9), Qt::TextWordWrap | Qt::AlignLeft, text);
    // A heading also asks for three of its own lines below it. With lines of 50 pixels a one-line
    // heading needs 40 + 50 + 150 = 240, or it moves to the next page.
    makeRoom(above + needed.height() + (style == Style::heading ? metrics.height() * 3 : 0));
    // At the top of a page a heading needs no space above it.
    if (y_ > 0)
        y_ += above;
    painter_.setFont(chosen);
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(0, y_, width_, needed.height()), Qt::TextWordWrap | Qt::AlignLeft,
                      text);
    y_ += needed.height() + metrics.height() * 0.3;
}

void SheetPages::table(const CellTable &table)
{
    const QFontMetricsF plain(font(Style::plain), &device_);
    const QFontMetricsF bold(font(Style::bold), &device_);
    const qreal padding = plain.averageCharWidth();
    const qreal rowHeight = plain.height() * 1.5;
    qreal headingWidth = bold.horizontalAdvance(QStringLiteral("Szempont"));
    for (int row = 1; row < table.rowCount(); ++row)
        headingWidth = std::max(headingWidth, bold.horizontalAdvance(shown(table.at(0, row))));
    // The heading column takes at most 40% of the page; tableRow cuts longer headings with an
    // ellipsis.
    headingWidth = std::min(headingWidth + 2 * padding, width_ * 0.4);
    // Indexed by table column; entry 0 stays unused, as the heading column has headingWidth.
    std::vector<qreal> widths(static_cast<std::size_t>(table.colCount()));
    for (int col = 1; col < table.colCount(); ++col) {
        qreal widest = bold.horizontalAdvance(shown(table.at(col, 0)));
        for (int row = 1; row < table.rowCount(); ++row)
            widest = std::max(widest, plain.horizontalAdvance(shown(table.at(col, row))));
        // No column takes more than a third of the space beside the headings: with a page of 2000
        // and headings of 800, the limit is 400.
        widths[std::size_t(col)] =
            std::clamp(widest + 2 * padding, padding * 4, (width_ - headingWidth) / 3);
    }

    int first = 1;
    // Runs at least once, so a table without dogs still prints its heading column.
    do {
        // As many dogs as fit beside the heading column; at least one.
        int last = first;
        // last is one past the slice. With 1200 free and widths of 400, 400, 300 and 300, the
        // first three fit and the fourth starts the next slice. Taking the first column
        // unconditionally keeps the outer loop moving.
        for (qreal used = 0;
             last < table.colCount() &&
             (last == first || used + widths[std::size_t(last)] <= width_ - headingWidth);
             ++last)
            used += widths[std::size_t(last)];
        if (first > 1)
            newPage();
        int row = 1;
        do {
            // Room for two rows, so the name row is not left alone at the foot of a page.
            makeRoom(rowHeight * 2);
            tableRow(table, 0, first, last, headingWidth, widths);
            // Counted after the name row has moved y_ down: 1000 pixels left and rows of 60 give
            // 16 rows. At least one is taken, so the loop always ends.
            const int fit = std::max(1, static_cast<int>(std::floor(room() / rowHeight)));
            const int end = std::min(table.rowCount(), row + fit);
            for (; row < end; ++row)
                tableRow(table, row, first, last, headingWidth, widths);
            if (row < table.rowCount())
                newPage();
        } while (row < table.rowCount());
        first = last;
    } while (first < table.colCount());
    y_ += rowHeight / 2;
}

void SheetPages::tableRow(const CellTable &table, int row, int first, int last, qreal headingWidth,
                          const std::vector<qreal> &widths)
{
    const QFont plainFont = font(Style::plain);
    const QFontMetricsF metrics(plainFont, &device_);
    // Must stay the same as rowHeight in table(), which counts by it how many rows fit.
    const qreal height = metrics.height() * 1.5;
    const qreal padding = metrics.averageCharWidth();
    // Half a point wide, about 2 pixels at 300 dots per inch, and never under one pixel.
    painter_.setPen(QPen(Qt::black, std::max<qreal>(1, device_.logicalDpiY() / 144.0)));
    const auto cell = [&](qreal x, qreal width, const QString &text, bool heading,
                          Qt::Alignment align) {
        const QRectF box(x, y_, width, height);
        if (heading)
            painter_.fillRect(box, QColor(230, 230, 230));
        // Drawn after the grey fill, which would otherwise cover the border.
        painter_.drawRect(box);
        painter_.setFont(heading ? font(Style::bold) : plainFont);
        const QRectF inside = box.adjusted(padding, 0, -padding, 0);
        // Measured with the font just set on the painter, as bold and plain text differ in width.
        painter_.drawText(inside, align | Qt::AlignVCenter,
                          QFontMetricsF(painter_.font(), &device_)
                              .elidedText(text, Qt::ElideRight, inside.width()));
    };
    // The corner shows a fixed word, whatever the table holds at column 0, row 0.
    cell(0, headingWidth, row == 0 ? QStringLiteral("Szempont") : shown(table.at(0, row)), true,
         Qt::AlignLeft);
    qreal x = headingWidth;
    for (int col = first; col < last; ++col) {
        cell(x, widths[std::size_t(col)], shown(table.at(col, row)), row == 0,
             row == 0 ? Qt::AlignHCenter : Qt::AlignRight);
        x += widths[std::size_t(col)];
    }
    y_ += height;
}
