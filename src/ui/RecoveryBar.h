// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The strip under the main window's controls that offers a table a former run left unsaved:
// a line of text and the buttons "Visszaállítás" and "Elvetés" (Alt+T, Alt+E; Alt+V opens the
// Vizsgálat menu).
class RecoveryBar final : public QFrame {
    Q_OBJECT

public:
    static constexpr int barHeight = 44;

    explicit RecoveryBar(QWidget *parent);

    // A copy that can be restored offers both buttons; a damaged one only "Elvetés".
    void offer(const QString &text, bool restorable);

    QPushButton *restoreButton() const { return restore_; }
    QPushButton *discardButton() const { return discard_; }

signals:
    void restoreClicked();
    void discardClicked();

private:
    QLabel *text_;
    QPushButton *restore_;
    QPushButton *discard_;
};
