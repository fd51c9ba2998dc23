// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScoreSheet.h"
#include "runtime/FileAccess.h"
#include "runtime/SafeSave.h"
#include "table/TStringGrid.h"
#include "ui/ResultWindow.h"
#include "ui/Unit1.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

void TForm1::wireResultMenus()
{
    // None of them changes the table, so none is a step of the undo history.
    const std::pair<QAction *, void (TForm1::*)(QObject *)> handlers[] = {
        {reszleteseredmenu, &TForm1::reszleteseredmenyClick},
        {nyomtatasmenu, &TForm1::nyomtatasmenuClick},
        {nyomtatasikepmenu, &TForm1::nyomtatasikepmenuClick},
        {exportalasmenu, &TForm1::exportalasmenuClick},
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
    return ScoreSheet{StringGrid1->table(), dataFileName_, QDateTime::currentDateTime()};
}

void TForm1::reszleteseredmenyClick(QObject *Sender)
{
    if (!eredmenyablak) {
        eredmenyablak = new ResultWindow(StringGrid1, this);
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

// A4 and the sheet's name in the queue, until the print dialog says otherwise.
void prepare(QPrinter &printer, const ScoreSheet &sheet)
{
    setSheetPage(printer);
    printer.setDocName(scoreSheetTitle(sheet));
}

} // namespace

void TForm1::nyomtatasmenuClick(QObject *)
{
    const ScoreSheet sheet = scoreSheet();
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, sheet);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("nyomtatasablak"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printScoreSheet(printer, sheet);
    if (printer.printerState() == QPrinter::Error)
        ShowMessage(QStringLiteral("A pontlap nyomtatása nem sikerült."));
}

void TForm1::nyomtatasikepmenuClick(QObject *)
{
    const ScoreSheet sheet = scoreSheet();
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, sheet);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("nyomtatasikepablak"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&sheet](QPrinter *target) { printScoreSheet(*target, sheet); });
    preview.exec();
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
