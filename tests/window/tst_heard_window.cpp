// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader user hears of the grid and of the commands: the table described by what
// it holds, the current cell when the focus comes back to the grid, what undo, redo, copy,
// paste, open and save did, the context menu's opening and its disabled items, menu items with
// their keys, the test file choice entered on its checked button, and the verdict on demand.
#include "Announcements.h"
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "grid/TStringGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void twoDogs(MainWindow &form)
{
    fillTable(form, {cp("Szőrzet (1-9)"), cp("Gyorsaság (1-9)")}, {"Bodri", "Morzsa"},
              {{"7", "5"}, {"6", "4"}});
}

// A score typed into a cell in place, as the cell editor hands it to the model.
void typeScore(MainWindow &form, int dog, int criterion, const QString &score)
{
    QAbstractItemModel *model = form.StringGrid1->model();
    form.StringGrid1->setCurrentIndex(model->index(criterion, dog));
    QVERIFY(model->setData(model->index(criterion, dog), score));
}

QAction *action(MainWindow &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1String(name));
}

QString plain(const QString &text)
{
    return text + QStringLiteral(" | ");
}

// Holds the platform's key presses and releases while a screen reader decides whether to take
// them, and gives them back when it has answered, posted to the window they came to, as Qt's
// AT-SPI bridge does. Made after the window, it sees the keys before the window's own filters.
class ScreenReaderHold final : public QObject {
public:
    ScreenReaderHold() { qApp->installEventFilter(this); }

    // The screen reader answers: it takes none of the keys.
    void giveBack()
    {
        for (auto &[window, key] : held_)
            if (window)
                QCoreApplication::postEvent(window, key.release());
        held_.clear();
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        held_.emplace_back(watched, std::make_unique<QKeyEvent>(key->type(), key->key(),
                                                                key->modifiers(), key->text()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

} // namespace

class HeardWindowTest : public QObject {
    Q_OBJECT

private slots:
    void tableIsDescribedByWhatItHolds();
    void currentCellIsHeardWhenTheGridGetsTheFocus();
    void copyAndPasteSayHowManyCells();
    void openAndSaveSayTheFile();
    void contextMenuReachesItsDisabledItems();
    void contextMenuIsToldWithItsFirstItem();
    void menuItemsAreHeardWithTheirKeys();
    void menuOpensOnItsKeyWhileKeysAreHeld_data();
    void menuOpensOnItsKeyWhileKeysAreHeld();
    void altStillActs_data();
    void altStillActs();
    void fieldTextIsOneAttributeRun_data();
    void fieldTextIsOneAttributeRun();
    void testFileChoiceIsEnteredOnItsCheckedButton();
    void verdictIsSaidAgainOnItsKey();
    void undoAndRedoSayWhatTheyActedOn();
};

void HeardWindowTest::tableIsDescribedByWhatItHolds()
{
    MainWindow form;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(form.StringGrid1);
    QCOMPARE(grid->text(QAccessible::Description), QStringLiteral("üres táblázat"));
    twoDogs(form);
    QCOMPARE(grid->text(QAccessible::Description), QStringLiteral("2 kutya, 2 szempont"));
    form.StringGrid1->setColCount(1);
    QCOMPARE(grid->text(QAccessible::Description), QStringLiteral("nincs kutya, 2 szempont"));
}

void HeardWindowTest::currentCellIsHeardWhenTheGridGetsTheFocus()
{
    MainWindow form;
    showActive(form);
    twoDogs(form);
    form.kutyanev->setFocus();
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(1, 0));
    Announcements announcements(form);
    form.StringGrid1->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(announcements.said,
                 QStringList{plain(QStringLiteral("Gyorsaság (1-9), Bodri, 5"))});
    // Back from a cell editor with Escape: said again, once.
    QTest::keyClick(form.StringGrid1, Qt::Key_F2);
    QVERIFY(form.StringGrid1->isPersistentEditorOpen(form.StringGrid1->currentIndex()) ||
            QApplication::focusWidget() != form.StringGrid1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), form.StringGrid1);
    QTRY_COMPARE(announcements.said.size(), 2);
    QCOMPARE(announcements.said.last(), plain(QStringLiteral("Gyorsaság (1-9), Bodri, 5")));
}

void HeardWindowTest::undoAndRedoSayWhatTheyActedOn()
{
    MainWindow form;
    showActive(form);
    twoDogs(form);
    typeScore(form, 0, 0, QStringLiteral("3"));
    Announcements announcements(form);
    QCOMPARE(form.StringGrid1->Cells(1, 1), "3");
    QVERIFY(action(form, "visszavonasmenu")->isEnabled());
    action(form, "visszavonasmenu")->trigger();
    QCOMPARE(announcements.said.size(), 1);
    // The step's own name, taken before it is undone: the last score typed.
    QCOMPARE(announcements.said.first(),
             plain(QStringLiteral("Visszavonva: Bodri pontszáma, Szőrzet.")));
    action(form, "megismenu")->trigger();
    QCOMPARE(announcements.said.last(), plain(QStringLiteral("Újra: Bodri pontszáma, Szőrzet.")));
}

void HeardWindowTest::copyAndPasteSayHowManyCells()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    showActive(form);
    twoDogs(form);
    QTableView &grid = *form.StringGrid1;
    grid.setFocus();
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(0, 0), grid.model()->index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    Announcements announcements(form);
    action(form, "masolasmenu")->trigger();
    QCOMPARE(announcements.said, QStringList{plain(QStringLiteral("4 cella másolva."))});
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\n"));
    grid.setCurrentIndex(grid.model()->index(1, 0));
    action(form, "beillesztesmenu")->trigger();
    QCOMPARE(announcements.said.last(), plain(QStringLiteral("2 cella beillesztve.")));
    // The cell that did not fit is still told in its box.
    QCOMPARE(dialogs->messages.size(), 1);
}

void HeardWindowTest::openAndSaveSayTheFile()
{
    ScriptedDialogScope dialogs;
    MainWindow form;
    showActive(form);
    Announcements announcements(form);
    dialogs->fileNames.push_back(QStringLiteral(FIXTURES_DIR "/lf_only.txt"));
    form.megnyitasmenu->trigger();
    QCOMPARE(announcements.said.last(),
             plain(QStringLiteral("„lf_only.txt” betöltve: 2 kutya, 2 szempont.")));
    QTemporaryDir folder;
    dialogs->fileNames.push_back(folder.filePath(QStringLiteral("mentett.txt")));
    form.mentesmenu->trigger();
    QCOMPARE(announcements.said.last(), plain(QStringLiteral("„mentett.txt” mentve.")));
    QVERIFY(dialogs->messages.isEmpty());
}

void HeardWindowTest::contextMenuReachesItsDisabledItems()
{
    MainWindow form;
    showActive(form);
    twoDogs(form);
    form.StringGrid1->setFocus();
    form.StringGrid1->setCurrentIndex(form.StringGrid1->model()->index(0, 0));
    QTest::keyClick(form.StringGrid1, Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), menu->actions().constFirst());
    // Mégis cannot act yet; it is reached and heard as unavailable, not passed over.
    QAction *redo = menu->actions().at(1);
    QVERIFY(!redo->isEnabled());
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), redo);
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(heard->child(1)->state().disabled);
    menu->close();
}

void HeardWindowTest::contextMenuIsToldWithItsFirstItem()
{
    MainWindow form;
    showActive(form);
    form.StringGrid1->setFocus();
    Announcements announcements(form);
    QTest::keyClick(form.StringGrid1, Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Opened with no item active, so that Down comes to the first one.
    QVERIFY(!menu->activeAction());
    const QString undoKey = QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText);
    QCOMPARE(
        announcements.said,
        QStringList{
            QStringLiteral("Helyi menü | első eleme: Visszavonás, %1, letiltva.").arg(undoKey)});
    menu->close();
    // Once there is something to take back, the item is no longer said to be disabled.
    twoDogs(form);
    typeScore(form, 0, 0, QStringLiteral("3"));
    form.StringGrid1->setFocus();
    QTest::keyClick(form.StringGrid1, Qt::Key_Menu);
    QCOMPARE(announcements.said.last(),
             QStringLiteral("Helyi menü | első eleme: Visszavonás, %1.").arg(undoKey));
    QApplication::activePopupWidget()->close();
}

void HeardWindowTest::menuItemsAreHeardWithTheirKeys()
{
    MainWindow form;
    showActive(form);
    // An AT-SPI key binding is "mnemonic;path;accelerator"; Orca says the accelerator.
    const auto binding = [](QMenu *menu, int item) {
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(menu)->child(item);
        QAccessibleActionInterface *acting = heard->actionInterface();
        return acting ? acting->keyBindingsForAction(acting->actionNames().value(0))
                      : QStringList();
    };
    const auto native = [](const QKeySequence &key) {
        return QStringList{QStringLiteral(";;") + key.toString(QKeySequence::NativeText)};
    };
    QCOMPARE(binding(form.fajlmenu, 0), native(QKeySequence::Open));
    QCOMPARE(binding(form.fajlmenu, 1), native(QKeySequence::Save));
    QCOMPARE(binding(form.sugomenu, 0), native(QKeySequence(Qt::Key_F1)));
    QCOMPARE(binding(form.sugomenu, 1), QStringList()); // Névjegy has no key
    QAccessibleInterface *open = QAccessible::queryAccessibleInterface(form.fajlmenu)->child(0);
    QCOMPARE(open->text(QAccessible::Name), QStringLiteral("Megnyitás"));
    QCOMPARE(open->role(), QAccessible::MenuItem);
    QCOMPARE(open->parent()->object(), form.fajlmenu);

    form.StringGrid1->setFocus();
    QTest::keyClick(form.StringGrid1, Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(binding(menu, 0), native(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QCOMPARE(binding(menu, 2), native(QKeySequence(Qt::CTRL | Qt::Key_C)));
    menu->close();
}

void HeardWindowTest::menuOpensOnItsKeyWhileKeysAreHeld_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F in the grid") << "StringGrid1" << int(Qt::Key_F) << "fajlmenu";
    QTest::newRow("Alt+S in a name field") << "szempontnev" << int(Qt::Key_S) << "sugomenu";
    QTest::newRow("Alt+V on a button") << "tobboszlop" << int(Qt::Key_V) << "vizsgalatmenu";
}

void HeardWindowTest::menuOpensOnItsKeyWhileKeysAreHeld()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, menu);
    MainWindow form;
    showActive(form);
    form.findChild<QWidget *>(focus)->setFocus();
    ScreenReaderHold hold;
    // Typed quickly: the keys come back only after the menu opened on its shortcut.
    QTest::keyClick(form.windowHandle(), Qt::Key(key), Qt::AltModifier);
    auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), menu);
    hold.giveBack();
    QCOMPARE(QApplication::activePopupWidget(), opened);
    QVERIFY(opened->isVisible());
    opened->close();
}

void HeardWindowTest::altStillActs_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("keys given at once") << false;
    QTest::newRow("keys held by a screen reader") << true;
}

void HeardWindowTest::altStillActs()
{
    QFETCH(bool, held);
    MainWindow form;
    showActive(form);
    form.StringGrid1->setFocus();
    std::optional<ScreenReaderHold> hold;
    if (held)
        hold.emplace();
    const auto answered = [&hold] {
        if (hold)
            hold->giveBack();
    };
    // Alt alone takes the focus to the menu bar, and Escape back.
    QTest::keyClick(form.windowHandle(), Qt::Key_Alt);
    answered();
    QCOMPARE(QApplication::focusWidget(), form.MainMenu1);
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    answered();
    QCOMPARE(QApplication::focusWidget(), form.StringGrid1);
    // Alt pressed on an open menu closes it.
    QTest::keyClick(form.windowHandle(), Qt::Key_F, Qt::AltModifier);
    answered();
    QWidget *opened = QApplication::activePopupWidget();
    QVERIFY(opened);
    QTest::keyClick(opened->windowHandle(), Qt::Key_Alt);
    answered();
    QVERIFY(!opened->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

void HeardWindowTest::fieldTextIsOneAttributeRun_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("a dog's name") << "kutyanev"
                                  << "Teszt";
    QTest::newRow("a criterion's name") << "szempontnev"
                                        << "Szőrzet";
    QTest::newRow("a limit") << "minszempont"
                             << "1";
    QTest::newRow("a score being edited") << "StringGrid1"
                                          << "7";
    QTest::newRow("an empty name") << "kutyanev"
                                   << "";
}

void HeardWindowTest::fieldTextIsOneAttributeRun()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    MainWindow form;
    showActive(form);
    QWidget *control = form.findChild<QWidget *>(field);
    QLineEdit *edit = nullptr;
    if (control == form.StringGrid1) {
        twoDogs(form);
        typeScore(form, 0, 0, text);
        form.StringGrid1->setFocus();
        QTest::keyClick(form.StringGrid1, Qt::Key_F2);
        edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    } else {
        control->setFocus();
        edit = control->findChild<QLineEdit *>();
        edit = edit ? edit : qobject_cast<QLineEdit *>(control);
        edit->setText(text);
        edit->selectAll();
    }
    QVERIFY(edit);
    QCOMPARE(edit->text(), text);
    QAccessibleTextInterface *heard = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(heard);
    // The selection is the whole text, read by the run it lies in: that run is the whole text.
    int start = -1;
    int end = -1;
    heard->selection(0, &start, &end);
    QCOMPARE(heard->text(start, end), text);
    for (int offset = 0; offset <= int(text.size()); ++offset) {
        QCOMPARE(heard->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
    QCOMPARE(heard->characterCount(), int(text.size()));
}

void HeardWindowTest::testFileChoiceIsEnteredOnItsCheckedButton()
{
    MainWindow form;
    showActive(form);
    form.adatvizsgal->setEnabled(true);
    // Backwards from the grid, before any of the three had the focus.
    form.StringGrid1->setFocus();
    QTest::keyClick(form.StringGrid1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.RadioButton1);
    // An arrow key chooses the next one; the group is then entered on that one, from both sides.
    QTest::keyClick(form.RadioButton1, Qt::Key_Right);
    QVERIFY(form.RadioButton2->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.StringGrid1);
    QTest::keyClick(form.StringGrid1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.RadioButton2);
    form.adatvizsgal->setFocus();
    QTest::keyClick(form.adatvizsgal, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.RadioButton2);
}

void HeardWindowTest::verdictIsSaidAgainOnItsKey()
{
    MainWindow form;
    showActive(form);
    Announcements announcements(form);
    QTest::keyClick(&form, Qt::Key_F6);
    QCOMPARE(announcements.said,
             QStringList{plain(QStringLiteral("Még nincs vizsgálati eredmény."))});
    twoDogs(form);
    form.adatvizsgal->setEnabled(true); // as a load leaves it
    form.adatvizsgal->click();
    const QString verdict = announcements.said.last();
    QTest::keyClick(&form, Qt::Key_F6);
    QCOMPARE(announcements.said.last(), verdict);
    // An edit makes it outdated, which is said once; the key then says so with it.
    const qsizetype before = announcements.said.size();
    typeScore(form, 0, 0, QStringLiteral("3"));
    typeScore(form, 0, 1, QStringLiteral("3"));
    const QString stale = QStringLiteral("A táblázat a vizsgálat óta megváltozott.");
    QCOMPARE(announcements.said.mid(before).count(plain(stale)), 1);
    QTest::keyClick(&form, Qt::Key_F6);
    QCOMPARE(announcements.said.last(), form.ertekeles->text() + QStringLiteral(" | ") + stale);
}

QTEST_MAIN(HeardWindowTest)
#include "tst_heard_window.moc"
