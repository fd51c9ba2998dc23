// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid/ScoreModel.h"
#include "grid/TStringGrid.h"
#include "history/TableHistory.h"
#include "ui/Announcer.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <algorithm>

namespace {

// The cells of a block copied as text: lines of cells parted by tabs, each line ended.
int cellsIn(const QString &block)
{
    QStringList lines = block.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? 0 : int(lines.size() * (lines.first().count(QLatin1Char('\t')) + 1));
}

// A menu whose disabled items are stepped on too, so that a screen reader says them, as
// unavailable, instead of passing over them without a word.
class DisabledItemsReached final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void TForm1::createHistory()
{
    // The controls whose enabled state the commands switch: at the table's limits and in the
    // order of work. Undo puts them back with the table.
    history_ = std::make_unique<TableHistory>(
        ui.StringGrid1->scores(),
        std::vector<QWidget *>{ui.tobboszlop, ui.kevesebboszlop, ui.tobbsor, ui.kevesebbsor,
                               ui.kutyanev, ui.szempontnev, ui.minszempont, ui.maxszempont,
                               ui.adatvizsgal, ui.vizsgalatgomb, ui.mentgomb});
}

void TForm1::createEditActions()
{
    const auto action = [this](const char *name, const QString &text, QList<QKeySequence> keys,
                               QWidget *scope) {
        auto *made = new QAction(text, this);
        made->setObjectName(QLatin1String(name));
        made->setShortcuts(std::move(keys));
        // Undo and redo anywhere in the window, copy and paste where the grid has the focus;
        // a text field or a cell editor takes all four keys for its own text first.
        made->setShortcutContext(scope == this ? Qt::WindowShortcut
                                               : Qt::WidgetWithChildrenShortcut);
        scope->addAction(made);
        return made;
    };
    visszavonasmenu = action("visszavonasmenu", QStringLiteral("Visszavonás"),
                             {QKeySequence(Qt::CTRL | Qt::Key_Z)}, this);
    megismenu = action(
        "megismenu", QStringLiteral("Mégis"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}, this);
    masolasmenu = action("masolasmenu", QStringLiteral("Másolás"),
                         {QKeySequence(Qt::CTRL | Qt::Key_C)}, ui.StringGrid1);
    beillesztesmenu = action("beillesztesmenu", QStringLiteral("Beillesztés"),
                             {QKeySequence(Qt::CTRL | Qt::Key_V)}, ui.StringGrid1);
    // Taking back and doing again are no command of their own: they run outside any step.
    connect(visszavonasmenu, &QAction::triggered, this,
            [this] { guarded([&] { visszavonasClick(visszavonasmenu); }); });
    connect(megismenu, &QAction::triggered, this,
            [this] { guarded([&] { megisClick(megismenu); }); });
    connect(masolasmenu, &QAction::triggered, this, [this] {
        if (!canCopy())
            return;
        guarded([&] { masolasClick(masolasmenu); });
        announcer_->announce(
            QStringLiteral("%1 cella másolva.").arg(cellsIn(QGuiApplication::clipboard()->text())));
    });
    connect(beillesztesmenu, &QAction::triggered, this, [this] {
        if (!canPaste())
            return;
        TableHistory::Command command(*history_, QStringLiteral("beillesztés"));
        pastedCells_ = 0;
        guarded([&] { beillesztesClick(beillesztesmenu); });
        announcer_->announce(QStringLiteral("%1 cella beillesztve.").arg(pastedCells_));
    });
    // Disabled when they cannot act, so that the keys then go on to the focused control.
    const auto showWhatCanAct = [this] {
        visszavonasmenu->setEnabled(history_->canUndo());
        megismenu->setEnabled(history_->canRedo());
    };
    connect(history_.get(), &TableHistory::changed, this, showWhatCanAct);
    showWhatCanAct();
}

void TForm1::hearCurrentCell()
{
    // Said once the focus has settled: a cell editor that Tab closes hands the focus to the grid
    // only on its way to the next control, and the cell said then would take the place of what
    // the edit itself made the announcer say (an outdated verdict).
    connect(
        ui.StringGrid1, &TStringGrid::cellToHear, this,
        [this](const QString &cell) {
            if (ui.StringGrid1->hasFocus())
                announcer_->announce(cell);
        },
        Qt::QueuedConnection);
}

void TForm1::watchTakenHeadings()
{
    // A click on a dog's name or a criterion's heading, or a drag along them, selects their
    // lines: the grid has made that selection by the time these are told.
    connect(ui.StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { headingsTaken_ = {}; });
    for (const QHeaderView *header :
         {ui.StringGrid1->horizontalHeader(), ui.StringGrid1->verticalHeader()}) {
        const Qt::Orientation taken = header->orientation();
        for (auto signal : {&QHeaderView::sectionPressed, &QHeaderView::sectionEntered})
            connect(header, signal, this, [this, taken] { headingsTaken_ = taken; });
    }
    connect(ui.StringGrid1, &TStringGrid::wholeTableSelected, this,
            [this] { headingsTaken_ = Qt::Horizontal | Qt::Vertical; });
}

void TForm1::visszavonasClick(QObject *)
{
    const QString taken = history_->undoText();
    history_->undo();
    enableAddsBelowLimits();
    if (!taken.isEmpty())
        announcer_->announce(QStringLiteral("Visszavonva: %1.").arg(taken));
}

void TForm1::megisClick(QObject *)
{
    const QString done = history_->redoText();
    history_->redo();
    enableAddsBelowLimits();
    if (!done.isEmpty())
        announcer_->announce(QStringLiteral("Újra: %1.").arg(done));
}

bool TForm1::gridMenuEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        const QObject *grid[] = {ui.StringGrid1, ui.StringGrid1->viewport(),
                                 ui.StringGrid1->horizontalHeader()->viewport(),
                                 ui.StringGrid1->verticalHeader()->viewport()};
        if (std::find(std::begin(grid), std::end(grid), watched) == std::end(grid))
            return false;
        const auto *asked = static_cast<QContextMenuEvent *>(event);
        StringGrid1ContextPopup(watched, asked->reason() == QContextMenuEvent::Mouse
                                             ? asked->globalPos()
                                             : currentCellCentre());
        return true;
    }
    // The Menu key and Shift+F10 from the grid itself, not from a cell editor in it: the X
    // server turns only the Menu key into a request for a menu, and only on X.
    if (event->type() != QEvent::KeyPress || watched != ui.StringGrid1 ||
        QApplication::focusWidget() != ui.StringGrid1)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10)
        return false;
    StringGrid1ContextPopup(watched, currentCellCentre());
    return true;
}

QPoint TForm1::currentCellCentre() const
{
    const QRect cell = ui.StringGrid1->visualRect(ui.StringGrid1->currentIndex());
    return ui.StringGrid1->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint());
}

void TForm1::StringGrid1ContextPopup(QObject *, const QPoint &where)
{
    // Made anew for every opening: Qt 6.4 can send a popup shown a second time from the same
    // actions to the accessibility bus without its items, and a screen reader then hears an
    // empty menu. The items stand for the window's own actions, which carry the keys.
    auto *menu = new QMenu(ui.StringGrid1);
    menu->setObjectName(QStringLiteral("tablazatmenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<QAction *, bool> items[] = {{visszavonasmenu, history_->canUndo()},
                                                {megismenu, history_->canRedo()},
                                                {masolasmenu, canCopy()},
                                                {beillesztesmenu, canPaste()},
                                                {ui.reszleteseredmenu, true}};
    for (const auto &[action, enabled] : items) {
        QAction *item = menu->addAction(action->text());
        item->setShortcuts(action->shortcuts());
        item->setShortcutVisibleInContextMenu(true);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, action, &QAction::trigger);
    }
    auto *reached = new DisabledItemsReached;
    reached->setParent(menu);
    menu->setStyle(reached);
    // No item is made active at the opening, so that Down reaches the first one. The opening is
    // told through the announcer: Qt tells a screen reader only that the menu shows, which Orca
    // passes over, and Orca takes a popup's focus for nothing (a popup is no child of the
    // application it reports) or, given to an item, loses it to the window's activation that
    // the popup's keyboard grab brings about.
    menu->popup(where);
    const auto &[first, enabled] = items[0];
    QString firstItem =
        QStringLiteral("első eleme: %1, %2")
            .arg(first->text(), first->shortcut().toString(QKeySequence::NativeText));
    if (!enabled)
        firstItem += QStringLiteral(", letiltva");
    announcer_->announce(QStringLiteral("Helyi menü"), firstItem + u'.');
}
