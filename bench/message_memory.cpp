// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over many load / examine / save rounds through the real message boxes: each
// round shows two boxes, which a timer closes as soon as they are up. Prints the growth from
// round 100 to the last; run in a folder holding the test data files.
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fstream>

namespace {

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5000;
    TForm1 form;
    TForm2 help;
    form.setHelpWindow(&help);
    form.show();
    QApplication::setActiveWindow(&form);
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    closer.start();
    auto *load = form.findChild<QPushButton *>(QStringLiteral("probagomb"));
    auto *examine = form.findChild<QPushButton *>(QStringLiteral("vizsgalatgomb"));
    auto *save = form.findChild<QPushButton *>(QStringLiteral("mentgomb"));
    long start = 0;
    for (int round = 1; round <= rounds; ++round) {
        load->click();
        examine->click();
        save->click();
        if (round == 100)
            start = residentKiB();
    }
    std::printf("%d rounds (%d message boxes): resident %ld KiB, %+ld KiB since round 100\n",
                rounds, 2 * rounds, residentKiB(), residentKiB() - start);
    return 0;
}
