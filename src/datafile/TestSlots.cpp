#include "ui/Unit1.h"

#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <utility>

namespace {

// The three test data files, relative to the working directory at the time of the click.
std::array<std::pair<QRadioButton *, QString>, 3> testDataSlots(const TForm1 &form)
{
    return {{{form.RadioButton1, QStringLiteral("proba1.txt")},
             {form.RadioButton2, QStringLiteral("proba2.txt")},
             {form.RadioButton3, QStringLiteral("proba3.txt")}}};
}

} // namespace

// Each change clears the other two choices; a button that is already clear stays quiet.
void TForm1::RadioButton1Change(QObject *)
{
    RadioButton2->setChecked(false);
    RadioButton3->setChecked(false);
}

void TForm1::RadioButton2Change(QObject *)
{
    RadioButton1->setChecked(false);
    RadioButton3->setChecked(false);
}

void TForm1::RadioButton3Change(QObject *)
{
    RadioButton1->setChecked(false);
    RadioButton2->setChecked(false);
}

void TForm1::probagombClick(QObject *Sender)
{
    vizsgalatgomb->setEnabled(true);
    mentgomb->setEnabled(true);
    for (const auto &[radio, fileName] : testDataSlots(*this))
        if (radio->isChecked())
            betolt(Sender, fileName);
    vizsgalatgomb->setEnabled(true);
    mentgomb->setEnabled(true);
}

void TForm1::mentgombClick(QObject *Sender)
{
    for (const auto &[radio, fileName] : testDataSlots(*this))
        if (radio->isChecked())
            elment(Sender, fileName);
    ShowMessage(QStringLiteral("A próba adatok mentése sikeresen megtörtént."));
}
