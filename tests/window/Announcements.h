// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Announcer.h"

#include <QAccessible>
#include <QEvent>
#include <QStringList>
#include <QtTest>

// What the announcer said: each showing of it as "name | description", the way the
// accessibility bridge reports a shown notification to the screen reader. (Without a screen
// reader Qt sends no accessibility events at all; the Orca test hears the real ones.)
class Announcements : public QObject {
public:
    explicit Announcements(QWidget &window) : announcer_(window.findChild<Announcer *>())
    {
        QVERIFY(announcer_);
        announcer_->installEventFilter(this);
    }

    QStringList said;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(announcer_);
            if (heard->role() == QAccessible::Notification && !heard->state().invisible)
                said << heard->text(QAccessible::Name) + QStringLiteral(" | ") +
                            heard->text(QAccessible::Description);
        }
        return false;
    }

private:
    Announcer *announcer_;
};
