// SPDX-License-Identifier: GPL-3.0-or-later
// The whole answer: every dominating pair, the dogs no one beats, the diagram of the order and
// the words and JSON that carry them.
#include "TestTables.h"
#include "analysis/AnswerText.h"
#include "analysis/FullAnswer.h"
#include "analysis/OrderDiagram.h"

#include <QtTest>
#include <random>
#include <string>
#include <vector>

namespace {

using Scores = std::vector<std::vector<std::string>>; // scores[dog][criterion]

// Each inner list is one dog and each entry one criterion. The bytes go over unparsed, so
// spellings such as " 0x10" or "300" reach the table just as the row gives them.
Scores scoresOf(const QList<QByteArrayList> &dogs)
{
    Scores scores;
    for (const QByteArrayList &dog : dogs) {
        scores.emplace_back();
        for (const QByteArray &score : dog)
            scores.back().push_back(score.toStdString());
    }
    return scores;
}

// "2>1 3>1": the pairs as the answer lists them.
QString pairsText(const std::vector<analysis::DogPair> &pairs)
{
    // The order of the pairs is kept, so a comparison of these texts also checks the order of the
    // answer. No pairs give an empty text, which is what the rows expecting "" rely on.
    QStringList texts;
    for (const analysis::DogPair &pair : pairs)
        texts << QStringLiteral("%1>%2").arg(pair.winner).arg(pair.loser);
    return texts.join(u' ');
}

// The numbers are dog numbers counted from 1, written in the order given.
QString columnsText(const std::vector<int> &columns)
{
    QStringList texts;
    for (int column : columns)
        texts << QString::number(column);
    return texts.join(u' ');
}

// The dogs a is strictly greater than on every criterion, by plain comparison of the values.
std::vector<analysis::DogPair> bruteForce(const std::vector<std::vector<int>> &values)
{
    std::vector<analysis::DogPair> pairs;
    // The winner is the outer loop, so the pairs come out by winner and then by loser. The texts
    // compared later depend on that order.
    for (std::size_t a = 0; a < values.size(); ++a)
        for (std::size_t b = 0; b < values.size(); ++b) {
            // A dog is never paired with itself. With no criteria at all this would stay true for
            // every other dog, so the callers give at least one.
            bool better = a != b;
            // One criterion that is equal or lower ends the search, so a tie is enough to lose the
            // pair.
            for (std::size_t r = 0; r < values[a].size() && better; ++r)
                better = values[a][r] > values[b][r];
            // The indexes count from 0 and dogs from 1: a = 1 and b = 0 give the pair 2>1.
            if (better)
                pairs.push_back({int(a) + 1, int(b) + 1});
        }
    return pairs;
}

// 255 dogs on 255 criteria, dog c scoring c everywhere: a chain where every dog beats every
// dog before it.
CellTable chainOf255()
{
    Scores scores(255, std::vector<std::string>(255));
    // The scores run from 1 to 255. One more dog would score 256, which counts as 0 and would
    // break the chain.
    for (std::size_t dog = 0; dog < 255; ++dog)
        for (std::string &score : scores[dog])
            score = std::to_string(dog + 1);
    return tableOf(scores, 255);
}

} // namespace

// Checks the answer step by step, from the table to the pairs and unbeaten dogs, then the diagram
// drawn from them, then the lines and the JSON. Qt Test runs each private slot as a test and calls
// the slot of the same name ending in _data first, to fill its rows. Small tables have results
// worked out by hand, random ones are compared with bruteForce, and a chain of 255 dogs tries a
// large table. The tests share no state.
class FullAnswerTest : public QObject {
    Q_OBJECT

private slots:
    void pairsAndUnbeaten_data();
    void pairsAndUnbeaten();
    void agreesWithBruteForce();
    void chainOf255Dogs();
    void tableWithoutAnswer_data();
    void tableWithoutAnswer();
    void diagramLeavesOutImpliedArrows_data();
    void diagramLeavesOutImpliedArrows();
    void linesNameTheDogs();
    void jsonKeepsItsShape();
};

void FullAnswerTest::pairsAndUnbeaten_data()
{
    // The column names and types must match the QFETCH lines of the test, which look them up by
    // name at run time.
    QTest::addColumn<QList<QByteArrayList>>("dogs");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("unbeaten");
    QTest::newRow("one dog") << QList<QByteArrayList>{{"5", "3"}} << ""
                             << "1";
    QTest::newRow("two dogs, first better") << QList<QByteArrayList>{{"5"}, {"3"}} << "1>2"
                                            << "1";
    QTest::newRow("two dogs, second better") << QList<QByteArrayList>{{"3"}, {"5"}} << "2>1"
                                             << "2";
    // 5 beats 3 but 2 loses to 4, so neither dog wins everywhere and both stay unbeaten.
    QTest::newRow("each better once") << QList<QByteArrayList>{{"5", "2"}, {"3", "4"}} << ""
                                      << "1 2";
    QTest::newRow("tie everywhere") << QList<QByteArrayList>{{"5", "5"}, {"5", "5"}} << ""
                                    << "1 2";
    // 7 beats 3, but the second criterion is 5 against 5, so dog 1 does not beat dog 2. Both beat
    // dog 3 on both criteria.
    QTest::newRow("tie on one criterion")
        << QList<QByteArrayList>{{"7", "5"}, {"3", "5"}, {"1", "1"}} << "1>3 2>3"
        << "1 2";
    QTest::newRow("chain in column order")
        << QList<QByteArrayList>{{"9"}, {"5"}, {"1"}} << "1>2 1>3 2>3"
        << "1";
    // The pairs are still listed by the winner's number, not from the best dog down.
    QTest::newRow("chain against column order")
        << QList<QByteArrayList>{{"1"}, {"5"}, {"9"}} << "2>1 3>1 3>2"
        << "3";
    // Scores wrap at 256: 300 - 256 = 44, which is below 45, so the second dog wins.
    QTest::newRow("300 counts as 44") << QList<QByteArrayList>{{"300"}, {"45"}} << "2>1"
                                      << "2";
    QTest::newRow("-1 counts as 255") << QList<QByteArrayList>{{"-1"}, {"254"}} << "1>2"
                                      << "1";
    // 256 wraps to 0 and loses to 1.
    QTest::newRow("256 counts as 0") << QList<QByteArrayList>{{"256"}, {"1"}} << "2>1"
                                     << "2";
    // Compared as text, "12" would come before "3" and the result would turn round.
    QTest::newRow("12 beats 3, not as text") << QList<QByteArrayList>{{"12"}, {"3"}} << "1>2"
                                             << "1";
    // +5 ties with 5, so 16 against 9 on the other criterion wins nothing. The test also wants the
    // status answered, so both spellings must be accepted as scores.
    QTest::newRow("sign, blanks and base count by value")
        << QList<QByteArrayList>{{"+5", " 0x10"}, {"5", "9"}} << ""
        << "1 2";
    QTest::newRow("two unbeaten over one")
        << QList<QByteArrayList>{{"2", "9"}, {"1", "1"}, {"9", "2"}} << "1>2 3>2"
        << "1 3";
}

void FullAnswerTest::pairsAndUnbeaten()
{
    QFETCH(QList<QByteArrayList>, dogs);
    QFETCH(QString, pairs);
    QFETCH(QString, unbeaten);
    const Scores scores = scoresOf(dogs);
    // The number of criteria is taken from the first dog, so a row needs at least one dog and the
    // same number of scores for each.
    const analysis::FullAnswer answer = analysis::fullAnswer(tableOf(scores, scores[0].size()));
    // Checked first, because a refused table has no pairs either and could pass for a table where
    // no dog wins.
    QCOMPARE(answer.status, analysis::FullAnswer::Status::answered);
    QCOMPARE(pairsText(answer.pairs), pairs);
    QCOMPARE(columnsText(answer.unbeaten), unbeaten);
}

void FullAnswerTest::agreesWithBruteForce()
{
    // The seed is fixed and the numbers are cut down by remainder, not by a library distribution
    // whose results may differ between implementations. Every run therefore sees the same 2000
    // tables.
    std::mt19937 random(1250);
    for (int round = 0; round < 2000; ++round) {
        const auto dogs = static_cast<std::size_t>(1 + random() % 8);
        // Past the width of one block of the comparison too.
        const auto criteria = static_cast<std::size_t>(1 + random() % 40);
        std::vector<std::vector<int>> values(dogs, std::vector<int>(criteria));
        Scores texts(dogs);
        // The shift by d % 3 makes some dogs better as a whole. Dog 3 scores 2 to 4 and dog 1
        // scores 0 to 2, so dog 3 is ahead on a criterion in 8 cases of 9; without the shift it
        // would be 1 in 3, and a pair over 40 criteria would hardly ever come up.
        for (std::size_t d = 0; d < dogs; ++d)
            for (int &value : values[d]) {
                // Few values, so that pairs over many criteria still happen.
                value = static_cast<int>(random() % 3) + static_cast<int>(d % 3);
                // The same value goes into both forms, so the brute force and the answer judge one
                // table.
                texts[d].push_back(std::to_string(value));
            }
        const analysis::FullAnswer answer = analysis::fullAnswer(tableOf(texts, criteria));
        QCOMPARE(pairsText(answer.pairs), pairsText(bruteForce(values)));
        // The verdict the examination gives is the answer's yes or no.
        QCOMPARE(analysis::examine(tableOf(texts, criteria)).found, !answer.pairs.empty());
    }
}

void FullAnswerTest::chainOf255Dogs()
{
    const CellTable table = chainOf255();
    const analysis::FullAnswer answer = analysis::fullAnswer(table);
    // Dog n beats the n - 1 dogs before it, which adds up to 32385 pairs.
    QCOMPARE(answer.pairs.size(), std::size_t(255 * 254 / 2));
    // Dog 1 beats nobody, so the list opens with the only pair of dog 2 and ends with the last
    // pair of dog 255.
    QCOMPARE(answer.pairs.front(), (analysis::DogPair{2, 1}));
    QCOMPARE(answer.pairs.back(), (analysis::DogPair{255, 254}));
    QCOMPARE(answer.unbeaten, std::vector<int>{255});
    const analysis::OrderDiagram diagram = analysis::orderDiagram(answer, 254 + 1);
    // Only the arrows between neighbours remain; the other pairs follow from them.
    QCOMPARE(diagram.arrows.size(), std::size_t(254));
    QCOMPARE(diagram.levels, 255);
    // Levels are indexed from 0 and counted from the top: index 254 is dog 255, unbeaten at level
    // 0, and index 0 is dog 1 at the bottom.
    QCOMPARE(diagram.level[254], 0);
    QCOMPARE(diagram.level[0], 254);
}

void FullAnswerTest::tableWithoutAnswer_data()
{
    QTest::addColumn<int>("dogs");
    QTest::addColumn<int>("criteria");
    QTest::addColumn<QString>("line");
    // With both dogs and criteria missing, the line speaks of the dogs.
    QTest::newRow("empty table") << 0 << 0 << "Nincsenek vizsgálandó kutyák.";
    QTest::newRow("criteria, no dogs") << 0 << 2 << "Nincsenek vizsgálandó kutyák.";
    QTest::newRow("dogs, no criteria") << 2 << 0 << "Nincsenek vizsgálandó szempontok.";
}

void FullAnswerTest::tableWithoutAnswer()
{
    QFETCH(int, dogs);
    QFETCH(int, criteria);
    QFETCH(QString, line);
    // Row 0 and column 0 hold the headings, hence one more each way. No dogs and no criteria still
    // make a table of one cell.
    CellTable table(dogs + 1, criteria + 1);
    for (int col = 1; col <= dogs; ++col)
        table.at(col, 0) = "Bodri";
    const analysis::FullAnswer answer = analysis::fullAnswer(table);
    // The exact status is left open here; the line compared below tells the cases apart.
    QVERIFY(answer.status != analysis::FullAnswer::Status::answered);
    QVERIFY(answer.pairs.empty());
    QVERIFY(answer.unbeaten.empty());
    QCOMPARE(analysis::answerLines(table, answer), QStringList{line});
}

void FullAnswerTest::diagramLeavesOutImpliedArrows_data()
{
    QTest::addColumn<QList<QByteArrayList>>("dogs");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("levels");
    // 9 beats 5 and 5 beats 1, so 2>1 follows from the two arrows and is left out. The levels are
    // listed by dog number: dog 1 is lowest at 2, dog 2 on top at 0.
    QTest::newRow("chain") << QList<QByteArrayList>{{"1"}, {"9"}, {"5"}} << "2>3 3>1"
                           << "2 0 1";
    // Dogs without any pair still get a level, the top one.
    QTest::newRow("no pairs") << QList<QByteArrayList>{{"1", "2"}, {"2", "1"}} << ""
                              << "0 0";
    // Dogs 2 and 3 each win one criterion against the other and share level 1. The pair 1>4 is
    // implied through either of them.
    QTest::newRow("diamond") << QList<QByteArrayList>{{"9", "9"},
                                                      {"5", "7"},
                                                      {"7", "5"},
                                                      {"1", "1"}}
                             << "1>2 1>3 2>4 3>4"
                             << "0 1 1 2";
    // Dog 1 beats dog 4 directly and through dogs 2 and 3: the arrow goes, dog 4 sits below 3.
    QTest::newRow("long and short way")
        << QList<QByteArrayList>{{"9", "9"}, {"8", "3"}, {"7", "2"}, {"6", "1"}, {"1", "8"}}
        << "1>2 1>5 2>3 3>4"
        << "0 1 2 3 1";
    // Dog 3, unbeaten, and dog 2, one level down, both beat dog 4: it sits below the deeper one,
    // whichever of them is placed last.
    QTest::newRow("an unbeaten dog beside a deeper one")
        << QList<QByteArrayList>{{"9", "5"}, {"8", "4"}, {"2", "9"}, {"1", "1"}} << "1>2 2>4 3>4"
        << "0 1 0 2";
}

void FullAnswerTest::diagramLeavesOutImpliedArrows()
{
    QFETCH(QList<QByteArrayList>, dogs);
    QFETCH(QString, arrows);
    QFETCH(QString, levels);
    const Scores scores = scoresOf(dogs);
    const analysis::FullAnswer answer = analysis::fullAnswer(tableOf(scores, scores[0].size()));
    const analysis::OrderDiagram diagram =
        analysis::orderDiagram(answer, static_cast<int>(scores.size()));
    QCOMPARE(pairsText(diagram.arrows), arrows);
    QStringList levelTexts;
    for (int level : diagram.level)
        levelTexts << QString::number(level);
    QCOMPARE(levelTexts.join(u' '), levels);
}

void FullAnswerTest::linesNameTheDogs()
{
    const CellTable table =
        makeTable({cp("Szőr (2-8)"), cp("Gyorsaság (1-9)")}, {"Bodri", cp("Füles"), "", "Morzsa"},
                  {{"8", "9"}, {"5", "x"}, {"3", "3"}, {"2", "2"}});
    // The one bad cell, "x", refuses the whole table although the other scores are sound. The line
    // gives the dog by number and name, and the criterion without its limits.
    const analysis::FullAnswer refused = analysis::fullAnswer(table);
    QCOMPARE(refused.status, analysis::FullAnswer::Status::badScore);
    QCOMPARE(analysis::answerLines(table, refused),
             QStringList{"Nem egész pontszám: 2. kutya („Füles”), „Gyorsaság” szempont: „x”."});

    CellTable scored = table;
    // The column is the dog and the row the criterion, so this replaces the "x" of the second dog.
    // The four dogs then form a chain in column order.
    scored.at(2, 2) = "5";
    const analysis::FullAnswer answer = analysis::fullAnswer(scored);
    // A dog without a name goes by its number, "3. kutya", and the dog that beats nobody gets a
    // line saying so.
    QCOMPARE(analysis::answerLines(scored, answer),
             (QStringList{"Legyőzetlen kutyák: Bodri", "Bodri jobb, mint: Füles, 3. kutya, Morzsa",
                          "Füles jobb, mint: 3. kutya, Morzsa", "3. kutya jobb, mint: Morzsa",
                          "Morzsa egyik kutyánál sem jobb mindenben"}));
}

void FullAnswerTest::jsonKeepsItsShape()
{
    // The first name holds quotes that must be escaped, and the third is empty. 9 beats both
    // fives, which tie with each other.
    const CellTable table =
        makeTable({"A (1-9)"}, {cp("Füles \"K\""), "Bodri", ""}, {{"9"}, {"5"}, {"5"}});
    const analysis::FullAnswer answer = analysis::fullAnswer(table);
    // The whole text is compared, so the order of the keys and the blanks after colons and commas
    // are fixed too. A nameless dog stays "" here, unlike in the lines.
    QCOMPARE(analysis::answerJson(analysis::verdictText(true), table, answer),
             QStringLiteral("{\"verdict\": \"Van olyan kutya, amelyik mindenben jobb "
                            "valamelyik másiknál.\", \"found\": true, \"pairs\": "
                            "[[\"Füles \\\"K\\\"\", \"Bodri\"], [\"Füles \\\"K\\\"\", \"\"]], "
                            "\"unbeaten\": [\"Füles \\\"K\\\"\"]}"));
    // With nothing to list, both arrays are still there, as [].
    const CellTable empty;
    QCOMPARE(analysis::answerJson(analysis::verdictText(false), empty, analysis::fullAnswer(empty)),
             QStringLiteral("{\"verdict\": \"Nincs egyetlen olyan kutya se, amelyik mindenben "
                            "jobb valamelyik másiknál.\", \"found\": false, \"pairs\": [], "
                            "\"unbeaten\": []}"));
}

// Makes a main with no GUI application, so the tests need no display. The moc file included below
// carries the meta-object code of the class, which is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(FullAnswerTest)
#include "tst_full_answer.moc"
