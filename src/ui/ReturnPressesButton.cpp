// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReturnPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>

// One filter object, owned by the window, sits on each push button found at install time and turns
// a plain Return or Enter press into a click.
void ReturnPressesButton::install(QWidget *window)
{
    auto *filter = new ReturnPressesButton(window);
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->installEventFilter(filter);
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Enter on the keypad arrives with KeypadModifier set, so that bit is masked out before other
    // modifiers are refused.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = static_cast<QPushButton *>(watched);
    if (!button->isEnabled())
        return false;
    button->click();
    return true;
}
