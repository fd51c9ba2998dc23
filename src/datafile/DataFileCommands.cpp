#include "DataFile.h"
#include "runtime/TextFile.h"
#include "table/TStringGrid.h"
#include "ui/Unit1.h"

#include <QLabel>
#include <QPushButton>

void TForm1::elment(QObject *, const QString &fileName)
{
    writeWholeFile(fileName, datafile::formatDataFile(StringGrid1->table()));
}

void TForm1::betolt(QObject *, const QString &fileName)
{
    ertekeles->setText(QStringLiteral(" "));
    adatvizsgal->setEnabled(true);
    // The file is read and understood whole before the table changes, so a failed load
    // leaves the table as it was.
    CellTable loaded = datafile::parseDataFile(readWholeFile(fileName));
    StringGrid1->setTable(std::move(loaded));
}

void TForm1::megnyitasmenuClick(QObject *Sender)
{
    if (OpenDialog1.Execute())
        betolt(Sender, OpenDialog1.FileName);
    else
        ShowMessage(QStringLiteral("A fájl megnyitása sikertelen."));
}

void TForm1::mentesmenuClick(QObject *Sender)
{
    if (SaveDialog1.Execute())
        elment(Sender, SaveDialog1.FileName);
    else
        ShowMessage(QStringLiteral("A fájl nem került mentésre."));
}
