// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/AnswerText.h"
#include "analysis/Examination.h"
#include "desktop/Colors.h"
#include "grid/TStringGrid.h"
#include "runtime/Codepage.h"
#include "ui/Announcer.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QLabel>

analysis::Verdict TForm1::examine()
{
    analysis::Verdict verdict = analysis::examine(ui.StringGrid1->table());
    switch (verdict.status) {
    case analysis::Verdict::Status::noDogs:
        ShowMessage(analysis::noDogsText());
        break;
    case analysis::Verdict::Status::noCriteria:
        ShowMessage(analysis::noCriteriaText());
        break;
    case analysis::Verdict::Status::examined:
        break;
    }
    if (verdict.firstPair)
        ui.StringGrid1->setHighlightedColumns(
            {verdict.firstPair->winner, verdict.firstPair->loser});
    else
        ui.StringGrid1->setHighlightedColumns({});
    verdictCurrent_ = true;
    return verdict;
}

void TForm1::verdictOutdated()
{
    if (!verdictCurrent_)
        return;
    verdictCurrent_ = false;
    ui.StringGrid1->setHighlightedColumns({});
    // The text stays, greyed, so that the user still sees what the last examination said.
    setTextColor(ui.ertekeles, QPalette::WindowText, clGrayText);
    const QString outdated = analysis::outdatedText();
    ui.ertekeles->setToolTip(outdated);
    ui.ertekeles->setAccessibleDescription(outdated);
    // Nothing else tells someone who cannot see the grey that the verdict no longer holds.
    announcer_->announce(outdated);
}

void TForm1::createVerdictKey()
{
    // The verdict label is no Tab stop; this key says it again from wherever the focus is.
    auto *again = new QAction(this);
    again->setObjectName(QStringLiteral("ertekelesujra"));
    again->setShortcut(QKeySequence(Qt::Key_F6));
    again->setShortcutContext(Qt::WindowShortcut);
    addAction(again);
    connect(again, &QAction::triggered, this, &TForm1::sayVerdictAgain);
}

void TForm1::sayVerdictAgain()
{
    if (ui.ertekeles->text().trimmed().isEmpty())
        announcer_->announce(QStringLiteral("Még nincs vizsgálati eredmény."));
    else
        announcer_->announce(ui.ertekeles->text(), ui.ertekeles->accessibleDescription());
}

void TForm1::adatvizsgalClick(QObject *)
{
    const analysis::Verdict verdict = examine();
    setTextColor(ui.ertekeles, QPalette::WindowText, verdict.found ? clNavy : clMaroon);
    if (verdict.found) {
        const analysis::DogPair &pair = *verdict.firstPair;
        ui.ertekeles->setText(analysis::verdictText(true));
        const QString names = QStringLiteral("%1 minden szempontban jobb, mint %2.")
                                  .arg(fromCp1250(ui.StringGrid1->Cells(pair.winner, 0)),
                                       fromCp1250(ui.StringGrid1->Cells(pair.loser, 0)));
        ui.ertekeles->setToolTip(names);
        ui.ertekeles->setAccessibleDescription(names);
    } else {
        ui.ertekeles->setText(analysis::verdictText(false));
        ui.ertekeles->setToolTip(QString());
        ui.ertekeles->setAccessibleDescription(QString());
    }
    // Heard at once, wherever the focus is; the label alone would be read only when visited.
    announcer_->announce(ui.ertekeles->text(), ui.ertekeles->accessibleDescription());
}

void TForm1::vizsgalatgombClick(QObject *)
{
    if (examine().found)
        ShowMessage(QStringLiteral("Van olyan kutya, amelyik mindenben\r"
                                   "jobb valamelyik másiknál."));
    else
        ShowMessage(QStringLiteral("Nincs egyetlen olyan kutya se,\r"
                                   "amelyik mindenben jobb valamelyik másiknál."));
}
