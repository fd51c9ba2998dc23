#include "Unit2.h"

#include "Placement.h"
#include "ProgramIcon.h"
#include "runtime/Codepage.h"
#include "runtime/Colors.h"
#include "runtime/FileAccess.h"
#include "runtime/TextFile.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>

namespace {

const QString helpFileName = QStringLiteral("tajekoztato.dat");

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
    FormCreate(this);
}

void TForm2::FormCreate(QObject *)
{
    QStringList lines;
    try {
        const std::string bytes = readWholeFile(helpFileName);
        LineReader reader(bytes);
        while (!reader.atEnd())
            lines << fromCp1250(reader.readLine());
    } catch (const std::exception &) {
        // Without its help text the program still works; the window says what is missing.
        lines = {QStringLiteral("A súgó nem olvasható: a(z) \"%1\" fájl hiányzik vagy nem "
                                "nyitható meg.")
                     .arg(helpFileName)};
    }
    text_ = lines.join(u'\n');
    if (Memo1)
        Memo1->setPlainText(text_);
}

void TForm2::createMemo()
{
    Memo1 = new QPlainTextEdit(text_, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 440, 330);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text is longer than the box: the scroll bar shows that more follows.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setAccessibleName(QStringLiteral("Tájékoztató"));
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
