// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws a score cell as Qt's own item delegate does, pixel for pixel, with one text layout
// instead of three: Qt lays a cell's text out once to size it, once to see whether it must be
// cut, and once to draw it, and that was a third of every command's time on the largest table,
// where a command repaints the whole grid. A cell that needs more than a plain line of text
// (one cut short, an icon, a check box, wrapping, right to left, an edit frame) is drawn by Qt.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
