// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/CellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <QTextOption>

namespace {

// What Qt's common style draws for an item with text only, and shows selected whole.
bool plainText(const QStyleOptionViewItem &item)
{
    // Any one of these features sends the cell to Qt: wrapped text needs several lines, and a
    // check box or a decoration takes room beside the text.
    constexpr QStyleOptionViewItem::ViewItemFeatures beyond =
        QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
        QStyleOptionViewItem::HasDecoration;
    // The icon is looked at apart from its feature flag, so a cell with either one goes to Qt.
    return !(item.features & beyond) && item.showDecorationSelected &&
           item.direction == Qt::LeftToRight && !(item.state & QStyle::State_Editing) &&
           item.icon.isNull();
}

} // namespace

// Lays the text out once and uses that layout both to decide whether the cell is plain enough and
// to draw it. Both ways back to Qt come before the first stroke, so no cell is painted twice over.
void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    // Fills the copy with the index's text, font and colours. The calls to Qt's own paint pass the
    // untouched option, since that paint fills a copy itself.
    initStyleOption(&item, index);
    if (!plainText(item)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();

    // The text as the common style lays it out: inside the focus frame's margin, one line.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = item.rect.adjusted(textMargin, 0, -textMargin, 0);
    QTextOption textOption;
    // Lines break at a line separator and not at the cell's edge, so a text too long stays one
    // line whose natural width exceeds the cell's.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(item.direction);
    textOption.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
    QTextLayout layout(item.text, item.font);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
    }
    // A second line means the text holds a break. It can be asked for only once the first has its
    // width, which settles where the first ends.
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    // Gives the text's top: 16 pixels centred in a cell 20 high at y 100 start at 102.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    // A text cut short with "…", or one above the cell's top, Qt draws as it draws them.
    if (line.isValid() && (!oneLine || line.naturalTextWidth() > textRect.width() ||
                           line.height() + placed.top() <= textRect.top())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    // The caller's clip is narrowed, not replaced, so that a partial repaint stays within its
    // region.
    painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & item.rect
                                                  : QRegion(item.rect));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    const QPalette::ColorGroup enabled =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (!item.text.isEmpty()) {
        // An enabled cell of a window that is not active takes the inactive colours; a disabled
        // one stays disabled either way.
        const QPalette::ColorGroup group =
            enabled == QPalette::Normal && !(item.state & QStyle::State_Active) ? QPalette::Inactive
                                                                                : enabled;
        painter->setPen(item.palette.color(group, item.state & QStyle::State_Selected
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        // The line is already aligned across the width of textRect, so x is that rectangle's left
        // edge; taking it from placed would shift the text twice.
        layout.draw(painter, QPointF(textRect.x(), placed.top()));
    }
    if (item.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the part common to all style options, palette and state among it; the fields of
        // the focus frame follow.
        focus.QStyleOption::operator=(item);
        focus.rect = item.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        // CurrentCellStyle compares this colour with the highlight when it chooses the ring's
        // colour.
        focus.backgroundColor = item.palette.color(
            enabled, item.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}
