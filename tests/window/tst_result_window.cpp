// SPDX-License-Identifier: GPL-3.0-or-later
// The "Részletes eredmény" window, opened as a user opens it, and the score sheet it goes with:
// the list, the outdated state, the diagram's description, the PDF export.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "ui/DiagramView.h"
#include "ui/ResultWindow.h"

#include <QAccessible>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QtTest>

namespace {

// Bodri beats Füles and Morzsa; Füles beats Morzsa; Csöpi ties Morzsa on the first criterion.
CellTable chainTable()
{
    // Each inner pair holds one dog's scores, in the order of the two criteria. A dog is better
    // only when it scores higher on both: Bodri's 9, 9 against Csöpi's 1, 9 is level on the second
    // criterion, so Csöpi stays unbeaten without beating anyone.
    return makeTable({cp("Szőr (1-9)"), cp("Gyorsaság (1-9)")},
                     {"Bodri", cp("Füles"), "Morzsa", cp("Csöpi")},
                     {{"9", "9"}, {"5", "5"}, {"1", "1"}, {"1", "9"}});
}

// The unbeaten dogs come first, then one line for each dog in table order. A dog's line names
// every dog it beats, even those also beaten by a dog below it: Bodri's line has Morzsa although
// Füles beats Morzsa too.
const QStringList chainLines{"Legyőzetlen kutyák: Bodri, Csöpi", "Bodri jobb, mint: Füles, Morzsa",
                             "Füles jobb, mint: Morzsa", "Morzsa egyik kutyánál sem jobb mindenben",
                             "Csöpi egyik kutyánál sem jobb mindenben"};

// Looks the window up by object name among the form's descendants, so it gives null while the form
// has no such child.
ResultWindow *resultWindow(const MainWindow &form)
{
    return form.findChild<ResultWindow *>(QStringLiteral("eredmenyablak"));
}

QStringList listLines(const ResultWindow &window)
{
    // What a screen reader reads: the list's accessible text.
    QAccessibleInterface *list =
        QAccessible::queryAccessibleInterface(findControl<QPlainTextEdit>(window, "eredmenylista"));
    // Reads from offset 0 to the character count, so the whole text is compared and a surplus line
    // fails a test as surely as a lacking one.
    return list->textInterface()->text(0, list->textInterface()->characterCount()).split(u'\n');
}

} // namespace

// Each test builds its own MainWindow and table, so none depends on what another left behind.
// Tests that send shortcuts to the form first show it and wait until it is active; those that
// trigger the menu action directly need neither.
class ResultWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuStandsBetweenFileAndHelp();
    void opensByKeyboard_data();
    void opensByKeyboard();
    void showsOutdatedUntilRefreshed();
    void opensFromTheGridsMenu();
    void diagramIsDescribed();
    void refusedScoreIsNamed();
    void exportsTheSheet();
    void tabLeavesTheList();
    void previewsTheSheet();
};

void ResultWindowTest::menuStandsBetweenFileAndHelp()
{
    MainWindow form;
    auto *vizsgalatmenu = findControl<QMenu>(form, "vizsgalatmenu");
    // Compares the whole list, so an added, lost or moved menu fails here.
    QCOMPARE(form.menuBar()->actions(),
             (QList<QAction *>{form.fajlmenu->menuAction(), vizsgalatmenu->menuAction(),
                               form.sugomenu->menuAction()}));
    QCOMPARE(vizsgalatmenu->title(), QStringLiteral("&Vizsgálat"));
    auto *item = findControl<QAction>(form, "reszleteseredmenu");
    QCOMPARE(vizsgalatmenu->actions(), QList<QAction *>{item});
    QCOMPARE(item->text(), QStringLiteral("Részletes eredmény…"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QCOMPARE(findControl<QAction>(form, "nyomtatasmenu")->text(), QStringLiteral("Nyomtatás…"));
    QCOMPARE(findControl<QAction>(form, "nyomtatasmenu")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(findControl<QAction>(form, "exportalasmenu")->text(),
             QStringLiteral("Exportálás PDF-be…"));
}

void ResultWindowTest::opensByKeyboard_data()
{
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("Ctrl+R") << false;
    QTest::newRow("Alt+V, Return") << true;
}

void ResultWindowTest::opensByKeyboard()
{
    QFETCH(bool, throughMenu);
    ScriptedDialogScope dialogs;
    MainWindow form;
    form.show();
    // Qt matches shortcuts and menu mnemonics against the active window, so keys sent before
    // activation could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.StringGrid1->setTable(chainTable());
    if (throughMenu) {
        QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu, findControl<QMenu>(form, "vizsgalatmenu"));
        // Return acts on the highlighted item. Whether a menu opened by keyboard highlights its
        // first item depends on the style, so Down is sent only when nothing is highlighted yet.
        if (!menu->activeAction())
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    }
    ResultWindow *window = resultWindow(form);
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Részletes eredmény"));
    QCOMPARE(listLines(*window), chainLines);
    QVERIFY(!window->isOutdated());
    QVERIFY(dialogs->messages.isEmpty());
}

void ResultWindowTest::showsOutdatedUntilRefreshed()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.StringGrid1->setTable(chainTable());
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    ResultWindow *window = resultWindow(form);
    // The pointer was fetched once, so the window has to exist by the time the key press returns;
    // the retry only waits for it to become visible.
    QTRY_VERIFY(window && window->isVisible());
    auto *status = findControl<QLabel>(*window, "allapotcimke");
    // Asks whether the label is hidden in its own right, whatever the state of the window around
    // it.
    QVERIFY(!status->isVisibleTo(window));

    // Csöpi falls below every other dog.
    form.StringGrid1->setCells(4, 1, "0");
    // The first index is the dog and the second the criterion. Csöpi goes from 1, 9 to 0, 0, which
    // is below even Morzsa's 1, 1 on both criteria.
    form.StringGrid1->setCells(4, 2, "0");
    // Checked without a retry: the edit itself must mark the window outdated, not a later pass of
    // the event loop.
    QVERIFY(window->isOutdated());
    QVERIFY(status->isVisibleTo(window));
    QCOMPARE(status->text(), QStringLiteral("A táblázat a vizsgálat óta megváltozott."));
    auto *list = findControl<QPlainTextEdit>(*window, "eredmenylista");
    // The label stands apart from the list, so the list carries the same words for a screen reader
    // that is reading it.
    QCOMPARE(list->accessibleDescription(), status->text());
    QCOMPARE(listLines(*window), chainLines); // the old answer stays, greyed

    window->activateWindow();
    // Activation is granted by the window system some time after the request, and F5 must not be
    // sent before it.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(window, Qt::Key_F5);
    QVERIFY(!window->isOutdated());
    QVERIFY(!status->isVisibleTo(window));
    // With 0, 0 Csöpi loses to all three others, so it leaves the unbeaten and joins the end of
    // each of their lines.
    QCOMPARE(listLines(*window),
             (QStringList{"Legyőzetlen kutyák: Bodri", "Bodri jobb, mint: Füles, Morzsa, Csöpi",
                          "Füles jobb, mint: Morzsa, Csöpi", "Morzsa jobb, mint: Csöpi",
                          "Csöpi egyik kutyánál sem jobb mindenben"}));

    // The button does what F5 does.
    form.StringGrid1->setCells(4, 1, "1");
    // Csöpi now has 1, 0: one changed cell is enough to make the answer outdated again.
    QVERIFY(window->isOutdated());
    findControl<QPushButton>(*window, "frissitesgomb")->click();
    QVERIFY(!window->isOutdated());
}

void ResultWindowTest::opensFromTheGridsMenu()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.StringGrid1->setTable(chainTable());
    form.StringGrid1->setFocus();
    QTest::keyClick(form.StringGrid1, Qt::Key_F10, Qt::ShiftModifier);
    // Taken without a retry, so the menu must be open once the key press returns. A menu that
    // blocked until closed would never let the test get this far.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The item is found by its place, so it has to stay the last one in the grid's menu.
    QAction *item = menu->actions().constLast();
    QCOMPARE(item->text(), QStringLiteral("Részletes eredmény…"));
    item->trigger();
    // The lookup is repeated on each try, so here the window may also be created late.
    QTRY_VERIFY(resultWindow(form) && resultWindow(form)->isVisible());
    QCOMPARE(listLines(*resultWindow(form)), chainLines);
}

void ResultWindowTest::diagramIsDescribed()
{
    MainWindow form;
    form.StringGrid1->setTable(chainTable());
    findControl<QAction>(form, "reszleteseredmenu")->trigger();
    auto *diagram = findControl<DiagramView>(*resultWindow(form), "abra");
    QCOMPARE(diagram->accessibleName(), QStringLiteral("Ábra"));
    const QString description = diagram->accessibleDescription();
    QVERIFY2(description.contains(QStringLiteral("felül a legyőzetlenek: Bodri, Csöpi")),
             qPrintable(description));
    // Bodri → Morzsa goes through Füles and is left out.
    QVERIFY2(description.contains(QStringLiteral("Nyilak: Bodri → Füles, Füles → Morzsa.")),
             qPrintable(description));
    // Zooming in and then out must give back exactly this size; a rounding error in either step
    // would show in the last comparison.
    const QSize before = diagram->widget()->size();
    findControl<QPushButton>(*resultWindow(form), "nagyitasgomb")->click();
    QVERIFY(diagram->widget()->width() > before.width());
    findControl<QPushButton>(*resultWindow(form), "kicsinyitesgomb")->click();
    QCOMPARE(diagram->widget()->size(), before);
}

void ResultWindowTest::refusedScoreIsNamed()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    CellTable table = chainTable();
    // Moved in whole: GCC 12 sees an overlap in assigning a literal to a cell that is none.
    table.at(2, 2) = std::string("x");
    form.StringGrid1->setTable(table);
    findControl<QAction>(form, "reszleteseredmenu")->trigger();
    // The bad cell is named by the dog's number and name and by the criterion, whose heading
    // "Gyorsaság (1-9)" appears without its range. This one line replaces the whole result.
    QCOMPARE(listLines(*resultWindow(form)),
             QStringList{"Nem egész pontszám: 2. kutya („Füles”), „Gyorsaság” szempont: „x”."});
    // No error box: the window says it.
    QVERIFY(dialogs->errors.isEmpty());
}

void ResultWindowTest::exportsTheSheet()
{
    ScriptedDialogScope dialogs;
    WorkingFolder folder;
    MainWindow form;
    form.StringGrid1->setTable(chainTable());
    // Queued before the trigger, because the export asks for the file name while the trigger is
    // still running.
    dialogs->fileNames.push_back(folder.path(QStringLiteral("pontlap")));
    findControl<QAction>(form, "exportalasmenu")->trigger();
    QCOMPARE(dialogs->dialogTitles, QStringList{"Pontlap exportálása PDF-be"});
    QVERIFY(dialogs->errors.isEmpty());
    // The name without an extension gets ".pdf".
    QVERIFY(fileBytes(folder.path(QStringLiteral("pontlap.pdf"))).startsWith("%PDF-"));
}

void ResultWindowTest::tabLeavesTheList()
{
    MainWindow form;
    form.StringGrid1->setTable(chainTable());
    findControl<QAction>(form, "reszleteseredmenu")->trigger();
    ResultWindow *window = resultWindow(form);
    // A widget gets the application's focus only in the active window, so the focus check below
    // depends on this wait.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    auto *list = findControl<QPlainTextEdit>(*window, "eredmenylista");
    list->setFocus();
    // A plain text edit can take Tab as a character to type. Here it must move the focus on to the
    // diagram, and the text compared below must be unchanged.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), findControl<DiagramView>(*window, "abra"));
    QCOMPARE(list->toPlainText(), chainLines.join(u'\n'));
}

void ResultWindowTest::previewsTheSheet()
{
    MainWindow form;
    form.StringGrid1->setTable(chainTable());
    QString shown;
    // The timer is set before the trigger because the modal preview holds the trigger until it
    // closes; the timer fires inside the preview's own event loop and rejects it. If no preview is
    // up by then, the name stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&shown] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        shown = preview->objectName();
        preview->reject();
    });
    findControl<QAction>(form, "nyomtatasikepmenu")->trigger();
    QCOMPARE(shown, QStringLiteral("nyomtatasikepablak"));
}

QTEST_MAIN(ResultWindowTest)
#include "tst_result_window.moc"
