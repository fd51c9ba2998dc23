// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowStyles.h"

#include <QGuiApplication>

// Overrides a few answers of the underlying style and passes other queries on to QProxyStyle, so
// the rest of the look stays as it was.
int CompactRadioStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                   const QWidget *widget) const
{
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 11;
    case PM_RadioButtonLabelSpacing:
        return 2;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect CompactRadioStyle::subElementRect(SubElement element, const QStyleOption *option,
                                        const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    // Moves the caption without resizing it: a top of 4 becomes 3.
    return element == SE_RadioButtonContents ? rect.translated(0, -1) : rect;
}

int MnemonicStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    // Asks for the keys held at this moment, not those of the last event handled; a title already
    // painted changes only when painted again.
    if (hint == SH_UnderlineShortcut)
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
