// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a bare Qt main window with a menu, started, shown and closed the
// way the program is (Ctrl+Q through the menu). bench/startup.sh measures both.
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Alap ablak"));
    QAction *quit =
        window.menuBar()->addMenu(QStringLiteral("Fájl"))->addAction(QStringLiteral("Kilépés"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);
    window.setCentralWidget(new QWidget);
    window.resize(665, 489);
    window.show();
    return QApplication::exec();
}
