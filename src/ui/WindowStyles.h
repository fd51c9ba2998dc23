// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Radio buttons 42 pixels wide: a smaller indicator and less spacing let "Fájl2" fit beside it,
// and the caption sits a pixel higher so that the tail of its "j" stays inside the button. (A
// style sheet would do the same at the cost of a style sheet engine for three buttons.)
class CompactRadioStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
};

// The menu titles underline their Alt letters only while Alt is held, as desktop styles do, so
// that the captions look as they always did.
class MnemonicStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
};
