// SPDX-License-Identifier: GPL-3.0-or-later
// The dominance examination of the logic library, against a brute-force search.
#include "TestTables.h"
#include "analysis/Examination.h"
#include "analysis/ValueCheckRule.h"
#include "runtime/Errors.h"

#include <QtTest>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Values = std::vector<std::vector<int>>; // values[dog][criterion]

// The first pair in the order the program visits: candidates and opponents from the last dog
// down, each pair compared on every criterion.
std::optional<analysis::DogPair> bruteForce(const Values &values)
{
    // Dogs are numbered from 1, as the table's columns are, hence the "- 1" when values is indexed
    // below.
    const auto dogs = static_cast<int>(values.size());
    for (int c = dogs; c >= 1; --c)
        for (int o = dogs; o >= 1; --o) {
            // A dog is no opponent of itself, so the pair starts as lost when both numbers are
            // equal and no score is compared.
            bool better = o != c;
            const auto &winner = values[static_cast<std::size_t>(c - 1)];
            const auto &loser = values[static_cast<std::size_t>(o - 1)];
            // One tie or lower score ends the pair: {5, 3} against {4, 3} is no win. The order of
            // the criteria cannot change the result for plain numbers. With no criteria at all
            // every pair of different dogs would count as a win, so callers must pass at least
            // one.
            for (std::size_t r = 0; r < winner.size() && better; ++r)
                better = winner[r] > loser[r];
            if (better)
                return analysis::DogPair{c, o};
        }
    return std::nullopt;
}

} // namespace

// Checks the examination of a whole table and the check of a single score. Random tables are
// examined and compared with bruteForce, which works on the numbers the tables were written from.
// Small hand-made tables then pin what random digits cannot show: tables without dogs or criteria,
// texts that do not convert, and numbers beyond eight bits. Each _data method fills the rows for
// the test of the same name, which Qt Test runs once for each row.
class AnalysisTest : public QObject {
    Q_OBJECT

private slots:
    void examinationAgreesWithBruteForce();
    void examinationStatus_data();
    void examinationStatus();
    void conversionFailureIsMetInVisitingOrder_data();
    void conversionFailureIsMetInVisitingOrder();
    void examinationKeepsLowEightBits();
    void scoreCheck_data();
    void scoreCheck();
};

// Examines 5000 tables and expects the same pair as the search, not just the same yes or no. A
// table may hold several winning pairs, so this also pins the order of the visits.
void AnalysisTest::examinationAgreesWithBruteForce()
{
    // The fixed seed gives the same tables on every run, so a failing round can be repeated.
    std::mt19937 random(1250);
    for (int round = 0; round < 5000; ++round) {
        // One to eight dogs and, below, one to five criteria. Neither is ever zero, which is why
        // the status must be "examined" in every round.
        const auto dogs = static_cast<std::size_t>(1 + random() % 8);
        const auto criteria = static_cast<std::size_t>(1 + random() % 5);
        Values values(dogs, std::vector<int>(criteria));
        std::vector<std::vector<std::string>> texts(dogs);
        for (std::size_t d = 0; d < dogs; ++d)
            for (int &value : values[d]) {
                // Six possible values keep ties frequent, and a tie is what tells "greater" from
                // "at least as great".
                value = static_cast<int>(random() % 6);
                texts[d].push_back(std::to_string(value));
            }
        const auto expected = bruteForce(values);
        const analysis::Verdict verdict = analysis::examine(tableOf(texts, criteria));
        QCOMPARE(verdict.status, analysis::Verdict::Status::examined);
        QCOMPARE(verdict.found, expected.has_value());
        // Both sides are empty when nobody wins, as with a single dog, so this line covers that
        // case too.
        QCOMPARE(verdict.firstPair, expected);
    }
}

// The sizes leave out the heading row and the name column. The status travels as an int, so the
// enum needs no registration as a Qt type.
void AnalysisTest::examinationStatus_data()
{
    QTest::addColumn<int>("dogs");
    QTest::addColumn<int>("criteria");
    QTest::addColumn<int>("status");
    using Status = analysis::Verdict::Status;
    // Both counts are zero here, and the missing dogs are reported before the missing criteria.
    QTest::newRow("empty table") << 0 << 0 << int(Status::noDogs);
    QTest::newRow("criteria, no dogs") << 0 << 3 << int(Status::noDogs);
    // A comparison over no criteria would let dog 3 beat dog 2 without a single score; the status
    // of its own keeps that from being taken for a win.
    QTest::newRow("dogs, no criteria") << 3 << 0 << int(Status::noCriteria);
    // A lone dog has no opponent, yet the table counts as examined, with no pair found.
    QTest::newRow("one dog") << 1 << 2 << int(Status::examined);
}

void AnalysisTest::examinationStatus()
{
    QFETCH(int, dogs);
    QFETCH(int, criteria);
    QFETCH(int, status);
    // The extra row and column hold the headings and the names, so even the empty table has its
    // corner cell.
    CellTable table(dogs + 1, criteria + 1);
    for (int col = 1; col <= dogs; ++col)
        for (int row = 0; row <= criteria; ++row)
            table.at(col, row) = row == 0 ? "Bodri" : "5";
    // All scores are equal, so no row of this test may yield a pair, whatever its status.
    const analysis::Verdict verdict = analysis::examine(table);
    QCOMPARE(int(verdict.status), status);
    QVERIFY(!verdict.found);
    QVERIFY(!verdict.firstPair);
}

// Each dog has two scores. The rows show that a pair is compared from the last criterion up and
// that a text is converted only when the comparison reaches it.
void AnalysisTest::conversionFailureIsMetInVisitingOrder_data()
{
    QTest::addColumn<QByteArrayList>("dog1");
    QTest::addColumn<QByteArrayList>("dog2");
    QTest::addColumn<QByteArrayList>("dog3");
    QTest::addColumn<bool>("fails");
    // Dog 3 beats dog 2 first; the scan of its opponents still reaches dog 1's last score.
    QTest::newRow("after a win, same scan")
        << QByteArrayList{"1", "x"} << QByteArrayList{"1", "1"} << QByteArrayList{"5", "5"} << true;
    // Dog 1's first score is read only when a pair is walked down to it, which never happens.
    QTest::newRow("never visited") << QByteArrayList{"x", "9"} << QByteArrayList{"1", "1"}
                                   << QByteArrayList{"5", "5"} << false;
    // Dog 3 is the last in the table and the first candidate. Its "?" stands in the last
    // criterion, so it is met at once; a walk from the first criterion would stop at the tie of 1
    // and 1 and never read it.
    QTest::newRow("last candidate's reference")
        << QByteArrayList{"1", "1"} << QByteArrayList{"1", "1"} << QByteArrayList{"1", "?"} << true;
}

void AnalysisTest::conversionFailureIsMetInVisitingOrder()
{
    QFETCH(QByteArrayList, dog1);
    QFETCH(QByteArrayList, dog2);
    QFETCH(QByteArrayList, dog3);
    QFETCH(bool, fails);
    std::vector<std::vector<std::string>> scores;
    for (const QByteArrayList &dog : {dog1, dog2, dog3})
        scores.push_back({dog[0].toStdString(), dog[1].toStdString()});
    const CellTable table = tableOf(scores, 2);
    // A failed conversion must leave examine as an exception, even when a winner was already found
    // in the same scan.
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(EConvertError, analysis::examine(table));
    } else {
        const analysis::Verdict verdict = analysis::examine(table);
        // The win of dog 3 over dog 2 stands although dog 1 holds an "x". The parentheses keep the
        // comma in the braces from splitting the macro's arguments.
        QCOMPARE(verdict.firstPair, (analysis::DogPair{3, 2}));
    }
}

// The first two tables name the opposite pair if the numbers are compared whole: 300 would beat
// 45, and 254 would beat -1. Kept to eight bits, 45 beats 44 and 255 beats 254.
void AnalysisTest::examinationKeepsLowEightBits()
{
    // 300 counts as 44 and -1 as 255.
    QCOMPARE(analysis::examine(tableOf({{"300"}, {"45"}}, 1)).firstPair, (analysis::DogPair{2, 1}));
    QCOMPARE(analysis::examine(tableOf({{"-1"}, {"254"}}, 1)).firstPair, (analysis::DogPair{1, 2}));
    // A leading plus sign converts like the bare number, so this is a tie and nobody wins.
    QVERIFY(!analysis::examine(tableOf({{"+5"}, {"5"}}, 1)).found);
}

// The maximum is tested before the minimum, and the rows with reversed limits depend on that
// order.
void AnalysisTest::scoreCheck_data()
{
    using analysis::ScoreCheck;
    QTest::addColumn<QByteArray>("score");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<ScoreCheck>("check");
    QTest::newRow("within") << QByteArray("5") << 2 << 8 << ScoreCheck::keep;
    QTest::newRow("on both limits") << QByteArray("5") << 5 << 5 << ScoreCheck::keep;
    QTest::newRow("above") << QByteArray("9") << 2 << 8 << ScoreCheck::toMaximum;
    QTest::newRow("below") << QByteArray("1") << 2 << 8 << ScoreCheck::toMinimum;
    QTest::newRow("many digits") << QByteArray("12") << 2 << 8 << ScoreCheck::toMaximum;
    // With minimum 8 and maximum 2, the 9 is above 2 and becomes 2, which is then below 8 and
    // becomes 8: both corrections apply. The 5 in the next row goes the same way.
    QTest::newRow("limits reversed, above both")
        << QByteArray("9") << 8 << 2 << ScoreCheck::toMaximumThenMinimum;
    QTest::newRow("limits reversed, between")
        << QByteArray("5") << 8 << 2 << ScoreCheck::toMaximumThenMinimum;
    // 1 is not above 2, so only the minimum applies.
    QTest::newRow("limits reversed, below both")
        << QByteArray("1") << 8 << 2 << ScoreCheck::toMinimum;
    // This row and the three after it have no first character from 1 to 9. Such a score is
    // replaced without being converted, so even "x" raises no exception here.
    QTest::newRow("empty") << QByteArray() << 2 << 8 << ScoreCheck::toMinimumAndStopRow;
    QTest::newRow("zero") << QByteArray("0") << 2 << 8 << ScoreCheck::toMinimumAndStopRow;
    QTest::newRow("a sign") << QByteArray("+5") << 2 << 8 << ScoreCheck::toMinimumAndStopRow;
    QTest::newRow("a letter") << QByteArray("x") << 2 << 8 << ScoreCheck::toMinimumAndStopRow;
}

// The second half adds a space to each score that begins with 1 to 9. "5 " passes the look at the
// first character, then fails to convert.
void AnalysisTest::scoreCheck()
{
    QFETCH(QByteArray, score);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(analysis::ScoreCheck, check);
    QCOMPARE(analysis::checkScore(score.toStdString(), static_cast<std::uint8_t>(minimum),
                                  static_cast<std::uint8_t>(maximum)),
             check);
    // A score that begins with a digit and is no whole number stops the check.
    if (!score.isEmpty() && score[0] >= '1' && score[0] <= '9')
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 analysis::checkScore(score.toStdString() + " ", 2, 8));
}

// Makes a main function that needs no display. The moc include after it is required because the
// class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(AnalysisTest)
#include "tst_analysis.moc"
