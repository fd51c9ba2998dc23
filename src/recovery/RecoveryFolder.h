// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/RecoveryCopy.h"
#include "runtime/Descriptor.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

// The private folder of recovery copies, $XDG_STATE_HOME/pelmaron/recovery (by default
// ~/.local/state/pelmaron/recovery), and the files of one window in it:
//   <id>.zar       the window's lock, held (flock) as long as the window runs;
//   <id>.masolat   its copy of the table;
//   <id>.uj        the next copy while it is written, renamed over <id>.masolat when whole.
// A copy whose lock nobody holds was left by a window that no longer runs. A window's id is
// random, not its process id: a process id comes back after a reboot, a held lock does not.
// Every call goes through the sys:: seam, so that a test can make any of them fail.
namespace recovery {

// The folder's path, in the program's state folder (on Windows %LOCALAPPDATA%\Pelmaron\recovery);
// empty where the user has none (sys::stateFolder).
std::string folderPath();

// The window's own files. The lock is made at once; the copy is written and removed from the
// writer's thread, one call at a time.
class OwnCopy {
public:
    explicit OwnCopy(std::string folder);
    ~OwnCopy();
    OwnCopy(const OwnCopy &) = delete;
    OwnCopy &operator=(const OwnCopy &) = delete;

    // Empty when the lock is held; else why no copy can be kept (the system's reason).
    const QString &lockFailure() const { return lockFailure_; }
    const std::string &id() const { return id_; }
    std::string copyPath() const;

    // Replaces the copy with bytes through a synced new file and a rename, so that a crash or
    // a power cut leaves the old copy or the new one, never half of one. Empty, or the reason
    // it failed; a failed write leaves the old copy.
    QString write(const std::string &bytes);
    QString remove();

private:
    std::string folder_;
    std::string id_;
    files::Descriptor lock_;
    QString lockFailure_;
};

// A copy that a window which no longer runs has left; its lock is held from the moment it is
// found until the object goes, so that no other window offers it at the same time.
class LeftCopy {
public:
    LeftCopy(std::string folder, std::string id, files::Descriptor lock);
    LeftCopy(LeftCopy &&) noexcept = default;
    LeftCopy &operator=(LeftCopy &&) noexcept = default;

    const std::string &id() const { return id_; }
    std::string copyPath() const;
    // Read whole when found: the content, or why it cannot be taken.
    const std::optional<RecoveryContent> &content() const { return content_; }
    const QString &reason() const { return reason_; }
    // When the copy was written: its own time, or the file's for a damaged one.
    const QDateTime &writtenAt() const { return writtenAt_; }

    // Removes the copy and its window's other files.
    void discard();
    // Removes the files a window left without a copy, given their lock held.
    static void removeAbandoned(const std::string &folder, const std::string &id,
                                files::Descriptor lock);

private:
    std::string folder_;
    std::string id_;
    files::Descriptor lock_;
    std::optional<RecoveryContent> content_;
    QString reason_;
    QDateTime writtenAt_;
};

// The copies in folder that no running window holds, newest first. Copies that are not
// regular files or not the user's own are passed over and never touched.
std::vector<LeftCopy> findLeftCopies(const std::string &folder);

} // namespace recovery
