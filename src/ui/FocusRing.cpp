// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusRing.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int ringWidth = 2;

void drawRing(QPainter *painter, const QRect &rect, const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, ringWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(rect).adjusted(ringWidth / 2.0, ringWidth / 2.0, -ringWidth / 2.0,
                                            -ringWidth / 2.0));
    painter->restore();
}

} // namespace

FocusRing::FocusRing(QWidget *window) : QFocusFrame(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this, window](QWidget *, QWidget *now) {
        if (now && now->window() == window)
            setWidget(ringed(now));
    });
}

QWidget *FocusRing::ringed(QWidget *widget)
{
    if (!widget || qobject_cast<QMenuBar *>(widget) || qobject_cast<QMenu *>(widget))
        return nullptr;
    if (auto *list = qobject_cast<QComboBox *>(widget->parentWidget()))
        return list;
    return widget;
}

void FocusRing::paintEvent(QPaintEvent *)
{
    if (!widget())
        return;
    QPainter painter(this);
    drawRing(&painter, rect(), palette().color(QPalette::Active, QPalette::Highlight));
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
    drawRing(painter, option->rect,
             onSelection ? QColor(Qt::black)
                         : option->palette.color(QPalette::Active, QPalette::Highlight));
}
