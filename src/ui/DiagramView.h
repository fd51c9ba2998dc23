// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sheet/DiagramPicture.h"

#include <QScrollArea>
#include <optional>

class DiagramCanvas;

// The diagram of the order on screen: scrolled when larger than its place, zoomed by
// Ctrl+wheel or by zoomIn()/zoomOut(). Its accessible description says what it shows.
class DiagramView : public QScrollArea {
    Q_OBJECT

public:
    explicit DiagramView(QWidget *parent = nullptr);

    void setPicture(const DiagramPicture &picture);
    void setInk(const QColor &ink);
    qreal zoom() const { return zoom_; }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void fit();

    DiagramCanvas *canvas_;
    std::optional<DiagramPicture> picture_;
    QColor ink_ = Qt::black;
    qreal zoom_ = 1;
};
