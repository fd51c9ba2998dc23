// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QColor;
class QPainter;
class QRect;

// The focus ring of the program: two pixels wide, inside rect. Over 4:1 against the window's
// face and the fields' white in the highlight colour.
void drawFocusRing(QPainter *painter, const QRect &rect, const QColor &color);

// The current cell of a grid drawn with the program's strong ring, dark on a selected cell so
// that it still shows on the selection colour.
class CurrentCellStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};
