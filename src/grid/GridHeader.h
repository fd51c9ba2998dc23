// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/ScoreModel.h"

#include <QHeaderView>
#include <QPalette>
#include <map>
#include <tuple>

// The headings of the score grid. A heading too long for its cell is drawn shortened: a
// criterion keeps its " (min-max)" whole and loses the end of its name ("Engedelm… (2-8)"), a dog
// name ends in "…". Only the drawing changes; the model's text stays whole.
class GridHeader final : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    // Every column and row has the same size, whatever its text: the size the model's headings
    // ask for.
    static constexpr int defaultColWidth = ScoreModel::headingWidth;
    static constexpr int defaultRowHeight = ScoreModel::headingHeight;

    // The text drawn for a heading with those limits in width pixels.
    static QString fitted(const QString &text, const QString &limits, const QFontMetrics &metrics,
                          int width);

    // The headings belong to the selection (the whole table is selected): they are drawn in
    // the selection's colours, the inactive ones while the focus is away from the grid.
    void setTaken(bool taken);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    const QPalette &markedPalette(const QPalette &base, const QVariant &background,
                                  const QVariant &foreground) const;

    // The palettes of the marked headings, one for each set of colours: the style caches a
    // drawn heading by its palette's key, and a palette changed anew at every paint would fill
    // that cache (ten megabytes) with copies of the same few headings.
    using PaletteKey = std::tuple<qint64, QRgb, bool, QRgb, bool>;
    mutable std::map<PaletteKey, QPalette> palettes_;
    bool taken_ = false;
    QMetaObject::Connection focusFollowed_;
};
