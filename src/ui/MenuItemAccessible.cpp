// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MenuItemAccessible.h"

#include <QAction>
#include <QMenu>
#include <QStyle>

namespace {

// The item's text as it is seen: the marks of its underlined letter taken out, "&&" kept as "&".
QString seenText(QString text)
{
    // After a removal, at stands on the character that followed the mark, and the search goes on
    // one past it; this is how the second "&" of a pair survives. "&Fájl" becomes "Fájl", and "A
    // && B" becomes "A & B".
    for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', at + 1))
        text.remove(at, 1);
    return text;
}

} // namespace

MenuItemAccessible::MenuItemAccessible(QMenu *menu, QAction *action) : menu_(menu), action_(action)
{
}

QAccessibleInterface *MenuItemAccessible::create(const QString &className, QObject *object)
{
    if (className != QLatin1String("QAction"))
        return nullptr;
    // The class name matched, so the cast holds. An action can be in several places at once; the
    // first menu among them becomes the item's parent.
    auto *action = static_cast<QAction *>(object);
    // Asked for before the action is in a menu, or for one in the menu bar, Qt's own stands.
    for (QObject *holder : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder))
            return new MenuItemAccessible(menu, action);
    return nullptr;
}

bool MenuItemAccessible::isValid() const
{
    // Both pointers turn null when their object is destroyed, and a client may still hold this
    // interface then. The other methods mostly use them unchecked, so this is the question to ask
    // first.
    return menu_ && action_;
}

QObject *MenuItemAccessible::object() const
{
    return action_;
}

QWindow *MenuItemAccessible::window() const
{
    return menu_ ? menu_->window()->windowHandle() : nullptr;
}

QAccessibleInterface *MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(menu_);
}

QAccessibleInterface *MenuItemAccessible::child(int index) const
{
    // A submenu is the item's one possible child, at index 0; childAt, childCount and indexOfChild
    // keep to the same rule.
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                         : nullptr;
}

QAccessibleInterface *MenuItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface *submenu = child(0);
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

int MenuItemAccessible::childCount() const
{
    return action_->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Compared by the object behind the interface, not by the interface's own address.
    return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
}

QString MenuItemAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return seenText(action_->text());
    case QAccessible::Accelerator:
        // Without a shortcut the underlined letter stands in: "&Megnyitás" gives Alt+M.
        return action_->shortcut().isEmpty()
                   ? QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText)
                   : action_->shortcut().toString(QKeySequence::NativeText);
    default:
        return {};
    }
}

// The name comes from the action, so a client's attempt to set it is ignored.
void MenuItemAccessible::setText(QAccessible::Text, const QString &) {}

QRect MenuItemAccessible::rect() const
{
    // actionGeometry is relative to the menu, while accessibility rectangles are in screen
    // coordinates.
    return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const
{
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !menu_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible();
    state.focused = menu_->activeAction() == action_;
    state.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, menu_);
    // A separator is reported as disabled even when its action is enabled, since it cannot be
    // chosen.
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
}

void *MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the address of the action base, which differs from that of the object's first
    // base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (action_->isSeparator())
        return {};
    // An item has one action: opening its submenu if it has one, else being pressed. The names
    // must be the ones doAction compares with.
    return {action_->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    if (!action_->isEnabled())
        return;
    // Showing the menu is a toggle: an open submenu is hidden, and a closed one is opened by
    // making this item the active one in its own menu.
    if (actionName == pressAction())
        action_->trigger();
    else if (actionName == showMenuAction() && action_->menu())
        action_->menu()->isVisible() ? action_->menu()->hide() : menu_->setActiveAction(action_);
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString &) const
{
    const QKeySequence key = action_->shortcut();
    if (key.isEmpty())
        return {};
    const QString mnemonic =
        QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText);
    // The middle part, the path, is left empty but keeps its semicolon, so that the shortcut stays
    // in third place. "&Megnyitás" with Ctrl+O gives "Alt+M;;Ctrl+O"; with no underlined letter it
    // is ";;Ctrl+O".
    return {QStringLiteral("%1;;%2").arg(mnemonic, key.toString(QKeySequence::NativeText))};
}
