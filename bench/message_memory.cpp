// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over many load / examine / save rounds through the real message boxes: each
// round shows two boxes, which a timer closes as soon as they are up. Prints the growth from
// the 50th box to the last; run in a folder holding the test data files, on any platform
// (bench/message_memory.sh runs it offscreen and in Xvfb).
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
    int boxes = 0;
    QObject::connect(&closer, &QTimer::timeout, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->accept();
            ++boxes;
        }
    });
    closer.start();
    auto *load = form.findChild<QPushButton *>(QStringLiteral("probagomb"));
    auto *examine = form.findChild<QPushButton *>(QStringLiteral("vizsgalatgomb"));
    auto *save = form.findChild<QPushButton *>(QStringLiteral("mentgomb"));
    long start = 0;
    int startBoxes = 0;
    for (int round = 1; round <= rounds; ++round) {
        load->click();
        examine->click();
        save->click();
        if (!startBoxes && boxes >= 50) {
            start = residentKiB();
            startBoxes = boxes;
        }
    }
    std::printf("%s: %d rounds, %d message boxes: resident %ld KiB, %+ld KiB over the %d boxes "
                "after the first %d\n",
                qPrintable(QApplication::platformName()), rounds, boxes, residentKiB(),
                residentKiB() - start, boxes - startBoxes, startBoxes);
    return 0;
}
