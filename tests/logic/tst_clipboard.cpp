// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks of cells in and out as the plain text that spreadsheets put on the clipboard.
#include "TestTables.h"
#include "table/clipboard/ClipboardText.h"

#include <QtTest>

using clipboard::CellRange;

class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void formatsBlocks_data();
    void formatsBlocks();
    void placesBlocks_data();
    void placesBlocks();
    void readsWhatItWrites();
};

Q_DECLARE_METATYPE(CellRange)

namespace {

// "col,row=text" for each placed cell, joined by "|": a placement a table row can spell out.
QString spelled(const clipboard::Placement &placement)
{
    QStringList cells;
    for (const clipboard::CellText &cell : placement.cells)
        cells << QStringLiteral("%1,%2=%3")
                     .arg(cell.col)
                     .arg(cell.row)
                     .arg(QString::fromStdString(cell.text));
    return cells.join(u'|');
}

} // namespace

void ClipboardTest::formatsBlocks_data()
{
    QTest::addColumn<CellRange>("range");
    QTest::addColumn<QByteArray>("text");
    // The table: dogs Bodri and Kis Bodri, criteria Szőr and Gyorsaság, scores 5 7 / 3 4.
    QTest::newRow("one cell") << CellRange{1, 1, 1, 1} << QByteArray("5\n");
    QTest::newRow("all scores, as a spreadsheet writes them")
        << CellRange{1, 1, 2, 2} << QByteArray("5\t3\n7\t4\n");
    QTest::newRow("one dog's column") << CellRange{2, 1, 2, 2} << QByteArray("3\n4\n");
    QTest::newRow("names and a heading included")
        << CellRange{0, 0, 2, 1}
        << QByteArray("\tBodri\tKis Bodri\n") + QByteArray::fromStdString(cp("Szőr (2-8)")) +
               "\t5\t3\n";
}

void ClipboardTest::formatsBlocks()
{
    QFETCH(CellRange, range);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(clipboard::formatBlock(bodriTable(), range)), text);
}

void ClipboardTest::placesBlocks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<CellRange>("selection");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("cut");
    // A table of 3 dogs and 2 criteria: inner cells 1..3 x 1..2.
    const CellRange none{1, 1, 1, 1};
    QTest::newRow("LF rows, last one ended")
        << QByteArray("1\t2\n3\t4\n") << 1 << 1 << none << "1,1=1|2,1=2|1,2=3|2,2=4" << 0;
    QTest::newRow("CR LF rows, as Windows spreadsheets write")
        << QByteArray("1\t2\r\n3\t4\r\n") << 1 << 1 << none << "1,1=1|2,1=2|1,2=3|2,2=4" << 0;
    QTest::newRow("CR rows") << QByteArray("1\t2\r3\t4") << 1 << 1 << none
                             << "1,1=1|2,1=2|1,2=3|2,2=4" << 0;
    QTest::newRow("empty cells are written empty")
        << QByteArray("\t2\n\t\n") << 2 << 1 << none << "2,1=|3,1=2|2,2=|3,2=" << 0;
    QTest::newRow("an empty line is one empty cell")
        << QByteArray("\n5\n") << 1 << 1 << none << "1,1=|1,2=5" << 0;
    QTest::newRow("nothing on the clipboard") << QByteArray() << 1 << 1 << none << "" << 0;
    QTest::newRow("cut at the last column")
        << QByteArray("1\t2\t3\n4\t5\t6\n") << 2 << 1 << none << "2,1=1|3,1=2|2,2=4|3,2=5" << 2;
    QTest::newRow("cut at the last row")
        << QByteArray("1\t2\n3\t4\n5\t6\n") << 1 << 2 << none << "1,2=1|2,2=2" << 4;
    QTest::newRow("cut at both edges")
        << QByteArray("1\t2\t3\n4\t5\t6\n7\t8\t9\n") << 3 << 2 << none << "3,2=1" << 8;
    QTest::newRow("ragged rows count their own cells")
        << QByteArray("1\n2\t3\t4\t5\n") << 2 << 1 << none << "2,1=1|2,2=2|3,2=3" << 2;
    QTest::newRow("texts go in as they are")
        << QByteArray(" 7 \tx y\n") << 1 << 1 << none << "1,1= 7 |2,1=x y" << 0;
    QTest::newRow("one cell fills the selection")
        << QByteArray("8\n") << 1 << 1 << CellRange{1, 1, 2, 2} << "1,1=8|2,1=8|1,2=8|2,2=8" << 0;
    QTest::newRow("one cell without a line end fills it too")
        << QByteArray("8") << 2 << 1 << CellRange{2, 1, 3, 1} << "2,1=8|3,1=8" << 0;
    QTest::newRow("a block does not fill, it goes at the current cell")
        << QByteArray("1\t2\n") << 1 << 1 << CellRange{1, 1, 3, 2} << "1,1=1|2,1=2" << 0;
    QTest::newRow("two lines do not fill")
        << QByteArray("1\n2\n") << 3 << 1 << CellRange{1, 1, 3, 2} << "3,1=1|3,2=2" << 0;
}

void ClipboardTest::placesBlocks()
{
    QFETCH(QByteArray, text);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(CellRange, selection);
    QFETCH(QString, cells);
    QFETCH(int, cut);
    const clipboard::Placement placement =
        clipboard::placeBlock(text.toStdString(), col, row, 4, 3, selection);
    QCOMPARE(spelled(placement), cells);
    QCOMPARE(placement.cutCells, static_cast<std::size_t>(cut));
}

void ClipboardTest::readsWhatItWrites()
{
    // A tab or a line break inside a cell must not break the block's shape on the way back.
    CellTable table = bodriTable();
    table.at(1, 1) = "a\tb";
    table.at(2, 2) = "c\r\nd";
    const std::string text = clipboard::formatBlock(table, {1, 1, 2, 2});
    const clipboard::Placement placement = clipboard::placeBlock(text, 1, 1, 3, 3);
    QCOMPARE(spelled(placement), QStringLiteral("1,1=a b|2,1=3|1,2=7|2,2=c  d"));
    QCOMPARE(placement.cutCells, std::size_t{0});
}

QTEST_GUILESS_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
