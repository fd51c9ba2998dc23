// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LateAltPress.h"

#include <QApplication>
#include <QKeyEvent>

void LateAltPress::install()
{
    static const bool installed = [] {
        qApp->installEventFilter(new LateAltPress(qApp));
        return true;
    }();
    Q_UNUSED(installed)
}

bool LateAltPress::eventFilter(QObject *watched, QEvent *event)
{
    // Both come to the window first (a QWindow), which hands them on to its widgets. Qt asks
    // whether a key is a shortcut as it arrives, before any hold: that question tells when and
    // where Alt really went down.
    if ((event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) ||
        !watched->isWindowType() || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Alt)
        return false;
    QWidget *focus = QApplication::focusWidget();
    QWidget *popup = QApplication::activePopupWidget();
    if (event->type() == QEvent::ShortcutOverride) {
        if (event->spontaneous()) {
            focusAtPress_ = focus;
            popupAtPress_ = popup;
        }
        return false;
    }
    // The platform's own key presses are spontaneous; the held ones come back posted.
    return !event->spontaneous() &&
           (focus != focusAtPress_.data() || popup != popupAtPress_.data());
}
