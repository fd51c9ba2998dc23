// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/RecoveryWriter.h"

#include "recovery/RecoveryFolder.h"

#include <QThread>

RecoveryWriter::RecoveryWriter(recovery::OwnCopy &copy, QObject *parent)
    : QObject(parent), copy_(copy)
{
}

RecoveryWriter::~RecoveryWriter()
{
    if (!thread_)
        return;
    {
        const QMutexLocker lock(&mutex_);
        stopping_ = true;
        changed_.wakeAll();
    }
    thread_->wait();
}

quint64 RecoveryWriter::write(RecoveryContent content)
{
    // The thread starts with the first copy: a run without an edit never needs it.
    if (!thread_) {
        thread_.reset(QThread::create([this] { run(); }));
        thread_->start();
    }
    return ask(std::move(content));
}

quint64 RecoveryWriter::remove()
{
    // Before the first copy there is nothing to remove: the window's files carry its own
    // random id, and only a write makes them.
    if (!thread_) {
        const QMutexLocker lock(&mutex_);
        return ++tickets_;
    }
    return ask(std::nullopt);
}

quint64 RecoveryWriter::ask(std::optional<RecoveryContent> content)
{
    const QMutexLocker lock(&mutex_);
    pending_ = Wish{std::move(content), ++tickets_};
    changed_.wakeAll();
    return tickets_;
}

void RecoveryWriter::wait()
{
    QMutexLocker lock(&mutex_);
    while (pending_ || busy_)
        changed_.wait(&mutex_);
}

void RecoveryWriter::run()
{
    QMutexLocker lock(&mutex_);
    for (;;) {
        while (!pending_ && !stopping_)
            changed_.wait(&mutex_);
        if (!pending_)
            return; // stopping, with nothing left to do
        const Wish wish = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        const QString failure =
            wish.content ? copy_.write(formatRecoveryCopy(*wish.content)) : copy_.remove();
        emit done(wish.ticket, wish.content.has_value(), failure);
        lock.relock();
        busy_ = false;
        changed_.wakeAll();
    }
}
