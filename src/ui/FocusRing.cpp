// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FocusRing.h"

#include "grid/CurrentCellStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

// Moves a focus frame with the focus inside one window, asking ringed() which widget to surround.
// Focus lost or gone to another window leaves the ring where it was.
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
    // The Active colours are asked for by name, so the ring keeps its colour while the window is
    // inactive.
    drawFocusRing(&painter, rect(), palette().color(QPalette::Active, QPalette::Highlight));
}
