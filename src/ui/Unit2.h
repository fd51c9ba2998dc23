#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The help window: the text of the help file, loaded once at start, and a close button.
// Closing only hides it.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    QPushButton *bezargomb;
    QPlainTextEdit *Memo1;

    void FormCreate(QObject *Sender);
    void bezargombClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;
};
