// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/Dialogs.h"
#include "ui_Unit1.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class Announcer;
class CellTable;
class QPoint;
class RecoveryBar;
class RecoveryKeeper;
class ResultWindow;
class TForm2;
class TableHistory;
struct ScoreSheet;
namespace analysis {
struct Verdict;
}

// The main window. It owns the score table and every control; its handlers are the program's
// commands, defined in the source folder of their subsystem, and take the sender of the event
// that started them first. The rules they apply to the table (the data file format, the
// examination) are free functions of the logic library.
//
// The controls and menus, with their places, names, texts and Tab order, are the form Unit1.ui
// (Ui::TForm1, made by uic), named as the window's description names them, so that findChild,
// the tests and accessibility tools find each by that name.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The help window that Súgó ▸ A használatról shows; it is created after this window.
    void setHelpWindow(TForm2 *helpWindow) { helpWindow_ = helpWindow; }
    // Fájl ▸ Megnyitás once a file name is known; the command line opens its file so too.
    void megnyitas(QObject *Sender, const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A data file dropped on the window loads as Fájl ▸ Megnyitás loads it
    // (ui/FileDrop.cpp).
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Ui::TForm1 ui;
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;

    // What the form cannot say: fonts in pixels, colours, styles, filters, the dialogs' titles.
    void createControls();
    void createMenus();
    // What a screen reader says of the controls, and how its user reaches them (ControlSpeech.cpp).
    void describeControls();
    // The window without the recovery strip: the form's menu bar and client area.
    QSize formSize() const;
    void wireHandlers();
    template <class Source, class Signal>
    void wire(Source *source, Signal signal, void (TForm1::*handler)(QObject *),
              const QString &step = {});

    // Program start and exit (ui/Unit1.cpp).
    void FormCreate(QObject *Sender);
    void szempontTolt(QObject *Sender, std::uint8_t n);
    void kilepes(QObject *Sender);
    void exitgombClick(QObject *Sender);
    void kilepesmenuClick(QObject *Sender);
    void hasznalatmenuClick(QObject *Sender);
    void negyjegymenuClick(QObject *Sender);

    // Table editing (ui/TableEditing.cpp).
    void tobbsorClick(QObject *Sender);
    void kevesebbsorClick(QObject *Sender);
    void tobboszlopClick(QObject *Sender);
    void kevesebboszlopClick(QObject *Sender);
    void sorMinimumFeltolt(QObject *Sender, std::uint8_t row, std::uint8_t column,
                           std::uint8_t minimum);
    void oszlopMinimumFeltolt(QObject *Sender, std::uint8_t row, std::uint8_t column);
    void setCriterionInputsEnabled(bool enabled);
    // After undo and redo: the add controls on wherever the table is below its limits.
    void enableAddsBelowLimits();
    // A whole new table in the window (a load, a restored copy, a paste over the whole table),
    // one step named by step: the verdict goes, also when making the table fails; the + and -
    // controls are left as they are.
    void takeWholeTable(QObject *Sender, const std::function<CellTable()> &made,
                        const QString &step = {});
    // The table's size as a screen reader hears it after a new table: "4 kutya, 3 szempont".
    QString tableSize() const;

    // Data files (ui/DataFileCommands.cpp, ui/TestDataSlots.cpp).
    // False, after saying why, when the table would not read back as itself.
    bool elment(QObject *Sender, const QString &fileName);
    void betolt(QObject *Sender, const QString &fileName);
    void megnyitasmenuClick(QObject *Sender);
    void mentesmenuClick(QObject *Sender);
    void RadioButton1Change(QObject *Sender);
    void RadioButton2Change(QObject *Sender);
    void RadioButton3Change(QObject *Sender);
    // What the three change handlers do for their own button.
    void testSlotChange(QRadioButton *changed);
    void probagombClick(QObject *Sender);
    void mentgombClick(QObject *Sender);
    // The three test data slots: each radio button and the file it stands for, relative to
    // the working folder at the time of the click.
    std::array<std::pair<QRadioButton *, QString>, 3> testDataSlots() const;
    // Where the next file dialog starts: the user's documents at first, then the folder of
    // the last file opened or saved.
    QString dialogFolder() const;
    QString lastFolder_;

    // Value check (ui/ValueCheck.cpp).
    void ellenorizClick(QObject *Sender);
    void sorEllenoriz(QObject *Sender, std::uint8_t row, unsigned &counter);
    void oszlopEllenoriz(QObject *Sender, std::uint8_t row, std::uint8_t column,
                         std::uint8_t minimum, std::uint8_t maximum, unsigned &counter);

    // Dominance examination (ui/ExaminationCommands.cpp; the search itself is
    // analysis::examine).
    void adatvizsgalClick(QObject *Sender);
    void vizsgalatgombClick(QObject *Sender);
    // Runs the search, says why it could not, and marks the pair it found.
    analysis::Verdict examine();
    // After any change of the table an examination's marks go and its verdict shows as out of
    // date, until the next examination.
    void verdictOutdated();
    void createVerdictKey();
    void sayVerdictAgain();
    bool verdictCurrent_ = false;
    Announcer *announcer_ = nullptr;

    // Undo history and clipboard (ui/HistoryCommands.cpp, ui/ClipboardCommands.cpp).
    // The four actions carry the keys; the grid's context menu shows them.
    QAction *visszavonasmenu = nullptr, *megismenu = nullptr, *masolasmenu = nullptr,
            *beillesztesmenu = nullptr;
    std::unique_ptr<TableHistory> history_;
    // The history over the grid's scores, and the controls whose state its steps keep.
    void createHistory();
    // The four actions with their keys, and what undo and redo can act on.
    void createEditActions();
    // The current cell said to a screen reader once the focus has settled in the grid.
    void hearCurrentCell();
    // Which headings a click selected, for a copy to take along.
    void watchTakenHeadings();
    void visszavonasClick(QObject *Sender);
    void megisClick(QObject *Sender);
    void masolasClick(QObject *Sender);
    void beillesztesClick(QObject *Sender);
    // The cells the last paste wrote, also those that kept their texts.
    std::size_t pastedCells_ = 0;
    bool canCopy() const;
    bool canPaste() const;
    // Ctrl+V or Shift+Insert in a text field or a cell editor of the window, refused with a
    // message when the clipboard's owner does not answer, before the field's own paste waits.
    bool textPasteRefused(QObject *watched, QEvent *event);
    // The headings a click on them selected, with their lines, until the selection changes:
    // a copy takes them along.
    Qt::Orientations headingsTaken_;
    // A right click on the grid, the Menu key or Shift+F10 in it opens its context menu.
    bool gridMenuEvent(QObject *watched, QEvent *event);
    void StringGrid1ContextPopup(QObject *Sender, const QPoint &where);
    QPoint currentCellCentre() const;

    TForm2 *helpWindow_ = nullptr;
    bool placed_ = false;

    // Recovery copies of the table (ui/RecoveryKeeper.cpp): the program start turns them on.
public:
    // Keeps a private copy of an unsaved table for the next start, and offers in a bar under
    // the window the copies that former runs left.
    void keepRecoveryCopies();

private:
    // Puts a left table into the window as a load does: one step, the verdict cleared.
    void masolatVisszaallit(QObject *Sender, CellTable table);
    RecoveryBar *recoveryBar_ = nullptr;
    RecoveryKeeper *recovery_ = nullptr;

    // The whole answer: the Vizsgálat menu, the result window, printing and PDF
    // (ui/ResultCommands.cpp; the sheet itself is ScoreSheet).
    ResultWindow *eredmenyablak = nullptr;
    TSaveDialog SaveDialog2;
    // The data file last loaded or saved, for the score sheet; empty for a table never loaded.
    QString dataFileName_;
    void wireResultMenus();
    void reszleteseredmenyClick(QObject *Sender);
    void nyomtatasmenuClick(QObject *Sender);
    void nyomtatasikepmenuClick(QObject *Sender);
    void exportalasmenuClick(QObject *Sender);
    ScoreSheet scoreSheet() const;
};
