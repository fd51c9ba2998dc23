// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears and what a keyboard user can do and see: the spoken verdict, the
// grid's cells with their criterion, the first Tab into a name field, no Tab trap, Return, a
// visible focus, marks that are not colour alone, a verdict that says when it is out of date,
// and messages that name what they speak of. The Orca test (orca.sh) hears the same for real.
#include "Announcements.h"
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "desktop/Colors.h"
#include "ui/FocusRing.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QHeaderView>
#include <QtTest>

namespace {

// proba1.txt: three criteria, four dogs; Bodri beats Kis Bodri everywhere.
void loadProba1(MainWindow &form)
{
    // The score lists run dog by dog, each in criterion order, while the grid shows dogs as
    // columns and criteria as rows: Bodri's 7, 8, 6 fill column 1 from row 1 down. Bodri against
    // Kis Bodri is 7 > 5, 8 > 6 and 6 > 4. Every other pair fails in some criterion, for example
    // Bodri's 7 against Morzsa's 9, so the tests can rely on exactly one winning pair.
    fillTable(form, {cp("Szőrzet (1-9)"), cp("Gyorsaság (1-9)"), cp("Engedelmesség (2-8)")},
              {"Bodri", "Kis Bodri", "Morzsa", cp("Füles")},
              {{"7", "8", "6"}, {"5", "6", "4"}, {"9", "3", "5"}, {"4", "9", "7"}});
}

// Qt reports a focus widget only for the active window, so tests that read the focus or send keys
// to a focused control call this before they set the focus.
void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The table this returns counts the headings as cells: row 0 holds the dogs and column 0 the
// criteria. A model index (r, c) is therefore cell (r + 1, c + 1) here. Qt's accessibility cache
// owns the interface, so callers must not delete it.
QAccessibleTableInterface *gridTable(MainWindow &form)
{
    return QAccessible::queryAccessibleInterface(form.StringGrid1)->tableInterface();
}

// Relative luminance, from 0 for black to 1 for white. Each channel is first made linear and then
// weighted; the weights add up to 1, so a white pixel gives exactly 1.
double luminance(const QColor &color)
{
    const auto channel = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) +
           0.0722 * channel(color.blue());
}

// The contrast ratio of two colours, in either order because the lighter one always goes on top.
// Equal colours give 1, and black on white gives 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Expected as the accessible description of the verdict label once the table has changed, and
// expected to be gone after the next examination.
const QString stale = QStringLiteral("A táblázat a vizsgálat óta megváltozott.");
const QString found =
    QStringLiteral("Van olyan kutya, amelyik mindenben jobb valamelyik másiknál.");

} // namespace

// Each test builds its own window, so no table, focus or verdict carries over from one test or
// data row to the next. A slot ending in _data supplies the rows for the slot of the same name,
// which reads them with QFETCH by column name.
class AccessWindowTest : public QObject {
    Q_OBJECT

private slots:
    void verdictIsAnnouncedWhereTheFocusIs_data();
    void verdictIsAnnouncedWhereTheFocusIs();
    void loadedTestDataIsAnnounced();
    void gridRowsStartWithTheirCriterion_data();
    void gridRowsStartWithTheirCriterion();
    void gridFocusReachesTheCurrentCell();
    void nameFieldsSpeakOnTheFirstTab_data();
    void nameFieldsSpeakOnTheFirstTab();
    void tabLeavesTheHelpText_data();
    void tabLeavesTheHelpText();
    void tabLeavesTheCellEditor_data();
    void tabLeavesTheCellEditor();
    void returnPressesTheFocusedButton();
    void returnInANameFieldAdds_data();
    void returnInANameFieldAdds();
    void focusIsSeenOnEveryControl_data();
    void focusIsSeenOnEveryControl();
    void ringGoesRoundAListNotItsText();
    void gridShowsItsCurrentCell();
    void selectionWithoutFocusLooksInactive();
    void pairIsMarkedBesidesColour();
    void changedTableMakesTheVerdictStale_data();
    void changedTableMakesTheVerdictStale();
    void slotFilesAreNamedWithTheRightArticle();
    void missingSlotFileIsNamed();
};

void AccessWindowTest::verdictIsAnnouncedWhereTheFocusIs_data()
{
    QTest::addColumn<bool>("beats");
    QTest::addColumn<QString>("announced");
    // An announcement is expected as two parts joined by " | ": the verdict, then the sentence
    // naming the pair. When there is no pair the second part is empty and the separator still ends
    // the string.
    QTest::newRow("found") << true
                           << found + QStringLiteral(
                                          " | Bodri minden szempontban jobb, mint Kis Bodri.");
    QTest::newRow("not found") << false
                               << QStringLiteral("Nincs egyetlen olyan kutya se, amelyik "
                                                 "mindenben jobb valamelyik másiknál. | ");
}

// Presses the examine button by keyboard and checks both the spoken text and that the focus has
// not moved: the user hears the verdict without being taken away from the button.
void AccessWindowTest::verdictIsAnnouncedWhereTheFocusIs()
{
    QFETCH(bool, beats);
    QFETCH(QString, announced);
    MainWindow form;
    showActive(form);
    fillTable(form, {cp("Szőr (1-9)")}, {"Bodri", "Kis Bodri"},
              {{beats ? "5" : "3"}, {beats ? "3" : "5"}});
    // With beats false the table starts as 3 against 5, which Kis Bodri would win; writing 3 into
    // column 2, row 1 makes it 3 against 3, and a tie is no win.
    if (!beats) // the pair the other way round is found too; make it equal instead
        form.StringGrid1->setCells(2, 1, "3");
    // Must come before setFocus, because a disabled widget does not take the focus.
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->setFocus();
    // Made once the table and the focus are ready, just before the key press, since the comparison
    // below allows exactly one announcement.
    Announcements announcements(form);
    QTest::keyClick(form.adatvizsgal, Qt::Key_Space);
    QCOMPARE(announcements.said, QStringList{announced});
    QCOMPARE(QApplication::focusWidget(), form.adatvizsgal);
    // The same verdict again is said again.
    form.adatvizsgal->click();
    // Only the count is compared here: a repeated verdict must not be dropped because its text is
    // unchanged.
    QCOMPARE(announcements.said.size(), 2);
}

void AccessWindowTest::loadedTestDataIsAnnounced()
{
    // The folder, the dialog scope and the window are declared in this order, so the window is
    // destroyed first and has the other two for its whole life.
    WorkingFolder folder;
    folder.addShipped({"proba1.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    showActive(form);
    Announcements announcements(form);
    form.probagomb->click();
    // The message counts dogs and criteria without the heading row and column, and ends with the
    // bare separator because loading has no second part to say.
    QCOMPARE(announcements.said, QStringList{QStringLiteral(
                                     "A proba1.txt próbafájl betöltve: 4 kutya, 3 szempont. | ")});
}

void AccessWindowTest::gridRowsStartWithTheirCriterion_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("rowHeader");
    QTest::addColumn<QString>("columnHeader");
    // Rows and columns here count the headings. Row 2, column 1 is the second criterion of the
    // first dog: Bodri's Gyorsaság, 8.
    QTest::newRow("score") << 2 << 1 << "8" << int(QAccessible::Cell) << "Gyorsaság (1-9)"
                           << "Bodri";
    QTest::newRow("last score") << 3 << 4 << "7" << int(QAccessible::Cell) << "Engedelmesség (2-8)"
                                << "Füles";
    // A heading is its own header: the criterion cell names itself as row header and has no column
    // header. The dog cell in the next data row mirrors this.
    QTest::newRow("criterion") << 2 << 0 << "Gyorsaság (1-9)" << int(QAccessible::RowHeader)
                               << "Gyorsaság (1-9)"
                               << "";
    QTest::newRow("dog") << 0 << 2 << "Kis Bodri" << int(QAccessible::ColumnHeader) << ""
                         << "Kis Bodri";
}

void AccessWindowTest::gridRowsStartWithTheirCriterion()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, rowHeader);
    QFETCH(QString, columnHeader);
    MainWindow form;
    loadProba1(form);
    form.show();
    QAccessibleTableInterface *table = gridTable(form);
    QVERIFY(table);
    // Three criteria and the heading row make 4 rows; four dogs and the heading column make 5
    // columns.
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 5);
    QAccessibleInterface *cell = table->cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(int(cell->role()), role);
    // Turns a missing header into an empty string, so the heading rows of the data can expect ""
    // without a separate branch.
    const auto headerName = [](const QList<QAccessibleInterface *> &cells) {
        return cells.isEmpty() ? QString() : cells.first()->text(QAccessible::Name);
    };
    QCOMPARE(headerName(cell->tableCellInterface()->rowHeaderCells()), rowHeader);
    QCOMPARE(headerName(cell->tableCellInterface()->columnHeaderCells()), columnHeader);
    // One object per cell, found again by its place.
    QCOMPARE(table->cellAt(row, column), cell);
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(form.StringGrid1);
    // The child number and the cell must lead back to each other, because focus events name a cell
    // by its child number alone.
    QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
}

// QTableView reports the focus on a cell by its child number counted with the headings, row
// by row; the grid's children are numbered so, and the focused child is the current cell.
void AccessWindowTest::gridFocusReachesTheCurrentCell()
{
    MainWindow form;
    loadProba1(form);
    showActive(form);
    form.StringGrid1->setFocus();
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(1, 2));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(form.StringGrid1);
    // The model counts only the dogs, so the heading column is added: 4 + 1 = 5 cells in each row.
    const int columns = form.StringGrid1->model()->columnCount() + 1;
    // For model index (1, 2) this is (1 + 1) * 5 + 2 + 1 = 13. Counting 5 to a row from 0, child
    // 13 lies in row 2, column 3 of the table with headings.
    QAccessibleInterface *reported = grid->child((1 + 1) * columns + 2 + 1);
    QVERIFY(reported);
    QCOMPARE(reported->text(QAccessible::Name), QStringLiteral("3")); // Morzsa's Gyorsaság
    QVERIFY(reported->state().focused);
    QCOMPARE(grid->focusChild(), reported);
}

void AccessWindowTest::nameFieldsSpeakOnTheFirstTab_data()
{
    QTest::addColumn<QString>("field");
    // These are object names, by which the test finds the field in the window.
    QTest::newRow("dog name") << "kutyanev";
    QTest::newRow("criterion name") << "szempontnev";
}

// Orca takes a caret move that comes before the focus news as the focus itself, silently: a
// field must not report its first caret position when the Tab key first brings the focus.
void AccessWindowTest::nameFieldsSpeakOnTheFirstTab()
{
    QFETCH(QString, field);
    MainWindow form;
    showActive(form);
    auto *edit = form.findChild<QLineEdit *>(field);
    // Connected before the focus is set, so a caret move made while the field is gaining the focus
    // is counted too.
    QSignalSpy caretMoves(edit, &QLineEdit::cursorPositionChanged);
    // The reason matters: a line edit handles focus from the Tab key in its own way, selecting its
    // text, and that can move the caret.
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(caretMoves.size(), 0);
}

void AccessWindowTest::tabLeavesTheHelpText_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
}

// A plain text edit normally takes Tab as a character to insert. Here either key must move on to
// the close button, and the unchanged text proves that no tab character was typed on the way.
void AccessWindowTest::tabLeavesTheHelpText()
{
    QFETCH(int, key);
    WorkingFolder folder;
    folder.addShipped({"tajekoztato.dat"});
    ScriptedDialogScope dialogs;
    HelpWindow help;
    showActive(help);
    QPlainTextEdit *memo = help.Memo1();
    memo->setFocus();
    const QString text = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), help.bezargomb);
    QCOMPARE(memo->toPlainText(), text);
    // The text stays editable and Return still makes a new line.
    memo->setFocus();
    // Each line of a plain text edit is one block, so a single Return must raise the count by
    // exactly one.
    const int lines = memo->blockCount();
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->blockCount(), lines + 1);
}

void AccessWindowTest::tabLeavesTheCellEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
}

// The key goes where it goes from the grid when no cell is edited, and the typed score stays.
void AccessWindowTest::tabLeavesTheCellEditor()
{
    QFETCH(int, key);
    MainWindow form;
    loadProba1(form);
    showActive(form);
    form.StringGrid1->setFocus();
    // Pressed first with no editor open, to learn where the key leads from the grid. That widget
    // then serves as the expected target, so the test does not fix the tab order itself.
    QTest::keyClick(form.StringGrid1, Qt::Key(key));
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next != form.StringGrid1);
    form.StringGrid1->setFocus();
    // Model index (0, 0) is the first score, which the last check reads as Cells(1, 1). It holds 7
    // at first, so a 4 found there can only come from the typing.
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
    QTest::keyClick(form.StringGrid1, Qt::Key_4);
    QWidget *editor = QApplication::focusWidget();
    // The digit must have opened an editor inside the grid. Without this check the next key could
    // go to the grid itself and the test would pass without trying the editor.
    QVERIFY(editor && editor != form.StringGrid1 && form.StringGrid1->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(form.StringGrid1->Cells(1, 1), std::string("4"));
}

void AccessWindowTest::returnPressesTheFocusedButton()
{
    MainWindow form;
    loadProba1(form);
    showActive(form);
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->setFocus();
    QTest::keyClick(form.adatvizsgal, Qt::Key_Return);
    QCOMPARE(form.ertekeles->text(), found);
    // Emptied so that the text checked after the keypad Enter cannot be left over from Return.
    form.ertekeles->clear();
    QTest::keyClick(form.adatvizsgal, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form.ertekeles->text(), found);
}

void AccessWindowTest::returnInANameFieldAdds_data()
{
    QTest::addColumn<bool>("dog");
    QTest::addColumn<int>("dogsBefore");
    QTest::addColumn<int>("colsAfter");
    QTest::addColumn<int>("rowsAfter");
    // The column and row counts include the headings, so an empty table is 1 by 1. Adding a dog
    // makes it 2 by 1, adding a criterion 1 by 2. With six dogs there are already 7 columns, and
    // the seventh dog is expected to be refused.
    QTest::newRow("dog") << true << 0 << 2 << 1;
    QTest::newRow("dog at the limit") << true << 6 << 7 << 1;
    QTest::newRow("criterion") << false << 0 << 1 << 2;
}

void AccessWindowTest::returnInANameFieldAdds()
{
    QFETCH(bool, dog);
    QFETCH(int, dogsBefore);
    QFETCH(int, colsAfter);
    QFETCH(int, rowsAfter);
    ScriptedDialogScope dialogs;
    MainWindow form;
    showActive(form);
    for (int i = 0; i < dogsBefore; ++i)
        addDog(form, QStringLiteral("Kutya%1").arg(i));
    QLineEdit *field = dog ? form.kutyanev : form.szempontnev;
    field->setFocus();
    field->setText(QStringLiteral("Rex"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(form.StringGrid1->ColCount(), colsAfter);
    QCOMPARE(form.StringGrid1->RowCount(), rowsAfter);
    // Skipped at the dog limit, where 7 > 6 + 1 is false and no Rex was added. A new dog stands in
    // the last column of row 0, a new criterion in column 0 of row 1. Only the first three
    // characters are compared, so whatever follows the name in a criterion heading does not
    // matter.
    if (colsAfter > dogsBefore + 1 || !dog)
        QCOMPARE(form.StringGrid1->Cells(dog ? colsAfter - 1 : 0, dog ? 0 : 1).substr(0, 3),
                 std::string("Rex"));
}

void AccessWindowTest::focusIsSeenOnEveryControl_data()
{
    QTest::addColumn<QString>("control");
    // Object names of controls that must take the focus in a fresh window: the test enables
    // nothing and fills no table before it asks for the focus.
    for (const char *name : {"StringGrid1", "tobboszlop", "kevesebboszlop", "kevesebbsor",
                             "tobbsor", "exitgomb", "probagomb", "kutyanev", "szempontnev",
                             "maxszempont", "minszempont", "ellenoriz", "RadioButton1"})
        QTest::newRow(name) << name;
}

// A ring of at least 3:1 against the window stands round the control that has the focus.
void AccessWindowTest::focusIsSeenOnEveryControl()
{
    QFETCH(QString, control);
    MainWindow form;
    showActive(form);
    auto *widget = form.findChild<QWidget *>(control);
    widget->setFocus();
    // An editable list hands the focus to the text field inside it, so a focused direct child
    // counts as well. The check is retried while events run.
    QTRY_COMPARE(QApplication::focusWidget() == widget ||
                     QApplication::focusWidget()->parentWidget() == widget,
                 true);
    auto *ring = form.findChild<QFocusFrame *>();
    QVERIFY(ring);
    QCOMPARE(ring->widget(), widget);
    QVERIFY(ring->isVisible());
    const QImage shot = form.grab().toImage();
    // One pixel outside the left edge, at half the control's height and in window coordinates. The
    // ring must therefore be drawn outside the control to be found here.
    const QPoint left = widget->mapTo(&form, QPoint(-1, widget->height() / 2));
    const QColor ringColour = shot.pixelColor(left);
    QVERIFY2(contrast(ringColour, clBtnFace) >= 3.0,
             qPrintable(QStringLiteral("ring colour %1").arg(ringColour.name())));
}

// An editable list's text field has the keys, but the list is the control the user sees.
void AccessWindowTest::ringGoesRoundAListNotItsText()
{
    MainWindow form;
    // Only an editable list has a text field; lineEdit() is null for any other.
    for (QComboBox *list : {form.minszempont, form.maxszempont})
        QCOMPARE(FocusRing::ringed(list->lineEdit()), list);
    QCOMPARE(FocusRing::ringed(form.kutyanev), form.kutyanev);
}

void AccessWindowTest::gridShowsItsCurrentCell()
{
    MainWindow form;
    showActive(form);
    // The grid is expected to have the focus as soon as the window opens, before it has any
    // scores, and loading the table must then give it a current cell.
    QVERIFY(form.StringGrid1->hasFocus());
    loadProba1(form);
    QCOMPARE(form.StringGrid1->currentIndex(), form.StringGrid1->model()->index(0, 0));
    // A new table has its current cell again, on the first score.
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(2, 3));
    // The new table has a single score, so the cell made current above, (2, 3), no longer exists
    // in it.
    fillTable(form, {"A (1-9)"}, {"X"}, {{"1"}});
    QCOMPARE(form.StringGrid1->currentIndex(), form.StringGrid1->model()->index(0, 0));
}

void AccessWindowTest::selectionWithoutFocusLooksInactive()
{
    MainWindow form;
    loadProba1(form);
    showActive(form);
    form.StringGrid1->setFocus();
    // Selects through the selection model, which leaves the current cell where it is, so the
    // sampled cell is selected without being made current.
    form.StringGrid1->selectionModel()->select(form.StringGrid1->model()->index(1, 1),
                                               QItemSelectionModel::ClearAndSelect);
    const QPoint middle =
        form.StringGrid1->visualRect(form.StringGrid1->model()->index(1, 1)).center();
    // Draws the grid afresh at each call, so the same pixel can be compared before and after the
    // focus moves.
    const auto cellColour = [&] {
        return form.StringGrid1->viewport()->grab().toImage().pixelColor(middle + QPoint(20, 5));
    };
    const QColor focused = cellColour();
    // The focus goes to a button of the same window. The window stays active, so any change of
    // colour comes from the grid losing the focus.
    form.exitgomb->setFocus();
    const QColor unfocused = cellColour();
    QCOMPARE(focused, form.StringGrid1->palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(unfocused, form.StringGrid1->palette().color(QPalette::Inactive, QPalette::Highlight));
    // Needed besides the two comparisons above, which would also hold if the palette used one
    // colour for both states.
    QVERIFY(focused != unfocused);
}

void AccessWindowTest::pairIsMarkedBesidesColour()
{
    MainWindow form;
    loadProba1(form);
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->click();
    const QAbstractItemModel *model = form.StringGrid1->model();
    // Header sections count the dogs from 0, so section 0 is the dog in grid column 1. The
    // winner's description names the loser, the loser's names the winner, and a dog outside the
    // pair has none.
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("jobb, mint Kis Bodri"));
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("Bodri jobb nála"));
    QVERIFY(
        model->headerData(2, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString().isEmpty());
    // The names stay as they are; the mark is drawn beside them and heard with them.
    QCOMPARE(form.StringGrid1->Cells(1, 0), std::string("Bodri"));
    QCOMPARE(gridTable(form)->cellAt(0, 2)->text(QAccessible::Name),
             QStringLiteral("Kis Bodri, Bodri jobb nála"));
    // Drawn differently from an unmarked heading of the same name, in grey as in colour.
    QHeaderView *dogs = form.StringGrid1->horizontalHeader();
    form.show();
    // Pictures the heading of one dog only. In greyscale a change of hue alone mostly vanishes, so
    // the comparison looks for a difference in shape or lightness.
    const auto section = [&](int index) {
        const QRect rect(dogs->sectionViewportPosition(index), 0, dogs->sectionSize(index),
                         dogs->height());
        return dogs->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage marked = section(0);
    // Takes the marks away but keeps the name and the size, so the second picture differs from the
    // first only by the mark.
    form.StringGrid1->setHighlightedColumns({});
    QVERIFY(section(0) != marked);
}

void AccessWindowTest::changedTableMakesTheVerdictStale_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("textAfter");
    // The first column picks the branch in the test by its text, so the two must stay in step. A
    // name without a branch would change nothing and fail the check for cleared highlights.
    QTest::newRow("edit") << "edit" << found;
    QTest::newRow("add dog") << "add dog" << found;
    QTest::newRow("remove dog") << "remove dog" << found;
    QTest::newRow("add criterion") << "add criterion" << found;
    QTest::newRow("remove criterion") << "remove criterion" << found;
    QTest::newRow("value check") << "value check" << found;
    // Loading is the one change that replaces the verdict text, with a single space; the others
    // leave the old verdict readable but marked as out of date.
    QTest::newRow("load") << "load"
                          << " ";
}

void AccessWindowTest::changedTableMakesTheVerdictStale()
{
    QFETCH(QString, change);
    QFETCH(QString, textAfter);
    WorkingFolder folder;
    folder.addShipped({"proba1.txt"});
    ScriptedDialogScope dialogs;
    MainWindow form;
    loadProba1(form);
    form.adatvizsgal->setEnabled(true);
    form.adatvizsgal->click();
    QVERIFY(form.ertekeles->accessibleDescription() != stale);
    // The starting point for every row: a current verdict with both dogs of the pair highlighted.
    // Without it the checks for a cleared highlight would prove nothing.
    QCOMPARE(form.StringGrid1->highlightedColumns().size(), std::size_t(2));
    if (change == "edit")
        form.StringGrid1->model()->setData(form.StringGrid1->model()->index(0, 1), "9");
    else if (change == "add dog")
        addDog(form, "Rex");
    else if (change == "remove dog")
        form.kevesebboszlop->click();
    else if (change == "add criterion")
        addCriterion(form, "Fark", "1", "9");
    else if (change == "remove criterion")
        form.kevesebbsor->click();
    else if (change == "value check") {
        // Writing the score already makes the verdict stale, so the table is examined again before
        // the value check runs. Then only the check's own correction, from 1 up to 2, can be what
        // makes it stale. Bodri still beats Kis Bodri, so the text stays the same.
        form.StringGrid1->setCells(3, 3, "1"); // below Engedelmesség's minimum of 2
        form.adatvizsgal->click();
        form.ellenoriz->click();
    } else if (change == "load")
        form.probagomb->click();
    QVERIFY(form.StringGrid1->highlightedColumns().empty());
    QCOMPARE(form.ertekeles->text(), textAfter);
    // Staleness shows in two ways, a description for the ear and grey text for the eye, and both
    // are checked.
    QCOMPARE(form.ertekeles->accessibleDescription(), stale);
    QCOMPARE(form.ertekeles->palette().color(QPalette::Active, QPalette::WindowText), clGrayText);
    // The next examination is current again.
    form.adatvizsgal->click();
    // Which verdict comes out depends on the change made, so only its freshness is checked here.
    QVERIFY(form.ertekeles->accessibleDescription() != stale);
    QVERIFY(form.ertekeles->palette().color(QPalette::Active, QPalette::WindowText) != clGrayText);
}

void AccessWindowTest::slotFilesAreNamedWithTheRightArticle()
{
    MainWindow form;
    // Hungarian uses "A" before a consonant and "Az" before a vowel; the file names begin with a
    // consonant.
    QCOMPARE(form.RadioButton1->accessibleDescription(), QStringLiteral("A proba1.txt próbafájl"));
    QCOMPARE(form.RadioButton3->accessibleDescription(), QStringLiteral("A proba3.txt próbafájl"));
}

void AccessWindowTest::missingSlotFileIsNamed()
{
    // No test file is put into this folder, so loading the second slot has to fail.
    WorkingFolder folder;
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.RadioButton2->setChecked(true);
    form.probagomb->click();
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(dialogs->errors.size(), 1);
    QVERIFY2(dialogs->errors.first().contains(QStringLiteral("proba2.txt")),
             qPrintable(dialogs->errors.first()));
}

// Creates the application and runs the slots. The class is declared in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(AccessWindowTest)
#include "tst_access_window.moc"
