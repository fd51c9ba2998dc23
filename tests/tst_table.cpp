/*
 * Checks the score table from three sides: the grid widget by itself, the functions that build and
 * read criterion headings, and the form whose buttons add and remove criteria and dogs. Row 0
 * holds dog names and column 0 holds headings, so the counts compared here are one more than the
 * number of dogs or criteria. The form tests make a ScriptedDialogScope before the form, feed
 * input through addCriterion and addDog, then read back cells, enabled states and the messages and
 * errors collected in the scope. Each test builds its own grid or form, so no table state passes
 * from one to the next.
 */
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "runtime/Errors.h"
#include "table/Heading.h"

#include <QHeaderView>
#include <QtTest>

using namespace std::string_literals;
using Texts = std::vector<std::string>;

class TableTest : public QObject {
    Q_OBJECT

private slots:
    void resizeKeepsAndDropsTexts();
    void gridShowsHeadingsFixedAndScoresEditable();
    void typedTextIsKeptInTheCodePage();
    void readsHeadingsBack_data();
    void readsHeadingsBack();
    void headingWithLongLimitFailsToConvert();

    void addsCriterionWithoutDogsAsHeadingOnly();
    void addsDogWithoutCriteriaAsNameOnly();
    void newCellsGetTheirCriterionsMinimum();
    void refusesNames_data();
    void refusesNames();
    void comparesLimitsAsText_data();
    void comparesLimitsAsText();
    void stopsAtNineteenCriteria();
    void stopsAtSixDogs();
    void removeButtonsDisableOnlyWhenNothingIsLeft();
    void nonIntegerMinimumAddsTheRowThenFails();
    void badHeadingStopsTheNewColumnAtItsRow();
};

void TableTest::resizeKeepsAndDropsTexts()
{
    TStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    // Each text encodes its own place as column * 10 + row, so "21" can only have come from column
    // 2, row 1.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            grid.setCells(col, row, std::to_string(col * 10 + row));
    // Shrinking must discard the texts and not merely hide them: the "12" at column 1, row 2 may
    // not reappear when the row comes back. The column steps below check the same for column 2.
    grid.setRowCount(2);
    grid.setRowCount(3);
    QCOMPARE(grid.Cells(1, 2), ""s);
    QCOMPARE(grid.Cells(2, 1), "21"s);
    grid.setColCount(2);
    grid.setColCount(4);
    QCOMPARE(grid.Cells(2, 1), ""s);
    QCOMPARE(grid.Cells(3, 0), ""s);
    QCOMPARE(grid.Cells(1, 1), "11"s);
    // Column 0 gives 0 * 10 + 1, hence a single digit.
    QCOMPARE(grid.Cells(0, 1), "1"s);
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(9, 9), ""s); // outside the table reads as empty
}

void TableTest::gridShowsHeadingsFixedAndScoresEditable()
{
    TStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(2);
    grid.setCells(1, 0, cp("Bodri"));
    grid.setCells(0, 1, cp("Szőr (2-8)"));
    grid.setCells(1, 1, "5");
    QAbstractItemModel *model = grid.model();
    // Row 0 and column 0 are the headers; only the scores are items and editable.
    QCOMPARE(model->rowCount(), 1);
    // The model leaves out the heading row and column, so model index (0, 0) is grid cell (1, 1),
    // and three grid columns give two model columns.
    QCOMPARE(model->columnCount(), 2);
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("5"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bodri"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("Szőr (2-8)"));
    QCOMPARE(model->headerData(0, Qt::Vertical, Qt::BackgroundRole).value<QColor>(),
             QColor(240, 240, 240));
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(0, 0, 128));
    // Model index (0, 1) is grid cell (2, 1), which was never given a text, so the text colour
    // must not depend on the cell having content.
    QCOMPARE(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(),
             QColor(0, 0, 128));
    QCOMPARE(grid.horizontalHeader()->defaultSectionSize(), 80);
    QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 20);
    QCOMPARE(grid.verticalHeader()->width(), 80);
    QCOMPARE(grid.selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(grid.showGrid());
}

void TableTest::typedTextIsKeptInTheCodePage()
{
    TStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    QAbstractItemModel *model = grid.model();
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("ő你")));
    // The cell stores one code page byte per character: ő becomes F5, and the second character,
    // which windows-1250 lacks, becomes a question mark. The edit still counts as successful, and
    // the replacement is what the model shows afterwards.
    QCOMPARE(grid.Cells(1, 1), "\xF5?"s);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("ő?"));
}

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
    // The expected values are those of reading at fixed distances from the end: the name is all
    // but the last six characters, the minimum is the fourth from the end and the maximum the
    // second. In "X (19-2)" the last six are "(19-2)", which leaves "X " with its space, 9 and 2.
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
    // Headings are handled as code page bytes, so an accented letter counts as one position, which
    // it would not in UTF-8.
    const std::string bytes = toCp1250(heading);
    QCOMPARE(fromCp1250(headingName(bytes)), name);
    QCOMPARE(headingMinimum(bytes), minimum);
    QCOMPARE(headingMaximum(bytes), maximum);
}

void TableTest::headingWithLongLimitFailsToConvert()
{
    // Building accepts a two-digit limit, but reading back does not: in "X (1-12)" the fourth
    // character from the end is the dash, which is no integer.
    QCOMPARE(buildHeading("X", "1", "12"), "X (1-12)"s);
    QVERIFY_THROWS_EXCEPTION(EConvertError, headingMinimum("X (1-12)"));
    // An empty heading must raise the same conversion error instead of yielding a default limit.
    QVERIFY_THROWS_EXCEPTION(EConvertError, headingMinimum(""));
}

void TableTest::addsCriterionWithoutDogsAsHeadingOnly()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    addCriterion(form, QStringLiteral("Szőr"), QStringLiteral("2"), QStringLiteral("8"));
    QCOMPARE(form.StringGrid1->RowCount(), 2);
    QCOMPARE(form.StringGrid1->ColCount(), 1);
    QCOMPARE(form.StringGrid1->Cells(0, 1), cp("Szőr (2-8)"));
    // One criterion without dogs is already enough to enable this button; the next test expects
    // the same of one dog without criteria.
    QVERIFY(form.adatvizsgal->isEnabled());
    QVERIFY(form.kevesebbsor->isEnabled());
    QCOMPARE(form.szempontnev->text(), QStringLiteral("Szőr")); // criterion fields keep texts
    QCOMPARE(form.minszempont->currentText(), QStringLiteral("2"));
    QVERIFY(dialogs->messages.isEmpty());
}

void TableTest::addsDogWithoutCriteriaAsNameOnly()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    addDog(form, QStringLiteral("Kis Bodri"));
    QCOMPARE(form.StringGrid1->ColCount(), 2);
    QCOMPARE(form.StringGrid1->RowCount(), 1);
    QCOMPARE(form.StringGrid1->Cells(1, 0), "Kis Bodri"s);
    QVERIFY(form.kutyanev->text().isEmpty()); // the dog field is emptied
    QVERIFY(form.adatvizsgal->isEnabled());
    QVERIFY(dialogs->messages.isEmpty());
}

void TableTest::newCellsGetTheirCriterionsMinimum()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    addCriterion(form, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("8"));
    addCriterion(form, QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("9"));
    addDog(form, QStringLiteral("Bodri"));
    addDog(form, QStringLiteral("Morzsa"));
    // Dogs added after the criteria get a column filled row by row from each heading's minimum,
    // hence 2 and 5.
    QCOMPARE(rowTexts(form, 1), (Texts{"2", "2"}));
    QCOMPARE(rowTexts(form, 2), (Texts{"5", "5"}));
    addCriterion(form, QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("4"));
    // Here the filling runs the other way: a new criterion gives its minimum to each dog already
    // in the table.
    QCOMPARE(rowTexts(form, 3), (Texts{"3", "3"}));
    QVERIFY(dialogs->errors.isEmpty());
}

void TableTest::refusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << QString() << false;
    // The expected results fit one text comparison: a name is accepted when it sorts after a
    // single space. Empty text, the space itself and a leading control character do not; two
    // spaces do, being longer, and Ö does only if its byte is compared as unsigned.
    QTest::newRow("one space") << QStringLiteral(" ") << false;
    QTest::newRow("control character first") << QStringLiteral("\x01Bodri") << false;
    QTest::newRow("two spaces") << QStringLiteral("  ") << true;
    QTest::newRow("space and letter") << QStringLiteral(" a") << true;
    QTest::newRow("accented") << QStringLiteral("Ödön") << true;
}

void TableTest::refusesNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    ScriptedDialogScope dialogs;
    TForm1 form;
    addDog(form, name);
    addCriterion(form, name, QStringLiteral("1"), QStringLiteral("9"));
    QCOMPARE(form.StringGrid1->ColCount(), accepted ? 2 : 1);
    QCOMPARE(form.StringGrid1->RowCount(), accepted ? 2 : 1);
    const QStringList refusals{QStringLiteral("Nem adtál meg kutyanevet!"),
                               QStringLiteral("Nem adtad meg az új szempont nevét!")};
    // The dog is tried first and the criterion second, so a refused name must leave exactly these
    // two messages in this order.
    QCOMPARE(dialogs->messages, accepted ? QStringList() : refusals);
    // The remove button stays enabled even with no dog in the table;
    // removeButtonsDisableOnlyWhenNothingIsLeft shows what disables it.
    QCOMPARE(form.kevesebboszlop->isEnabled(), true);
    QCOMPARE(form.adatvizsgal->isEnabled(), accepted);
}

void TableTest::comparesLimitsAsText_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("filled");
    QTest::newRow("equal limits") << "5"
                                  << "5" << true << "5";
    QTest::newRow("reversed") << "7"
                              << "3" << false << "";
    // Limits are compared as text, character by character: "12" sorts before "9" because '1' comes
    // before '9', so the pair is accepted although 12 is greater than 9. "7" and "3" are refused,
    // and equal limits pass.
    QTest::newRow("minimum typed 12") << "12"
                                      << "9" << true << "12";
    QTest::newRow("limits 10 and 9") << "10"
                                     << "9" << true << "10";
}

void TableTest::comparesLimitsAsText()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(bool, accepted);
    QFETCH(QString, filled);
    ScriptedDialogScope dialogs;
    TForm1 form;
    addDog(form, QStringLiteral("Bodri"));
    // Switched off by hand so that the check below can tell the outcomes apart: an accepted
    // criterion must switch it on again, a refused one must leave it alone.
    form.kevesebbsor->setEnabled(false);
    addCriterion(form, QStringLiteral("K"), minimum, maximum);
    QCOMPARE(form.StringGrid1->RowCount(), accepted ? 2 : 1);
    QCOMPARE(form.kevesebbsor->isEnabled(), accepted);
    if (!accepted) {
        QCOMPARE(dialogs->messages,
                 QStringList{QStringLiteral(
                     "A szempont maximális pontja nem lehet kisebb a minimálisnál!")});
        return;
    }
    // The dog already in the table gets the minimum as typed, "12", and not the single digit 2
    // that headingMinimum would read from "K (12-9)".
    QCOMPARE(form.StringGrid1->Cells(1, 1), toCp1250(filled));
    QCOMPARE(form.StringGrid1->Cells(0, 1),
             toCp1250(QStringLiteral("K (%1-%2)").arg(minimum, maximum)));
}

void TableTest::stopsAtNineteenCriteria()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    for (int i = 1; i <= 19; ++i)
        addCriterion(form, QStringLiteral("Sz%1").arg(i), QStringLiteral("1"), QStringLiteral("9"));
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    // Nineteen criteria plus the heading row make 20 rows. Reaching the limit does not disable the
    // button yet; only the next press does.
    QVERIFY(form.tobbsor->isEnabled());

    // The criterion fields keep their texts after an addition, so this press carries a valid name
    // and limits; it is the full table that stops it, and without a message.
    form.tobbsor->click();
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    // Naming the element type lets controls of different widget classes share one loop.
    for (QWidget *control : std::initializer_list<QWidget *>{form.tobbsor, form.szempontnev,
                                                             form.minszempont, form.maxszempont})
        QVERIFY(!control->isEnabled());
    QVERIFY(dialogs->messages.isEmpty());

    // Removing one criterion leaves room again, so the button and all three input fields must come
    // back together.
    form.kevesebbsor->click();
    QCOMPARE(form.StringGrid1->RowCount(), 19);
    for (QWidget *control : std::initializer_list<QWidget *>{form.tobbsor, form.szempontnev,
                                                             form.minszempont, form.maxszempont})
        QVERIFY(control->isEnabled());
}

void TableTest::stopsAtSixDogs()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    for (int i = 1; i <= 6; ++i)
        addDog(form, QStringLiteral("Kutya %1").arg(i));
    // Six dogs plus the heading column.
    QCOMPARE(form.StringGrid1->ColCount(), 7);
    addDog(form, QStringLiteral("Hetedik"));
    QCOMPARE(form.StringGrid1->ColCount(), 7);
    QVERIFY(!form.tobboszlop->isEnabled());
    QVERIFY(!form.kutyanev->isEnabled());
    // An accepted dog empties this field, so the name still standing here shows that the seventh
    // was not taken and need not be typed again.
    QCOMPARE(form.kutyanev->text(), QStringLiteral("Hetedik"));
    QVERIFY(dialogs->messages.isEmpty());

    form.kevesebboszlop->click();
    QCOMPARE(form.StringGrid1->ColCount(), 6);
    QVERIFY(form.tobboszlop->isEnabled());
    QVERIFY(form.kutyanev->isEnabled());
}

void TableTest::removeButtonsDisableOnlyWhenNothingIsLeft()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    addCriterion(form, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("9"));
    addDog(form, QStringLiteral("Bodri"));
    // A score other than the minimum of 1, so that an old value surviving the removal would be
    // noticed at the end.
    form.StringGrid1->setCells(1, 1, "7");

    form.kevesebbsor->click();
    QCOMPARE(form.StringGrid1->RowCount(), 1);
    // The press that removes the last criterion leaves the button enabled. Only a further press,
    // which finds nothing to remove, disables it; the dog button below follows the same rule.
    QVERIFY(form.kevesebbsor->isEnabled());
    form.kevesebbsor->click();
    QVERIFY(!form.kevesebbsor->isEnabled());

    form.kevesebboszlop->click();
    QCOMPARE(form.StringGrid1->ColCount(), 1);
    QVERIFY(form.kevesebboszlop->isEnabled());
    form.kevesebboszlop->click();
    QVERIFY(!form.kevesebboszlop->isEnabled());

    // A removed row comes back empty and refilled, never with its old score.
    addCriterion(form, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("9"));
    // The criterion is already there, so the new dog's cell is filled from its heading. The two
    // additions must also enable both remove buttons again.
    addDog(form, QStringLiteral("Bodri"));
    QCOMPARE(form.StringGrid1->Cells(1, 1), "1"s);
    QVERIFY(form.kevesebbsor->isEnabled());
    QVERIFY(form.kevesebboszlop->isEnabled());
}

void TableTest::nonIntegerMinimumAddsTheRowThenFails()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    addDog(form, QStringLiteral("Bodri"));
    addDog(form, QStringLiteral("Morzsa"));
    addCriterion(form, QStringLiteral("K"), QStringLiteral("x"), QStringLiteral("y"));
    // "x" sorts before "y", so the limits pass the text comparison, and the row and its heading
    // are in place before the minimum is converted.
    QCOMPARE(form.StringGrid1->RowCount(), 2);
    QCOMPARE(form.StringGrid1->Cells(0, 1), "K (x-y)"s);
    QVERIFY(form.adatvizsgal->isEnabled());
    // The conversion fails before any cell is filled, so both dogs stay empty, and a single error
    // is reported rather than one for each dog.
    QCOMPARE(rowTexts(form, 1), (Texts{"", ""}));
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("\"x\" is an invalid integer.\n")));
}

void TableTest::badHeadingStopsTheNewColumnAtItsRow()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    addCriterion(form, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("9"));
    // Accepted because "1" sorts before "12". With no dogs there is no cell to fill, and the
    // trouble shows only when a column is added.
    addCriterion(form, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("12"));
    addCriterion(form, QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("9"));
    addDog(form, QStringLiteral("Bodri"));
    QCOMPARE(form.StringGrid1->Cells(1, 0), "Bodri"s);
    // The new column is filled from the bottom up: row 3 gets its 3, row 2 fails on "B (1-12)",
    // where the dash stands in the minimum's place, and row 1 is never reached although its
    // heading is good. The name is written before the filling, and nothing is undone.
    QCOMPARE(form.StringGrid1->Cells(1, 3), "3"s);
    QCOMPARE(form.StringGrid1->Cells(1, 2), ""s);
    QCOMPARE(form.StringGrid1->Cells(1, 1), ""s);
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("\"-\" is an invalid integer.")));
}

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TableTest)
#include "tst_table.moc"
