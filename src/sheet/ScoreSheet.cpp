// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ScoreSheet.h"

#include "analysis/AnswerText.h"
#include "sheet/DiagramPicture.h"
#include "sheet/SheetPages.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>

void setSheetPage(QPagedPaintDevice &device)
{
    // On A4, 210 by 297 mm, these margins leave 180 by 267 mm to draw on.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

namespace {

// The sheet's title, which its document's name begins with.
QString sheetTitle()
{
    return QStringLiteral("Pontlap");
}

// Paints the whole picture once for each slice and lets the clip cut out the part that belongs on
// that page, so lines and labels crossing a page's end go on exactly where they stopped.
void printDiagram(SheetPages &pages, const DiagramPicture &picture)
{
    // Shrinks a picture wider than the page and never enlarges one: 3000 pixels on a page of 2000
    // give a scale of 2/3 and no space at the left.
    const qreal scale = std::min<qreal>(1, pages.width() / picture.size().width());
    const qreal height = picture.size().height() * scale;
    const qreal left = (pages.width() - picture.size().width() * scale) / 2;
    // A diagram taller than a page goes on over the next ones, slice by slice.
    pages.makeRoom(std::min(height, pages.pageHeight() / 3));
    // done is the height already drawn, in page pixels. A height of 2500 with room for 1000 on
    // each page goes in slices of 1000, 1000 and 500, with no new page after the last.
    for (qreal done = 0; done < height;) {
        const qreal slice = std::min(pages.room(), height - done);
        QPainter &painter = pages.painter();
        painter.save();
        // Set before the shift and the scale, so the clip is in page coordinates.
        painter.setClipRect(QRectF(0, pages.y(), pages.width(), slice));
        // Moves the picture up by what is already drawn, so its next part lands at y().
        painter.translate(left, pages.y() - done);
        painter.scale(scale, scale);
        picture.paint(painter, Qt::black);
        // Without this the clip and the scale would also hold for the page number that newPage
        // draws.
        painter.restore();
        done += slice;
        pages.advance(slice);
        if (done < height)
            pages.newPage();
    }
}

} // namespace

int printScoreSheet(QPagedPaintDevice &device, const ScoreSheet &sheet)
{
    // This opens the painter and reads the page's size, so the device must have its layout and
    // resolution by now.
    SheetPages pages(device);
    const CellTable &table = sheet.table;
    pages.paragraph(sheetTitle(), SheetPages::Style::title);
    pages.paragraph(QStringLiteral("Adatfájl: %1").arg(tableFileName(sheet.fileName)));
    pages.paragraph(QStringLiteral("Készült: %1")
                        .arg(QLocale(QLocale::Hungarian)
                                 .toString(sheet.made, QStringLiteral("yyyy. MM. dd. HH:mm"))));

    pages.paragraph(QStringLiteral("Pontszámok"), SheetPages::Style::heading);
    pages.table(table);

    const analysis::FullAnswer answer = analysis::fullAnswer(table);
    pages.paragraph(QStringLiteral("Eredmény"), SheetPages::Style::heading);
    // With a bad score no verdict is printed; the answer's lines follow either way.
    if (answer.status != analysis::FullAnswer::Status::badScore)
        pages.paragraph(analysis::verdictText(!answer.pairs.empty()), SheetPages::Style::bold);
    for (const QString &line : analysis::answerLines(table, answer))
        pages.paragraph(line);

    const DiagramPicture picture(table, answer, pages.font(SheetPages::Style::plain), &device);
    if (!picture.isEmpty()) {
        pages.paragraph(QStringLiteral("Ábra"), SheetPages::Style::heading);
        printDiagram(pages, picture);
    }
    return pages.finish();
}

QString tableFileName(const QString &fileName)
{
    return fileName.isEmpty() ? QStringLiteral("mentetlen táblázat")
                              : QFileInfo(fileName).fileName();
}

QString scoreSheetTitle(const ScoreSheet &sheet)
{
    // An unsaved table gives the bare title here, not the words tableFileName uses for it.
    return sheet.fileName.isEmpty()
               ? sheetTitle()
               : QStringLiteral("%1 – %2").arg(sheetTitle(), QFileInfo(sheet.fileName).fileName());
}

QByteArray scoreSheetPdf(const ScoreSheet &sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer, and with it all writing to the buffer, before bytes is
        // returned.
        QPdfWriter writer(&buffer);
        // Comes before the drawing, which measures in pixels: at 300 dots per inch the 180 mm
        // between the margins are about 2126 pixels.
        writer.setResolution(300);
        writer.setTitle(scoreSheetTitle(sheet));
        writer.setCreator(QStringLiteral("Pelmaron"));
        setSheetPage(writer);
        printScoreSheet(writer, sheet);
    }
    return bytes;
}
