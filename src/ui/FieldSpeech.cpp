// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FieldSpeech.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QPointer>

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
// The control of the last focus event told to the screen reader.
QPointer<QObject> heardFocus;

// The control a field's focus is told for: a list's own field is told as the list.
const QWidget *toldFor(const QWidget *field)
{
    while (field->focusProxy())
        field = field->focusProxy();
    return field;
}

// A cell's editor is filled with its score and selects it before it is shown and gets the focus;
// that selection's event is where the score is heard ("6 selected"). The filling itself is
// dropped, which Orca said again after it ("6 selected 6"), and so is the selection dropped as
// the editor closes ("Text unselected" before the grid).
bool isCellEditor(const QLineEdit *field)
{
    const QWidget *viewport = field->parentWidget();
    return viewport && qobject_cast<const QAbstractItemView *>(viewport->parentWidget());
}

bool isTextChange(QAccessible::Event type)
{
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
           type == QAccessible::TextUpdated;
}

bool outOfTurn(const QAccessibleEvent *event)
{
    const bool caretOrSelection = event->type() == QAccessible::TextSelectionChanged ||
                                  event->type() == QAccessible::TextCaretMoved;
    if (!caretOrSelection && !isTextChange(event->type()))
        return false;
    const auto *field = qobject_cast<const QLineEdit *>(event->object());
    if (!field)
        return false;
    if (isCellEditor(field))
        return field->isVisible() ? caretOrSelection && !field->hasFocus()
                                  : isTextChange(event->type());
    return caretOrSelection && (!field->hasFocus() || toldFor(field) != heardFocus.data());
}

void filter(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        heardFocus = event->object();
    if (outOfTurn(event))
        return;
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Qt has given a table its model change before it calls a handler, and would give it again
    // on a second dispatch; the AT-SPI bridge of Qt 6.4 sends nothing for it.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    // Without a handler before this one Qt hands the event to the platform's bridge (AT-SPI),
    // which has no public entry of its own: the event is dispatched again without this filter.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filter);
}

} // namespace

void FieldSpeech::install()
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(&filter);
        return true;
    }();
    Q_UNUSED(installed)
}
