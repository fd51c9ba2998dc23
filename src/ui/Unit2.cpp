// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit2.h"

#include "desktop/Colors.h"
#include "runtime/Codepage.h"
#include "runtime/DataFolder.h"
#include "runtime/FileAccess.h"
#include "runtime/TextFile.h"
#include "ui/FocusRing.h"
#include "ui/Placement.h"
#include "ui/ProgramIcon.h"
#include "ui/ReturnPressesButton.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <string_view>

namespace {

const QString helpFileName = QStringLiteral("tajekoztato.dat");

// The most of the help file that is shown: a text box holds several times its text's size in
// layout, so a help file of the data files' 16 MiB would grow the program past their bound.
constexpr std::size_t longestShownHelp = 1024 * 1024;

// A line longer than this is shown as several of this length: the text box lays out a line
// whole, and one of megabytes would hold the window for minutes.
constexpr std::size_t longestShownLine = 4096;

// The help file's lines, one text, with LF between them.
QString shownText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() + bytes.size() / longestShownLine + 1));
    LineReader reader(bytes);
    bool first = true;
    while (!reader.atEnd()) {
        std::string_view line = reader.readLine();
        do {
            if (!first)
                text += u'\n';
            first = false;
            const std::size_t piece = std::min(line.size(), longestShownLine);
            text += fromCp1250(line.substr(0, piece));
            line.remove_prefix(piece);
        } while (!line.empty());
    }
    return text;
}

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Pelmaron tájékoztató"));
    setWindowIcon(programIcon());
    setPalette(lightPalette());
    setFixedSize(453, 379);
    move(379, 143);

    bezargomb = new QPushButton(QStringLiteral("Bezárás"), this);
    bezargomb->setObjectName(QStringLiteral("bezargomb"));
    bezargomb->setGeometry(176, 344, 112, 25);
    connect(bezargomb, &QPushButton::clicked, this, [this] { bezargombClick(bezargomb); });
    new FocusRing(this);
    ReturnPressesButton::install(this);
    FormCreate(this);
}

void TForm2::FormCreate(QObject *)
{
    try {
        // Only its beginning is read from a longer help file, which is shown cut, with a note.
        // The user's own copy in the working folder, else the installed one.
        const FilePrefix help = readFilePrefix(shippedFilePath(helpFileName), longestShownHelp);
        text_ = shownText(help.bytes);
        if (help.cut)
            text_ += QStringLiteral("\n\n[A súgó szövege ennél hosszabb: csak az első "
                                    "1 MB-ja látható.]");
    } catch (const std::exception &) {
        // Without its help text the program still works; the window says what is missing.
        text_ = QStringLiteral("A súgó nem olvasható: a „%1” fájl hiányzik vagy nem "
                               "nyitható meg.")
                    .arg(helpFileName);
    }
    if (Memo1)
        Memo1->setPlainText(text_);
}

void TForm2::createMemo()
{
    Memo1 = new QPlainTextEdit(text_, this);
    text_ = QString(); // the box holds the text from now on: one copy, not two
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 440, 330);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text is longer than the box: the scroll bar shows that more follows.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setAccessibleName(QStringLiteral("Tájékoztató"));
    // Tab goes on to the button, as in a memo of the desktop the program comes from, instead of
    // typing a tab character and keeping a keyboard user in the text; Return still breaks a line.
    Memo1->setTabChangesFocus(true);
    setTabOrder(bezargomb, Memo1);
    Memo1->show();
}

void TForm2::bezargombClick(QObject *)
{
    close();
}

void TForm2::showEvent(QShowEvent *event)
{
    if (!Memo1)
        createMemo();
    // Each showing starts at the top of the text.
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->verticalScrollBar()->setValue(0);
    QWidget::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(fittedPosition(frameGeometry(), screen->availableGeometry()));
    bezargomb->setFocus();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
