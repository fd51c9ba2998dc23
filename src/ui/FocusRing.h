// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusFrame>

// A ring two pixels wide in the highlight colour (over 4:1 against the window's face and the
// fields' white) around whichever control of a window has the focus. The desktop style draws a
// faint line of its own, and only once the keyboard has moved the focus; this ring is there from
// the first moment, also on a button that a window opens with.
class FocusRing final : public QFocusFrame {
public:
    // Follows the focus within window, of which it is a child.
    explicit FocusRing(QWidget *window);

    // The control the ring goes round when widget has the focus: an editable list for its text
    // field; none for the menus, which show their own.
    static QWidget *ringed(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
};
