// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/RecoveryCopy.h"

#include <QMutex>
#include <QObject>
#include <QWaitCondition>
#include <memory>
#include <optional>

class QThread;
namespace recovery {
class OwnCopy;
}

// Formats and writes the window's recovery copy on a thread of its own, so that a sync on a
// slow disk never holds the window; the thread starts with the first copy asked for. Only the
// newest wish counts: a copy asked for while one is being written replaces any older one that
// waits, and a removal replaces both.
class RecoveryWriter final : public QObject {
    Q_OBJECT

public:
    explicit RecoveryWriter(recovery::OwnCopy &copy, QObject *parent = nullptr);
    // Does what was last asked for, then stops the thread.
    ~RecoveryWriter() override;

    // Each wish gets a ticket, which done() names when it has been carried out; a wish that a
    // newer one replaced before it started is never done, nor a removal before any write.
    quint64 write(RecoveryContent content);
    quint64 remove();
    // Returns once what was asked for has been done.
    void wait();

signals:
    // After each write or removal, from the writer's thread: failure is empty, or the reason.
    void done(quint64 ticket, bool wrote, const QString &failure);

private:
    struct Wish {
        std::optional<RecoveryContent> content; // none: remove the copy
        quint64 ticket = 0;
    };
    quint64 ask(std::optional<RecoveryContent> content);
    void run();

    recovery::OwnCopy &copy_;
    QMutex mutex_;
    QWaitCondition changed_;
    std::optional<Wish> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    quint64 tickets_ = 0;
    std::unique_ptr<QThread> thread_;
};
