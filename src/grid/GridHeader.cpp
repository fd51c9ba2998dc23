// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/GridHeader.h"

#include "runtime/Codepage.h"
#include "table/Heading.h"

#include <QApplication>
#include <QPainter>

// Draws each heading section from what the model's headerData answers, asked anew at every paint.
// paintSection gathers the colours, text, limits and mark, has markedPalette turn the colours into
// a stored palette and fitted cut the text to the section's width, then hands the filled option to
// the style. setTaken switches the painting to the highlight colours; while it is on, each focus
// change in the application repaints the viewport, and paintSection looks up the focus again.
QString GridHeader::fitted(const QString &text, const QString &limits, const QFontMetrics &metrics,
                           int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    if (limits.isEmpty())
        return metrics.elidedText(text, Qt::ElideRight, width);
    // A heading the model already shows cut has lost its end, limits included, and is all name.
    const QString name = fromCp1250(criterionName(toCp1250(text)));
    // The limits are measured first and the name gets the rest: of 70 pixels, limits of 30 leave
    // it 40. Limits wider than the section leave 0, not a negative width, and are still returned
    // whole.
    const int nameWidth = std::max(0, width - metrics.horizontalAdvance(limits));
    const QString shortened = metrics.elidedText(name, Qt::ElideRight, nameWidth);
    return (shortened.isEmpty() ? QStringLiteral("…") : shortened) + limits;
}

const QPalette &GridHeader::markedPalette(const QPalette &base, const QVariant &background,
                                          const QVariant &foreground) const
{
    // A missing brush and a fully transparent black one both give 0 here, so the key also holds
    // whether each brush was there.
    const auto colour = [](const QVariant &brush) {
        return brush.canConvert<QBrush>() ? qvariant_cast<QBrush>(brush).color().rgba() : QRgb{};
    };
    const PaletteKey key{base.cacheKey(), colour(background), background.canConvert<QBrush>(),
                         colour(foreground), foreground.canConvert<QBrush>()};
    const auto known = palettes_.find(key);
    if (known != palettes_.end())
        return known->second;
    QPalette palette = base;
    if (background.canConvert<QBrush>()) {
        palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(background));
        palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(background));
    }
    if (foreground.canConvert<QBrush>())
        palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(foreground));
    // The reference stays good after later inserts, since std::map does not move its entries.
    return palettes_.emplace(key, palette).first->second;
}

void GridHeader::setTaken(bool taken)
{
    // Without this return a second call with true would connect again and lose the handle of the
    // first connection.
    if (taken_ == taken)
        return;
    taken_ = taken;
    viewport()->update();
    // Their colours follow the focus as the selected cells' do.
    if (taken)
        focusFollowed_ =
            connect(qApp, &QApplication::focusChanged, viewport(), qOverload<>(&QWidget::update));
    else
        disconnect(focusFollowed_);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QVariant background = model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    QVariant foreground = model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    // The selected cells look inactive while a cell is being edited too.
    const QPalette::ColorGroup group =
        parentWidget()->hasFocus() ? QPalette::Active : QPalette::Inactive;
    if (taken_) {
        background = QVariant();
        foreground = palette().brush(group, QPalette::HighlightedText);
    }
    if (background.canConvert<QBrush>() || foreground.canConvert<QBrush>())
        option.palette = markedPalette(option.palette, background, foreground);
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    QString limits =
        model()->headerData(logicalIndex, orientation(), ScoreModel::LimitsRole).toString();
    const QString mark =
        model()->headerData(logicalIndex, orientation(), ScoreModel::MarkRole).toString();
    // The model gives marks to dog names and limits to criteria, so no limits are lost when the
    // mark takes their place.
    if (!mark.isEmpty()) {
        text += u' ' + mark;
        limits = u' ' + mark;
    }
    option.text = fitted(text, limits, fontMetrics(), rect.width() - margin);
    painter->save();
    painter->setBrushOrigin(option.rect.topLeft());
    if (taken_) {
        // The style would draw the section's colour lighter, the text then hard to read on it.
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        // An 80 by 20 section is filled 79 by 19, which keeps the style's right and bottom edge.
        // The label comes last, or the fill would cover it.
        painter->fillRect(rect.adjusted(0, 0, -1, -1), palette().brush(group, QPalette::Highlight));
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    } else {
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
    painter->restore();
}
