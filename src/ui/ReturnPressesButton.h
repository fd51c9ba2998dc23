// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Return and Enter press the button that has the focus, as they do on the desktop the program
// comes from; Qt's buttons outside a dialog take only Space.
class ReturnPressesButton final : public QObject {
public:
    // Watches every button of window (made before the call).
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
