/*
 * Paints the sections of a grid's header with the widget's style, but chooses the text itself.
 * paintSection takes colours, text and limits from the model, and fitted shortens the text to the
 * section's width. What is cut is the name, so a criterion's limits stay readable at its end.
 */
#include "GridHeader.h"

#include <QPainter>

QString GridHeader::fitted(const QString &text, const QString &limits, const QFontMetrics &metrics,
                           int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    if (limits.isEmpty())
        return metrics.elidedText(text, Qt::ElideRight, width);
    // A heading the model already shows cut has lost its end, limits included.
    const QString name = text.endsWith(limits) ? text.chopped(limits.size()) : text;
    // In a width of 80 with limits of 30, the name gets 50. Limits wider than the section leave it
    // 0, and an ellipsis then stands for the name.
    const int nameWidth = std::max(0, width - metrics.horizontalAdvance(limits));
    const QString shortened = metrics.elidedText(name, Qt::ElideRight, nameWidth);
    return (shortened.isEmpty() ? QStringLiteral("…") : shortened) + limits;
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
    const QVariant background =
        model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) {
        // Both roles are set, since a style may fill a header from either.
        option.palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(background));
        option.palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(background));
    }
    const QVariant foreground =
        model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option.palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(foreground));
    // The style keeps a margin on both sides of the text.
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    option.text =
        fitted(model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
               model()->headerData(logicalIndex, orientation(), limitsRole).toString(),
               fontMetrics(), rect.width() - margin);
    painter->save();
    painter->setBrushOrigin(option.rect.topLeft());
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}
