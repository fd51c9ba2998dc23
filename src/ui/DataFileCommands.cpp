// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ValueCheckRule.h"
#include "datafile/DataFile.h"
#include "datafile/NamedFailure.h"
#include "grid/TStringGrid.h"
#include "history/TableHistory.h"
#include "runtime/Codepage.h"
#include "runtime/FileAccess.h"
#include "runtime/FileNames.h"
#include "runtime/SafeSave.h"
#include "runtime/SaveFiles.h"
#include "runtime/Text.h"
#include "table/Heading.h"
#include "ui/Announcer.h"
#include "ui/RecoveryKeeper.h"
#include "ui/Unit1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <vector>

namespace {

// The definite article that opens a sentence before a number, as the number is read aloud: "Az"
// before egy, öt, ötven…, ötszáz… and ezer…, "A" before the others.
QString articleBefore(int number)
{
    // The ranges go by the first word spoken: 51 (ötvenegy) and 1200 (ezerkétszáz) give "Az",
    // while 15 (tizenöt) and 2000 (kétezer) give "A".
    const bool vowel = number == 1 || number == 5 || (number >= 50 && number < 60) ||
                       (number >= 500 && number < 600) || (number >= 1000 && number < 2000);
    return vowel ? QStringLiteral("Az") : QStringLiteral("A");
}

// Builds one sentence, the place first and then what is wrong there, so each ending below starts
// with a space. A line break in column 5, row 0 gives "Az 5. kutya neve sortörést tartalmaz."
QString describe(const datafile::SaveProblem &problem, const CellTable &table)
{
    using Kind = datafile::SaveProblem::Kind;
    const std::string &cell = table.at(problem.col, problem.row);
    QString place;
    // Row and column numbers are shown as they are, without adding one: the headings take up row 0
    // and column 0, so the first dog and the first criterion are already number 1.
    if (problem.col == 0) {
        place = QStringLiteral("%1 %2. szempont (%3)")
                    .arg(articleBefore(problem.row))
                    .arg(problem.row)
                    .arg(fromCp1250(quotedText(cell)));
    } else if (problem.row == 0) {
        place =
            QStringLiteral("%1 %2. kutya neve").arg(articleBefore(problem.col)).arg(problem.col);
    } else {
        // A score is named by its criterion, as the user sees the row.
        place = QStringLiteral("%1 %2. kutya (%3) %4 pontszáma")
                    .arg(articleBefore(problem.col))
                    .arg(problem.col)
                    .arg(fromCp1250(quotedText(table.at(problem.col, 0))))
                    .arg(fromCp1250(quotedText(criterionName(table.at(0, problem.row)))));
    }
    switch (problem.kind) {
    case Kind::lineBreak:
        return place + QStringLiteral(" sortörést tartalmaz.");
    case Kind::longName:
        return place + QStringLiteral(" 255 bájtnál hosszabb.");
    case Kind::emptyScore:
        return place + QStringLiteral(" üres.");
    case Kind::longScore:
        return place +
               QStringLiteral(" (%1) egy karakternél hosszabb.").arg(fromCp1250(quotedText(cell)));
    case Kind::badHeading:
        return place + QStringLiteral(" határai nem egy-egy karakterből állnak.");
    case Kind::noSpace:
        return place + QStringLiteral(" határai előtt nincs szóköz.");
    case Kind::other:
        break;
    }
    return place + QStringLiteral(" nem olvasható vissza változatlanul.");
}

// Whether the value check puts the refused score right, so that the message may send the
// user to it.
bool checkCorrects(const datafile::SaveProblem &problem, const CellTable &table)
{
    // Only inner cells hold scores; a problem in a name or a heading gets no hint about the check.
    if (problem.col == 0 || problem.row == 0)
        return false;
    try {
        const std::string &heading = table.at(0, problem.row);
        // Runs the rule on this one score without changing the table. Any verdict but keep means
        // that the check would alter the cell, which is what the hint promises.
        return analysis::checkScore(table.at(problem.col, problem.row), headingMinimum(heading),
                                    headingMaximum(heading)) != analysis::ScoreCheck::keep;
    } catch (const EConvertError &) {
        return false; // the check would stop on the heading itself
    }
}

QString quotedName(const QString &fileName)
{
    return u'„' + QDir::toNativeSeparators(shownFileName(fileName)) + u'”';
}

QString shownPath(const std::string &path)
{
    // Backup paths come as the file system's bytes, so they go through the file name decoder,
    // unlike a failure's cause, which is read as UTF-8.
    return QDir::toNativeSeparators(
        shownFileName(fileNameFromBytes(QByteArray::fromStdString(path))));
}

QString shownPaths(const std::vector<std::string> &paths)
{
    QStringList shown;
    for (const std::string &path : paths)
        shown << shownPath(path);
    return shown.join(u'\r');
}

QString describe(const SaveFailure &failure, const QString &fileName)
{
    const QString name = quotedName(fileName);
    // Each message tells what state the file is in now: untouched for noBackup, perhaps broken for
    // damaged. Where copies remain, it lists their paths, so that the user can find the old
    // content.
    switch (failure.kind) {
    case SaveFailure::Kind::noBackup:
        // The texts go in through one arg call, so a file name that itself holds "%2" is not taken
        // for a place marker.
        return QStringLiteral("A fájl (%1) nem került mentésre, és nem változott.\rCsak a helyén "
                              "írható felül, ahhoz pedig előbb másolat kell a régi tartalmáról, "
                              "de másolat sem a fájl mappájában, sem a program saját mappájában "
                              "(%2) nem készülhetett (%3).")
            .arg(name, shownPath(backupStateFolder()), QString::fromStdString(failure.cause));
    case SaveFailure::Kind::busy:
        return QStringLiteral("A fájl (%1) nem került mentésre: egy másik program éppen menti. "
                              "Próbáld újra egy kicsit később.")
            .arg(name);
    case SaveFailure::Kind::damaged:
        return QStringLiteral("A mentés nem sikerült (%1), és a fájl (%2) régi tartalmát sem "
                              "sikerült visszaírni: a fájl megsérülhetett.\rA régi tartalom "
                              "teljes másolata itt van:\r%3")
            .arg(QString::fromStdString(failure.cause), name, shownPaths(failure.backups));
    case SaveFailure::Kind::leftBackups:
        // Leaves the switch for the return below it, which also gives the function a result on
        // every path.
        break;
    }
    return QStringLiteral("A fájl (%1) nem került mentésre, mert egy korábbi, félbeszakadt "
                          "mentéséből másolat maradt:\r%2\rA program egyiket sem változtatta "
                          "meg. Nézd meg, melyik tartalom a jó, és töröld a fölöslegessé vált "
                          "másolatot; addig ez a fájl nem menthető, más néven viszont igen.")
        .arg(name, shownPaths(failure.backups));
}

} // namespace

// Returns true only when the file was written. A table that would not read back and a SaveFailure
// are both reported here, so the caller has no message to add.
bool TForm1::elment(QObject *, const QString &fileName)
{
    // A file that would read back as another table is not written at all.
    const CellTable &table = ui.StringGrid1->table();
    if (const auto problem = datafile::findSaveProblem(table)) {
        QString text = QStringLiteral("A táblázat nem menthető, mert a fájlból nem olvasható "
                                      "vissza változatlanul.\r") +
                       describe(*problem, table);
        if (checkCorrects(*problem, table))
            text += QStringLiteral("\rA pontszámokat a „Bevitt/módosított adatok értékbeli "
                                   "ellenörzése” gomb kijavítja.");
        ShowMessage(text);
        ui.StringGrid1->showCell(problem->col, problem->row);
        return false;
    }
    // Only SaveFailure becomes a message. Any other exception leaves the function, and in both
    // cases recovery_ and dataFileName_ still stand for the earlier file.
    try {
        const SaveResult saved = writeWholeFile(fileName, datafile::formatDataFile(table));
        // A backup that could not be removed is no failure: the new content is in place, so the
        // user is told of the copy and the save goes on to its end.
        if (!saved.keptBackup.empty())
            ShowMessage(QStringLiteral("A táblázat mentése sikerült, de a fájl régi tartalmáról "
                                       "készült másolat nem törölhető:\r%1")
                            .arg(shownPath(saved.keptBackup)));
    } catch (const SaveFailure &failure) {
        ShowMessage(describe(failure, fileName));
        return false;
    }
    // Reached only after a successful write; recovery_ may be null, and then there is nothing to
    // tell.
    if (recovery_)
        recovery_->saved(fileName);
    dataFileName_ = fileName;
    // The screen shows nothing new after a save; a screen reader user hears that it is done.
    announcer_->announce(
        QStringLiteral("%1 mentve.").arg(quotedName(QFileInfo(fileName).fileName())));
    return true;
}

// Reads the file inside the callback given to takeWholeTable, the same way in as a pasted whole
// table has. Failures are not caught here but pass to the caller.
void TForm1::betolt(QObject *Sender, const QString &fileName)
{
    // The file is read and understood whole before the table changes, so a failed load
    // leaves the table as it was.
    takeWholeTable(Sender, [&] { return datafile::parseDataFile(readWholeFile(fileName)); });
    // These come after the table is taken: a load that ends in an exception must not make its file
    // the current one.
    if (recovery_)
        recovery_->loaded(fileName);
    dataFileName_ = fileName;
    // Asked after the load, since leftover copies do not stop it; the user only learns that they
    // exist. A save to the same file is refused while they remain, as the leftBackups message
    // says.
    const std::vector<std::string> left = leftBackups(fileName);
    if (!left.empty())
        ShowMessage(QStringLiteral("A fájl (%1) egy korábbi, félbeszakadt mentéséből másolat "
                                   "maradt:\r%2\rHa a fájl sérült, a másolat a mentés előtti "
                                   "tartalmát őrzi. A program egyiket sem változtatta meg.")
                        .arg(quotedName(fileName), shownPaths(left)));
}

void TForm1::megnyitas(QObject *Sender, const QString &fileName)
{
    // One step, also when the command line or a drop opens the file.
    TableHistory::Command command(
        *history_, QStringLiteral("%1 betöltése").arg(quotedName(QFileInfo(fileName).fileName())));
    // Set before the load, so the next dialog opens in this folder even if the file turns out to
    // be unreadable.
    lastFolder_ = QFileInfo(fileName).absolutePath();
    // An exception that comes out of here skips the announcement below, so a failed load is never
    // announced as done.
    namingFile(fileName, [&] { betolt(Sender, fileName); });
    // Nothing else shows that the table is new to someone who cannot see it.
    announcer_->announce(QStringLiteral("%1 betöltve: %2.")
                             .arg(quotedName(QFileInfo(fileName).fileName()), tableSize()));
}

// Picks the dialogs' starting folder: the one last used, else the documents folder, else the home
// folder.
QString TForm1::dialogFolder() const
{
    if (!lastFolder_.isEmpty())
        return lastFolder_;
    // Not the working folder: started from the menu, that is the program's hidden data folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist, or none at all; isDir is false for both,
    // and the home folder is taken.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void TForm1::megnyitasmenuClick(QObject *Sender)
{
    // Set before each showing, since an open, a drop or a save may have changed lastFolder_ since
    // the last one.
    OpenDialog1.InitialDir = dialogFolder();
    if (OpenDialog1.Execute())
        megnyitas(Sender, OpenDialog1.FileName);
    else
        ShowMessage(QStringLiteral("A fájl megnyitása sikertelen."));
}

void TForm1::mentesmenuClick(QObject *Sender)
{
    SaveDialog1.InitialDir = dialogFolder();
    if (SaveDialog1.Execute()) {
        // Remembered before the save is tried, so after a refused one the dialog comes back to the
        // same folder. Choosing /a/b/c.txt makes it /a/b.
        lastFolder_ = QFileInfo(SaveDialog1.FileName).absolutePath();
        // The result is not needed here: elment has already told the user how the save ended.
        elment(Sender, SaveDialog1.FileName);
    } else {
        ShowMessage(QStringLiteral("A fájl nem került mentésre."));
    }
}
