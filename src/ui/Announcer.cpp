// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Announcer.h"

#include <QAccessibleWidget>

namespace {

// Gives Announcer the role of a notification whose name is the label's current text. The
// constructor installs the factory through which Qt gets this interface, and announce hides the
// label, fills it and shows it again, so that each message is a new showing.
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(type);
    }
};

} // namespace

Announcer::Announcer(QWidget *parent) : QLabel(parent)
{
    // A static local, so the factory is installed once, however many Announcers are made.
    static const bool heardAsNotification = (QAccessible::installFactory(&accessible), true);
    Q_UNUSED(heardAsNotification)
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &message, const QString &detail)
{
    hide();
    setText(message);
    setAccessibleDescription(detail);
    show();
}

QAccessibleInterface *Announcer::accessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object && object->isWidgetType())
        return new AnnouncerAccessible(static_cast<QLabel *>(object));
    return nullptr;
}
