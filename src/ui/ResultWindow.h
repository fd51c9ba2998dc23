// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class DiagramView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TStringGrid;

// "Részletes eredmény": the whole answer for the table in the grid, as a list (the dogs no one
// beats, then whom each dog beats) and as the diagram of the order. Once the table changes it
// shows that it is out of date, as the verdict does, until Frissítés or F5.
class ResultWindow : public QWidget {
    Q_OBJECT

public:
    ResultWindow(const TStringGrid *grid, QWidget *parent);

    // Answers for the table as it is now.
    void frissites(QObject *Sender);
    bool isOutdated() const { return outdated_; }

private:
    void frissitesgombClick(QObject *Sender);
    void StringGrid1Change(QObject *Sender);
    void showCurrent(bool current);

    const TStringGrid *grid_;
    QLabel *allapotcimke;
    QPlainTextEdit *eredmenylista;
    DiagramView *abra;
    QPushButton *frissitesgomb, *nagyitasgomb, *kicsinyitesgomb, *bezargomb;
    bool outdated_ = false;
};
