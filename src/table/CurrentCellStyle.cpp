// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/CurrentCellStyle.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

// Draws the ring around the current cell: the style catches the focus frame, picks a colour by the
// cell's state and passes it to drawFocusRing, and leaves other elements to the base style.
void drawFocusRing(QPainter *painter, const QRect &rect, const QColor &color)
{
    constexpr int ringWidth = 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, ringWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on its path, so the path moves in by half its width: in a rect 10 wide it
    // runs from 1 to 9 and the stroke covers 0 to 10.
    painter->drawRect(QRectF(rect).adjusted(ringWidth / 2.0, ringWidth / 2.0, -ringWidth / 2.0,
                                            -ringWidth / 2.0));
    painter->restore();
}

void CurrentCellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Null when the option is of another type; the state flag then decides alone.
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
    const bool onSelection =
        option->state.testFlag(State_Selected) ||
        (focus && focus->backgroundColor == option->palette.highlight().color());
    drawFocusRing(painter, option->rect,
                  onSelection ? QColor(Qt::black)
                              : option->palette.color(QPalette::Active, QPalette::Highlight));
}
