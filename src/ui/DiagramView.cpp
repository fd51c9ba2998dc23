// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DiagramView.h"

#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr qreal margin = 12;
constexpr qreal zoomStep = 1.25;
constexpr qreal smallest = 0.2;
constexpr qreal largest = 5;

} // namespace

class DiagramCanvas : public QWidget {
public:
    explicit DiagramCanvas(DiagramView *view) : QWidget(view), view_(view) {}
    std::function<void(QPainter &)> paintPicture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Shifted before scaling, so the margin stays 12 pixels at every zoom, as fit() reckons
        // it.
        painter.translate(margin, margin);
        painter.scale(view_->zoom(), view_->zoom());
        if (paintPicture)
            paintPicture(painter);
    }

private:
    DiagramView *view_;
};

DiagramView::DiagramView(QWidget *parent) : QScrollArea(parent), canvas_(new DiagramCanvas(this))
{
    // Not set resizable, the scroll area leaves the canvas's size to fit().
    setWidget(canvas_);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Base);
    // Arrow keys and Page Up/Down scroll it from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    // Reads picture_ and ink_ at each paint, so new ink needs only a repaint.
    canvas_->paintPicture = [this](QPainter &painter) {
        if (picture_)
            picture_->paint(painter, ink_);
    };
    fit();
}

void DiagramView::setPicture(const DiagramPicture &picture)
{
    picture_ = picture;
    setAccessibleDescription(picture.description());
    fit();
}

void DiagramView::setInk(const QColor &ink)
{
    ink_ = ink;
    canvas_->update();
}

void DiagramView::setZoom(qreal zoom)
{
    // Stepping past a limit stops there: 4.5 zoomed in gives 5.625, held to 5, and zooming out
    // then gives 4.
    zoom_ = std::clamp(zoom, smallest, largest);
    fit();
}

void DiagramView::zoomIn()
{
    setZoom(zoom_ * zoomStep);
}

void DiagramView::zoomOut()
{
    setZoom(zoom_ / zoomStep);
}

void DiagramView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // A delta of 240 is two steps, a factor of 1.5625; -120 divides the zoom by 1.25.
    const int steps = event->angleDelta().y() / 120;
    setZoom(zoom_ * std::pow(zoomStep, steps));
    event->accept();
}

void DiagramView::fit()
{
    const QSizeF size = picture_ ? picture_->size() * zoom_ : QSizeF();
    // Rounded up to keep the last partial pixel: 101 wide at zoom 1.25 is 126.25, plus 24 gives
    // 151.
    canvas_->resize(static_cast<int>(std::ceil(size.width() + 2 * margin)),
                    static_cast<int>(std::ceil(size.height() + 2 * margin)));
    // Resizing to the same size repaints nothing, so a new picture of equal size needs this.
    canvas_->update();
}
