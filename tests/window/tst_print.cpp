// SPDX-License-Identifier: GPL-3.0-or-later
// The score sheet on paper: through Fájl ▸ Nyomtatás… and a real CUPS queue (run by print.sh),
// and the largest table's sheet, read back with poppler's pdftotext and pdfinfo.
#include "../../bench/BenchTables.h"
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "sheet/ScoreSheet.h"
#include "sheet/SheetPages.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// A poppler tool's output over a PDF file, or a failed test.
QString poppler(const QString &tool, QStringList arguments)
{
    QProcess process;
    process.start(tool, arguments << QStringLiteral("-"));
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    return poppler(QStringLiteral("pdftotext"), arguments << pdf);
}

int pageCount(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(60000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// What pdftotext finds of a text that went through cups-pdf: the PostScript round trip keeps the
// letters of Windows-1252 readable, but ő and ű come back as pictures without a character.
QRegularExpression printed(const QString &text)
{
    QStringList pieces = text.split(QRegularExpression(QStringLiteral("[őűŐŰ]")));
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    return QRegularExpression(pieces.join(QStringLiteral(".?")));
}

// Writes a data file of six dogs: Bodri beats everyone, Morzsa and Füles beat Kis Bodri.
QString writeCompetition(const WorkingFolder &folder)
{
    const QString path = folder.path(QStringLiteral("verseny.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(toCp1250(QStringLiteral("{PARAMÉTEREK}\r\n2\r\n4\r\n{SZEMPONTOK}\r\nSzőrzet 1 9\r\n"
                                       "Gyorsaság 1 9\r\n{KUTYÁK}\r\nBodri 9 8\r\nMorzsa 7 3\r\n"
                                       "Füles 4 6\r\nKis Bodri 2 2\r\n"))
                   .c_str());
    return path;
}

// A PDF of the sheet's pages that notes where the pages stood when each one was left.
class WatchedPdf : public QPdfWriter {
public:
    explicit WatchedPdf(QIODevice *device) : QPdfWriter(device) {}
    bool newPage() override
    {
        if (pages)
            ends << pages->y();
        return QPdfWriter::newPage();
    }
    SheetPages *pages = nullptr;
    QList<qreal> ends;
};

// A table of one criterion a row, named by its row, for a dogs x criteria sheet.
CellTable namedTable(int dogs, int criteria)
{
    CellTable table(dogs + 1, criteria + 1);
    for (int row = 1; row <= criteria; ++row)
        table.at(0, row) = "Jellem " + std::to_string(row) + " (1-9)";
    for (int col = 1; col <= dogs; ++col) {
        table.at(col, 0) = "Kutya " + std::to_string(col);
        for (int row = 1; row <= criteria; ++row)
            table.at(col, row) = std::to_string(1 + (col + row) % 9);
    }
    return table;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void printsThroughCups();
    void largestTableGivesSensiblePages();
    void tablePagesAreFullButNoFuller_data();
    void tablePagesAreFullButNoFuller();
    void wideTableSlicesStartNewPages();
};

void PrintTest::printsThroughCups()
{
    const QString folder = qEnvironmentVariable("PELMARON_CUPS_PDF_FOLDER");
    if (folder.isEmpty())
        QSKIP("printing through CUPS runs under tests/window/print.sh, which starts cupsd");
    const QDir output(folder);
    const QStringList before = output.entryList({QStringLiteral("*.pdf")}, QDir::Files);

    ScriptedDialogScope dialogs;
    WorkingFolder work;
    MainWindow form;
    form.megnyitas(&form, writeCompetition(work));
    QCOMPARE(dialogs->errors, QStringList());
    // The print dialog offers the queue's default printer; OK prints on it.
    QString printerName;
    QTimer::singleShot(0, this, [&printerName] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        printerName = dialog->printer()->printerName();
        dialog->accept();
    });
    findControl<QAction>(form, "nyomtatasmenu")->trigger();
    QCOMPARE(printerName, QStringLiteral("PelmaronPDF"));
    QCOMPARE(dialogs->messages, QStringList());

    // cups-pdf writes the file once the job has gone through the filters.
    QStringList added;
    QTRY_VERIFY_WITH_TIMEOUT((added = output.entryList({QStringLiteral("*.pdf")}, QDir::Files),
                              added.size() > before.size()),
                             120000);
    for (const QString &name : before)
        added.removeAll(name);
    QCOMPARE(added.size(), 1);
    const QString pdf = output.filePath(added.front());
    // Whole once the last page's number is there.
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(pdf).contains(QStringLiteral("1. oldal")), 120000);
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    for (const QString &expected :
         {QStringLiteral("Pontlap"), QStringLiteral("Adatfájl: verseny.txt"),
          QStringLiteral("Szőrzet (1-9)"), QStringLiteral("Gyorsaság (1-9)"),
          QStringLiteral("Bodri"), QStringLiteral("Kis Bodri"),
          QStringLiteral("Van olyan kutya, amelyik mindenben jobb valamelyik másiknál."),
          QStringLiteral("Legyőzetlen kutyák: Bodri"),
          QStringLiteral("Bodri jobb, mint: Morzsa, Füles, Kis Bodri"),
          QStringLiteral("Morzsa jobb, mint: Kis Bodri"),
          QStringLiteral("Füles jobb, mint: Kis Bodri")})
        QVERIFY2(text.contains(printed(expected)), qPrintable(expected + u'\n' + text));
    // Every score, in its dog's column, row by row.
    QVERIFY2(
        text.contains(QRegularExpression(QStringLiteral("Sz.?rzet \\(1-9\\)\\s+9\\s+7\\s+4\\s+2"))),
        qPrintable(text));
    QVERIFY2(text.contains(
                 QRegularExpression(QStringLiteral("Gyorsaság \\(1-9\\)\\s+8\\s+3\\s+6\\s+2"))),
             qPrintable(text));
}

void PrintTest::largestTableGivesSensiblePages()
{
#ifdef Q_OS_WIN
    QSKIP("poppler's pdftotext and pdfinfo, which read the PDF back, are Linux programs");
#endif
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("pontlap.pdf"));
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(scoreSheetPdf(ScoreSheet{fullTable(), QString(), QDateTime::currentDateTime()}));
    }
    const int pages = pageCount(pdf);
    qInfo("255 dogs x 255 criteria: %d pages", pages);
    // 65,025 scores at a readable size: a few hundred cells a page, never one a page.
    QVERIFY2(pages >= 60 && pages <= 600, qPrintable(QString::number(pages)));
    const QString last = pdfText(pdf, pages);
    QVERIFY2(last.contains(QStringLiteral("%1. oldal").arg(pages)), qPrintable(last));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Kutya 255")));
    // A table never loaded or saved has no file name to show.
    QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Adatfájl: mentetlen táblázat")));
    // A page in the middle of the table still has the heading column and the name row.
    const QString middle = pdfText(pdf, pages / 3);
    QVERIFY2(middle.contains(QStringLiteral("Szempont")) &&
                 middle.contains(QStringLiteral("Kutya")),
             qPrintable(middle));
}

void PrintTest::tablePagesAreFullButNoFuller_data()
{
    QTest::addColumn<int>("dogs");
    QTest::addColumn<int>("criteria");
    QTest::newRow("one dog, every criterion") << 1 << 255;
    QTest::newRow("a few dogs, a page and a bit") << 5 << 70;
}

// Each page of the table ends with the last row that fits above the page's number: no row
// reaches into the foot, and none goes to the next page that had room on this one.
void PrintTest::tablePagesAreFullButNoFuller()
{
    QFETCH(int, dogs);
    QFETCH(int, criteria);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WatchedPdf pdf(&buffer);
    pdf.setResolution(300);
    setSheetPage(pdf);
    SheetPages pages(pdf);
    pdf.pages = &pages;
    pages.table(namedTable(dogs, criteria));
    const qreal rowHeight =
        QFontMetricsF(pages.font(SheetPages::Style::plain), &pdf).height() * 1.5;
    pdf.pages = nullptr;
    pages.finish();
    QVERIFY(pdf.ends.size() >= 1);
    for (const qreal end : pdf.ends) {
        QVERIFY2(end <= pages.pageHeight(),
                 qPrintable(QStringLiteral("%1 > %2").arg(end).arg(pages.pageHeight())));
        QVERIFY2(end + rowHeight > pages.pageHeight(),
                 qPrintable(QStringLiteral("%1 + %2").arg(end).arg(rowHeight)));
    }
}

// A table wider than the page goes on in slices of dogs, each from the top of a page of its own.
void PrintTest::wideTableSlicesStartNewPages()
{
#ifdef Q_OS_WIN
    QSKIP("poppler's pdftotext and pdfinfo, which read the PDF back, are Linux programs");
#endif
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("pontlap.pdf"));
    QVERIFY(writeBytes(pdf, scoreSheetPdf(ScoreSheet{namedTable(40, 2), QString(),
                                                     QDateTime::currentDateTime()})));
    const int pages = pageCount(pdf);
    // The name row, with the heading column's title, starts each slice: once a page at most.
    int slices = 0;
    QString lastNames;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        const auto names = text.count(QStringLiteral("Szempont"));
        QVERIFY2(names <= 1, qPrintable(text));
        slices += int(names);
        if (names == 1)
            lastNames = text.section(QStringLiteral("Szempont"), 1).section(u'\n', 0, 0);
    }
    QVERIFY2(slices >= 2, qPrintable(QString::number(slices)));
    QVERIFY2(lastNames.contains(QStringLiteral("Kutya 40")) &&
                 !lastNames.contains(QStringLiteral("Kutya 1 ")),
             qPrintable(lastNames));
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
