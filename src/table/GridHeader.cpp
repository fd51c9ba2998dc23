#include "GridHeader.h"

#include <QPainter>

namespace {

// "name (x-y)" with one character for each limit.
bool hasLimits(const QString &text)
{
    const qsizetype L = text.size();
    return L >= 6 && text[L - 6] == u' ' && text[L - 5] == u'(' && text[L - 3] == u'-' &&
           text[L - 1] == u')';
}

} // namespace

QString GridHeader::fitted(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    if (!hasLimits(text))
        return metrics.elidedText(text, Qt::ElideRight, width);
    const QString limits = text.right(6);
    const int nameWidth = std::max(0, width - metrics.horizontalAdvance(limits));
    QString name = metrics.elidedText(text.left(text.size() - 6), Qt::ElideRight, nameWidth);
    if (name.isEmpty())
        name = QStringLiteral("…");
    return name + limits;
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
        option.palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(background));
        option.palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(background));
    }
    const QVariant foreground =
        model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option.palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(foreground));
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    option.text =
        fitted(model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
               fontMetrics(), rect.width() - margin);
    painter->save();
    painter->setBrushOrigin(option.rect.topLeft());
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}
