// SPDX-License-Identifier: GPL-3.0-or-later
// The grid and the table editing commands, driven through the main window.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "desktop/Colors.h"
#include "grid/CurrentCellStyle.h"
#include "grid/GridHeader.h"
#include "grid/ScoreModel.h"
#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "table/Heading.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QtTest>

using namespace std::string_literals;
using Texts = std::vector<std::string>;

namespace {

// Gives the interface through which assistive programs read an object. Qt keeps it in a cache of
// its own, so the caller must not delete it.
QAccessibleInterface *heard(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// The class has no fields: a test builds the grid, window or image it needs, so tests do not
// depend on one another. A slot whose name ends in _data runs first and supplies the rows for the
// slot it is named after.
class TableWindowTest : public QObject {
    Q_OBJECT

private slots:
    void resizeKeepsAndDropsTexts();
    void gridShowsHeadingsFixedAndScoresEditable();
    void typedTextIsKeptInTheCodePage();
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
    void tabLeavesTheGridAndArrowsMoveInIt();
    void headingsKeepTheirLimits_data();
    void headingsKeepTheirLimits();
    void headingCutByTheModelKeepsItsLimits();
    void marksFollowTheTable();
    void showsLongTextsCut();
    void cellsLookAsQtDrawsThem_data();
    void cellsLookAsQtDrawsThem();
    void ringIsTwoPixelsInside_data();
    void ringIsTwoPixelsInside();
    void lineBreaksBecomeSpaces();
};

// Shrinking must really drop texts. If the table merely hid them, they would come back when it
// grows again, and a removed dog's scores would turn up under a new one.
void TableWindowTest::resizeKeepsAndDropsTexts()
{
    TStringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    // A text tells its own place: column 2, row 1 holds "21". A cell that moved during a resize
    // would therefore show up as a wrong number.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            grid.setCells(col, row, std::to_string(col * 10 + row));
    // Row 2 goes and comes back, so (1, 2), which held "12", must now be empty while rows 0 and 1
    // keep their texts.
    grid.setRowCount(2);
    grid.setRowCount(3);
    QCOMPARE(grid.Cells(1, 2), ""s);
    QCOMPARE(grid.Cells(2, 1), "21"s);
    // Column 2 goes with its "21", then columns 2 and 3 are added. Both must start empty, and
    // columns 0 and 1 must not shift.
    grid.setColCount(2);
    grid.setColCount(4);
    QCOMPARE(grid.Cells(2, 1), ""s);
    QCOMPARE(grid.Cells(3, 0), ""s);
    QCOMPARE(grid.Cells(1, 1), "11"s);
    QCOMPARE(grid.Cells(0, 1), "1"s);
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cells(9, 9), ""s); // outside the table reads as empty
}

// Two ways of counting meet here. The grid's Cells takes column then row and counts the headings,
// while the model takes row then column and counts scores alone, so Cells(1, 1) is index(0, 0).
void TableWindowTest::gridShowsHeadingsFixedAndScoresEditable()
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
    QCOMPARE(model->columnCount(), 2);
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("5"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bodri"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("Szőr (2-8)"));
    QCOMPARE(model->headerData(0, Qt::Vertical, Qt::BackgroundRole).value<QColor>(),
             QColor(240, 240, 240));
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(0, 0, 128));
    // This is Cells(2, 1), which was never set: the text colour is given for an empty cell too.
    QCOMPARE(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(),
             QColor(0, 0, 128));
    QCOMPARE(grid.horizontalHeader()->defaultSectionSize(), 80);
    QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 20);
    QCOMPARE(grid.verticalHeader()->width(), 80);
    QCOMPARE(grid.selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(grid.showGrid());
}

// Text typed in the grid goes through the model's setData and is stored as code page 1250 bytes,
// so characters outside that page are lost on entry, not at saving.
void TableWindowTest::typedTextIsKeptInTheCodePage()
{
    TStringGrid grid;
    grid.setColCount(2);
    grid.setRowCount(2);
    QAbstractItemModel *model = grid.model();
    // ő is byte F5 in code page 1250. The Chinese character has no place there and becomes a
    // question mark, which the model then shows as well.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("ő你")));
    QCOMPARE(grid.Cells(1, 1), "\xF5?"s);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("ő?"));
}

// With no dogs there is no score cell to fill, so the table grows by a heading and nothing else:
// two rows, counting the row of names, and still one column.
void TableWindowTest::addsCriterionWithoutDogsAsHeadingOnly()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    // The limits are not stored apart. They live in the heading's text, "Szőr (2-8)", from which
    // later steps have to read them back.
    addCriterion(form, QStringLiteral("Szőr"), QStringLiteral("2"), QStringLiteral("8"));
    QCOMPARE(form.StringGrid1->RowCount(), 2);
    QCOMPARE(form.StringGrid1->ColCount(), 1);
    QCOMPARE(form.StringGrid1->Cells(0, 1), cp("Szőr (2-8)"));
    QVERIFY(form.adatvizsgal->isEnabled());
    QVERIFY(form.kevesebbsor->isEnabled());
    QCOMPARE(form.szempontnev->text(), QStringLiteral("Szőr")); // criterion fields keep texts
    QCOMPARE(form.minszempont->currentText(), QStringLiteral("2"));
    QVERIFY(dialogs->messages.isEmpty());
}

// The mirror case: a dog without criteria is a name in row 0. Having either a dog or a criterion
// is enough to enable adatvizsgal.
void TableWindowTest::addsDogWithoutCriteriaAsNameOnly()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    addDog(form, QStringLiteral("Kis Bodri"));
    QCOMPARE(form.StringGrid1->ColCount(), 2);
    QCOMPARE(form.StringGrid1->RowCount(), 1);
    QCOMPARE(form.StringGrid1->Cells(1, 0), "Kis Bodri"s);
    QVERIFY(form.kutyanev->text().isEmpty()); // the dog field is emptied
    QVERIFY(form.adatvizsgal->isEnabled());
    QVERIFY(dialogs->messages.isEmpty());
}

// Cells are filled from two directions. A new dog takes the minimum of the criteria already there,
// and a new criterion puts its own minimum under the dogs already there.
void TableWindowTest::newCellsGetTheirCriterionsMinimum()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    addCriterion(form, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("8"));
    addCriterion(form, QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("9"));
    // Both dogs come after the criteria, so their columns are filled from the headings "A (2-8)"
    // and "B (5-9)": 2 and 5 for either dog.
    addDog(form, QStringLiteral("Bodri"));
    addDog(form, QStringLiteral("Morzsa"));
    QCOMPARE(rowTexts(form, 1), (Texts{"2", "2"}));
    QCOMPARE(rowTexts(form, 2), (Texts{"5", "5"}));
    // Now the dogs are there first, and the new row gets 3 in both columns.
    addCriterion(form, QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("4"));
    QCOMPARE(rowTexts(form, 3), (Texts{"3", "3"}));
    QVERIFY(dialogs->errors.isEmpty());
}

// The rows fit one rule: a name is accepted if it sorts after a single space as text. Empty text
// and a leading control character sort before it, one space equals it, and two spaces sort after
// it because they are longer.
void TableWindowTest::refusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one space") << QStringLiteral(" ") << false;
    QTest::newRow("control character first") << QStringLiteral("\x01Bodri") << false;
    QTest::newRow("two spaces") << QStringLiteral("  ") << true;
    QTest::newRow("space and letter") << QStringLiteral(" a") << true;
    // Ö is byte D6 in code page 1250. A comparison of signed bytes would take it for a negative
    // number and refuse the name.
    QTest::newRow("accented") << QStringLiteral("Ödön") << true;
}

void TableWindowTest::refusesNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    ScriptedDialogScope dialogs;
    MainWindow form;
    // The same name goes through both ways of adding, dog first, which fixes the order of the two
    // refusals expected below. The limits 1 and 9 are in order, so the name alone decides.
    addDog(form, name);
    addCriterion(form, name, QStringLiteral("1"), QStringLiteral("9"));
    QCOMPARE(form.StringGrid1->ColCount(), accepted ? 2 : 1);
    QCOMPARE(form.StringGrid1->RowCount(), accepted ? 2 : 1);
    const QStringList refusals{QStringLiteral("Nem adtál meg kutyanevet!"),
                               QStringLiteral("Nem adtad meg az új szempont nevét!")};
    QCOMPARE(dialogs->messages, accepted ? QStringList() : refusals);
    // Enabled in both cases: a refused name does not touch the remove button, and adatvizsgal is
    // what tells whether anything was added.
    QCOMPARE(form.kevesebboszlop->isEnabled(), true);
    QCOMPARE(form.adatvizsgal->isEnabled(), accepted);
}

// Limits are compared character by character, not as numbers. "12" and "9" pass because "1" sorts
// before "9", though 12 is the larger number; "7" and "3" are refused, and equal limits pass.
void TableWindowTest::comparesLimitsAsText_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("filled");
    QTest::newRow("equal limits") << "5"
                                  << "5" << true << "5";
    QTest::newRow("reversed") << "7"
                              << "3" << false << "";
    QTest::newRow("minimum typed 12") << "12"
                                      << "9" << true << "12";
    QTest::newRow("limits 10 and 9") << "10"
                                     << "9" << true << "10";
}

void TableWindowTest::comparesLimitsAsText()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(bool, accepted);
    QFETCH(QString, filled);
    ScriptedDialogScope dialogs;
    MainWindow form;
    addDog(form, QStringLiteral("Bodri"));
    // Switched off by hand first, so that finding it enabled afterwards proves that the accepted
    // criterion enabled it, and that a refused one did not.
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
    // The whole typed minimum reaches the cell: 12, not a single digit picked from the heading "K
    // (12-9)". Filling a new dog's column works differently; see
    // badHeadingStopsTheNewColumnAtItsRow.
    QCOMPARE(form.StringGrid1->Cells(1, 1), toCp1250(filled));
    QCOMPARE(form.StringGrid1->Cells(0, 1),
             toCp1250(QStringLiteral("K (%1-%2)").arg(minimum, maximum)));
}

// Reaching the limit and meeting it are two steps. The nineteenth criterion leaves the controls
// enabled; the next click adds nothing and disables them, without a message.
void TableWindowTest::stopsAtNineteenCriteria()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    for (int i = 1; i <= 19; ++i)
        addCriterion(form, QStringLiteral("Sz%1").arg(i), QStringLiteral("1"), QStringLiteral("9"));
    // Twenty rows are the row of names and nineteen criteria.
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    QVERIFY(form.tobbsor->isEnabled());

    form.tobbsor->click();
    QCOMPARE(form.StringGrid1->RowCount(), 20);
    for (QWidget *control : std::initializer_list<QWidget *>{form.tobbsor, form.szempontnev,
                                                             form.minszempont, form.maxszempont})
        QVERIFY(!control->isEnabled());
    QVERIFY(dialogs->messages.isEmpty());

    // Removing one row makes room again, and the four controls must come back together, or the
    // user could not enter the next criterion.
    form.kevesebbsor->click();
    QCOMPARE(form.StringGrid1->RowCount(), 19);
    for (QWidget *control : std::initializer_list<QWidget *>{form.tobbsor, form.szempontnev,
                                                             form.minszempont, form.maxszempont})
        QVERIFY(control->isEnabled());
}

// The same two steps for dogs: six fit, which makes seven columns with the headings, and the
// attempt at a seventh is what disables the controls.
void TableWindowTest::stopsAtSixDogs()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    for (int i = 1; i <= 6; ++i)
        addDog(form, QStringLiteral("Kutya %1").arg(i));
    QCOMPARE(form.StringGrid1->ColCount(), 7);
    addDog(form, QStringLiteral("Hetedik"));
    QCOMPARE(form.StringGrid1->ColCount(), 7);
    QVERIFY(!form.tobboszlop->isEnabled());
    QVERIFY(!form.kutyanev->isEnabled());
    // An accepted name is cleared from its field. This one was not added, so it stays for the user
    // to add once a column is free.
    QCOMPARE(form.kutyanev->text(), QStringLiteral("Hetedik"));
    QVERIFY(dialogs->messages.isEmpty());

    form.kevesebboszlop->click();
    QCOMPARE(form.StringGrid1->ColCount(), 6);
    QVERIFY(form.tobboszlop->isEnabled());
    QVERIFY(form.kutyanev->isEnabled());
}

// A remove button goes off when it is clicked with nothing left to remove, not when the last row
// or column goes. Two clicks are therefore needed for a table of one criterion and one dog.
void TableWindowTest::removeButtonsDisableOnlyWhenNothingIsLeft()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    addCriterion(form, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("9"));
    addDog(form, QStringLiteral("Bodri"));
    // A score that differs from the minimum, so that the end of the test can tell a refilled cell
    // (1) from a leftover one (7).
    form.StringGrid1->setCells(1, 1, "7");

    form.kevesebbsor->click();
    QCOMPARE(form.StringGrid1->RowCount(), 1);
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
    addDog(form, QStringLiteral("Bodri"));
    QCOMPARE(form.StringGrid1->Cells(1, 1), "1"s);
    QVERIFY(form.kevesebbsor->isEnabled());
    QVERIFY(form.kevesebboszlop->isEnabled());
}

// The limits pass the text comparison, as "x" sorts before "y", so the heading is written before
// the minimum is found to be no number. The failure leaves the row in place with empty cells.
void TableWindowTest::nonIntegerMinimumAddsTheRowThenFails()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    addDog(form, QStringLiteral("Bodri"));
    addDog(form, QStringLiteral("Morzsa"));
    addCriterion(form, QStringLiteral("K"), QStringLiteral("x"), QStringLiteral("y"));
    QCOMPARE(form.StringGrid1->RowCount(), 2);
    QCOMPARE(form.StringGrid1->Cells(0, 1), "K (x-y)"s);
    QVERIFY(form.adatvizsgal->isEnabled());
    QCOMPARE(rowTexts(form, 1), (Texts{"", ""}));
    // One error for two dogs: the first failed conversion ends the filling instead of failing
    // again in the second column.
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("\"x\" is an invalid integer.\n")));
}

// The new column is filled from the last row upwards, and the first heading that cannot be read
// ends it. Row 3 has its 3 by then, row 2 fails, and row 1 is never reached although its heading
// is good.
void TableWindowTest::badHeadingStopsTheNewColumnAtItsRow()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    addCriterion(form, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("9"));
    addCriterion(form, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("12"));
    addCriterion(form, QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("9"));
    addDog(form, QStringLiteral("Bodri"));
    QCOMPARE(form.StringGrid1->Cells(1, 0), "Bodri"s);
    QCOMPARE(form.StringGrid1->Cells(1, 3), "3"s);
    QCOMPARE(form.StringGrid1->Cells(1, 2), ""s);
    QCOMPARE(form.StringGrid1->Cells(1, 1), ""s);
    QCOMPARE(dialogs->errors.size(), 1);
    // The minimum is taken as the fourth character from the heading's end. In "C (3-9)" that is 3,
    // but in "B (1-12)" the two-digit maximum shifts it onto the hyphen, which is then what the
    // error quotes.
    QVERIFY(dialogs->errors[0].startsWith(QStringLiteral("\"-\" is an invalid integer.")));
}

// Tab must not step from cell to cell, as a Qt table view does by default: a keyboard user would
// have to walk the whole table to reach the buttons. The arrows do the moving inside.
void TableWindowTest::tabLeavesTheGridAndArrowsMoveInIt()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    fillTable(form, {"A (1-9)", "B (1-9)"}, {"Bodri", "Füles"}, {{"1", "2"}, {"3", "4"}});
    form.show();
    // Without an active window QApplication::focusWidget() gives null, so the focus checks below
    // would fail for a reason outside the grid.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TStringGrid *grid = form.StringGrid1;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.tobboszlop);
    // Tab has just taken the focus away, so it is put back first; otherwise Backtab would not be
    // tried from the grid.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab);
    // The last control before the grid: the test file choice, on its checked button.
    QCOMPARE(QApplication::focusWidget(), form.RadioButton1);
}

// A heading too wide for its column is cut in the middle, so that the limits stay readable. The
// start and end columns hold what must be seen at either side of the cut.
void TableWindowTest::headingsKeepTheirLimits_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // Start and end are both the full text here, so a heading that fits may not be shortened at
    // all.
    QTest::newRow("short heading whole") << "Szőr (2-8)"
                                         << "Szőr (2-8)"
                                         << "Szőr (2-8)";
    // Windows' font engine gives the same Arial a pixel more here, and one letter less.
#ifdef Q_OS_WIN
    QTest::newRow("criterion") << "Engedelmesség (2-8)"
                               << "Enge"
                               << "… (2-8)";
#else
    QTest::newRow("criterion") << "Engedelmesség (2-8)"
                               << "Enged"
                               << "… (2-8)";
#endif
    QTest::newRow("accented") << "Összbenyomás (1-9)"
                              << "Össz"
                              << "… (1-9)";
    QTest::newRow("dog name") << "Öreg Morzsa von Hohenstein"
                              << "Öreg"
                              << "…";
    // A two-digit minimum is not taken for limits, so this heading is cut at its end like a dog's
    // name.
    QTest::newRow("no limits") << "Gyorsaság (12-9)"
                               << "Gyors"
                               << "…";
}

// Calls the header's fitting function directly with the text, limits, font and width, so the
// result can be read as text instead of being judged from pixels.
void TableWindowTest::headingsKeepTheirLimits()
{
    QFETCH(QString, heading);
    QFETCH(QString, start);
    QFETCH(QString, end);
    MainWindow form;
    fillTable(form, {toCp1250(heading)}, {toCp1250(heading)}, {{"5"}});
    const QAbstractItemModel *model = form.StringGrid1->model();
    QHeaderView *header = form.StringGrid1->verticalHeader();
    // The room for text is the 80 pixel header less a margin on both sides: with a margin of 4
    // that leaves 72.
    const int width = 80 - 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const QString drawn =
        GridHeader::fitted(model->headerData(0, Qt::Vertical).toString(),
                           model->headerData(0, Qt::Vertical, ScoreModel::LimitsRole).toString(),
                           header->fontMetrics(), width);
    QVERIFY2(drawn.startsWith(start) && drawn.endsWith(end), qPrintable(drawn));
    // The checks above would also pass for a text too long to draw, so its width is measured as
    // well.
    QVERIFY(header->fontMetrics().horizontalAdvance(drawn) <= width);

    // The table, what is saved and what is heard keep the whole text.
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), heading);
    QCOMPARE(form.StringGrid1->Cells(0, 1), toCp1250(heading));
}

// The fitting function cannot find the limits in a text that was cut before it got there. They
// have to come separately, through LimitsRole, which still knows the heading's end.
void TableWindowTest::headingCutByTheModelKeepsItsLimits()
{
    // A cell shows at most 255 characters, so the model's text has lost the limits already.
    MainWindow form;
    fillTable(form, {std::string(300, 'x') + " (2-8)"}, {"Bodri"}, {{"5"}});
    const QAbstractItemModel *model = form.StringGrid1->model();
    // Confirms the premise: from 306 characters the shown text has lost its last six. Were it
    // whole, the test would prove nothing about LimitsRole.
    QVERIFY(!model->headerData(0, Qt::Vertical).toString().endsWith(QStringLiteral(" (2-8)")));
    const QString drawn =
        GridHeader::fitted(model->headerData(0, Qt::Vertical).toString(),
                           model->headerData(0, Qt::Vertical, ScoreModel::LimitsRole).toString(),
                           form.StringGrid1->verticalHeader()->fontMetrics(), 72);
    QVERIFY2(drawn.startsWith(u'x') && drawn.endsWith(QStringLiteral("… (2-8)")),
             qPrintable(drawn));
}

// Marks and verdict describe the table as it was when examined, so a change of any of the three
// kinds tried here must clear them at once; otherwise they would point at the wrong dogs.
void TableWindowTest::marksFollowTheTable()
{
    WorkingFolder folder;
    folder.addShipped({"proba1.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    const QAbstractItemModel *model = form.StringGrid1->model();
    QSignalSpy repaints(&form.StringGrid1->scores(), &ScoreModel::marksChanged);
    // Takes the table's column number, as highlightedColumns does. The model leaves out the
    // heading column, hence the minus one: dog 3 is section 2.
    auto background = [&](int column) {
        return model->headerData(column - 1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
    };
    for (int way = 0; way < 3; ++way) {
        // The scores are 5 5 for Bodri, 1 1 for Füles and 3 3 for Morzsa. Bodri beats both others,
        // yet a single pair is marked, the winner's column before the loser's.
        fillTable(form, {"A (1-9)", "B (1-9)"}, {"Bodri", cp("Füles"), "Morzsa"},
                  {{"5", "5"}, {"1", "1"}, {"3", "3"}});
        // A click on a disabled button does nothing, so the button is enabled by hand instead of
        // relying on how the table was filled.
        form.adatvizsgal->setEnabled(true);
        form.adatvizsgal->click();
        // Morzsa, the last dog, wins first: over Füles.
        QCOMPARE(form.StringGrid1->highlightedColumns(), (std::vector<int>{3, 2}));
        QVERIFY(background(3) != background(2));
        QVERIFY(background(3) != clBtnFace && background(2) != clBtnFace);
        QCOMPARE(background(1), clBtnFace);
        QVERIFY(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("Minden szempontban jobb, mint Füles.")));
        QVERIFY(model->headerData(1, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("Morzsa minden szempontban jobb nála.")));

        // Marking the pair has sent signals of its own. Dropping them leaves those that the coming
        // change causes.
        repaints.clear();
        if (way == 0)
            form.kevesebbsor->click();
        else if (way == 1)
            addDog(form, QStringLiteral("Bundás"));
        else
            form.probagomb->click();
        // Gone from the model and from the screen (the names' header repaints); the verdict no
        // longer names the pair but says that it is out of date.
        QVERIFY(form.StringGrid1->highlightedColumns().empty());
        QCOMPARE(background(3), clBtnFace);
        // The signal is required when a row is removed or a dog added; the third way, through
        // probagomb, is let through without it.
        QVERIFY(way == 2 || !repaints.isEmpty());
        const QString outdated = QStringLiteral("A táblázat a vizsgálat óta megváltozott.");
        QCOMPARE(form.ertekeles->toolTip(), outdated);
        // What is seen in the tooltip must also be heard, so the accessible description has to
        // change along with it.
        QCOMPARE(heard(form.ertekeles)->text(QAccessible::Description), outdated);
    }
}

// The four combinations of focus and selection, since Qt's style may paint a cell differently in
// each of them.
void TableWindowTest::cellsLookAsQtDrawsThem_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("selectRow");
    QTest::newRow("current cell, focus on the grid") << true << false;
    QTest::newRow("a row selected, focus on the grid") << true << true;
    QTest::newRow("a row selected, focus elsewhere") << false << true;
    QTest::newRow("current cell, focus elsewhere") << false << false;
}

void TableWindowTest::cellsLookAsQtDrawsThem()
{
    // The grid's own drawing of a cell must give Qt's pixels: texts short and long (cut with
    // "…"), empty, accented, spaced, in every state a cell can be in.
    QFETCH(bool, focused);
    QFETCH(bool, selectRow);
    ScriptedDialogScope dialogs;
    MainWindow form;
    const std::string accented = toCp1250(QStringLiteral("Őrző ű"));
    fillTable(form, {"A (1-9)", "B (1-9)", "C (1-9)"}, {"Bodri", "Füles", "Kis Bodri"},
              {{"1", "", " 7 "}, {"10", accented, std::string(40, 'W')}, {"9", "x y", "-"}});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TStringGrid *grid = form.StringGrid1;
    grid->setFocus();
    // Made current while the grid has the focus. The focus moves away later, if the row asks for
    // it, so that a current cell exists in all four cases.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    // Select without Clear adds to the selection. The row is the current cell's own, so that cell
    // is drawn both current and selected.
    if (selectRow)
        grid->selectionModel()->select(grid->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!focused)
        form.kutyanev->setFocus();
    // Focus and selection changes leave events waiting. They are handled before the first picture,
    // or the two pictures could show different states.
    QApplication::processEvents();
    const QImage ours = grid->viewport()->grab().toImage();
    QStyledItemDelegate qts;
    QAbstractItemDelegate *own = grid->itemDelegate();
    // The same view is drawn twice with nothing but the delegate changed. A view does not own its
    // delegate, so the grid's own one survives the swap and must be put back before qts goes out
    // of scope.
    grid->setItemDelegate(&qts);
    const QImage theirs = grid->viewport()->grab().toImage();
    grid->setItemDelegate(own);
    QCOMPARE(ours.size(), theirs.size());
    QVERIFY(ours == theirs);
}

// Laying out a text of a megabyte would stall the window, so what is shown is cut, while what is
// edited or stored is not.
void TableWindowTest::showsLongTextsCut()
{
    const std::string huge(1 << 20, 'x');
    CellTable table = makeTable({huge + " (1-9)"}, {huge}, {{huge}});
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.StringGrid1->setTable(table);
    const QAbstractItemModel *model = form.StringGrid1->model();
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        // Room for 255 characters and the "…" after them; the tooltip below may have 300 and its
        // "…".
        QVERIFY(model->headerData(0, orientation, Qt::DisplayRole).toString().size() <= 256);
        QVERIFY(model->headerData(0, orientation, Qt::ToolTipRole).toString().size() <= 301);
        QVERIFY(model->headerData(0, orientation, Qt::ToolTipRole).toString().endsWith(u'…'));
        // The size stays that of an ordinary heading, however long the text.
        QCOMPARE(model->headerData(0, orientation, Qt::SizeHintRole).toSize(), QSize(80, 20));
    }
    QVERIFY(model->index(0, 0).data(Qt::DisplayRole).toString().size() <= 256);
    // The editor must get the whole text, since a cut one would be written back over the cell when
    // editing ends.
    QCOMPARE(model->index(0, 0).data(Qt::EditRole).toString().size(), 1 << 20);
    QCOMPARE(form.StringGrid1->Cells(1, 0), huge); // the table itself keeps every byte

    // The error box quotes the first 255 bytes of a text that is no integer.
    try {
        StrToInt(huge);
        // Reached if nothing was thrown; without it the test would pass in silence.
        QFAIL("no failure");
    } catch (const EConvertError &failure) {
        // Byte 85 is the "…" of code page 1250, as the error text is kept in that page and not in
        // Unicode.
        QCOMPARE(failure.what(), '"' + std::string(255, 'x') + "\x85\" is an invalid integer");
    }
}

void TableWindowTest::ringIsTwoPixelsInside_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("cell") << QRect(3, 2, 64, 22) << 1.0 << false;
    QTest::newRow("wide button") << QRect(0, 0, 419, 33) << 1.0 << true;
    // Two pixels from either side use up all four, so the inner rectangle is empty and all 16
    // pixels belong to the ring.
    QTest::newRow("smallest") << QRect(1, 1, 4, 4) << 1.0 << false;
    QTest::newRow("odd, at 1.25") << QRect(3, 2, 17, 5) << 1.25 << true;
    QTest::newRow("cell, at 2") << QRect(1, 3, 64, 22) << 2.0 << false;
}

void TableWindowTest::ringIsTwoPixelsInside()
{
    // The ring covers the two outermost pixels of its rectangle all round, in its colour, hard
    // edged, and nothing else, whatever the painter's scale or hints.
    QFETCH(QRect, rect);
    QFETCH(qreal, scale);
    QFETCH(bool, antialiased);
    const QColor ring(48, 140, 198);
    // The image has the scaled number of pixels, 550 x 50 at 1.25, and the ratio set below lets
    // the painter go on in unscaled coordinates. The format has no alpha, so a softened edge would
    // show as a third colour.
    QImage image(QSize(440, 40) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        // In a block of its own, so that the painter has finished with the image before its pixels
        // are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        drawFocusRing(&painter, rect, ring);
    }
    // Edges are rounded one by one, not widths. At 1.25 the rectangle from 3 to 20 has its outer
    // edges at 4 and 25 and its inner ones at 6 and 23, two pixels of ring on either side.
    const auto device = [scale](int logical) { return qRound(logical * scale); };
    const QRect outer(QPoint(device(rect.left()), device(rect.top())),
                      QPoint(device(rect.right() + 1) - 1, device(rect.bottom() + 1) - 1));
    // QRect's right() and bottom() lie one inside the edge, so right() - 1 is the edge moved in by
    // two; the last -1 turns it back into the last pixel covered.
    const QRect inner(QPoint(device(rect.left() + 2), device(rect.top() + 2)),
                      QPoint(device(rect.right() - 1) - 1, device(rect.bottom() - 1) - 1));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool onRing = outer.contains(x, y) && !inner.contains(x, y);
            // Both colours are checked, so this catches a gap in the ring as well as paint outside
            // it, and names the first wrong pixel.
            if (image.pixelColor(x, y) != (onRing ? ring : QColor(Qt::white)))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

// Names and scores are single lines. A break is replaced however the text arrives: set by code,
// pasted, put in a limit box or written through the model.
void TableWindowTest::lineBreaksBecomeSpaces()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.kutyanev->setText(QStringLiteral("Kis\nBodri"));
    QCOMPARE(form.kutyanev->text(), QStringLiteral("Kis Bodri"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Gyors\r\naság"));
    form.szempontnev->clear();
    form.szempontnev->paste();
    // The carriage return and the line feed are replaced one for one, which gives two spaces.
    QCOMPARE(form.szempontnev->text(), QStringLiteral("Gyors  aság"));
    form.minszempont->setCurrentText(QStringLiteral("1\n"));
    QCOMPARE(form.minszempont->currentText(), QStringLiteral("1 "));

    addCriterion(form, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("9"));
    addDog(form, QStringLiteral("Bodri"));
    QAbstractItemModel *model = form.StringGrid1->model();
    // The space stays in the stored score: the break is replaced, not trimmed, even at the end of
    // the text.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("5\r")));
    QCOMPARE(form.StringGrid1->Cells(1, 1), "5 "s);
}

QTEST_MAIN(TableWindowTest)
#include "tst_table_window.moc"
