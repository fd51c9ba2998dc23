// SPDX-License-Identifier: GPL-3.0-or-later
// A command's changes of the table taken back and done again, and what they keep to do so.
#include "TestTables.h"
#include "table/TableChanges.h"

#include <QtTest>
#include <functional>

// Runs small commands against a table that reports its changes to a TableChanges, then checks what
// was recorded. A command is a function stored in a test row; the slot builds a fresh table,
// attaches the recorder, runs the command and detaches the recorder before undoing, where it
// undoes. The checks cover three things: that undo and redo reproduce the exact tables before and
// after, that the record stays within a byte limit, and that a change of one single cell can be
// named. The packed text format is tested by itself, without a table.
class TableChangesTest : public QObject {
    Q_OBJECT

private slots:
    void takesBackAndDoesAgain_data();
    void takesBackAndDoesAgain();
    void keepsOnlyWhatChanged_data();
    void keepsOnlyWhatChanged();
    void packsTextsOfAnyLength();
    void findsTheOnlyCell_data();
    void findsTheOnlyCell();
};

namespace {

// A table that tells its recorder of each change first, as the grid does.
class RecordedTable final : public TableAccess {
public:
    explicit RecordedTable(CellTable table) : table_(std::move(table)) {}

    // Not owned, and null means that changes go unrecorded. The tests clear it before undo and
    // redo, which write through this same interface and would otherwise be recorded as new
    // changes.
    TableChanges *recorder = nullptr;

    std::string Cells(int col, int row) const override
    {
        // A position outside the table reads as empty text, and setCells likewise leaves the table
        // alone there.
        return table_.contains(col, row) ? table_.at(col, row) : std::string();
    }
    void setCells(int col, int row, std::string text) override
    {
        // The recorder has to run first: table_ still holds the old text, and the new text has not
        // been moved away yet.
        if (recorder)
            recorder->recordCell(table_, col, row, text);
        if (table_.contains(col, row))
            table_.at(col, row) = std::move(text);
    }
    int ColCount() const override { return table_.colCount(); }
    void setColCount(int count) override { resize(count, table_.rowCount()); }
    int RowCount() const override { return table_.rowCount(); }
    void setRowCount(int count) override { resize(table_.colCount(), count); }
    const CellTable &table() const override { return table_; }
    void setTable(CellTable table) override
    {
        if (recorder)
            recorder->recordTable(table_, table);
        table_ = std::move(table);
    }

private:
    void resize(int cols, int rows)
    {
        // Told before the resize, while the cells about to be cut off can still be read.
        if (recorder)
            recorder->recordShape(table_, cols, rows);
        table_.resize(cols, rows);
    }

    CellTable table_;
};

using Command = std::function<void(TableAccess &)>;

// Four columns by three rows: column 0 holds the headings and row 0 the names, so the scores start
// at (1, 1). Each inner list is one dog's scores, which makes (1, 1) "1", (1, 2) "2" and (2, 2)
// "4".
CellTable threeDogs()
{
    return makeTable({"A (1-9)", "B (2-5)"}, {"Bodri", "Pici", "Kormos"},
                     {{"1", "2"}, {"3", "4"}, {"5", "6"}});
}

} // namespace

// Lets a test data column carry a Command. The macro specialises a Qt template, so it stands at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

void TableChangesTest::takesBackAndDoesAgain_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("one cell") << Command([](TableAccess &t) { t.setCells(2, 1, "9"); });
    QTest::newRow("a name") << Command([](TableAccess &t) { t.setCells(3, 0, "Morzsi"); });
    QTest::newRow("a dog added with its scores") << Command([](TableAccess &t) {
        t.setColCount(5);
        t.setCells(4, 0, "Morzsi");
        t.setCells(4, 2, "2");
        t.setCells(4, 1, "1");
    });
    QTest::newRow("the last dog removed") << Command([](TableAccess &t) { t.setColCount(3); });
    QTest::newRow("the last criterion removed")
        << Command([](TableAccess &t) { t.setRowCount(2); });
    QTest::newRow("a criterion added, then a dog") << Command([](TableAccess &t) {
        t.setRowCount(4);
        t.setCells(0, 3, "C (3-3)");
        for (int col = 1; col < 4; ++col)
            t.setCells(col, 3, "3");
        t.setColCount(5);
        t.setCells(4, 0, "Morzsi");
    });
    QTest::newRow("a cell corrected twice and others once") << Command([](TableAccess &t) {
        t.setCells(1, 2, "5");
        t.setCells(1, 2, "2");
        t.setCells(3, 1, "9");
    });
    // The cell starts as "1" and passes through that text again midway, so the later "3" must
    // still be recorded after the net change was nil. Undo has to give "1" and redo "3".
    QTest::newRow("a cell written back to its text, then again") << Command([](TableAccess &t) {
        t.setCells(1, 1, "7");
        t.setCells(1, 1, "1");
        t.setCells(1, 1, "3");
    });
    // The same cell is written on both sides of a change of shape: "4" becomes "9", then "1". Undo
    // must end at "4", not at the "9" in between, and must also drop the added column.
    QTest::newRow("a cell written, a dog added between, written again")
        << Command([](TableAccess &t) {
               t.setCells(2, 2, "9");
               t.setColCount(5);
               t.setCells(2, 2, "1");
               t.setCells(4, 2, "8");
           });
    QTest::newRow("a table loaded over it")
        << Command([](TableAccess &t) { t.setTable(bodriTable()); });
    QTest::newRow("all of it removed") << Command([](TableAccess &t) {
        t.setColCount(1);
        t.setRowCount(1);
    });
    QTest::newRow("written, then loaded over, then shrunk") << Command([](TableAccess &t) {
        t.setCells(1, 1, "8");
        t.setTable(bodriTable());
        t.setRowCount(2);
        t.setCells(2, 1, "7");
    });
    QTest::newRow("texts longer than a score, one over 16 KiB, and an empty one")
        << Command([](TableAccess &t) {
               t.setCells(1, 1, std::string(20, 'x'));
               t.setCells(2, 1, std::string(20000, 'y'));
               t.setCells(3, 2, "");
               t.setCells(0, 2, std::string(300, 'z'));
           });
    // Cell (1, 1) already holds "1", so the changes are expected to be empty.
    QTest::newRow("nothing that changes anything")
        << Command([](TableAccess &t) { t.setCells(1, 1, "1"); });
}

void TableChangesTest::takesBackAndDoesAgain()
{
    QFETCH(Command, command);
    RecordedTable table(threeDogs());
    TableChanges changes;
    table.recorder = &changes;
    command(table);
    table.recorder = nullptr;
    // Built afresh, so the comparison does not depend on anything the command or the recorder
    // touched.
    const CellTable before = threeDogs();
    const CellTable after = table.table();
    QCOMPARE(changes.empty(), before == after);
    // Shrunk before the first undo, so the rounds below also prove that shrinking loses nothing.
    changes.shrink();
    // Twice round, since taking back and doing again swap what the changes hold.
    for (int round = 0; round < 2; ++round) {
        changes.undo(table);
        QVERIFY(table.table() == before);
        changes.redo(table);
        QVERIFY(table.table() == after);
    }
}

void TableChangesTest::keepsOnlyWhatChanged_data()
{
    QTest::addColumn<Command>("command");
    // Upper limit in bytes: 200 for fixed costs, plus two for each one-digit text kept. A removed
    // column of 256 cells may thus take 712 bytes, and the whole table 131272.
    QTest::addColumn<int>("most");
    // The table below is 256 x 256 cells of one-digit scores: 2 MiB as string objects.
    QTest::newRow("one cell holds one text")
        << Command([](TableAccess &t) { t.setCells(9, 9, "1"); }) << 200;
    QTest::newRow("a removed column holds its texts")
        << Command([](TableAccess &t) { t.setColCount(255); }) << 200 + 256 * 2;
    QTest::newRow("a load holds the table, packed")
        << Command([](TableAccess &t) { t.setTable(CellTable(2, 2)); }) << 200 + 256 * 256 * 2;
}

void TableChangesTest::keepsOnlyWhatChanged()
{
    QFETCH(Command, command);
    QFETCH(int, most);
    CellTable big(256, 256);
    for (int row = 0; row < 256; ++row)
        for (int col = 0; col < 256; ++col)
            big.at(col, row) = std::string(1, static_cast<char>('0' + (col + row) % 10));
    RecordedTable table(big);
    TableChanges changes;
    table.recorder = &changes;
    command(table);
    // Comes before the measurement, which is meant for the changes as they are kept once a command
    // is over.
    changes.shrink();
    QVERIFY2(changes.bytes() <= static_cast<std::size_t>(most),
             qPrintable(QString::number(changes.bytes())));
    // Taken back, it holds what the command made instead, no more.
    table.recorder = nullptr;
    changes.undo(table);
    QVERIFY(table.table() == big);
    QVERIFY(changes.bytes() <= static_cast<std::size_t>(most));
}

void TableChangesTest::packsTextsOfAnyLength()
{
    // The lengths sit where a length written seven bits to the byte would grow: 127 fits in one
    // byte, 128 needs two, 16384 three and 3145728 four. The zero and 0xff bytes show that no byte
    // value may end a text.
    const std::vector<std::string> texts{"",
                                         "x",
                                         std::string(127, 'a'),
                                         std::string(128, '\0'),
                                         std::string(16384, '\xff'),
                                         std::string(3 << 20, 'z')};
    std::string packedTexts;
    for (const std::string &text : texts)
        packed::append(packedTexts, text);
    // A view into packedTexts, which must stay unchanged while it is read. Each take moves the
    // view past one text, so the texts come back in the order they were appended.
    std::string_view rest = packedTexts;
    for (const std::string &text : texts)
        QVERIFY(packed::take(rest) == text);
    // Anything left over would mean that a text was packed with more bytes than take consumed.
    QVERIFY(rest.empty());
}

void TableChangesTest::findsTheOnlyCell_data()
{
    QTest::addColumn<Command>("command");
    // The pair -1, -1 stands for no single cell.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("one score") << Command([](TableAccess &t) { t.setCells(2, 1, "9"); }) << 2 << 1;
    QTest::newRow("one name, long")
        << Command([](TableAccess &t) { t.setCells(3, 0, std::string(20000, 'n')); }) << 3 << 0;
    // The second write brings back the "2" the cell began with, and the cell is still expected to
    // be named.
    QTest::newRow("one cell written twice") << Command([](TableAccess &t) {
        t.setCells(1, 2, "5");
        t.setCells(1, 2, "2");
    }) << 1 << 2;
    // Writing "1" over "1" must not count as a second changed cell, or the answer would be -1, -1.
    QTest::newRow("one cell changed, another written with its own text")
        << Command([](TableAccess &t) {
               t.setCells(1, 1, "1");
               t.setCells(1, 2, "7");
           })
        << 1 << 2;
    QTest::newRow("two cells") << Command([](TableAccess &t) {
        t.setCells(1, 1, "8");
        t.setCells(1, 2, "7");
    }) << -1 << -1;
    QTest::newRow("a count") << Command([](TableAccess &t) { t.setColCount(3); }) << -1 << -1;
    // A change of shape rules out a single cell even when only one cell was written before it.
    QTest::newRow("one cell, then a count") << Command([](TableAccess &t) {
        t.setCells(1, 1, "8");
        t.setRowCount(2);
    }) << -1 << -1;
    QTest::newRow("a table") << Command([](TableAccess &t) { t.setTable(bodriTable()); }) << -1
                             << -1;
}

// What a change of one cell alone is named by: that cell, and only where nothing else changed.
void TableChangesTest::findsTheOnlyCell()
{
    QFETCH(Command, command);
    QFETCH(int, col);
    QFETCH(int, row);
    RecordedTable table(threeDogs());
    TableChanges changes;
    table.recorder = &changes;
    command(table);
    // Asked straight after the command, with neither shrink nor undo in between.
    QCOMPARE(changes.onlyCell(), std::pair(col, row));
}

QTEST_GUILESS_MAIN(TableChangesTest)
#include "tst_table_changes.moc"
