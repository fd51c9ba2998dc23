#pragma once

#include "analysis/ScoreMemo.h"
#include "runtime/Dialogs.h"

#include <QMainWindow>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TForm2;
class TStringGrid;

// The main window. It owns the score table and every control, and all of the program's
// behaviour is written as its members, defined in the source folder of their subsystem.
// Every member takes the sender of the event that started the command first.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The help window that Súgó ▸ A használatról shows; it is created after this window.
    void setHelpWindow(TForm2 *helpWindow) { helpWindow_ = helpWindow; }

    // Controls, named as the window's description names them.
    TStringGrid *StringGrid1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    QLabel *ertekeles;
    QPushButton *tobboszlop, *kevesebboszlop, *kevesebbsor, *tobbsor, *exitgomb;
    QPushButton *probagomb, *vizsgalatgomb, *mentgomb, *ellenoriz, *adatvizsgal;
    QLineEdit *kutyanev, *szempontnev;
    QComboBox *maxszempont, *minszempont;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QMenu *fajlmenu, *sugomenu;
    QAction *megnyitasmenu, *mentesmenu, *kilepesmenu, *hasznalatmenu, *negyjegymenu;
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;

    // Program start and exit (ui/Unit1.cpp).
    void FormCreate(QObject *Sender);
    void szempontTolt(QObject *Sender, std::uint8_t n);
    void kilepes(QObject *Sender);
    void exitgombClick(QObject *Sender);
    void kilepesmenuClick(QObject *Sender);
    void hasznalatmenuClick(QObject *Sender);
    void negyjegymenuClick(QObject *Sender);

    // Table editing (table/TableEditing.cpp).
    void tobbsorClick(QObject *Sender);
    void kevesebbsorClick(QObject *Sender);
    void tobboszlopClick(QObject *Sender);
    void kevesebboszlopClick(QObject *Sender);
    void sorMinimumFeltolt(QObject *Sender, std::uint8_t row, std::uint8_t column,
                           std::uint8_t minimum);
    void oszlopMinimumFeltolt(QObject *Sender, std::uint8_t row, std::uint8_t column);

    // Data files (datafile/DataFileCommands.cpp, datafile/TestSlots.cpp).
    void elment(QObject *Sender, const QString &fileName);
    void betolt(QObject *Sender, const QString &fileName);
    void megnyitasmenuClick(QObject *Sender);
    void mentesmenuClick(QObject *Sender);
    void RadioButton1Change(QObject *Sender);
    void RadioButton2Change(QObject *Sender);
    void RadioButton3Change(QObject *Sender);
    void probagombClick(QObject *Sender);
    void mentgombClick(QObject *Sender);

    // Value check (analysis/ValueCheck.cpp).
    void ellenorizClick(QObject *Sender);
    void sorEllenoriz(QObject *Sender, std::uint8_t row, unsigned &counter);
    void oszlopEllenoriz(QObject *Sender, std::uint8_t row, std::uint8_t column,
                         std::uint8_t minimum, std::uint8_t maximum, unsigned &counter);

    // Dominance examination (analysis/Examination.cpp).
    void adatvizsgalClick(QObject *Sender);
    void vizsgalatgombClick(QObject *Sender);
    void kutyaVizsgal(QObject *Sender, std::uint8_t candidate, std::uint8_t &found);
    void nagyobbSorban(QObject *Sender, std::uint8_t reference, std::uint8_t opponent,
                       std::uint8_t row, std::uint8_t candidate, std::uint8_t &found);
    void vegigNagyobb(QObject *Sender, std::uint8_t candidate, std::uint8_t opponent,
                      std::uint8_t row, std::uint8_t &flag);

private:
    void createControls();
    void createMenus();
    void wireHandlers();
    template <class Source, class Signal>
    void wire(Source *source, Signal signal, void (TForm1::*handler)(QObject *));
    void setCriterionInputsEnabled(bool enabled);
    // The examination: the score of a cell as its low 8 bits, and the search with its pair.
    std::uint8_t score(int column, int row)
    {
        if (scoreMemo_.active()) [[likely]] {
            if (const std::int16_t memo = scoreMemo_.at(column, row); memo != ScoreMemo::unknown)
                [[likely]]
                return static_cast<std::uint8_t>(memo);
        }
        return convertScore(column, row);
    }
    std::uint8_t convertScore(int column, int row);
    bool examine(QObject *Sender);

    // The first candidate and opponent found by the last examination, in visiting order.
    std::optional<std::pair<int, int>> firstPair_;
    ScoreMemo scoreMemo_;

    TForm2 *helpWindow_ = nullptr;
};
