// SPDX-License-Identifier: GPL-3.0-or-later
// The writer behind writeWholeFile: a save either leaves the old bytes, or the new ones, or
// tells the user where a whole copy of the old ones is.
#include "runtime/SafeSave.h"
#include "runtime/FileNames.h"

#include "runtime/Descriptor.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"
#include "runtime/SaveFiles.h"
#include "runtime/SystemCalls.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using files::Descriptor;
using files::fail;
using Kind = SaveFailure::Kind;

// How long a save waits for another program's save of the same file.
constexpr auto lockWait = std::chrono::seconds(2);

// Opens the file and takes its writer's lock, waiting a little while another program saves
// it; "busy" when the wait is over. A file system without locks is written without one, and
// a file that may only be looked at (not opened) is not waited for.
Descriptor lockedFile(const fs::path &path, unsigned flags, bool mayLookOnly = false)
{
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        Descriptor file(sys::open(path, flags | sys::noWait));
        if (!file.valid()) {
            // Windows: another program has the file open without sharing it, and may be
            // saving it; it is waited for as a lock is.
            if (sys::heldByAnother(errno)) {
                if (std::chrono::steady_clock::now() >= deadline)
                    throw SaveFailure(Kind::busy, "File is locked");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            if (mayLookOnly)
                return file;
            fail(errno, "Unable to create file");
        }
        if (sys::lock(file.get(), true) != 0) {
            if (errno != EWOULDBLOCK)
                return file;
        } else if (files::nameShows(path, file.get())) {
            return file;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            throw SaveFailure(Kind::busy, "File is locked");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The group a file newly made in the folder would get.
std::uint64_t newFileGroup(const fs::path &folder)
{
    sys::Status info;
    if (sys::stat(folder, info) == 0 && (info.mode & sys::setGroupBit))
        return info.group;
    return sys::groupId();
}

// Whether replacing the file by a new one would change who may use it, or how.
bool mustKeepTheFile(const fs::path &path, const sys::Status &old)
{
    if (old.links > 1 || old.owner != sys::userId() ||
        old.group != newFileGroup(savefiles::folderOf(path)))
        return true;
    return sys::listxattr(path) > 0;
}

// Only a folder that refuses a new file or the rename lets a save go in place instead.
bool folderRefuses(int error)
{
    return error == EACCES || error == EPERM;
}

// Replaces the file by a synced temporary file renamed over it. False when the folder refuses
// that, and the file is there to be written in place instead.
bool replaceFile(const fs::path &path, std::string_view bytes, const sys::Status *old)
{
    const fs::path folder = savefiles::folderOf(path);
    int error = 0;
    auto temporary = savefiles::createTemporary(folder, old ? old->mode & 0600 : 0666, error);
    if (!temporary) {
        if (old && folderRefuses(error))
            return false;
        fail(error, "Unable to create file");
    }
    savefiles::RemoveUnlessKept guard{temporary->path};
    const sys::Handle fd = temporary->file.get();
    if (old && sys::fchmod(fd, old->mode & 07777) != 0)
        fail(errno, "Unable to create file");
    if (const int writeError = files::writeAll(fd, bytes, 0))
        fail(writeError, "Disk write error");
    if (sys::fsync(fd) != 0)
        fail(errno, "Disk write error");
    // The old file is not replaced while another program writes it in place.
    const Descriptor held = old ? lockedFile(path, sys::readOnly, true) : Descriptor();
    if (sys::rename(temporary->path, path) != 0) {
        const int renameError = errno;
        if (sys::heldByAnother(renameError))
            throw SaveFailure(Kind::busy, "File is locked");
        if (old && folderRefuses(renameError))
            return false;
        fail(renameError, "Unable to create file");
    }
    guard.kept = true;
    files::syncFolder(folder);
    return true;
}

// Writes the file over its old content under its writer's lock, after a copy of the old
// content exists on disk; the copy in memory puts it back when only the write fails.
SaveResult writeInPlace(const fs::path &path, std::string_view bytes)
{
    const Descriptor file = lockedFile(path, sys::readWrite);
    sys::Status old;
    if (sys::fstat(file.get(), old) != 0)
        fail(errno, "Unable to create file");
    if (old.kind != sys::Kind::regular)
        throw EInOutError("Unable to create file");
    if (old.size > maxFileSize)
        throw EInOutError("File too large"); // too large to keep safely while it is rewritten
    const std::string previous = files::readAll(file.get(), maxFileSize, nullptr);

    int copyError = 0;
    const std::optional<savefiles::OwnFile> backup =
        savefiles::makeCopy(path, file.get(), previous, old, copyError);
    if (!backup)
        throw SaveFailure(Kind::noBackup, files::failureText(copyError, "Disk write error"));

    const auto size = [](std::string_view content) {
        return static_cast<std::int64_t>(content.size());
    };
    int writeError = files::writeAll(file.get(), bytes, 0);
    if (!writeError && sys::ftruncate(file.get(), size(bytes)) != 0)
        writeError = errno;
    if (!writeError && sys::fsync(file.get()) != 0)
        writeError = errno;
    if (writeError) {
        // A longer new content leaves its tail behind the old one unless the file is cut.
        const bool restored = files::writeAll(file.get(), previous, 0) == 0 &&
                              sys::ftruncate(file.get(), size(previous)) == 0 &&
                              sys::fsync(file.get()) == 0;
        if (!restored)
            throw SaveFailure(Kind::damaged, files::failureText(writeError, "Disk write error"),
                              {pathString(backup->path)});
        // Put back whole: the copy has done its work (one left over is found by the next save).
        sys::unlink(backup->path);
        fail(writeError, "Disk write error");
    }
    SaveResult result;
    if (sys::unlink(backup->path) != 0)
        result.keptBackup = pathString(backup->path);
    return result;
}

void writeDevice(const fs::path &path, std::string_view bytes)
{
    const Descriptor device(sys::open(path, sys::writeOnly));
    if (!device.valid())
        fail(errno, "Unable to create file");
    if (const int error = files::writeAll(device.get(), bytes, -1))
        fail(error, "Disk write error");
}

} // namespace

SaveResult writeWholeFile(const QString &fileName, std::string_view bytes)
{
    const fs::path path = savefiles::linkEnd(filePath(fileName));
    const fs::path folder = savefiles::folderOf(path);
    sys::Status old;
    if (sys::stat(path, old) != 0) {
        if (errno != ENOENT)
            fail(errno, "Unable to create file");
        savefiles::removeLeftTemporaries(folder);
        replaceFile(path, bytes, nullptr);
        return {};
    }
    if (old.kind == sys::Kind::folder)
        throw EInOutError("Access denied");
    if (old.kind == sys::Kind::pipe)
        throw EInOutError("Unable to create file"); // nothing would ever read it back
    if (sys::writable(path) != 0)
        fail(errno, "Access denied");
    if (old.kind != sys::Kind::regular) {
        writeDevice(path, bytes);
        return {};
    }
    savefiles::removeLeftTemporaries(folder);
    if (const std::string state = backupStateFolder(); !state.empty())
        savefiles::removeLeftTemporaries(stringPath(state));
    // The user decides first what becomes of a copy that an interrupted save left.
    const std::string identity = sys::identity(path);
    if (identity.empty())
        fail(errno, "Unable to create file");
    if (std::vector<std::string> left = savefiles::copiesOf(path, identity, old); !left.empty())
        throw SaveFailure(Kind::leftBackups, "Backup left", std::move(left));
    if (!mustKeepTheFile(path, old) && replaceFile(path, bytes, &old))
        return {};
    return writeInPlace(path, bytes);
}
