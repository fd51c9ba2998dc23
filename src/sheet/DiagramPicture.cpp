// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/DiagramPicture.h"

#include "analysis/AnswerText.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// More boxes side by side would make a row wider than a page and the window.
constexpr std::size_t boxesPerRow = 8;

} // namespace

// Measures every name with the font on the device, sorts the boxes into rows by level, then
// centres each row on the widest. Without an answered status it returns at once, leaving no boxes
// and size_ as an invalid QSizeF.
DiagramPicture::DiagramPicture(const CellTable &table, const analysis::FullAnswer &answer,
                               const QFont &font, QPaintDevice *device)
    : font_(font)
{
    if (answer.status != analysis::FullAnswer::Status::answered)
        return;
    // Column 0 is not a dog. Dogs are columns 1 to dogs, so the box of column c is boxes_[c - 1].
    const int dogs = table.colCount() - 1;
    const analysis::OrderDiagram diagram = analysis::orderDiagram(answer, dogs);
    arrows_ = diagram.arrows;
    unbeaten_ = answer.unbeaten;
    const QFontMetricsF metrics(font_, device);
    unit_ = metrics.height();
    const qreal padding = unit_ * 0.5;
    const qreal widest = metrics.averageCharWidth() * 24;
    for (int column = 1; column <= dogs; ++column) {
        const QString name =
            metrics.elidedText(analysis::dogName(table, column), Qt::ElideRight, widest);
        boxes_.push_back(
            {QRectF(0, 0, metrics.horizontalAdvance(name) + 2 * padding, unit_ + padding), name});
    }

    // Rows: each level in column order, cut after boxesPerRow boxes.
    std::vector<std::vector<std::size_t>> rows;
    // A level with 10 dogs gives a row of 8 and a row of 2.
    for (int level = 0; level < diagram.levels; ++level) {
        std::vector<std::size_t> row;
        for (std::size_t dog = 0; dog < boxes_.size(); ++dog) {
            if (diagram.level[dog] != level)
                continue;
            row.push_back(dog);
            if (row.size() == boxesPerRow) {
                rows.push_back(std::move(row));
                // A moved-from vector has no promised content, so it is emptied before the level
                // goes on filling it.
                row.clear();
            }
        }
        if (!row.empty())
            rows.push_back(std::move(row));
    }
    const qreal gap = unit_ * 1.5;
    const qreal rowGap = unit_ * 2.2;
    std::vector<qreal> widths;
    for (const auto &row : rows) {
        // The loop adds a gap with every box, one too many; starting at minus one gap leaves two
        // gaps for three boxes.
        qreal width = -gap;
        for (std::size_t dog : row)
            width += boxes_[dog].rect.width() + gap;
        widths.push_back(width);
    }
    const qreal width = *std::max_element(widths.begin(), widths.end());
    qreal y = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Half the spare width goes to the left: a row of 60 in a picture of 100 starts at 20.
        qreal x = (width - widths[r]) / 2;
        for (std::size_t dog : rows[r]) {
            boxes_[dog].rect.moveTopLeft({x, y});
            x += boxes_[dog].rect.width() + gap;
        }
        // All boxes are equally high, so the row's first one stands for the row.
        y += boxes_[rows[r].front()].rect.height() + rowGap;
    }
    // The last row also added a rowGap below itself, which is not part of the picture.
    size_ = QSizeF(width, y - rowGap);
}

void DiagramPicture::paint(QPainter &painter, const QColor &ink) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font_);
    // The line thickens with the font but stays at least 1: a unit_ of 24 gives 2.
    QPen pen(ink, std::max<qreal>(1, unit_ / 12));
    painter.setPen(pen);
    const qreal head = unit_ * 0.45;
    for (const analysis::DogPair &arrow : arrows_) {
        // Winner and loser are column numbers counted from 1, hence the - 1.
        const QRectF &from = boxes_[std::size_t(arrow.winner - 1)].rect;
        const QRectF &to = boxes_[std::size_t(arrow.loser - 1)].rect;
        const QLineF line(QPointF(from.center().x(), from.bottom()),
                          QPointF(to.center().x(), to.top()));
        painter.drawLine(line);
        const qreal angle = std::atan2(line.dy(), line.dx());
        QPolygonF tip;
        tip << line.p2();
        // The head's two back corners lie head away from the tip, turned 0.4 radians (about 23
        // degrees) to either side of the line.
        for (qreal side : {-0.4, 0.4})
            tip << line.p2() -
                       QPointF(std::cos(angle + side) * head, std::sin(angle + side) * head);
        painter.setBrush(ink);
        painter.drawPolygon(tip);
    }
    // Boxes are drawn after the arrows, so their white fill hides any arrow that passes behind a
    // box on its way to a lower row.
    painter.setBrush(Qt::white);
    for (const Box &box : boxes_) {
        painter.drawRoundedRect(box.rect, unit_ / 4, unit_ / 4);
        painter.drawText(box.rect, Qt::AlignCenter, box.name);
    }
    painter.restore();
}

// Takes the names from the boxes, so a long one is shortened here just as in the picture.
QString DiagramPicture::description() const
{
    if (boxes_.empty())
        return QStringLiteral("Az ábra üres: nincs kiértékelhető táblázat.");
    QStringList top, arrows;
    for (int column : unbeaten_)
        top << boxes_[std::size_t(column - 1)].name;
    for (const analysis::DogPair &arrow : arrows_)
        arrows << QStringLiteral("%1 → %2").arg(boxes_[std::size_t(arrow.winner - 1)].name,
                                                boxes_[std::size_t(arrow.loser - 1)].name);
    // Both texts go into one arg call, which fills the places in a single pass; in chained calls a
    // dog's name containing "%2" would itself be replaced.
    return QStringLiteral("Az ábrán minden kutya egy doboz, felül a legyőzetlenek: %1. Nyíl "
                          "mutat a kutyától ahhoz, akinél mindenben jobb; a két másikon át "
                          "következő nyilak elmaradnak. Nyilak: %2.")
        .arg(top.join(QStringLiteral(", ")),
             arrows.isEmpty() ? QStringLiteral("nincsenek") : arrows.join(QStringLiteral(", ")));
}
