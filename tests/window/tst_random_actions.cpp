#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "datafile/DataFile.h"
#include "runtime/FileAccess.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QRadioButton>
#include <QtTest>
#include <random>

// Ten thousand seeded random actions on the main window, with random texts everywhere and the
// dialogs answered at random. Nothing may crash or escape the error box, the table stays within
// its counts, the controls change state only as the editing rules allow, and every save that
// reports success has written a file that reads back as the table.
class RandomActionsTest : public QObject {
    Q_OBJECT

private slots:
    void survivesRandomActions();
};

namespace {

class Dice {
public:
    explicit Dice(unsigned seed) : random_(seed) {}
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QString text()
    {
        static const char *const pool[] = {
            "",           " ",   "  ",        "1",          "5",     "9",           "0",    "12",
            "-3",         "+5",  " 7",        "7 ",         "$FF",   "0x1g",        "%101", "&17",
            "5a",         "ő",   "Kis Bodri", "Öreg Füles", "\x01x", "99999999999", "\t4",  "你好",
            "Kis\nBodri", "5\r", "\r\n"};
        const int pick = below(static_cast<int>(std::size(pool)) + 1);
        if (pick == static_cast<int>(std::size(pool)))
            return QString(below(300), QChar(u'a' + below(26)));
        return QString::fromUtf8(pool[pick]);
    }

    QByteArray bytes()
    {
        QByteArray data(below(400), Qt::Uninitialized);
        for (char &byte : data)
            byte = chance(30) ? "\r\n 0123456789"[below(13)] : static_cast<char>(below(256));
        return data;
    }

private:
    std::mt19937 random_;
};

} // namespace

void RandomActionsTest::survivesRandomActions()
{
    WorkingFolder folder;
    folder.addShipped({"proba1.txt", "proba2.txt", "proba3.txt"});
    const QStringList fileNames{
        folder.path(QStringLiteral("a.txt")), folder.path(QStringLiteral("proba1.txt")),
        folder.path(QStringLiteral("garbage.txt")), folder.path(QStringLiteral("missing/none.txt")),
        folder.path(QString())};
    ScriptedDialogScope dialogs;
    MainWindow form;
    HelpWindow help;
    form.setHelpWindow(&help);
    TStringGrid &grid = *form.StringGrid1;
    Dice dice(20061215);

    int largestTable = 1;
    int reportedSaves = 0;
    bool examinable = false;
    bool slotButtons = false;
    for (int step = 0; step < 10000; ++step) {
        const int rows = grid.RowCount();
        const int cols = grid.ColCount();
        const bool addRowEnabled = form.tobbsor->isEnabled();
        const bool addColEnabled = form.tobboszlop->isEnabled();
        const bool removeRowEnabled = form.kevesebbsor->isEnabled();
        const bool removeColEnabled = form.kevesebboszlop->isEnabled();
        const int action = dice.below(22);
        const qsizetype messages = dialogs->messages.size();
        const qsizetype errors = dialogs->errors.size();
        QString saveTarget;
        try {
            switch (action) {
            case 0:
                form.tobboszlop->click();
                break;
            case 1:
                form.kevesebboszlop->click();
                break;
            case 2:
                form.tobbsor->click();
                break;
            case 3:
                form.kevesebbsor->click();
                break;
            case 4:
                form.ellenoriz->click();
                break;
            case 5:
                form.adatvizsgal->click();
                break;
            case 6:
                form.vizsgalatgomb->click();
                break;
            case 7:
                form.probagomb->click();
                break;
            case 8: {
                form.mentgomb->click();
                const bool reported =
                    dialogs->messages.size() > messages &&
                    dialogs->messages.constLast() ==
                        QStringLiteral("A próba adatok mentése sikeresen megtörtént.");
                const QRadioButton *radios[] = {form.RadioButton1, form.RadioButton2,
                                                form.RadioButton3};
                for (int slot = 0; slot < 3 && reported; ++slot)
                    if (radios[slot]->isChecked())
                        saveTarget = folder.path(QStringLiteral("proba%1.txt").arg(slot + 1));
                break;
            }
            case 9:
                form.exitgomb->click();
                break;
            case 10:
            case 11: {
                const QString name = fileNames[dice.below(static_cast<int>(fileNames.size()))];
                const bool chosen = dice.chance(80);
                if (chosen)
                    dialogs->fileNames.push_back(name);
                (action == 10 ? form.megnyitasmenu : form.mentesmenu)->trigger();
                dialogs->fileNames.clear();
                // The save command says nothing when it succeeds.
                if (action == 11 && chosen && dialogs->messages.size() == messages &&
                    dialogs->errors.size() == errors)
                    saveTarget = name;
                break;
            }
            case 12:
                form.hasznalatmenu->trigger();
                break;
            case 13:
                form.negyjegymenu->trigger();
                break;
            case 14:
                form.kilepesmenu->trigger();
                break;
            case 15: {
                QRadioButton *radios[] = {form.RadioButton1, form.RadioButton2, form.RadioButton3};
                radios[dice.below(3)]->click();
                break;
            }
            case 16:
                form.kutyanev->setText(dice.text());
                break;
            case 17:
                form.szempontnev->setText(dice.text());
                break;
            case 18:
            case 19: {
                QComboBox *list = action == 18 ? form.minszempont : form.maxszempont;
                list->setCurrentText(dice.chance(80) ? QString::number(1 + dice.below(9))
                                                     : dice.text());
                break;
            }
            case 20:
                if (cols > 1 && rows > 1) {
                    QAbstractItemModel *model = grid.model();
                    model->setData(model->index(dice.below(rows - 1), dice.below(cols - 1)),
                                   dice.chance(70) ? QString::number(dice.below(12)) : dice.text());
                }
                break;
            default: {
                QFile garbage(fileNames[2]);
                QVERIFY(garbage.open(QIODevice::WriteOnly));
                garbage.write(dice.chance(50) ? dice.bytes()
                                              : "{P}\r\n" + QByteArray::number(dice.below(300)) +
                                                    "\r\n" + QByteArray::number(dice.below(300)) +
                                                    "\r\n" + dice.bytes());
                break;
            }
            }
        } catch (const std::exception &failure) {
            QFAIL(qPrintable(
                QStringLiteral("step %1: exception escaped: %2").arg(step).arg(failure.what())));
        }

        const QString where = QStringLiteral("step %1, action %2").arg(step).arg(action);
        if (!saveTarget.isEmpty()) {
            ++reportedSaves;
            QVERIFY2(datafile::parseDataFile(readWholeFile(saveTarget)) == grid.table(),
                     qPrintable(where));
        }
        QVERIFY2(grid.ColCount() >= 1 && grid.ColCount() <= 256, qPrintable(where));
        QVERIFY2(grid.RowCount() >= 1 && grid.RowCount() <= 256, qPrintable(where));
        for (QWidget *criterionInput :
             std::initializer_list<QWidget *>{form.szempontnev, form.minszempont, form.maxszempont})
            QVERIFY2(criterionInput->isEnabled() == form.tobbsor->isEnabled(), qPrintable(where));
        QVERIFY2(form.kutyanev->isEnabled() == form.tobboszlop->isEnabled(), qPrintable(where));
        QVERIFY2(form.mentgomb->isEnabled() == form.vizsgalatgomb->isEnabled(), qPrintable(where));
        // What has been enabled for examining stays enabled.
        QVERIFY2(!examinable || form.adatvizsgal->isEnabled(), qPrintable(where));
        QVERIFY2(!slotButtons || form.vizsgalatgomb->isEnabled(), qPrintable(where));
        largestTable = std::max(largestTable, grid.ColCount() * grid.RowCount());
        examinable = form.adatvizsgal->isEnabled();
        slotButtons = form.vizsgalatgomb->isEnabled();
        // An add button is switched off only by the click that finds the table full, and back
        // on only by a removal.
        if (addRowEnabled != form.tobbsor->isEnabled()) {
            QVERIFY2(addRowEnabled ? action == 2 && rows >= 20 && grid.RowCount() == rows
                                   : action == 3,
                     qPrintable(where));
        }
        if (addColEnabled != form.tobboszlop->isEnabled()) {
            QVERIFY2(addColEnabled ? action == 0 && cols >= 7 && grid.ColCount() == cols
                                   : action == 1,
                     qPrintable(where));
        }
        // A remove button is switched off only by the click that finds nothing to remove.
        if (removeRowEnabled && !form.kevesebbsor->isEnabled())
            QVERIFY2(action == 3 && rows <= 1, qPrintable(where));
        if (removeColEnabled && !form.kevesebboszlop->isEnabled())
            QVERIFY2(action == 1 && cols <= 1, qPrintable(where));
    }
    // The walk reached full tables, messages and failures, not only the empty window.
    QVERIFY(largestTable >= 7 * 20);
    QVERIFY(dialogs->messages.size() > 100);
    QVERIFY(dialogs->errors.size() > 10);
    QVERIFY(reportedSaves > 20);
}

QTEST_MAIN(RandomActionsTest)
#include "tst_random_actions.moc"
