// SPDX-License-Identifier: GPL-3.0-or-later
// The value check and the examination commands, driven through the main window.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "desktop/Colors.h"

#include <QAccessible>
#include <QtTest>
#include <optional>
#include <random>

using namespace std::string_literals;
using Texts = std::vector<std::string>;
using Scores = std::vector<Texts>;

namespace {

const QString found =
    QStringLiteral("Van olyan kutya, amelyik mindenben jobb valamelyik másiknál.");
const QString notFound =
    QStringLiteral("Nincs egyetlen olyan kutya se, amelyik mindenben jobb valamelyik másiknál.");
// The message box texts break the line with a carriage return, and at a different place in each:
// after "mindenben" here, after "se," in the other. They therefore cannot be compared with the
// label texts.
const QString foundBox =
    QStringLiteral("Van olyan kutya, amelyik mindenben\rjobb valamelyik másiknál.");
const QString notFoundBox =
    QStringLiteral("Nincs egyetlen olyan kutya se,\ramelyik mindenben jobb valamelyik másiknál.");
const QString allCorrect = QStringLiteral("Minden adat helyes.");
const QColor navy(0, 0, 128);
const QColor maroon(128, 0, 0);

// The expected message of the value check after count corrections; a run without any gives
// allCorrect instead.
QString corrected(int count)
{
    return QStringLiteral("Sikeres javítás. %1 helyen kellett javítani az adatokat.").arg(count);
}

// Names start at Kutya1, so the number in a name is also the dog's grid column.
Texts dogNames(std::size_t count)
{
    Texts names;
    for (std::size_t i = 1; i <= count; ++i)
        names.push_back("Kutya" + std::to_string(i));
    return names;
}

// A table whose criteria all have the same limits, scores[dog][criterion].
void fillScores(MainWindow &form, const Scores &scores, const std::string &heading = "A (1-9)")
{
    // The first dog decides how many criteria there are, so all dogs need equally long score
    // lists. An empty list has no first dog to ask and gives no criteria.
    const std::size_t criteria = scores.empty() ? 0 : scores.front().size();
    fillTable(form, Texts(criteria, heading), dogNames(scores.size()), scores);
    // Both examination buttons are enabled here, because a click on a disabled button does
    // nothing.
    form.adatvizsgal->setEnabled(true);
    form.vizsgalatgomb->setEnabled(true);
}

// One dog's scores from top to bottom. Row 0 holds the name and is left out, so a table without
// criteria gives an empty list.
Texts column(const MainWindow &form, int col)
{
    Texts texts;
    for (int row = 1; row < form.StringGrid1->RowCount(); ++row)
        texts.push_back(form.StringGrid1->Cells(col, row));
    return texts;
}

QColor verdictColor(const MainWindow &form)
{
    return form.ertekeles->palette().color(QPalette::WindowText);
}

QAccessibleInterface *heard(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// The tests press the real buttons and then read the grid, the verdict label and the dialogs
// caught by the ScriptedDialogScope, which each test sets up before its window.
class AnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    void checkCorrectsScores_data();
    void checkCorrectsScores();
    void checkNeedsDogsAndCriteria_data();
    void checkNeedsDogsAndCriteria();
    void twoBadCellsInARowNeedTwoRuns();
    void minimumZeroIsNeverCorrect();
    void checkStopsAtANonIntegerAndKeepsItsCorrections();
    void correctionCountDoesNotWrap();
    void examinationFindsADominatingDog_data();
    void examinationFindsADominatingDog();
    void examinationBoxHasTwoLines();
    void badScoreAfterAWinEndsWithoutVerdict();
    void examinationWithoutDogsOrCriteria_data();
    void examinationWithoutDogsOrCriteria();
    void labelKeepsTextAndColourUntilTheirNextChange();
    void namesAndHighlightsTheFirstPair();
    void agreesWithBruteForceOnRandomTables();
    void verdictIsHeardAsItIsSeen();
};

void AnalysisWindowTest::checkCorrectsScores_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<Texts>("before");
    QTest::addColumn<Texts>("after");
    QTest::addColumn<QString>("message");
    // Both limits belong to the range: 2 and 8 are left alone under (2-8).
    QTest::newRow("all in range") << "A (2-8)" << Texts{"2", "5", "8"} << Texts{"2", "5", "8"}
                                  << allCorrect;
    QTest::newRow("above maximum")
        << "A (1-9)" << Texts{"5", "10"} << Texts{"5", "9"} << corrected(1);
    // A score that starts with 1..9 but is too low does not end the row, so both dogs are
    // corrected in one run.
    QTest::newRow("below minimum")
        << "A (3-9)" << Texts{"1", "2"} << Texts{"3", "3"} << corrected(2);
    // A score that does not begin with 1..9 becomes the minimum and ends its row.
    for (const char *bad : {"05", "+5", " 5", "0", "-3", "", "x"})
        QTest::addRow("'%s' ends the row", bad)
            << "A (2-8)" << Texts{"x", bad, "5"} << Texts{"x", "2", "5"} << corrected(1);
    // 5 is above the maximum 2 and becomes 2, which is below the minimum 9 and becomes 9. The
    // maximum has to be applied first: the other way round the score would end as 2.
    QTest::newRow("minimum above maximum counts twice")
        << "A (9-2)" << Texts{"5"} << Texts{"9"} << corrected(2);
}

void AnalysisWindowTest::checkCorrectsScores()
{
    QFETCH(QString, heading);
    QFETCH(Texts, before);
    QFETCH(Texts, after);
    QFETCH(QString, message);
    ScriptedDialogScope dialogs;
    MainWindow form;
    Scores scores;
    // Each score becomes a dog of its own with a single criterion, so the list read back from row
    // 1 is in the same order as the input.
    for (const std::string &score : before)
        scores.push_back({score});
    fillScores(form, scores, heading.toStdString());
    form.ellenoriz->click();
    QCOMPARE(rowTexts(form, 1), after);
    QCOMPARE(dialogs->messages, QStringList{message});
    QVERIFY(dialogs->errors.isEmpty());
}

void AnalysisWindowTest::checkNeedsDogsAndCriteria_data()
{
    QTest::addColumn<int>("dogs");
    QTest::addColumn<int>("criteria");
    QTest::newRow("empty table") << 0 << 0;
    QTest::newRow("dogs without criteria") << 2 << 0;
    QTest::newRow("criteria without dogs") << 0 << 2;
}

void AnalysisWindowTest::checkNeedsDogsAndCriteria()
{
    QFETCH(int, dogs);
    QFETCH(int, criteria);
    ScriptedDialogScope dialogs;
    MainWindow form;
    // Built with fillTable and no scores, so dogs and criteria can each be present without the
    // other.
    fillTable(form, Texts(static_cast<std::size_t>(criteria), "A (1-9)"),
              dogNames(static_cast<std::size_t>(dogs)), {});
    form.ellenoriz->click();
    QCOMPARE(dialogs->messages,
             QStringList{QStringLiteral("Még nincsenek leellenőrizendő adatok.")});
}

// In the first run "b" of the second dog becomes 1 and ends the row before "a" is seen. The second
// run corrects "a", and only the third finds nothing to do. The second criterion is in range
// throughout and adds nothing to the counts.
void AnalysisWindowTest::twoBadCellsInARowNeedTwoRuns()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillScores(form, {{"a", "5"}, {"b", "6"}, {"7", "7"}});
    for (int run = 0; run < 3; ++run)
        form.ellenoriz->click();
    QCOMPARE(dialogs->messages, (QStringList{corrected(1), corrected(1), allCorrect}));
    QCOMPARE(rowTexts(form, 1), (Texts{"1", "1", "7"}));
}

// "0" does not begin with 1..9, so it is replaced by the minimum, which is "0" again. The cell
// looks the same, yet every run counts one correction and never reports that all is correct.
void AnalysisWindowTest::minimumZeroIsNeverCorrect()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillScores(form, {{"0"}, {"5"}}, "A (0-9)");
    form.ellenoriz->click();
    form.ellenoriz->click();
    QCOMPARE(dialogs->messages, (QStringList{corrected(1), corrected(1)}));
    QCOMPARE(rowTexts(form, 1), (Texts{"0", "5"}));
}

void AnalysisWindowTest::checkStopsAtANonIntegerAndKeepsItsCorrections()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // Rows are checked from the last: row 2 is corrected before row 1 fails.
    fillScores(form, {{"5a", "0"}});
    form.ellenoriz->click();
    // "5a" begins with a digit from 1 to 9, so it is not replaced by the minimum but goes on to
    // the conversion, which fails. The correction already made in row 2 stays.
    QCOMPARE(column(form, 1), (Texts{"5a", "1"}));
    // The failed run reports only the error, not the number of corrections it had made.
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("\"5a\" is an invalid integer.\n\n")));
}

void AnalysisWindowTest::correctionCountDoesNotWrap()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // 16 dogs with 17 criteria make 272 scores of 9, each lowered to 2. The number is above 255 on
    // purpose: a count kept in one byte would show 272 - 256 = 16.
    fillScores(form, Scores(16, Texts(17, "9")), "A (1-2)");
    form.ellenoriz->click();
    QCOMPARE(dialogs->messages, QStringList{corrected(16 * 17)});
}

void AnalysisWindowTest::examinationFindsADominatingDog_data()
{
    QTest::addColumn<Scores>("scores");
    QTest::addColumn<int>("candidate"); // 0: nothing found
    QTest::addColumn<int>("opponent");
    QTest::newRow("one dog") << Scores{{"5", "5"}} << 0 << 0;
    QTest::newRow("5 beats 3") << Scores{{"5"}, {"3"}} << 1 << 2;
    // The winner may stand on either side of the loser; together with the row before, this shows
    // that both orders are tried.
    QTest::newRow("3 is beaten by 5") << Scores{{"3"}, {"5"}} << 2 << 1;
    QTest::newRow("each better once") << Scores{{"5", "2"}, {"3", "4"}} << 0 << 0;
    // Better means strictly better in every criterion: 5 against 5 spoils the win although 5
    // against 3 follows.
    QTest::newRow("a tie disqualifies") << Scores{{"5", "5"}, {"5", "3"}} << 0 << 0;
    // Dog 1 beats dog 3 with 5 > 3 twice but loses to dog 2 on 5 < 9. Dog 2 fails against dog 3 on
    // 1 < 3, and dog 3 against dog 2 on 3 < 9.
    QTest::newRow("only the first beats the third")
        << Scores{{"5", "5"}, {"1", "9"}, {"3", "3"}} << 1 << 3;
    // Scores are compared as numbers; as text, "12" would come before "3".
    QTest::newRow("12 beats 3") << Scores{{"12"}, {"3"}} << 1 << 2;
    // Scores are compared modulo 256: 300 - 256 = 44, which is less than 100, so the second dog
    // wins. In the next row -1 becomes 255 and beats 200.
    QTest::newRow("300 counts as 44") << Scores{{"300"}, {"100"}} << 2 << 1;
    QTest::newRow("-1 counts as 255") << Scores{{"-1"}, {"200"}} << 1 << 2;
    QTest::newRow("+5 equals 5") << Scores{{"+5"}, {"5"}} << 0 << 0;
    // "$A" is read as hexadecimal 10 and the space before the 9 is skipped, so 10 beats 9.
    QTest::newRow("prefixed value") << Scores{{"$A"}, {" 9"}} << 1 << 2;
}

void AnalysisWindowTest::examinationFindsADominatingDog()
{
    QFETCH(Scores, scores);
    QFETCH(int, candidate);
    QFETCH(int, opponent);
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillScores(form, scores);
    form.adatvizsgal->click();
    QCOMPARE(form.ertekeles->text(), candidate ? found : notFound);
    QCOMPARE(verdictColor(form), candidate ? navy : maroon);
    // The winner comes first and the loser second, as grid columns, which are the same as the dog
    // numbers in the data.
    const auto pair = candidate ? std::vector<int>{candidate, opponent} : std::vector<int>{};
    QCOMPARE(form.StringGrid1->highlightedColumns(), pair);
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(dialogs->errors.isEmpty());
}

void AnalysisWindowTest::examinationBoxHasTwoLines()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillScores(form, {{"5"}, {"3"}});
    form.vizsgalatgomb->click();
    // Makes it 5 against 5, so the second box has to report that no dog is better.
    form.StringGrid1->setCells(2, 1, "5");
    form.vizsgalatgomb->click();
    QCOMPARE(dialogs->messages, (QStringList{foundBox, notFoundBox}));
    QVERIFY(form.ertekeles->text().isEmpty()); // the box leaves the label alone
}

void AnalysisWindowTest::badScoreAfterAWinEndsWithoutVerdict()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // Dog 3 beats dog 2 first; the scan of dog 3 still reaches dog 1, which does not convert.
    fillScores(form, {{"abc"}, {"1"}, {"5"}});
    form.adatvizsgal->click();
    // Both commands are tried on the same table. Each has to give one error and no verdict,
    // although a winning pair was met before the bad score.
    form.vizsgalatgomb->click();
    QVERIFY(form.ertekeles->text().isEmpty());
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(dialogs->errors.size(), 2);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("\"abc\" is an invalid integer.")));
}

void AnalysisWindowTest::examinationWithoutDogsOrCriteria_data()
{
    QTest::addColumn<int>("dogs");
    QTest::addColumn<int>("criteria");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty table") << 0 << 0 << QStringLiteral("Nincsenek vizsgálandó kutyák.");
    QTest::newRow("criteria, no dogs") << 0 << 2 << QStringLiteral("Nincsenek vizsgálandó kutyák.");
    QTest::newRow("dogs, no criteria")
        << 2 << 0 << QStringLiteral("Nincsenek vizsgálandó szempontok.");
}

void AnalysisWindowTest::examinationWithoutDogsOrCriteria()
{
    QFETCH(int, dogs);
    QFETCH(int, criteria);
    QFETCH(QString, message);
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillScores(form, Scores(static_cast<std::size_t>(dogs),
                            Texts(static_cast<std::size_t>(criteria), "5")));
    // Dog names that would read as scores must not be taken for them.
    for (int col = 1; col <= dogs; ++col)
        form.StringGrid1->setCells(col, 0, std::to_string(col));
    form.adatvizsgal->click();
    QCOMPARE(form.ertekeles->text(), notFound);
    QCOMPARE(verdictColor(form), maroon);
    form.vizsgalatgomb->click();
    // Each command first says what is missing and then still gives its verdict. The label command
    // adds one message and writes to the label, the box command adds the same message and then the
    // verdict box.
    QCOMPARE(dialogs->messages, (QStringList{message, message, notFoundBox}));
    QVERIFY(dialogs->errors.isEmpty());
}

void AnalysisWindowTest::labelKeepsTextAndColourUntilTheirNextChange()
{
    WorkingFolder folder;
    folder.addShipped({"proba2.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillScores(form, {{"5"}, {"3"}});
    form.adatvizsgal->click();
    // Examining an unchanged table twice must leave the same text.
    form.adatvizsgal->click();
    QCOMPARE(form.ertekeles->text(), found);
    form.StringGrid1->setCells(1, 1, "1"); // an edit leaves the text, greyed
    QCOMPARE(form.ertekeles->text(), found);

    // A new table leaves the text a space and greys the colour: the verdict is out of date.
    form.RadioButton2->setChecked(true);
    form.probagomb->click();
    QCOMPARE(form.ertekeles->text(), QStringLiteral(" "));
    QCOMPARE(verdictColor(form), clGrayText);
    // The examination sets both text and colour again, so neither the space nor the grey outlasts
    // it.
    form.adatvizsgal->click();
    QCOMPARE(form.ertekeles->text(), notFound);
    QCOMPARE(verdictColor(form), maroon);
}

void AnalysisWindowTest::namesAndHighlightsTheFirstPair()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // Dog 1 beats both others and would be the obvious answer, so the table shows that the search
    // order decides which pair is named.
    fillScores(form, {{"9", "9"}, {"1", "1"}, {"5", "5"}});
    form.StringGrid1->setCells(1, 0, cp("Bodri"));
    form.StringGrid1->setCells(3, 0, cp("Füles"));
    form.adatvizsgal->click();
    // Dog 3 is the first candidate, and it beats dog 2 before dog 1 is tried as a candidate.
    QCOMPARE(form.ertekeles->toolTip(),
             QStringLiteral("Füles minden szempontban jobb, mint Kutya2."));
    QCOMPARE(form.StringGrid1->highlightedColumns(), (std::vector<int>{3, 2}));
    // Changing the number of rows changes the table, and the marks of the old verdict must go with
    // it.
    form.StringGrid1->setRowCount(2);
    QVERIFY(form.StringGrid1->highlightedColumns().empty());

    form.adatvizsgal->click();
    // Dog 2 already has 1 in the first criterion, so now all three are equal there and none can
    // win. The tooltip and the marks of the earlier pair must not remain.
    form.StringGrid1->setCells(1, 1, "1");
    form.StringGrid1->setCells(3, 1, "1");
    form.adatvizsgal->click();
    QVERIFY(form.ertekeles->toolTip().isEmpty());
    QVERIFY(form.StringGrid1->highlightedColumns().empty());
}

// Compares the program with a plain search written out here. One window serves all rounds, so a
// verdict or highlight left over from the round before would show up as a mismatch.
void AnalysisWindowTest::agreesWithBruteForceOnRandomTables()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // A fixed seed gives the same tables in every run, so a failing round can be repeated.
    std::mt19937 random(2006);
    for (int round = 0; round < 2000; ++round) {
        // 1 to 6 dogs and 1 to 4 criteria. Tables this small often have a winning pair and often
        // have none, so both verdicts are met.
        const auto dogs = static_cast<int>(1 + random() % 6);
        const auto criteria = static_cast<int>(1 + random() % 4);
        std::vector<std::vector<int>> values(static_cast<std::size_t>(dogs),
                                             std::vector<int>(static_cast<std::size_t>(criteria)));
        Scores scores;
        for (auto &dog : values) {
            Texts texts;
            for (int &value : dog) {
                // Scores from 0 to 9. A 0 lies below the limits in the heading, but the
                // examination compares scores without correcting them first.
                value = static_cast<int>(random() % 10);
                texts.push_back(std::to_string(value));
            }
            scores.push_back(texts);
        }
        // The first pair in the order the program visits: candidates and opponents from the
        // last dog down.
        std::optional<std::pair<int, int>> expected;
        // Both loops stop as soon as a pair is found, since a later pair would not be the one the
        // program names.
        for (int c = dogs; c >= 1 && !expected; --c)
            for (int o = dogs; o >= 1 && !expected; --o) {
                // A dog is never its own opponent. For any other pair the scores are compared
                // until the first one that is not strictly higher.
                bool better = o != c;
                for (int r = 0; r < criteria && better; ++r)
                    better = values[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r)] >
                             values[static_cast<std::size_t>(o - 1)][static_cast<std::size_t>(r)];
                if (better)
                    expected.emplace(c, o);
            }
        fillScores(form, scores);
        form.adatvizsgal->click();
        QCOMPARE(form.ertekeles->text(), expected ? found : notFound);
        const auto pair =
            expected ? std::vector<int>{expected->first, expected->second} : std::vector<int>{};
        QCOMPARE(form.StringGrid1->highlightedColumns(), pair);
    }
    QVERIFY(dialogs->messages.isEmpty());
}

// Reads the label through the accessibility interface: the verdict is its name and the sentence
// about the pair is its description. Both have to follow each examination.
void AnalysisWindowTest::verdictIsHeardAsItIsSeen()
{
    WorkingFolder folder;
    folder.addShipped({"proba2.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    // A label announces each new text (the name-changed event) only while it has no fixed
    // accessible name; the event itself reaches only a running screen reader.
    QVERIFY(form.ertekeles->accessibleName().isEmpty());

    fillTable(form, {"A (1-9)"}, {"Bodri", cp("Füles")}, {{"3"}, {"5"}});
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->click();
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Name), found);
    // Füles stands in column 2 and wins with 5 against 3, so the sentence names the second dog
    // first.
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Description),
             QStringLiteral("Füles minden szempontban jobb, mint Bodri."));
    form.StringGrid1->setCells(2, 1, "3"); // a tie: neither dog is better
    form.adatvizsgal->click();
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Name), notFound);
    // The sentence about the earlier pair must not be heard beside a verdict that finds none.
    QVERIFY(heard(form.ertekeles)->text(QAccessible::Description).isEmpty());

    form.RadioButton2->click();
    form.probagomb->click();
    // After loading, the name is the single space of the label text, so the old verdict is no
    // longer heard.
    QCOMPARE(heard(form.ertekeles)->text(QAccessible::Name), QStringLiteral(" "));
    // Checked again at the end, because a fixed name set by the examination or the loading would
    // hide every later text.
    QVERIFY(form.ertekeles->accessibleName().isEmpty());
}

// Creates the application and runs the slots; the moc output included after it is needed because
// the class is declared in this .cpp file.
QTEST_MAIN(AnalysisWindowTest)
#include "tst_analysis_window.moc"
