// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The named colours of the window's look, in one place for every part that paints.
inline const QColor clNavy(0, 0, 128);
inline const QColor clMaroon(128, 0, 0);
inline const QColor clBtnFace(240, 240, 240);
inline const QColor clGrayText(109, 109, 109);

// The light colours the window was drawn for, whatever the desktop's theme: navy scores and a
// maroon verdict on a dark palette would be nearly invisible.
inline QPalette lightPalette()
{
    QPalette palette(Qt::black, clBtnFace, Qt::white, QColor(160, 160, 160), QColor(160, 160, 160),
                     Qt::black, Qt::white, Qt::white, clBtnFace);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, clGrayText);
    palette.setColor(QPalette::Link, QColor(0, 102, 204));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, clGrayText);
    palette.setColor(QPalette::Disabled, QPalette::Base, clBtnFace);
    return palette;
}

// Sets a text colour of a widget's own palette for when it is enabled; disabled, it keeps the
// palette's grey, so that it looks disabled.
inline void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    widget->setPalette(palette);
}
