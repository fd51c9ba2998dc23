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

// The main window as the tests drive it: its controls are the form's own (Ui::TForm1 of
// Unit1.ui), the very pointers the window holds, through the form's virtual base, so that a
// test reads like the window's description. (The public path to the form is named first: GCC 12
// and clang 14 then both take it.)
class MainWindow : public virtual Ui::TForm1, public TForm1 {};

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
