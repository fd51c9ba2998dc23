// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class QAccessibleInterface;

// Tells a screen reader something that appeared without the focus moving (a verdict, a loaded
// file), and leaves the focus where it is. Orca ignores a label that changes unless it has the
// focus, but it speaks a notification the moment one is shown: this is one, of no size, shown
// anew for each message. (Qt 6.4 has no announcement event of its own.)
class Announcer final : public QLabel {
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Orca says the message, then the detail.
    void announce(const QString &message, const QString &detail = {});

    // For QAccessible::installFactory: an Announcer is heard as a notification.
    static QAccessibleInterface *accessible(const QString &className, QObject *object);
};
