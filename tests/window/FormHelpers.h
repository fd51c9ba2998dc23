#pragma once

#include "runtime/Codepage.h"
#include "table/TStringGrid.h"
#include "ui/Unit1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>
#include <string>
#include <vector>

// Shortcuts for driving the main window as a user would: through its controls, so that every
// handler runs inside the error box wrapper.
inline void addCriterion(TForm1 &form, const QString &name, const QString &minimum,
                         const QString &maximum)
{
    form.szempontnev->setText(name);
    form.minszempont->setCurrentText(minimum);
    form.maxszempont->setCurrentText(maximum);
    form.tobbsor->click();
}

inline void addDog(TForm1 &form, const QString &name)
{
    form.kutyanev->setText(name);
    form.tobboszlop->click();
}

// A table from its headings, dog names and scores (scores[dog][criterion]), in code page 1250.
inline CellTable makeTable(const std::vector<std::string> &headings,
                           const std::vector<std::string> &names,
                           const std::vector<std::vector<std::string>> &scores = {})
{
    CellTable table(static_cast<int>(names.size()) + 1, static_cast<int>(headings.size()) + 1);
    for (std::size_t r = 0; r < headings.size(); ++r)
        table.at(0, static_cast<int>(r) + 1) = headings[r];
    for (std::size_t c = 0; c < names.size(); ++c) {
        table.at(static_cast<int>(c) + 1, 0) = names[c];
        for (std::size_t r = 0; r < headings.size() && c < scores.size(); ++r)
            table.at(static_cast<int>(c) + 1, static_cast<int>(r) + 1) = scores[c][r];
    }
    return table;
}

// Fills the grid directly with such a table.
inline void fillTable(TForm1 &form, const std::vector<std::string> &headings,
                      const std::vector<std::string> &names,
                      const std::vector<std::vector<std::string>> &scores)
{
    form.StringGrid1->setTable(makeTable(headings, names, scores));
}

// One row of scores, left to right, as the grid holds it.
inline std::vector<std::string> rowTexts(const TForm1 &form, int row)
{
    std::vector<std::string> texts;
    for (int col = 1; col < form.StringGrid1->ColCount(); ++col)
        texts.push_back(form.StringGrid1->Cells(col, row));
    return texts;
}

inline std::string cp(const char *utf8)
{
    return toCp1250(QString::fromUtf8(utf8));
}

// Two criteria, two dogs: the table most file tests save and load.
inline CellTable bodriTable()
{
    return makeTable({cp("Szőr (2-8)"), cp("Gyorsaság (1-9)")}, {"Bodri", "Kis Bodri"},
                     {{"5", "7"}, {"3", "4"}});
}
