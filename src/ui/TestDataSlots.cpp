// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafile/NamedFailure.h"
#include "grid/TStringGrid.h"
#include "history/TableHistory.h"
#include "runtime/DataFolder.h"
#include "ui/Announcer.h"
#include "ui/Unit1.h"

#include <QPushButton>
#include <QRadioButton>

std::array<std::pair<QRadioButton *, QString>, 3> TForm1::testDataSlots() const
{
    return {{{ui.RadioButton1, QStringLiteral("proba1.txt")},
             {ui.RadioButton2, QStringLiteral("proba2.txt")},
             {ui.RadioButton3, QStringLiteral("proba3.txt")}}};
}

// Each handler clears the other two choices once its own button has become chosen. Qt reports
// the change of the button that loses the choice while the new one is already chosen, so a
// handler that cleared on every change would undo the new choice. Clearing a button that is
// already clear notifies nothing. (The buttons are auto-exclusive as well, so Qt has usually
// cleared the others first.)
void TForm1::testSlotChange(QRadioButton *changed)
{
    if (!changed->isChecked())
        return;
    for (const auto &[radio, fileName] : testDataSlots())
        if (radio != changed)
            radio->setChecked(false);
}

void TForm1::RadioButton1Change(QObject *)
{
    testSlotChange(ui.RadioButton1);
}

void TForm1::RadioButton2Change(QObject *)
{
    testSlotChange(ui.RadioButton2);
}

void TForm1::RadioButton3Change(QObject *)
{
    testSlotChange(ui.RadioButton3);
}

void TForm1::probagombClick(QObject *Sender)
{
    // Enabled before the load, so that a load that fails at the error box leaves the group
    // usable.
    ui.vizsgalatgomb->setEnabled(true);
    ui.mentgomb->setEnabled(true);
    for (const auto &[radio, fileName] : testDataSlots())
        if (radio->isChecked()) {
            // A test file the user has no copy of in the working folder is read from the
            // installed copy; the save button still writes into the working folder.
            // (A structured binding is captured by a name of its own: clang 14 takes none.)
            namingFile(fileName, [&, &name = fileName] { betolt(Sender, shippedFilePath(name)); });
            // Nothing else shows that the table is new to someone who cannot see it.
            announcer_->announce(
                QStringLiteral("A %1 próbafájl betöltve: %2.").arg(fileName, tableSize()));
            history_->nameStep(QStringLiteral("a %1 próbafájl betöltése").arg(fileName));
        }
}

void TForm1::mentgombClick(QObject *Sender)
{
    for (const auto &[radio, fileName] : testDataSlots()) {
        bool saved = true;
        if (radio->isChecked())
            namingFile(fileName, [&, &name = fileName] { saved = elment(Sender, name); });
        if (!saved)
            return;
    }
    ShowMessage(QStringLiteral("A próba adatok mentése sikeresen megtörtént."));
}
