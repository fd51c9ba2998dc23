// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/CurrentCellStyle.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

void drawFocusRing(QPainter *painter, const QRect &rect, const QColor &color)
{
    // Four bands filled rather than a wide line stroked: the same pixels at any scale, without
    // the stroker, whose joins take the maths library's angle tables into memory at the first
    // ring.
    constexpr int ringWidth = 2;
    const QRect bands[] = {
        {rect.left(), rect.top(), rect.width(), ringWidth},
        {rect.left(), rect.bottom() - ringWidth + 1, rect.width(), ringWidth},
        {rect.left(), rect.top() + ringWidth, ringWidth, rect.height() - 2 * ringWidth},
        {rect.right() - ringWidth + 1, rect.top() + ringWidth, ringWidth,
         rect.height() - 2 * ringWidth}};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const QRect &band : bands)
        if (band.isValid())
            painter->fillRect(band, color);
    painter->restore();
}

void CurrentCellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
    const bool onSelection =
        option->state.testFlag(State_Selected) ||
        (focus && focus->backgroundColor == option->palette.highlight().color());
    drawFocusRing(painter, option->rect,
                  onSelection ? QColor(Qt::black)
                              : option->palette.color(QPalette::Active, QPalette::Highlight));
}
