// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/FullAnswer.h"
#include "analysis/OrderDiagram.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

// The diagram of the order laid out for one font on one device: a box a dog, the dogs no one
// beats in the top row, each level of the order a row below (a wide level takes several rows),
// and an arrow from each dog down to each dog it beats directly. The window and the score sheet
// draw the same picture; lengths follow the font, so the picture keeps its shape at any size.
class DiagramPicture {
public:
    DiagramPicture(const CellTable &table, const analysis::FullAnswer &answer, const QFont &font,
                   QPaintDevice *device);

    bool isEmpty() const { return boxes_.empty(); }
    QSizeF size() const { return size_; }
    // At the painter's origin, in the device's units.
    void paint(QPainter &painter, const QColor &ink) const;

    // What the picture shows, in words, for a screen reader.
    QString description() const;

private:
    struct Box {
        QRectF rect;
        QString name;
    };
    QFont font_;
    std::vector<Box> boxes_; // one a dog, by column
    std::vector<analysis::DogPair> arrows_;
    std::vector<int> unbeaten_;
    QSizeF size_;
    qreal unit_ = 1;
};
