// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/RecoveryFolder.h"

#include "runtime/FileAccess.h"
#include "runtime/FileNames.h"
#include "runtime/StateFolder.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace recovery {
namespace {

// Keeps each window's recovery copy under a locked id and finds the copies whose lock nobody
// holds. OwnCopy takes a fresh lock when constructed, and its write and remove do nothing to the
// disk without it. findLeftCopies lists the folder, tries each lock and either clears what has no
// copy or builds a LeftCopy, which reads and parses the file at once. Files are removed only while
// their lock is held, so the lock file's name goes last and its descriptor closes after that.
constexpr std::string_view lockSuffix = ".zar";
constexpr std::string_view copySuffix = ".masolat";
constexpr std::string_view newSuffix = ".uj";

// The system's reason in the words the window says it with.
QString reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("megtelt a lemez");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("nincs írási jog");
    default:
        // strerror answers in the locale's encoding, hence fromLocal8Bit.
        return QStringLiteral("írási hiba: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

std::filesystem::path pathOf(const std::string &folder, const std::string &id,
                             std::string_view suffix)
{
    return stringPath(folder + '/' + id + std::string(suffix));
}

// Judges both an open lock file (fstat) and a copy's name (lstat), so a link, a folder or another
// user's file is refused in either place.
bool ownRegular(const sys::Status &info)
{
    return info.kind == sys::Kind::regular && info.owner == sys::userId();
}

// Holds the lock of path if nobody else does and path still names the locked file: a window
// that removed it while we waited has gone with it.
files::Descriptor takeLock(const std::filesystem::path &path, unsigned extraFlags)
{
    // With sys::exclusive an existing file makes the open fail, which keeps a new window off an id
    // in use. Without it a missing lock file is created, so a copy that lost its lock file can
    // still be claimed.
    files::Descriptor lock(
        sys::open(path, sys::readWrite | sys::create | sys::noFollow | extraFlags, 0600));
    sys::Status held;
    // The name is compared only after the lock is held. Compared earlier, the file could be
    // unlinked in between, and two windows could each hold a lock on a different file of the same
    // name.
    if (!lock.valid() || sys::lock(lock.get(), true) != 0 || sys::fstat(lock.get(), held) != 0 ||
        !ownRegular(held) || !files::nameShows(path, lock.get()))
        return files::Descriptor();
    return lock;
}

} // namespace

std::string folderPath()
{
    const std::filesystem::path state = sys::stateFolder();
    return state.empty() ? std::string() : pathString(state / "recovery");
}

OwnCopy::OwnCopy(std::string folder) : folder_(std::move(folder))
{
    if (folder_.empty()) {
        lockFailure_ = QStringLiteral("nincs saját mappa");
        return;
    }
    // The folder must exist before the first lock can be created in it.
    if (const int error = files::makePrivateFolder(stringPath(folder_))) {
        lockFailure_ = reasonOf(error);
        return;
    }
    // A random id that is already taken costs one attempt and the next draws another; a lasting
    // failure, such as a folder that cannot be written, ends after eight.
    for (int attempt = 0; attempt < 8 && !lock_.valid(); ++attempt) {
        id_ = QString::number(files::randomNumber(), 16).toStdString();
        lock_ = takeLock(pathOf(folder_, id_, lockSuffix), sys::exclusive);
    }
    if (!lock_.valid())
        lockFailure_ = reasonOf(errno);
}

OwnCopy::~OwnCopy()
{
    // A lock without a copy tells nothing: it goes, while it is still held.
    sys::Status info;
    // Where a copy remains, the lock file stays too; closing the descriptor then frees the lock,
    // and a later findLeftCopies can offer the copy.
    if (lock_.valid() && sys::lstat(pathOf(folder_, id_, copySuffix), info) != 0)
        sys::unlink(pathOf(folder_, id_, lockSuffix));
}

std::string OwnCopy::copyPath() const
{
    return pathString(pathOf(folder_, id_, copySuffix));
}

QString OwnCopy::write(const std::string &bytes)
{
    if (!lock_.valid())
        return lockFailure_;
    const std::filesystem::path fresh = pathOf(folder_, id_, newSuffix);
    int error = 0;
    {
        // Truncating clears what an interrupted write may have left under this name. The inner
        // block closes the file before the rename.
        const files::Descriptor file(
            sys::open(fresh, sys::writeOnly | sys::create | sys::truncate | sys::noFollow, 0600));
        if (!file.valid())
            return reasonOf(errno);
        error = files::writeAll(file.get(), bytes, -1);
        // The mode given to open counts only when the file is created, so fchmod sets it on a
        // leftover as well. The sync has to come before the rename, or a power cut could leave the
        // final name on unwritten data.
        if (error == 0 && (sys::fchmod(file.get(), 0600) != 0 || sys::fsync(file.get()) != 0))
            error = errno;
    }
    if (error == 0 && sys::rename(fresh, pathOf(folder_, id_, copySuffix)) != 0)
        error = errno;
    if (error != 0) {
        sys::unlink(fresh);
        return reasonOf(error);
    }
    // Makes the rename itself last. It reports no error, so the write counts as done either way.
    files::syncFolder(stringPath(folder_));
    return {};
}

QString OwnCopy::remove()
{
    if (!lock_.valid())
        return {};
    // The unfinished file goes first and its result is ignored, as it is normally absent.
    sys::unlink(pathOf(folder_, id_, newSuffix));
    // A copy that was never written is already removed, so ENOENT is success.
    if (sys::unlink(pathOf(folder_, id_, copySuffix)) != 0 && errno != ENOENT)
        return reasonOf(errno);
    return {};
}

LeftCopy::LeftCopy(std::string folder, std::string id, files::Descriptor lock)
    : folder_(std::move(folder)), id_(std::move(id)), lock_(std::move(lock))
{
    const std::filesystem::path path = pathOf(folder_, id_, copySuffix);
    const files::Descriptor file(sys::open(path, sys::readOnly | sys::noFollow | sys::noWait));
    sys::Status info;
    if (!file.valid() || sys::fstat(file.get(), info) != 0) {
        reason_ = damagedCopyReason();
        return;
    }
    // Set before any check of the content, so that an oversized or unparsable copy still has a
    // date to be shown and sorted by.
    writtenAt_ = QDateTime::fromSecsSinceEpoch(info.modified);
    if (info.size > maxFileSize) {
        reason_ = oversizedCopyReason();
        return;
    }
    bool cut = false;
    std::string bytes;
    try {
        bytes = files::readAll(file.get(), maxFileSize, &cut);
    } catch (const std::exception &) {
        reason_ = damagedCopyReason();
        return;
    }
    // The size was checked above, but the file may have grown since; the cut flag catches that.
    if (cut) {
        reason_ = oversizedCopyReason();
        return;
    }
    content_ = parseRecoveryCopy(bytes, &reason_);
    // The time stored in the copy replaces the file's only when parsing succeeded.
    if (content_)
        writtenAt_ = content_->writtenAt;
}

std::string LeftCopy::copyPath() const
{
    return pathString(pathOf(folder_, id_, copySuffix));
}

void LeftCopy::discard()
{
    // The copy goes before the lock file: if the program stops in between, what remains is a lock
    // without a copy, which findLeftCopies clears. Afterwards lock_ is empty, so a second call
    // does nothing.
    if (lock_.valid())
        sys::unlink(pathOf(folder_, id_, copySuffix));
    removeAbandoned(folder_, id_, std::move(lock_));
}

void LeftCopy::removeAbandoned(const std::string &folder, const std::string &id,
                               files::Descriptor lock)
{
    // An invalid lock means that it could not be taken, perhaps because the window still runs, so
    // its files are left alone. findLeftCopies passes the result of takeLock unchecked and relies
    // on this.
    if (!lock.valid())
        return;
    sys::unlink(pathOf(folder, id, newSuffix));
    sys::unlink(pathOf(folder, id, lockSuffix));
}

std::vector<LeftCopy> findLeftCopies(const std::string &folder)
{
    std::vector<LeftCopy> left;
    if (folder.empty())
        return left;
    const std::vector<std::string> names = sys::listFolder(stringPath(folder));
    for (const std::string &name : names) {
        // A lock that nobody holds and that keeps no copy is what a killed window left of
        // itself; it goes.
        if (name.ends_with(lockSuffix) && name.size() > lockSuffix.size()) {
            const std::string id = name.substr(0, name.size() - lockSuffix.size());
            // For "1f.zar" the id is "1f" and the list is searched for "1f.masolat"; if that is
            // there, the copy's own entry deals with the pair.
            if (std::find(names.begin(), names.end(), id + std::string(copySuffix)) == names.end())
                LeftCopy::removeAbandoned(folder, id, takeLock(pathOf(folder, id, lockSuffix), 0));
            continue;
        }
        if (!name.ends_with(copySuffix) || name.size() == copySuffix.size())
            continue;
        const std::string id = name.substr(0, name.size() - copySuffix.size());
        sys::Status info;
        // Checked before takeLock, which would otherwise create a lock file for a copy that is to
        // be passed over.
        if (sys::lstat(stringPath(folder + '/' + name), info) != 0 || !ownRegular(info))
            continue;
        files::Descriptor lock = takeLock(pathOf(folder, id, lockSuffix), 0);
        if (lock.valid())
            left.emplace_back(folder, id, std::move(lock));
    }
    std::sort(left.begin(), left.end(),
              [](const LeftCopy &a, const LeftCopy &b) { return a.writtenAt() > b.writtenAt(); });
    return left;
}

} // namespace recovery
