// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The help window: the text of the help file, read once at start, and a close button. Closing
// only hides it.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *bezargomb = nullptr;
    // The text box is made when the window is first shown: most runs never show it, and it
    // is the larger part of the window's memory. Null until then.
    QPlainTextEdit *Memo1 = nullptr;

    void FormCreate(QObject *Sender);
    void bezargombClick(QObject *Sender);
    void createMemo();

    // What Memo1 shows: the help file as it was at start.
    QString text_ = QStringLiteral("Memo1");
};
