// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestTables.h"
#include "grid/TStringGrid.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <string>
#include <vector>

// A window's control by its given name. A test that asks for a control the window lacks stops
// there, naming it, instead of failing later on a null pointer.
template <class Control> Control *findControl(const QObject &window, const char *name)
{
    auto *control = window.findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        qFatal("%s has no %s named %s", window.metaObject()->className(),
               Control::staticMetaObject.className(), name);
    return control;
}

// The main window as the tests drive it: each control of the form (Unit1.ui) looked up by its
// given name once, as a user or a screen reader finds it, so that a test reads like the window's
// description.
class MainWindow : public TForm1 {
public:
    QAction *const megnyitasmenu = findControl<QAction>(*this, "megnyitasmenu");
    QAction *const mentesmenu = findControl<QAction>(*this, "mentesmenu");
    QAction *const nyomtatasmenu = findControl<QAction>(*this, "nyomtatasmenu");
    QAction *const nyomtatasikepmenu = findControl<QAction>(*this, "nyomtatasikepmenu");
    QAction *const exportalasmenu = findControl<QAction>(*this, "exportalasmenu");
    QAction *const kilepesmenu = findControl<QAction>(*this, "kilepesmenu");
    QAction *const reszleteseredmenu = findControl<QAction>(*this, "reszleteseredmenu");
    QAction *const hasznalatmenu = findControl<QAction>(*this, "hasznalatmenu");
    QAction *const negyjegymenu = findControl<QAction>(*this, "negyjegymenu");
    QWidget *const centralwidget = findControl<QWidget>(*this, "centralwidget");
    QLabel *const Label1 = findControl<QLabel>(*this, "Label1");
    QLabel *const Label2 = findControl<QLabel>(*this, "Label2");
    QLabel *const Label3 = findControl<QLabel>(*this, "Label3");
    QLabel *const Label4 = findControl<QLabel>(*this, "Label4");
    QLabel *const Label5 = findControl<QLabel>(*this, "Label5");
    QLabel *const Label6 = findControl<QLabel>(*this, "Label6");
    QLabel *const Label7 = findControl<QLabel>(*this, "Label7");
    QLabel *const Label8 = findControl<QLabel>(*this, "Label8");
    QLabel *const ertekeles = findControl<QLabel>(*this, "ertekeles");
    QLabel *const Label9 = findControl<QLabel>(*this, "Label9");
    QLabel *const Label10 = findControl<QLabel>(*this, "Label10");
    QLabel *const Label11 = findControl<QLabel>(*this, "Label11");
    QLabel *const Label12 = findControl<QLabel>(*this, "Label12");
    QLabel *const Label13 = findControl<QLabel>(*this, "Label13");
    QLabel *const Label14 = findControl<QLabel>(*this, "Label14");
    QLabel *const Label15 = findControl<QLabel>(*this, "Label15");
    TStringGrid *const StringGrid1 = findControl<TStringGrid>(*this, "StringGrid1");
    QPushButton *const tobboszlop = findControl<QPushButton>(*this, "tobboszlop");
    QPushButton *const kevesebboszlop = findControl<QPushButton>(*this, "kevesebboszlop");
    QPushButton *const kevesebbsor = findControl<QPushButton>(*this, "kevesebbsor");
    QPushButton *const tobbsor = findControl<QPushButton>(*this, "tobbsor");
    QPushButton *const exitgomb = findControl<QPushButton>(*this, "exitgomb");
    QPushButton *const probagomb = findControl<QPushButton>(*this, "probagomb");
    QPushButton *const vizsgalatgomb = findControl<QPushButton>(*this, "vizsgalatgomb");
    QLineEdit *const kutyanev = findControl<QLineEdit>(*this, "kutyanev");
    QLineEdit *const szempontnev = findControl<QLineEdit>(*this, "szempontnev");
    QComboBox *const maxszempont = findControl<QComboBox>(*this, "maxszempont");
    QComboBox *const minszempont = findControl<QComboBox>(*this, "minszempont");
    QPushButton *const mentgomb = findControl<QPushButton>(*this, "mentgomb");
    QPushButton *const ellenoriz = findControl<QPushButton>(*this, "ellenoriz");
    QPushButton *const adatvizsgal = findControl<QPushButton>(*this, "adatvizsgal");
    QRadioButton *const RadioButton1 = findControl<QRadioButton>(*this, "RadioButton1");
    QRadioButton *const RadioButton2 = findControl<QRadioButton>(*this, "RadioButton2");
    QRadioButton *const RadioButton3 = findControl<QRadioButton>(*this, "RadioButton3");
    QMenuBar *const MainMenu1 = findControl<QMenuBar>(*this, "MainMenu1");
    QMenu *const fajlmenu = findControl<QMenu>(*this, "fajlmenu");
    QMenu *const vizsgalatmenu = findControl<QMenu>(*this, "vizsgalatmenu");
    QMenu *const sugomenu = findControl<QMenu>(*this, "sugomenu");
};

// The help window likewise. Its text box is made at the first showing, so it is looked up
// each time it is asked for.
class HelpWindow : public TForm2 {
public:
    QPushButton *const bezargomb = findControl<QPushButton>(*this, "bezargomb");
    QPlainTextEdit *Memo1() const { return findControl<QPlainTextEdit>(*this, "Memo1"); }
};

// Shortcuts for driving the main window as a user would: through its controls, so that every
// handler runs inside the error box wrapper.
inline void addCriterion(MainWindow &form, const QString &name, const QString &minimum,
                         const QString &maximum)
{
    form.szempontnev->setText(name);
    form.minszempont->setCurrentText(minimum);
    form.maxszempont->setCurrentText(maximum);
    form.tobbsor->click();
}

inline void addDog(MainWindow &form, const QString &name)
{
    form.kutyanev->setText(name);
    form.tobboszlop->click();
}

// Fills the grid directly with a table built by makeTable.
inline void fillTable(MainWindow &form, const std::vector<std::string> &headings,
                      const std::vector<std::string> &names,
                      const std::vector<std::vector<std::string>> &scores)
{
    form.StringGrid1->setTable(makeTable(headings, names, scores));
}

// One row of scores, left to right, as the grid holds it.
inline std::vector<std::string> rowTexts(const MainWindow &form, int row)
{
    std::vector<std::string> texts;
    for (int col = 1; col < form.StringGrid1->ColCount(); ++col)
        texts.push_back(form.StringGrid1->Cells(col, row));
    return texts;
}
