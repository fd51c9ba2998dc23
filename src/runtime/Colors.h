#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The named colours of the window's look, in one place for every part that paints.
inline const QColor clNavy(0, 0, 128);
inline const QColor clMaroon(128, 0, 0);
inline const QColor clBtnFace(240, 240, 240);

// Sets one colour of a widget's own palette, leaving the rest as it is.
inline void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
