// SPDX-License-Identifier: GPL-3.0-or-later
// The data file format: writing, reading, the fixtures of odd files, and what would not read
// back.
#include "TestTables.h"
#include "datafile/DataFile.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"
#include "table/Heading.h"

#include <QtTest>
#include <optional>
#include <random>

using namespace std::string_literals;
using datafile::formatDataFile;
using datafile::parseDataFile;

// Holds the data file writer, formatDataFile, and the reader, parseDataFile, to each other and to
// fixed bytes. Qt Test calls a function ending in _data first, then runs the test of the same name
// once for each row, where QFETCH takes the values by column name, so names and types must agree
// on both sides. The two metatype declarations let tables and optional problem kinds be such
// columns. The tests share no state.
Q_DECLARE_METATYPE(CellTable)
Q_DECLARE_METATYPE(std::optional<datafile::SaveProblem::Kind>)

namespace {

// FIXTURES_DIR must be a string literal, since the compiler joins it to the slash before
// QStringLiteral sees it.
std::string fixture(const char *name)
{
    return readWholeFile(QStringLiteral(FIXTURES_DIR "/") + QString::fromUtf8(name));
}

} // namespace

class DataFileTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheFormatByteForByte();
    void roundTrips_data();
    void roundTrips();
    void readsFixtures_data();
    void readsFixtures();
    void refusesACountThatIsNoInteger();
    void dataFileRoundTrips();
    void findsWhatWouldNotReadBack_data();
    void findsWhatWouldNotReadBack();
};

void DataFileTest::writesTheFormatByteForByte()
{
    // The expected text is spelled in single bytes, such as \xF5, so it does not depend on the
    // encoding of this source.
    const std::string expected = "{PARAM\xC9TEREK}\r\n2\r\n2\r\n{SZEMPONTOK}\r\n"
                                 "Sz\xF5r 2 8\r\nGyorsas\xE1g 1 9\r\n{KUTY\xC1K}\r\n"
                                 "Bodri 5 7\r\nKis Bodri 3 4\r\n";
    QCOMPARE(formatDataFile(bodriTable()), expected);
    // An empty table still has its five fixed lines: the title, two counts and two section
    // headings.
    QCOMPARE(formatDataFile(CellTable()), "{PARAM\xC9TEREK}\r\n0\r\n0\r\n{SZEMPONTOK}\r\n"
                                          "{KUTY\xC1K}\r\n"s);
}

void DataFileTest::roundTrips_data()
{
    QTest::addColumn<int>("criteria");
    QTest::addColumn<int>("dogs");
    QTest::newRow("small") << 3 << 4;
    QTest::newRow("no criteria") << 0 << 3;
    QTest::newRow("no dogs") << 4 << 0;
    QTest::newRow("editing limits") << 19 << 6;
    // 255 is the largest count that reads back, as 256 is read as 0.
    QTest::newRow("255 x 255") << 255 << 255;
}

void DataFileTest::roundTrips()
{
    QFETCH(int, criteria);
    QFETCH(int, dogs);
    // The last argument differs from row to row, as both counts stay below 256: 3 and 4 give 772,
    // 4 and 0 give 1024.
    const CellTable table =
        randomTable(criteria, dogs, static_cast<unsigned>(criteria * 256 + dogs));
    const std::string bytes = formatDataFile(table);
    // Five fixed lines and one for each criterion and dog, so 3 criteria and 4 dogs make 12.
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 5 + criteria + dogs);
    QVERIFY(bytes.ends_with("\r\n"));
    QVERIFY(parseDataFile(bytes) == table);
}

// The LF CR row shows that a dog line is cut from its end: with one criterion, {KUTY\xC1K} gives
// the score }, loses its K as the separator and keeps the rest as the name.
void DataFileTest::readsFixtures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<CellTable>("expected");
    QTest::newRow("LF only") << QByteArray("lf_only.txt") << bodriTable();
    QTest::newRow("CR only") << QByteArray("cr_only.txt") << bodriTable();
    QTest::newRow("mixed, no last line end") << QByteArray("mixed_endings.txt") << bodriTable();
    // LF CR ends two lines: the criterion line reads empty and everything after shifts by one.
    QTest::newRow("LF CR") << QByteArray("lf_cr.txt")
                           << makeTable({" (-)"}, {"{KUTY\xC1"}, {{"}"}});
    // The literal is split after \x1A because the d of dri is a hex digit and would be taken into
    // the escape.
    QTest::newRow("0x1A inside and at the end") << QByteArray("byte_1a.txt")
                                                << makeTable({"Sz\x1Ar (2-8)"},
                                                             {"Bo\x1A"
                                                              "dri"},
                                                             {{"5"}});
    QTest::newRow("short lines") << QByteArray("short_lines.txt")
                                 << makeTable({" (X-X)", " (-)"}, {"A"}, {{"", ""}});
    QTest::newRow("missing lines read empty")
        << QByteArray("missing_lines.txt")
        << makeTable({cp("Szőr (2-8)"), " (-)"}, {"", ""}, {{"", ""}, {"", ""}});
    // With no criteria no score is cut off, so the whole dog line, 5 7 included, is the name.
    QTest::newRow("count 256 is 0")
        << QByteArray("count_256.txt") << makeTable({}, {"Kis Bodri 5 7"});
}

void DataFileTest::readsFixtures()
{
    QFETCH(QByteArray, file);
    QFETCH(CellTable, expected);
    const CellTable table = parseDataFile(fixture(file.constData()));
    // The sizes come first: a mismatch returns here, before the loop can ask expected for a cell
    // it lacks.
    QCOMPARE(table.colCount(), expected.colCount());
    QCOMPARE(table.rowCount(), expected.rowCount());
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < table.colCount(); ++col)
            QCOMPARE(table.at(col, row), expected.at(col, row));
}

void DataFileTest::refusesACountThatIsNoInteger()
{
    QVERIFY_THROWS_EXCEPTION(EConvertError, parseDataFile(fixture("count_abc.txt")));
    // Missing lines elsewhere read as empty text, but an empty count is refused, not taken as 0.
    QVERIFY_THROWS_EXCEPTION(EConvertError, parseDataFile(""));
}

void DataFileTest::dataFileRoundTrips()
{
    const std::vector<std::vector<std::string>> scores = {{"5", "7"}, {"9", "1"}};
    CellTable table = tableOf(scores, 2);
    // Column 0 holds the criteria headings and row 0 the dogs' names, with the column given first.
    table.at(0, 1) = "Sz\xF5r (2-8)";
    table.at(1, 0) = "Kis Bodri";
    QCOMPARE(datafile::parseDataFile(datafile::formatDataFile(table)), table);
}

void DataFileTest::findsWhatWouldNotReadBack_data()
{
    using Kind = datafile::SaveProblem::Kind;
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<Kind>>("kind");
    QTest::newRow("255-byte name") << 2 << 0 << QByteArray(255, 'B') << std::optional<Kind>();
    QTest::newRow("256-byte name")
        << 2 << 0 << QByteArray(256, 'B') << std::optional<Kind>(Kind::longName);
    QTest::newRow("heading with its space")
        << 0 << 2 << QByteArray("Gyors (1-9)") << std::optional<Kind>();
    // The reader puts a space before the limits even when the name is empty, so a heading without
    // one would come back changed.
    QTest::newRow("no space before the limits")
        << 0 << 2 << QByteArray("Gyors(1-9)") << std::optional<Kind>(Kind::noSpace);
    QTest::newRow("limits alone") << 0 << 2 << QByteArray("(1-9)")
                                  << std::optional<Kind>(Kind::noSpace);
}

void DataFileTest::findsWhatWouldNotReadBack()
{
    using Kind = datafile::SaveProblem::Kind;
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QFETCH(std::optional<Kind>, kind);
    CellTable table = bodriTable();
    table.at(col, row) = text.toStdString();
    const auto problem = datafile::findSaveProblem(table);
    // Once both sides agree here, kind can be dereferenced below whenever there is a problem.
    QCOMPARE(problem.has_value(), kind.has_value());
    if (problem) {
        QCOMPARE(problem->kind, *kind);
        QCOMPARE(problem->col, col);
        QCOMPARE(problem->row, row);
    } else {
        // A table reported as having no problem must really survive the round trip, so a check
        // that misses one fails too.
        QVERIFY(parseDataFile(formatDataFile(table)) == table);
    }
}

QTEST_GUILESS_MAIN(DataFileTest)
#include "tst_datafile.moc"
