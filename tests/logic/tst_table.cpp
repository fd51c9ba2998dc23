// SPDX-License-Identifier: GPL-3.0-or-later
// Criterion headings as the logic library reads them back.
#include "runtime/Codepage.h"
#include "runtime/Errors.h"
#include "table/Heading.h"

#include <QtTest>

using namespace std::string_literals;

// Feeds criterion headings of the form "name (min-max)" to the heading functions and compares the
// parts that come back. Qt Test runs a slot once for each row of its _data partner, so the rows
// hold the cases and the slot holds the checks. Two ways of reading are pinned down: one splits a
// heading by position, whatever its limits look like, and the other takes the limits off only
// where they have the exact one-digit form.
class TableTest : public QObject {
    Q_OBJECT

private slots:
    void readsHeadingsBack_data();
    void readsHeadingsBack();
    void headingWithLongLimitFailsToConvert();
    void criterionNameLeavesTheLimitsOut_data();
    void criterionNameLeavesTheLimitsOut();
};

void TableTest::readsHeadingsBack_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("one-digit limits") << "Gyorsaság (1-9)"
                                      << "Gyorsaság" << 1 << 9;
    QTest::newRow("name with spaces") << "Szép szőr (2-8)"
                                      << "Szép szőr" << 2 << 8;
    // The expected parts fit a count from the end: "X (19-2)" loses its last six bytes, which
    // leaves "X ", while the fourth byte from the end gives 9 and the second gives 2.
    QTest::newRow("minimum typed 19") << "X (19-2)"
                                      << "X " << 9 << 2;
    QTest::newRow("minimum typed 10") << "X (10-9)"
                                      << "X " << 0 << 9;
    QTest::newRow("minimum typed 12") << "X (12-9)"
                                      << "X " << 2 << 9;
}

void TableTest::readsHeadingsBack()
{
    QFETCH(QString, heading);
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    const std::string bytes = toCp1250(heading);
    QCOMPARE(fromCp1250(headingName(bytes)), name);
    QCOMPARE(headingMinimum(bytes), minimum);
    QCOMPARE(headingMaximum(bytes), maximum);
}

void TableTest::headingWithLongLimitFailsToConvert()
{
    QCOMPARE(buildHeading("X", "1", "12"), "X (1-12)"s);
    // The fourth byte from the end of "X (1-12)" is the dash, which is no number, and an empty
    // heading has no such byte.
    QVERIFY_THROWS_EXCEPTION(EConvertError, headingMinimum("X (1-12)"));
    QVERIFY_THROWS_EXCEPTION(EConvertError, headingMinimum(""));
}

void TableTest::criterionNameLeavesTheLimitsOut_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("name");
    QTest::newRow("one-digit limits") << "Szőr (2-8)"
                                      << "Szőr";
    QTest::newRow("limits and no name") << " (1-9)"
                                        << "";
    QTest::newRow("no limits") << "Gyorsaság"
                               << "Gyorsaság";
    QTest::newRow("no space before the limits") << "Szőr(2-8)"
                                                << "Szőr(2-8)";
    // The two-digit limit keeps the whole heading together here, where headingName is expected to
    // cut a heading of this shape down to "X ".
    QTest::newRow("a two-digit limit") << "X (12-9)"
                                       << "X (12-9)";
    QTest::newRow("cut where the limits were") << "Hosszú név (2…"
                                               << "Hosszú név (2…";
    QTest::newRow("empty") << ""
                           << "";
}

void TableTest::criterionNameLeavesTheLimitsOut()
{
    QFETCH(QString, heading);
    QFETCH(QString, name);
    QCOMPARE(fromCp1250(criterionName(toCp1250(heading))), name);
}

QTEST_GUILESS_MAIN(TableTest)
#include "tst_table.moc"
