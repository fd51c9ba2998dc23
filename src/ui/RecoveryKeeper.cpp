// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecoveryKeeper.h"

#include "grid/TStringGrid.h"
#include "recovery/RecoveryWriter.h"
#include "sheet/ScoreSheet.h"
#include "ui/Announcer.h"
#include "ui/RecoveryBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

namespace {

// Quick edits in a row make one write: the first change starts the wait, later ones ride along.
constexpr int delayMs = 300;

bool isEmpty(const CellTable &table)
{
    // One cell or less counts as empty, whatever that cell holds; keep() stores no copy of such a
    // table.
    return table.colCount() <= 1 && table.rowCount() <= 1;
}

QString shownTime(const QDateTime &time)
{
    // Copies are stamped in UTC by keep(), so the time is turned to local for the user.
    return QLocale(QLocale::Hungarian).toString(time.toLocalTime(), QLocale::ShortFormat);
}

QString offerText(const recovery::LeftCopy &copy)
{
    // A copy that could be read is named by its file and time; one that could not is told with the
    // reason and its path, so that the user can find it.
    if (const auto &content = copy.content()) {
        return QStringLiteral("Egy korábbi futás mentetlen táblázata megmaradt (%1, %2).")
            .arg(tableFileName(content->origin), shownTime(content->writtenAt));
    }
    return QStringLiteral("Egy korábbi futás mentetlen táblázatának másolata nem tölthető be, "
                          "mert %1 (%2): %3")
        .arg(copy.reason(), shownTime(copy.writtenAt()),
             QDir::toNativeSeparators(
                 QFile::decodeName(QByteArray::fromStdString(copy.copyPath()))));
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const std::string &folder, TStringGrid *grid, Announcer *announcer,
                               RecoveryBar *bar, std::function<void(CellTable)> restore,
                               QObject *parent)
    : QObject(parent), grid_(grid), announcer_(announcer), bar_(bar), restore_(std::move(restore)),
      own_(folder), writer_(std::make_unique<RecoveryWriter>(own_))
{
    // own_ is declared before writer_ in the class, so it is made first and destroyed last; the
    // writer is built from it.
    delay_.setSingleShot(true);
    delay_.setInterval(delayMs);
    connect(&delay_, &QTimer::timeout, this, &RecoveryKeeper::keep);
    connect(grid_, &TStringGrid::tableChanged, this, &RecoveryKeeper::changed);
    connect(writer_.get(), &RecoveryWriter::done, this, &RecoveryKeeper::written);
    connect(bar_, &RecoveryBar::restoreClicked, this, &RecoveryKeeper::restoreOffered);
    connect(bar_, &RecoveryBar::discardClicked, this, &RecoveryKeeper::discardOffered);
    for (recovery::LeftCopy &copy : recovery::findLeftCopies(folder))
        offers_.push_back(std::move(copy));
    // The table may already differ from the empty one when the keeping starts.
    changed();
    // Put off until the event loop runs: offering emitted from within the constructor would reach
    // nobody, as no one can have connected to it yet.
    QTimer::singleShot(0, this, &RecoveryKeeper::offerNext);
}

// Defined here, where RecoveryWriter is a complete type, as the unique_ptr needs in order to
// delete it.
RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::changed()
{
    // A running wait is not started again, so steady typing cannot put the write off. Changes at 0
    // and 200 ms are both in the write at 300 ms.
    if (!delay_.isActive())
        delay_.start();
}

// Brings the stored copy into line with the table: removed when there is nothing to lose, written
// otherwise. Undoing back to the clean table therefore removes the copy as well. The ticket is
// kept for restoreOffered.
void RecoveryKeeper::keep()
{
    const CellTable &table = grid_->table();
    // The copy of the table is the window's only cost; formatting and writing are the thread's.
    lastTicket_ = isEmpty(table) || table == clean_
                      ? writer_->remove()
                      : writer_->write({table, origin_, QDateTime::currentDateTimeUtc()});
}

void RecoveryKeeper::loaded(const QString &fileName)
{
    // Must be set before keep(), which then finds the table equal to clean_ and removes the copy.
    // The wait is stopped because this keep() does its work.
    clean_ = grid_->table();
    origin_ = QFileInfo(fileName).absoluteFilePath();
    delay_.stop();
    keep();
}

void RecoveryKeeper::saved(const QString &fileName)
{
    loaded(fileName);
    // The restored tables are in the user's file now.
    for (auto &[ticket, copy] : adopted_)
        copy.discard();
    adopted_.clear();
}

void RecoveryKeeper::finish()
{
    // The order matters: no later write may be pending, the last request is made, and then it is
    // waited for. Delivering the queued calls lets written() still run, to announce a failure or
    // discard adopted copies.
    delay_.stop();
    keep();
    writer_->wait();
    // What the writer said is still queued, and the event loop has ended.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RecoveryKeeper::written(quint64 ticket, bool wrote, const QString &failure)
{
    if (!failure.isEmpty()) {
        // Said once for a row of failures; the next success, a removal included, makes a new
        // failure heard again.
        if (!failureSaid_)
            announcer_->announce(
                QStringLiteral("A táblázat biztonsági másolata nem készíthető el (%1). A "
                               "táblázat és a fájlok nem változtak; a munkát mentés őrzi meg.")
                    .arg(failure));
        failureSaid_ = true;
        return;
    }
    failureSaid_ = false;
    // After a removal there is no copy of this window's table, so the adopted ones must stay.
    if (!wrote)
        return;
    std::erase_if(adopted_, [ticket](auto &adopted) {
        // A ticket up to the stored one was asked for before the restored table was adopted, so
        // its write does not count. With 7 stored, the write of 7 keeps the copy and the write of
        // 8 discards it. This relies on tickets growing.
        if (ticket <= adopted.first)
            return false;
        adopted.second.discard();
        return true;
    });
}

void RecoveryKeeper::offerNext()
{
    if (offers_.empty()) {
        // Asked before hiding, since a hidden widget loses the focus and the answer would be lost
        // with it.
        const bool hadFocus = bar_->isAncestorOf(QApplication::focusWidget());
        bar_->hide();
        emit offering(false);
        if (hadFocus)
            grid_->setFocus();
        return;
    }
    const recovery::LeftCopy &copy = offers_.front();
    const QString text = offerText(copy);
    const bool restorable = copy.content().has_value();
    bar_->offer(text, restorable);
    bar_->show();
    emit offering(true);
    announcer_->announce(text, restorable ? QStringLiteral("Visszaállítás: Alt+T, elvetés: Alt+E.")
                                          : QStringLiteral("Elvetés: Alt+E."));
}

void RecoveryKeeper::restoreOffered()
{
    if (offers_.empty() || !offers_.front().content())
        return;
    // Moved out before the queue is popped, because the copy has to outlive its offer: it is
    // discarded later, by written() or saved().
    recovery::LeftCopy copy = std::move(offers_.front());
    offers_.pop_front();
    // Set before the table goes in, so that the next write names the file the table came from.
    // clean_ is left alone here: the restored table is still unsaved work.
    origin_ = copy.content()->origin;
    restore_(copy.content()->table);
    adopted_.emplace_back(lastTicket_, std::move(copy));
    offerNext();
}

void RecoveryKeeper::discardOffered()
{
    if (offers_.empty())
        return;
    offers_.front().discard();
    offers_.pop_front();
    offerNext();
}
