// The logic library on its own: no window, no widget, only Qt Core.
#include "analysis/Examination.h"
#include "datafile/DataFile.h"
#include "runtime/Codepage.h"
#include "runtime/Errors.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Values = std::vector<std::vector<int>>; // values[dog][criterion]

// Dogs become columns and criteria become rows, each count one larger because row 0 holds dog
// names and column 0 holds criterion headings. The criteria count is passed in rather than read
// from scores, and every inner vector must hold at least that many texts, since the indexing is
// unchecked.
CellTable tableOf(const std::vector<std::vector<std::string>> &scores, std::size_t criteria)
{
    CellTable table(static_cast<int>(scores.size()) + 1, static_cast<int>(criteria) + 1);
    for (int row = 1; row < table.rowCount(); ++row)
        table.at(0, row) = "A (1-9)";
    for (int col = 1; col < table.colCount(); ++col) {
        table.at(col, 0) = "Kutya" + std::to_string(col);
        for (int row = 1; row < table.rowCount(); ++row)
            table.at(col, row) =
                scores[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(row - 1)];
    }
    return table;
}

// The first pair in the order the program visits: candidates and opponents from the last dog
// down, each pair compared on every criterion.
std::optional<analysis::DogPair> bruteForce(const Values &values)
{
    const auto dogs = static_cast<int>(values.size());
    for (int c = dogs; c >= 1; --c)
        for (int o = dogs; o >= 1; --o) {
            // With at least one criterion a dog could never beat itself anyway, because the
            // comparison below is strict; this start value also rules out the self-pair when there
            // are no criteria and the inner loop never runs. A tie on one criterion is enough to
            // lose the pair.
            bool better = o != c;
            const auto &winner = values[static_cast<std::size_t>(c - 1)];
            const auto &loser = values[static_cast<std::size_t>(o - 1)];
            for (std::size_t r = 0; r < winner.size() && better; ++r)
                better = winner[r] > loser[r];
            if (better)
                return analysis::DogPair{c, o};
        }
    return std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot it is named after and is not a test itself.
class LogicTest : public QObject {
    Q_OBJECT

private slots:
    void codePageMapsEveryByteBothWays();
    void codePageAgreesWithQtsCodec();

    void examinationAgreesWithBruteForce();
    void examinationStatus_data();
    void examinationStatus();
    void conversionFailureIsMetInVisitingOrder_data();
    void conversionFailureIsMetInVisitingOrder();
    void examinationKeepsLowEightBits();

    void dataFileRoundTrips();
};

void LogicTest::codePageMapsEveryByteBothWays()
{
    QSet<char16_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const QString decoded = fromCp1250(one);
        // A failed QCOMPARE returns from the test, so front() below is not reached with an empty
        // string.
        QCOMPARE(decoded.size(), 1);
        QVERIFY2(!seen.contains(decoded.front().unicode()), "two bytes share a character");
        seen.insert(decoded.front().unicode());
        QCOMPARE(toCp1250(decoded), one);
    }
    // A round trip alone would also pass with two table entries swapped. These pairs pin real
    // positions, for example byte C9 to É and F5 to ő.
    QCOMPARE(fromCp1250("\xC9\xC1\xF5\xFB\xD5\xDB"), QStringLiteral("ÉÁőűŐŰ"));
    QCOMPARE(toCp1250(QStringLiteral("ÉÁőűŐŰ")), "\xC9\xC1\xF5\xFB\xD5\xDB"s);
}

void LogicTest::codePageAgreesWithQtsCodec()
{
    // The program carries its own table and never asks the codec; where Qt has one, the two
    // must say the same for every byte, in both directions.
    QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    QStringEncoder encoder("windows-1250", QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid())
        QSKIP("this Qt has no windows-1250 codec; the built-in table stands alone");
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        // The decoder returns a lazy proxy object, so naming QString here is what makes the
        // conversion happen.
        const QString expected = decoder.decode(QByteArrayView(&c, 1));
        QCOMPARE(fromCp1250(std::string_view(&c, 1)), expected);
        const QByteArray encoded = encoder.encode(expected);
        QCOMPARE(toCp1250(expected), encoded.toStdString());
    }
}

void LogicTest::examinationAgreesWithBruteForce()
{
    // The fixed seed gives the same 5000 tables in each run, so a failing round can be repeated.
    std::mt19937 random(1250);
    for (int round = 0; round < 5000; ++round) {
        // Both counts start at 1, so the status must be "examined" in each round; the zero cases
        // are left to examinationStatus.
        const auto dogs = static_cast<std::size_t>(1 + random() % 8);
        const auto criteria = static_cast<std::size_t>(1 + random() % 5);
        Values values(dogs, std::vector<int>(criteria));
        std::vector<std::vector<std::string>> texts(dogs);
        for (std::size_t d = 0; d < dogs; ++d)
            for (int &value : values[d]) {
                // Scores from 0 to 5 make ties frequent and keep well inside eight bits, so the
                // plain int comparison in bruteForce stays a fair reference.
                value = static_cast<int>(random() % 6);
                texts[d].push_back(std::to_string(value));
            }
        const auto expected = bruteForce(values);
        const analysis::Verdict verdict = analysis::examine(tableOf(texts, criteria));
        QCOMPARE(verdict.status, analysis::Verdict::Status::examined);
        QCOMPARE(verdict.found, expected.has_value());
        QCOMPARE(verdict.firstPair, expected);
    }
}

void LogicTest::examinationStatus_data()
{
    QTest::addColumn<int>("dogs");
    QTest::addColumn<int>("criteria");
    QTest::addColumn<int>("status");
    using Status = analysis::Verdict::Status;
    // With both counts at zero the expected status is noDogs, so the lack of dogs takes precedence
    // over the lack of criteria.
    QTest::newRow("empty table") << 0 << 0 << int(Status::noDogs);
    QTest::newRow("criteria, no dogs") << 0 << 3 << int(Status::noDogs);
    QTest::newRow("dogs, no criteria") << 3 << 0 << int(Status::noCriteria);
    QTest::newRow("one dog") << 1 << 2 << int(Status::examined);
}

void LogicTest::examinationStatus()
{
    QFETCH(int, dogs);
    QFETCH(int, criteria);
    QFETCH(int, status);
    CellTable table(dogs + 1, criteria + 1);
    for (int col = 1; col <= dogs; ++col)
        for (int row = 0; row <= criteria; ++row)
            table.at(col, row) = row == 0 ? "Bodri" : "5";
    const analysis::Verdict verdict = analysis::examine(table);
    QCOMPARE(int(verdict.status), status);
    // Even the "examined" row finds nothing, because a single dog has no opponent.
    QVERIFY(!verdict.found);
    QVERIFY(!verdict.firstPair);
}

void LogicTest::conversionFailureIsMetInVisitingOrder_data()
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
    // All first scores tie, so no dog can win, yet the failure is still expected. The rows
    // together fit a walk that starts at the last criterion: here that is where "?" stands, while
    // in "never visited" dog 3's 5 loses to dog 1's 9 there and the "x" above it is not read.
    QTest::newRow("last candidate's reference")
        << QByteArrayList{"1", "1"} << QByteArrayList{"1", "1"} << QByteArrayList{"1", "?"} << true;
}

void LogicTest::conversionFailureIsMetInVisitingOrder()
{
    QFETCH(QByteArrayList, dog1);
    QFETCH(QByteArrayList, dog2);
    QFETCH(QByteArrayList, dog3);
    QFETCH(bool, fails);
    std::vector<std::vector<std::string>> scores;
    for (const QByteArrayList &dog : {dog1, dog2, dog3})
        scores.push_back({dog[0].toStdString(), dog[1].toStdString()});
    const CellTable table = tableOf(scores, 2);
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(EConvertError, analysis::examine(table));
    } else {
        const analysis::Verdict verdict = analysis::examine(table);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(verdict.firstPair, (analysis::DogPair{3, 2}));
    }
}

void LogicTest::examinationKeepsLowEightBits()
{
    // 300 counts as 44 and -1 as 255.
    QCOMPARE(analysis::examine(tableOf({{"300"}, {"45"}}, 1)).firstPair, (analysis::DogPair{2, 1}));
    // 300 - 256 = 44 loses to 45, so dog 2 wins above; compared as full integers, dog 1 would.
    // Here -1 + 256 = 255 beats 254, so the winner is dog 1.
    QCOMPARE(analysis::examine(tableOf({{"-1"}, {"254"}}, 1)).firstPair, (analysis::DogPair{1, 2}));
    // A leading plus sign converts without error, and "+5" then ties with "5", which is no win for
    // either dog.
    QVERIFY(!analysis::examine(tableOf({{"+5"}, {"5"}}, 1)).found);
}

void LogicTest::dataFileRoundTrips()
{
    const std::vector<std::vector<std::string>> scores = {{"5", "7"}, {"9", "1"}};
    CellTable table = tableOf(scores, 2);
    // The byte F5 lies outside ASCII and must survive unchanged. The escape ends before the "r"
    // because that is not a hex digit.
    table.at(0, 1) = "Sz\xF5r (2-8)";
    table.at(1, 0) = "Kis Bodri";
    // The comparison takes in the whole table, headings and names as well as scores.
    QCOMPARE(datafile::parseDataFile(datafile::formatDataFile(table)), table);
}

// This main creates only a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(LogicTest)
#include "tst_logic.moc"
