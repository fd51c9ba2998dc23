// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QPointer>

class QAction;
class QMenu;

// An item of a drop-down or context menu as a screen reader sees it, heard with the key that
// runs it, as it stands beside the item on screen. Qt's own item hands the key over as
// "Ctrl+O" alone, which Orca takes for the item's path and never says; an AT-SPI key binding
// is "mnemonic;path;accelerator", and Orca says the accelerator after the item's name. In all
// else the item is what Qt makes of it.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu *menu, QAction *action);

    // For QAccessible::installFactory: the interface of an action in a menu.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};
