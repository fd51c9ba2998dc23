// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks of cells in and out as the plain text that spreadsheets put on the clipboard.
#include "TestTables.h"
#include "clipboard/ClipboardHtml.h"
#include "clipboard/ClipboardText.h"
#include "runtime/Codepage.h"

#include <QtTest>

using clipboard::CellRange;

// Feeds blocks of cells, as tab-separated text and as HTML tables, through the clipboard functions
// in both directions and compares the results with expected values spelled out in the rows. QtTest
// runs a slot once for each row that its `_data` partner adds, and QFETCH finds the values by
// column name, so names and types must agree in both. Cell contents are code page bytes on the
// table side and Unicode on the HTML side, so the tests convert before they compare. The slots
// share no state: those that change a table work on a local one.
class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void formatsBlocks_data();
    void formatsBlocks();
    void placesBlocks_data();
    void placesBlocks();
    void readsWhatItWrites();
    void readsHtmlTables_data();
    void readsHtmlTables();
    void htmlFormGivesTheSameCells();
    void takesWholeTables_data();
    void takesWholeTables();
    void cleansPastedText_data();
    void cleansPastedText();
};

// Lets a CellRange be a column of test data, which QtTest stores by meta type. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(CellRange)

namespace {

// "col,row=text" for each placed cell, joined by "|": a placement a table row can spell out.
QString spelled(const clipboard::Placement &placement)
{
    // The cells keep the order the placement has them in, so comparing the spelled text checks
    // that order too: row by row, left to right.
    QStringList cells;
    // The cell's text is filled in last, so a "%1" inside it would not be taken for a place still
    // to fill.
    for (const clipboard::CellText &cell : placement.cells)
        cells << QStringLiteral("%1,%2=%3")
                     .arg(cell.col)
                     .arg(cell.row)
                     .arg(QString::fromStdString(cell.text));
    return cells.join(u'|');
}

} // namespace

// A range is first column, first row, last column, last row, both ends included: {2, 1, 2, 2} is
// one column of two rows. Column 0 holds the criteria and row 0 the names.
void ClipboardTest::formatsBlocks_data()
{
    QTest::addColumn<CellRange>("range");
    QTest::addColumn<QByteArray>("text");
    // The table: dogs Bodri and Kis Bodri, criteria Szőr and Gyorsaság, scores 5 7 / 3 4.
    QTest::newRow("one cell") << CellRange{1, 1, 1, 1} << QByteArray("5\n");
    // Criteria are rows and dogs are columns, so Bodri's 5 and 7 stand below each other and a line
    // reads across the dogs.
    QTest::newRow("all scores, as a spreadsheet writes them")
        << CellRange{1, 1, 2, 2} << QByteArray("5\t3\n7\t4\n");
    QTest::newRow("one dog's column") << CellRange{2, 1, 2, 2} << QByteArray("3\n4\n");
    // The corner cell is empty, so the first line starts with its tab. The heading is given in
    // code page bytes, as the block is.
    QTest::newRow("names and a heading included")
        << CellRange{0, 0, 2, 1}
        << QByteArray("\tBodri\tKis Bodri\n") + QByteArray::fromStdString(cp("Szőr (2-8)")) +
               "\t5\t3\n";
}

// Compares bytes, not decoded text, so a cell written in another encoding fails as well.
void ClipboardTest::formatsBlocks()
{
    QFETCH(CellRange, range);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(clipboard::formatBlock(bodriTable(), range)), text);
}

// The text goes in at col, row; the selection matters only when the text is a single cell. The
// last column counts the cells that found no room.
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
    // The final line end closes the last row and does not begin an empty third one.
    QTest::newRow("LF rows, last one ended")
        << QByteArray("1\t2\n3\t4\n") << 1 << 1 << none << "1,1=1|2,1=2|1,2=3|2,2=4" << 0;
    QTest::newRow("CR LF rows, as Windows spreadsheets write")
        << QByteArray("1\t2\r\n3\t4\r\n") << 1 << 1 << none << "1,1=1|2,1=2|1,2=3|2,2=4" << 0;
    QTest::newRow("CR rows") << QByteArray("1\t2\r3\t4") << 1 << 1 << none
                             << "1,1=1|2,1=2|1,2=3|2,2=4" << 0;
    // A line with one tab is two empty cells, and both are placed, so they overwrite what stood
    // there.
    QTest::newRow("empty cells are written empty")
        << QByteArray("\t2\n\t\n") << 2 << 1 << none << "2,1=|3,1=2|2,2=|3,2=" << 0;
    QTest::newRow("an empty line is one empty cell")
        << QByteArray("\n5\n") << 1 << 1 << none << "1,1=|1,2=5" << 0;
    // No text places nothing, unlike an empty line, which places one empty cell.
    QTest::newRow("nothing on the clipboard") << QByteArray() << 1 << 1 << none << "" << 0;
    // From column 2 only columns 2 and 3 are left, so the third cell of each row is cut: 3 and 6.
    QTest::newRow("cut at the last column")
        << QByteArray("1\t2\t3\n4\t5\t6\n") << 2 << 1 << none << "2,1=1|3,1=2|2,2=4|3,2=5" << 2;
    QTest::newRow("cut at the last row")
        << QByteArray("1\t2\n3\t4\n5\t6\n") << 1 << 2 << none << "1,2=1|2,2=2" << 4;
    QTest::newRow("cut at both edges")
        << QByteArray("1\t2\t3\n4\t5\t6\n7\t8\t9\n") << 3 << 2 << none << "3,2=1" << 8;
    // Short rows are not padded: the first places one cell and cuts none, the second keeps 2 and 3
    // and loses 4 and 5. Padding the first to four cells would make the count 4.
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
    // The selection starts at column 1, but the block lands at column 3: the current cell decides,
    // not the selection's corner.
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
    // The sizes 4 and 3 count the heading column and the name row besides the 3 dogs and 2
    // criteria.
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
    // Each of the two line break characters becomes a space of its own, hence the two spaces in
    // the expected "c  d".
    table.at(2, 2) = "c\r\nd";
    const std::string text = clipboard::formatBlock(table, {1, 1, 2, 2});
    const clipboard::Placement placement = clipboard::placeBlock(text, 1, 1, 3, 3);
    QCOMPARE(spelled(placement), QStringLiteral("1,1=a b|2,1=3|1,2=7|2,2=c  d"));
    QCOMPARE(placement.cutCells, std::size_t{0});
}

// The expected text has the shape of a plain block: tabs between cells and a line end after each
// row, the last included.
void ClipboardTest::readsHtmlTables_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("a spreadsheet's table, attributes and fonts")
        << "<html><head><style>td{}</style></head><body><table border=0>\n"
           "<tr><td height=\"17\" align=\"left\"><font face=\"x\">Szőr (2-8)</font></td>"
           "<td align=right sdval=\"5\">5</td></tr>\n<tr><TD>a</TD><TD>b</TD></tr></table>"
        << "Szőr (2-8)\t5\na\tb\n";
    QTest::newRow("only the first table")
        << "<table><tr><td>1</td></tr></table><table><tr><td>2</td></tr></table>"
        << "1\n";
    // Runs of white space shrink to one space, the ends are trimmed, and a line break tag counts
    // as a space. The decimal 337 and the hexadecimal 151 are the same letter, ő.
    QTest::newRow("entities, white space and line breaks in a cell")
        << "<table><tr><td> a &amp;\n b&lt;&#337;&#x151;<br>c </td><td>&nbsp;</td></tr></table>"
        << "a & b<őő c\t\n";
    // The span of 2 yields x and one empty cell, so y stays in the third column.
    QTest::newRow("a spanned cell keeps the columns after it in place")
        << "<table><tr><td colspan=\"2\">x</td><td>y</td></tr></table>"
        << "x\t\ty\n";
    QTest::newRow("a table inside a cell is its text")
        << "<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table></td><td>d</td></tr>"
           "</table>"
        << "a b c\td\n";
    QTest::newRow("cells left open, as HTML allows") << "<table><tr><td>1<td>2<tr><td>3</table>"
                                                     << "1\t2\n3\n";
    QTest::newRow("no table") << "<p>5</p>"
                              << "";
    QTest::newRow("a comment and a bare ampersand")
        << "<table><!-- <tr><td>no</td></tr> --><tr><td>a & b</td></tr></table>"
        << "a & b\n";
    // The unfinished tag still opens a cell, and the row is ended although nothing closes it.
    QTest::newRow("cut off inside a tag") << "<table><tr><td>1</td><td"
                                          << "1\t\n";
    // The longest references are ten characters long; a character outside the basic plane is
    // one character, two halves in the text.
    QTest::newRow("long references and a character outside the basic plane")
        << "<table><tr><td>&#128054;</td><td>&#x1F436;</td><td>&#x10FFFF;</td></tr></table>"
        << QStringLiteral("\U0001F436\t\U0001F436\t\U0010FFFF\n");
    // A reference the reader cannot give is a character the code page lacks, never nothing.
    QTest::newRow("references that give no character of their own")
        << "<table><tr><td>&thetasym;</td><td>a&#xD83D;b</td><td>&#0;</td><td>&#x110000;</td>"
           "</tr></table>"
        << QStringLiteral("\uFFFD\ta\uFFFDb\t\uFFFD\t\uFFFD\n");
    // The unmatched end tag must not upset the tracking of nested tables, or the real table after
    // it would be missed.
    QTest::newRow("a stray end of a table before it")
        << "<p>x</table></p><table><tr><td>1</td></tr></table>"
        << "1\n";
    QTest::newRow("heading cells")
        << "<table><tr><th>a</th><td>b</td></tr><tr><th>c</th></tr></table>"
        << "a\tb\nc\n";
    // Text that does not form a reference stays as written, unlike a well-formed reference with an
    // unknown name, which becomes U+FFFD.
    QTest::newRow("an ampersand and a semicolon around no reference")
        << "<table><tr><td>Bodri & Co; 5</td><td>&#zz;</td></tr></table>"
        << "Bodri & Co; 5\t&#zz;\n";
}

void ClipboardTest::readsHtmlTables()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(clipboard::htmlTableText(html), text);
}

void ClipboardTest::htmlFormGivesTheSameCells()
{
    // What needs escaping in HTML, and accents, in the cells.
    CellTable table = bodriTable();
    table.at(1, 0) = cp("<b>Bodri & \"Kis\"</b> ő");
    const CellRange all{0, 0, 2, 2};
    const QByteArray html = clipboard::formatHtmlTable(table, all);
    QVERIFY(html.contains("charset=\"utf-8\""));
    QVERIFY(!html.contains("<b>"));
    // The HTML is UTF-8 and the plain block is in the code page, so both are decoded and meet as
    // Unicode.
    QCOMPARE(clipboard::htmlTableText(QString::fromUtf8(html)),
             fromCp1250(clipboard::formatBlock(table, all)));
}

// The bad row is counted from 0 with the name row included, and -1 stands for none. An empty
// expected table means its contents are not compared.
void ClipboardTest::takesWholeTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("badRow");
    QTest::newRow("a copy of the whole table")
        << "\tBodri\tKis Bodri\nSzőr (2-8)\t5\t3\nGyorsaság (1-9)\t7\t4\n"
        << "\tBodri\tKis Bodri\nSzőr (2-8)\t5\t3\nGyorsaság (1-9)\t7\t4\n"
        << 0 << -1;
    // The first line has two cells and the second three, so the name row gains an empty cell.
    QTest::newRow("ragged rows make the widest one's table") << "\tA\nX (1-1)\t1\t2\n"
                                                             << "\tA\t\nX (1-1)\t1\t2\n"
                                                             << 0 << -1;
    QTest::newRow("names only") << "\tA\tB\n"
                                << "\tA\tB\n"
                                << 0 << -1;
    // Row 1 has valid limits, so the row reported is 2, the first one that fails.
    QTest::newRow("a heading without limits") << "\tA\nX (1-9)\t1\nGyorsaság\t2\n"
                                              << "" << 0 << 2;
    QTest::newRow("a zero limit") << "\tA\nX (0-9)\t1\n"
                                  << "" << 0 << 1;
    QTest::newRow("limits the wrong way round") << "\tA\nX (5-2)\t1\n"
                                                << "" << 0 << 1;
    QTest::newRow("two digits") << "\tA\nX (1-10)\t1\n"
                                << "" << 0 << 1;
    QTest::newRow("no space before the limits") << "\tA\nX(1-9)\t1\n"
                                                << "" << 0 << 1;
    // One tab and 256 more separate 258 cells; 255 are kept, so 3 are cut.
    QString wide = QStringLiteral("\t");
    for (int dog = 1; dog <= 256; ++dog)
        wide += QStringLiteral("\t");
    QTest::newRow("beyond 255 columns is cut") << wide + u'\n' << "" << 3 << -1;
}

void ClipboardTest::takesWholeTables()
{
    QFETCH(QString, text);
    QFETCH(QString, table);
    QFETCH(int, cut);
    QFETCH(int, badRow);
    const clipboard::WholeTable whole = clipboard::tableFromBlock(toCp1250(text));
    QCOMPARE(whole.badHeadingRow.value_or(-1), badRow);
    QCOMPARE(whole.cutCells, static_cast<std::size_t>(cut));
    // Checked for every row, refused tables included.
    QVERIFY(whole.table.colCount() <= clipboard::maxTableLines);
    if (!table.isEmpty() && badRow < 0)
        QCOMPARE(fromCp1250(clipboard::formatBlock(
                     whole.table, {0, 0, whole.table.colCount() - 1, whole.table.rowCount() - 1})),
                 table);
}

void ClipboardTest::cleansPastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("notHeld");
    QTest::newRow("marks from the web and spreadsheets")
        << QStringLiteral("\u200F5\u200E\t\uFEFF6\u200B\u200D\n") << "5\t6\n"
        << 0;
    // The code page has ő as one character but no separate accent, so the two must be joined
    // before conversion.
    QTest::newRow("a separate accent joins its letter") << QStringLiteral("o\u030B") << "ő" << 0;
    // Lost characters also turn into question marks, so counting those in the result would wrongly
    // report these two cells.
    QTest::newRow("a question mark is no lost character") << "?\t5?\n"
                                                          << "?\t5?\n"
                                                          << 0;
    // Three cells lose something: the two Chinese characters share one, the dog is the second, and
    // the snowman beside the euro sign is the third. The ő and the euro sign are held.
    QTest::newRow("cells, not characters, are counted")
        << QStringLiteral("你好\t\U0001F415\tő\n\u20AC\u2603\n") << "??\t?\tő\n€?\n"
        << 3;
    // The escape takes exactly eight digits, so this is the mark U+E0001 followed by an ordinary
    // 5.
    QTest::newRow("a format mark outside the basic plane")
        << QStringLiteral("\U000E00015") << "5" << 0;
    // The character is two halves in the text but gives one question mark; the typed one in the
    // next cell is not counted.
    QTest::newRow("a question mark after a character outside the basic plane")
        << QStringLiteral("\U0001F415\t5?\n") << "?\t5?\n"
        << 1;
    // The HTML reader puts U+FFFD where a reference gives no character, so the loss is counted
    // here like any other.
    QTest::newRow("a character a pasted table could not name")
        << QStringLiteral("\uFFFD\t5\n") << "?\t5\n"
        << 1;
    QTest::newRow("nothing but marks") << QStringLiteral("\u200B\uFEFF") << "" << 0;
}

void ClipboardTest::cleansPastedText()
{
    QFETCH(QString, text);
    QFETCH(QString, cells);
    QFETCH(int, notHeld);
    const clipboard::CleanText clean = clipboard::cleanPasted(text);
    QCOMPARE(fromCp1250(clean.bytes), cells);
    QCOMPARE(clean.cellsNotHeld, static_cast<std::size_t>(notHeld));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(ClipboardTest)
#include "tst_clipboard.moc"
