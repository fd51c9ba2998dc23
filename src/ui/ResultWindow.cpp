// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ResultWindow.h"

#include "analysis/AnswerText.h"
#include "analysis/FullAnswer.h"
#include "desktop/Colors.h"
#include "grid/TStringGrid.h"
#include "ui/DiagramView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

// Builds a separate window with a text list above a diagram, both computed from the grid's table,
// and tracks whether they still match it. The constructor makes the widgets, then the shortcuts
// and connections, and ends with a first refresh. From then on tableChanged only marks the content
// as outdated; F5 or the refresh button computes it again. Both paths end in showCurrent, which
// sets outdated_ together with the colours and the notice. The grid is borrowed and read at each
// refresh, so it must still be alive then.
ResultWindow::ResultWindow(const TStringGrid *grid, QWidget *parent)
    : QWidget(parent, Qt::Window), grid_(grid)
{
    setObjectName(QStringLiteral("eredmenyablak"));
    setWindowTitle(QStringLiteral("Részletes eredmény"));
    resize(560, 600);

    allapotcimke = new QLabel(this);
    allapotcimke->setObjectName(QStringLiteral("allapotcimke"));
    allapotcimke->setWordWrap(true);
    eredmenylista = new QPlainTextEdit(this);
    eredmenylista->setObjectName(QStringLiteral("eredmenylista"));
    eredmenylista->setReadOnly(true);
    // Read-only text still takes the keyboard's caret, so a screen reader reads it line by line.
    eredmenylista->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                           Qt::TextSelectableByMouse);
    eredmenylista->setAccessibleName(QStringLiteral("Eredmény"));
    eredmenylista->setTabChangesFocus(true);
    abra = new DiagramView(this);
    abra->setObjectName(QStringLiteral("abra"));
    abra->setAccessibleName(QStringLiteral("Ábra"));
    auto *eloszto = new QSplitter(Qt::Vertical, this);
    eloszto->setObjectName(QStringLiteral("eloszto"));
    eloszto->addWidget(eredmenylista);
    eloszto->addWidget(abra);
    // QSplitter scales these heights to the room it gets, so what counts is their ratio, 4 to 9
    // for list and diagram.
    eloszto->setSizes({160, 360});

    const auto button = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    frissitesgomb = button("frissitesgomb", QStringLiteral("Frissítés"));
    frissitesgomb->setToolTip(QStringLiteral("F5"));
    nagyitasgomb = button("nagyitasgomb", QStringLiteral("Nagyítás"));
    nagyitasgomb->setToolTip(QStringLiteral("Ctrl++, Ctrl+görgetés"));
    kicsinyitesgomb = button("kicsinyitesgomb", QStringLiteral("Kicsinyítés"));
    kicsinyitesgomb->setToolTip(QStringLiteral("Ctrl+-, Ctrl+görgetés"));
    bezargomb = button("bezargomb", QStringLiteral("Bezárás"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *each : {frissitesgomb, nagyitasgomb, kicsinyitesgomb})
        buttons->addWidget(each);
    buttons->addStretch();
    buttons->addWidget(bezargomb);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(allapotcimke);
    layout->addWidget(eloszto, 1);
    layout->addLayout(buttons);

    const auto key = [this](const char *name, const QKeySequence &sequence, auto slot) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(sequence);
        // The actions are in no menu; adding them to the window is what makes their shortcuts work
        // while it is active.
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    key("frissitesbillentyu", QKeySequence(Qt::Key_F5), [this] { frissitesgombClick(this); });
    key("nagyitasbillentyu", QKeySequence::ZoomIn, [this] { abra->zoomIn(); });
    key("kicsinyitesbillentyu", QKeySequence::ZoomOut, [this] { abra->zoomOut(); });
    key("bezarasbillentyu", QKeySequence(Qt::Key_Escape), [this] { close(); });
    connect(frissitesgomb, &QPushButton::clicked, this,
            [this] { frissitesgombClick(frissitesgomb); });
    connect(nagyitasgomb, &QPushButton::clicked, abra, &DiagramView::zoomIn);
    connect(kicsinyitesgomb, &QPushButton::clicked, abra, &DiagramView::zoomOut);
    connect(bezargomb, &QPushButton::clicked, this, &QWidget::close);
    // The const_cast only fits the handler's QObject pointer parameter, which the handler ignores;
    // the grid is not changed through it.
    connect(grid, &TStringGrid::tableChanged, this,
            [this, grid] { StringGrid1Change(const_cast<TStringGrid *>(grid)); });
    setTabOrder(eredmenylista, abra);
    setTabOrder(abra, frissitesgomb);
    // Comes last because it fills the list and the diagram and sets the label, which must all
    // exist by then.
    frissites(this);
}

void ResultWindow::frissites(QObject *)
{
    const CellTable &table = grid_->table();
    // One answer feeds both the list and the diagram, so the two always describe the same state of
    // the table.
    const analysis::FullAnswer answer = analysis::fullAnswer(table);
    eredmenylista->setPlainText(analysis::answerLines(table, answer).join(u'\n'));
    abra->setPicture(DiagramPicture(table, answer, abra->font(), abra));
    showCurrent(true);
}

void ResultWindow::frissitesgombClick(QObject *Sender)
{
    frissites(Sender);
}

void ResultWindow::StringGrid1Change(QObject *)
{
    // Once marked, further changes have nothing to add: of three edits in a row only the first
    // greys the window.
    if (!outdated_)
        showCurrent(false);
}

void ResultWindow::showCurrent(bool current)
{
    outdated_ = !current;
    // The text stays, greyed, so that the user still sees what the last answer said.
    const QColor ink = current ? QColor(Qt::black) : QColor(clGrayText);
    setTextColor(eredmenylista, QPalette::Text, ink);
    abra->setInk(ink);
    allapotcimke->setText(current ? QString() : analysis::outdatedText());
    // A hidden label takes no room in the layout, so the splitter gets its height while the answer
    // is current.
    allapotcimke->setVisible(!current);
    // The notice is repeated on the list itself for a screen reader; the empty string takes it off
    // again after a refresh.
    eredmenylista->setAccessibleDescription(current ? QString() : analysis::outdatedText());
}
