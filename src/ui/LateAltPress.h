// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Alt+F and Alt+S open their menus while a screen reader runs, quickly typed too, and Alt alone
// still takes the focus to the menu bar. Qt's AT-SPI bridge holds every key press until the
// screen reader has said whether it takes the key, then posts it again to the window it came to;
// but Qt acts on Alt before that hold: the shortcut opens its menu at once, and Alt let go gives
// the menu bar the focus. The Alt press came back after that: the window handed it to the menu
// just opened, which an Alt press closes, or to the menu bar, which it sent back to the grid. A
// held Alt press that comes back to another focus or another open menu than the one it was
// pressed in has been acted on already, and is dropped. Without a screen reader no key is held.
class LateAltPress final : public QObject {
public:
    // Watches the whole application, once.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    // Where Alt went down last: the control with the focus and the open menu, if any.
    QPointer<QWidget> focusAtPress_;
    QPointer<QWidget> popupAtPress_;
};
