// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestTables.h"
#include "table/TStringGrid.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

// The main window as the tests drive it: each control found once by its given name, as a
// screen reader or GammaRay finds it, so that a test reads like the window's description.
class MainWindow : public TForm1 {
public:
    TStringGrid *const StringGrid1 = find<TStringGrid>("StringGrid1");
    QLabel *const Label1 = find<QLabel>("Label1");
    QLabel *const Label2 = find<QLabel>("Label2");
    QLabel *const Label3 = find<QLabel>("Label3");
    QLabel *const Label4 = find<QLabel>("Label4");
    QLabel *const Label5 = find<QLabel>("Label5");
    QLabel *const Label6 = find<QLabel>("Label6");
    QLabel *const Label7 = find<QLabel>("Label7");
    QLabel *const Label8 = find<QLabel>("Label8");
    QLabel *const Label9 = find<QLabel>("Label9");
    QLabel *const Label10 = find<QLabel>("Label10");
    QLabel *const Label11 = find<QLabel>("Label11");
    QLabel *const Label12 = find<QLabel>("Label12");
    QLabel *const Label13 = find<QLabel>("Label13");
    QLabel *const Label14 = find<QLabel>("Label14");
    QLabel *const Label15 = find<QLabel>("Label15");
    QLabel *const ertekeles = find<QLabel>("ertekeles");
    QPushButton *const tobboszlop = find<QPushButton>("tobboszlop");
    QPushButton *const kevesebboszlop = find<QPushButton>("kevesebboszlop");
    QPushButton *const kevesebbsor = find<QPushButton>("kevesebbsor");
    QPushButton *const tobbsor = find<QPushButton>("tobbsor");
    QPushButton *const exitgomb = find<QPushButton>("exitgomb");
    QPushButton *const probagomb = find<QPushButton>("probagomb");
    QPushButton *const vizsgalatgomb = find<QPushButton>("vizsgalatgomb");
    QPushButton *const mentgomb = find<QPushButton>("mentgomb");
    QPushButton *const ellenoriz = find<QPushButton>("ellenoriz");
    QPushButton *const adatvizsgal = find<QPushButton>("adatvizsgal");
    QLineEdit *const kutyanev = find<QLineEdit>("kutyanev");
    QLineEdit *const szempontnev = find<QLineEdit>("szempontnev");
    QComboBox *const maxszempont = find<QComboBox>("maxszempont");
    QComboBox *const minszempont = find<QComboBox>("minszempont");
    QRadioButton *const RadioButton1 = find<QRadioButton>("RadioButton1");
    QRadioButton *const RadioButton2 = find<QRadioButton>("RadioButton2");
    QRadioButton *const RadioButton3 = find<QRadioButton>("RadioButton3");
    QMenu *const fajlmenu = find<QMenu>("fajlmenu");
    QMenu *const sugomenu = find<QMenu>("sugomenu");
    QAction *const megnyitasmenu = find<QAction>("megnyitasmenu");
    QAction *const mentesmenu = find<QAction>("mentesmenu");
    QAction *const kilepesmenu = find<QAction>("kilepesmenu");
    QAction *const hasznalatmenu = find<QAction>("hasznalatmenu");
    QAction *const negyjegymenu = find<QAction>("negyjegymenu");

private:
    template <class Control> Control *find(const char *name) const
    {
        return findControl<Control>(*this, name);
    }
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
