// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/RecoveryFolder.h"
#include "table/CellTable.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class Announcer;
class RecoveryBar;
class RecoveryWriter;
class TStringGrid;

// Keeps a private copy of the window's table while it differs from what was last loaded or
// saved, so that a crash, a kill or an exit with unsaved edits loses nothing; and offers the
// copies that former runs left, one after another, in the bar. The user's own files are never
// touched, and nothing is ever asked at exit.
class RecoveryKeeper final : public QObject {
    Q_OBJECT

public:
    // restore puts a left table into the window as a load does.
    RecoveryKeeper(const std::string &folder, TStringGrid *grid, Announcer *announcer,
                   RecoveryBar *bar, std::function<void(CellTable)> restore, QObject *parent);
    ~RecoveryKeeper() override;

    // The table now is what the file holds.
    void loaded(const QString &fileName);
    void saved(const QString &fileName);
    // Writes or removes the copy for the table as it is now, and waits until that is done: the
    // window is about to go.
    void finish();

signals:
    // The bar shows or goes.
    void offering(bool shown);

private:
    void changed();
    void keep();
    void written(quint64 ticket, bool wrote, const QString &failure);
    void offerNext();
    void restoreOffered();
    void discardOffered();

    TStringGrid *grid_;
    Announcer *announcer_;
    RecoveryBar *bar_;
    std::function<void(CellTable)> restore_;
    recovery::OwnCopy own_;
    std::unique_ptr<RecoveryWriter> writer_;
    QTimer delay_;
    // What was last loaded or saved, and from where; empty at first.
    CellTable clean_;
    QString origin_;
    std::deque<recovery::LeftCopy> offers_;
    // Restored copies stay until this window's own copy holds their table, or it is saved.
    std::vector<std::pair<quint64, recovery::LeftCopy>> adopted_;
    quint64 lastTicket_ = 0;
    bool failureSaid_ = false;
};
