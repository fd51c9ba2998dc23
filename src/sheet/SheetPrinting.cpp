// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module: the print dialog and the print preview of the score sheet. It is a
// module of its own, loaded at the first Nyomtatás… or Nyomtatási kép…, so that Qt Print Support
// is not loaded with every start of the program (PrintModule.cpp).
#include "sheet/SheetPrinting.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The sheet's page and its name in the queue, until the print dialog says otherwise.
void prepare(QPrinter &printer, const SheetPrinting &sheet)
{
    sheet.setPage(printer);
    printer.setDocName(sheet.title);
}

} // namespace

extern "C" Q_DECL_EXPORT PrintOutcome pelmaronPrintSheet(QWidget *parent,
                                                         const SheetPrinting &sheet)
{
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, sheet);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("nyomtatasablak"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::cancelled;
    sheet.draw(printer);
    return printer.printerState() == QPrinter::Error ? PrintOutcome::failed : PrintOutcome::printed;
}

extern "C" Q_DECL_EXPORT void pelmaronPreviewSheet(QWidget *parent, const SheetPrinting &sheet)
{
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, sheet);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("nyomtatasikepablak"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet](QPrinter *target) { sheet.draw(*target); });
    preview.exec();
}
