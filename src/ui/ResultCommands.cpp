// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/TStringGrid.h"
#include "runtime/FileAccess.h"
#include "runtime/SafeSave.h"
#include "sheet/PrintModule.h"
#include "sheet/ScoreSheet.h"
#include "ui/ResultWindow.h"
#include "ui/Unit1.h"

#include <QFileInfo>

void TForm1::wireResultMenus()
{
    // None of them changes the table, so none is a step of the undo history.
    const std::pair<QAction *, void (TForm1::*)(QObject *)> handlers[] = {
        {ui.reszleteseredmenu, &TForm1::reszleteseredmenyClick},
        {ui.nyomtatasmenu, &TForm1::nyomtatasmenuClick},
        {ui.nyomtatasikepmenu, &TForm1::nyomtatasikepmenuClick},
        {ui.exportalasmenu, &TForm1::exportalasmenuClick},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, [this, action = action, handler = handler] {
            guarded([&] { (this->*handler)(action); });
        });
    SaveDialog2.Title = QStringLiteral("Pontlap exportálása PDF-be");
    SaveDialog2.Filter = QStringLiteral("PDF-dokumentum (*.pdf)|*.pdf|Minden fájl|*");
}

ScoreSheet TForm1::scoreSheet() const
{
    return ScoreSheet{ui.StringGrid1->table(), dataFileName_, QDateTime::currentDateTime()};
}

void TForm1::reszleteseredmenyClick(QObject *Sender)
{
    if (!eredmenyablak) {
        eredmenyablak = new ResultWindow(ui.StringGrid1, this);
        // The program ends with the main window, whether this one is open or not.
        eredmenyablak->setAttribute(Qt::WA_QuitOnClose, false);
    } else {
        eredmenyablak->frissites(Sender);
    }
    eredmenyablak->show();
    eredmenyablak->raise();
    eredmenyablak->activateWindow();
}

namespace {

// The sheet for the printing module: A4 and its name in the queue, until the print dialog says
// otherwise, and its drawing.
SheetPrinting printing(const ScoreSheet &sheet)
{
    return {scoreSheetTitle(sheet), [](QPagedPaintDevice &device) { setSheetPage(device); },
            [&sheet](QPagedPaintDevice &device) { printScoreSheet(device, sheet); }};
}

// The printing module, or nothing after saying that printing cannot be done.
const PrintModule *loadedPrintModule()
{
    const PrintModule &module = printModule();
    if (module.print)
        return &module;
    ShowMessage(QStringLiteral("A nyomtatás nem érhető el: %1").arg(module.failure));
    return nullptr;
}

} // namespace

void TForm1::nyomtatasmenuClick(QObject *)
{
    const PrintModule *module = loadedPrintModule();
    if (!module)
        return;
    const ScoreSheet sheet = scoreSheet();
    if (module->print(this, printing(sheet)) == PrintOutcome::failed)
        ShowMessage(QStringLiteral("A pontlap nyomtatása nem sikerült."));
}

void TForm1::nyomtatasikepmenuClick(QObject *)
{
    if (const PrintModule *module = loadedPrintModule()) {
        const ScoreSheet sheet = scoreSheet();
        module->preview(this, printing(sheet));
    }
}

void TForm1::exportalasmenuClick(QObject *)
{
    SaveDialog2.InitialDir = dialogFolder();
    if (!SaveDialog2.Execute())
        return;
    QString fileName = SaveDialog2.FileName;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    lastFolder_ = QFileInfo(fileName).absolutePath();
    const QByteArray pdf = scoreSheetPdf(scoreSheet());
    // Written as a data file is: a failed write leaves an older file as it was.
    writeWholeFile(fileName, std::string_view(pdf.constData(), std::size_t(pdf.size())));
}
