// SPDX-License-Identifier: GPL-3.0-or-later
// The writer behind writeWholeFile: a save either leaves the old bytes, or the new ones, or
// tells the user where a whole copy of the old ones is.
#include "Descriptor.h"
#include "Errors.h"
#include "FileAccess.h"
#include "SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using files::Descriptor;
using files::fail;
using Kind = SaveFailure::Kind;

// The program's own files in a folder: short names that never grow with the saved file's.
constexpr std::string_view ownPrefix = ".pelmaron-";
constexpr std::string_view temporarySuffix = ".tmp";
constexpr std::string_view backupSuffix = ".bak";
// How long a save waits for another program's save of the same file.
constexpr auto lockWait = std::chrono::seconds(2);

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joined(const std::string &folder, std::string_view name)
{
    return folder == "/" ? "/" + std::string(name) : folder + "/" + std::string(name);
}

std::string randomPart()
{
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string part(8, ' ');
    for (char &letter : part)
        letter = letters[random() % letters.size()];
    return part;
}

// A backup's name carries the file number of the file it keeps, so the next open or save of
// that file finds it; the file number survives because such files are written in place.
std::string backupPrefix(ino_t file)
{
    std::ostringstream name;
    name << ownPrefix << std::hex << file << '-';
    return name.str();
}

bool hasOwnName(std::string_view name, std::string_view start, std::string_view suffix)
{
    return name.size() > start.size() + suffix.size() && name.starts_with(start) &&
           name.ends_with(suffix);
}

// Writes every byte, from offset on or, for a device that may not seek, where it stands
// (offset -1); returns the error, or 0.
int writeAll(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t done = offset < 0 ? sys::write(fd, bytes.data(), bytes.size())
                                        : sys::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (done < 0)
            return errno;
        if (done == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(done));
        if (offset >= 0)
            offset += done;
    }
    return 0;
}

void syncFolder(const std::string &folder)
{
    const Descriptor handle(sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.valid())
        sys::fsync(handle.get()); // best effort: some file systems cannot sync a folder
}

// When this process started, as the kernel counts it; a file of ours older than that was left
// by an earlier run. The epoch when it cannot be told, so that nothing seems left.
timespec processStart()
{
    std::ifstream self("/proc/self/stat"), system("/proc/stat");
    const std::string line((std::istreambuf_iterator<char>(self)), {});
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return {};
    std::istringstream fields(line.substr(nameEnd + 2));
    std::string field;
    // The start time is the 22nd field; the state, the 3rd, follows the name.
    for (int index = 3; index < 22 && fields >> field;)
        ++index;
    unsigned long long ticks = 0;
    if (!(fields >> ticks))
        return {};
    long long bootTime = -1;
    for (std::string word; system >> word;)
        if (word == "btime" && system >> bootTime)
            break;
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (bootTime < 0 || perSecond <= 0)
        return {};
    timespec start{};
    start.tv_sec = static_cast<time_t>(bootTime + static_cast<long long>(ticks / perSecond));
    start.tv_nsec = static_cast<long>((ticks % perSecond) * (1000000000L / perSecond));
    return start;
}

bool before(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Removes the temporary files of ours that earlier runs left in the folder: regular, the
// user's own, older than this run, and held by no writer.
void removeLeftTemporaries(const std::string &folder)
{
    std::optional<timespec> start; // read from /proc only when a temporary file is there
    for (const std::string &name : sys::listFolder(folder.c_str())) {
        if (!hasOwnName(name, ownPrefix, temporarySuffix))
            continue;
        if (!start)
            start = processStart();
        const std::string path = joined(folder, name);
        struct stat info {};
        if (sys::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || !before(info.st_mtim, *start))
            continue;
        const Descriptor file(
            sys::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.valid() && sys::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            sys::unlink(path.c_str());
    }
}

struct OwnFile {
    Descriptor file;
    std::string path;
};

// A new temporary file of ours in the folder, created with at most the given mode and locked,
// so that no other run takes it for one left behind.
std::optional<OwnFile> createTemporary(const std::string &folder, mode_t mode, int &error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path =
            joined(folder, std::string(ownPrefix) + randomPart() + std::string(temporarySuffix));
        Descriptor file(
            sys::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.valid()) {
            sys::flock(file.get(), LOCK_EX | LOCK_NB); // without it, only the guard is lost
            return OwnFile{std::move(file), std::move(path)};
        }
        if (errno != EEXIST) {
            error = errno;
            return std::nullopt;
        }
    }
    error = EEXIST;
    return std::nullopt;
}

// Removes the file it names when it goes, unless it was kept.
struct RemoveUnlessKept {
    const std::string &path;
    bool kept = false;
    ~RemoveUnlessKept()
    {
        if (!kept)
            sys::unlink(path.c_str());
    }
};

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the file and takes its writer's lock, waiting a little while another program saves
// it; "busy" when the wait is over. A file system without locks is written without one, and
// a file that may only be looked at (not opened) is not waited for.
Descriptor lockedFile(const std::string &path, int flags, bool mayLookOnly = false)
{
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        Descriptor file(sys::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file.valid()) {
            if (mayLookOnly)
                return file;
            fail(errno, "Unable to create file");
        }
        if (sys::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK)
                return file;
        } else {
            // The lock counts only on the file that the name still shows.
            struct stat held {
            }, named{};
            if (sys::fstat(file.get(), &held) != 0 || sys::stat(path.c_str(), &named) != 0 ||
                sameFile(held, named))
                return file;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            throw SaveFailure(Kind::busy, "File is locked");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The group a file newly made in the folder would get.
gid_t newFileGroup(const std::string &folder)
{
    struct stat info {};
    if (sys::stat(folder.c_str(), &info) == 0 && (info.st_mode & S_ISGID))
        return info.st_gid;
    return ::getegid();
}

// Whether replacing the file by a new one would change who may use it, or how.
bool mustKeepTheFile(const std::string &path, const struct stat &old)
{
    if (old.st_nlink > 1 || old.st_uid != ::geteuid() || old.st_gid != newFileGroup(folderOf(path)))
        return true;
    return sys::listxattr(path.c_str()) > 0;
}

// Only a folder that refuses a new file or the rename lets a save go in place instead.
bool folderRefuses(int error)
{
    return error == EACCES || error == EPERM;
}

// Replaces the file by a synced temporary file renamed over it. False when the folder refuses
// that, and the file is there to be written in place instead.
bool replaceFile(const std::string &path, std::string_view bytes, const struct stat *old)
{
    const std::string folder = folderOf(path);
    int error = 0;
    auto temporary = createTemporary(folder, old ? old->st_mode & 0600 : 0666, error);
    if (!temporary) {
        if (old && folderRefuses(error))
            return false;
        fail(error, "Unable to create file");
    }
    RemoveUnlessKept guard{temporary->path};
    const int fd = temporary->file.get();
    if (old && sys::fchmod(fd, old->st_mode & 07777) != 0)
        fail(errno, "Unable to create file");
    if (const int writeError = writeAll(fd, bytes, 0))
        fail(writeError, "Disk write error");
    if (sys::fsync(fd) != 0)
        fail(errno, "Disk write error");
    // The old file is not replaced while another program writes it in place.
    const Descriptor held = old ? lockedFile(path, O_RDONLY, true) : Descriptor();
    if (sys::rename(temporary->path.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        if (old && folderRefuses(renameError))
            return false;
        fail(renameError, "Unable to create file");
    }
    guard.kept = true;
    syncFolder(folder);
    return true;
}

// Where copies go when the file's own folder takes none; empty when it cannot be had as a
// folder of the user's own that nobody else may read.
std::string privateStateFolder(int &error)
{
    const std::string folder = backupStateFolder();
    if (folder.empty()) {
        error = ENOENT;
        return {};
    }
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        sys::mkdir(folder.substr(0, slash).c_str(), 0700);
    sys::mkdir(folder.c_str(), 0700);
    struct stat info {};
    if (sys::lstat(folder.c_str(), &info) != 0) {
        error = errno;
        return {};
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        error = EACCES;
        return {};
    }
    return folder;
}

// A complete, synced copy of the old content under a backup name in the folder, as private
// as the file it keeps: made with no more than the owner's read and write, then given the
// file's owner and mode. Nothing is left in the folder when it cannot be made. The copy stays
// locked while it is open, so that no other run takes it for one an interrupted save left.
std::optional<OwnFile> backupInto(const std::string &folder, std::string_view previous,
                                  const struct stat &old, int &error)
{
    auto temporary = createTemporary(folder, old.st_mode & 0600, error);
    if (!temporary)
        return std::nullopt;
    RemoveUnlessKept guard{temporary->path};
    const int fd = temporary->file.get();
    std::string name =
        joined(folder, backupPrefix(old.st_ino) + randomPart() + std::string(backupSuffix));
    if ((::geteuid() == 0 && sys::fchown(fd, old.st_uid, old.st_gid) != 0) ||
        sys::fchmod(fd, old.st_mode & 0777) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (const int writeError = writeAll(fd, previous, 0)) {
        error = writeError;
        return std::nullopt;
    }
    // Only a complete copy ever carries a backup's name.
    if (sys::fsync(fd) != 0 || sys::rename(temporary->path.c_str(), name.c_str()) != 0) {
        error = errno;
        return std::nullopt;
    }
    guard.kept = true;
    syncFolder(folder);
    temporary->path = std::move(name);
    return temporary;
}

// Writes the file over its old content under its writer's lock, after a copy of the old
// content exists on disk; the copy in memory puts it back when only the write fails.
SaveResult writeInPlace(const std::string &path, std::string_view bytes)
{
    const Descriptor file = lockedFile(path, O_RDWR);
    struct stat old {};
    if (sys::fstat(file.get(), &old) != 0)
        fail(errno, "Unable to create file");
    if (!S_ISREG(old.st_mode))
        throw EInOutError("Unable to create file");
    if (static_cast<unsigned long long>(old.st_size) > maxFileSize)
        throw EInOutError("File too large"); // too large to keep safely while it is rewritten
    const std::string previous = files::readAll(file.get(), maxFileSize, nullptr);

    int besideError = 0;
    std::optional<OwnFile> backup = backupInto(folderOf(path), previous, old, besideError);
    if (!backup) {
        int stateError = 0;
        const std::string state = privateStateFolder(stateError);
        if (!state.empty())
            backup = backupInto(state, previous, old, stateError);
    }
    if (!backup)
        throw SaveFailure(Kind::noBackup, files::failureText(besideError, "Disk write error"));

    const auto size = [](std::string_view content) { return static_cast<off_t>(content.size()); };
    int writeError = writeAll(file.get(), bytes, 0);
    if (!writeError && sys::ftruncate(file.get(), size(bytes)) != 0)
        writeError = errno;
    if (!writeError && sys::fsync(file.get()) != 0)
        writeError = errno;
    if (writeError) {
        const bool restored = writeAll(file.get(), previous, 0) == 0 &&
                              sys::ftruncate(file.get(), size(previous)) == 0 &&
                              sys::fsync(file.get()) == 0;
        if (!restored)
            throw SaveFailure(Kind::damaged, files::failureText(writeError, "Disk write error"),
                              {backup->path});
        // Put back whole: the copy has done its work (one left over is found by the next save).
        sys::unlink(backup->path.c_str());
        fail(writeError, "Disk write error");
    }
    SaveResult result;
    if (sys::unlink(backup->path.c_str()) != 0)
        result.keptBackup = backup->path;
    return result;
}

void writeDevice(const std::string &path, std::string_view bytes)
{
    const Descriptor device(sys::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!device.valid())
        fail(errno, "Unable to create file");
    if (const int error = writeAll(device.get(), bytes, -1))
        fail(error, "Disk write error");
}

// A symbolic link stays a link: the file it points to is the one written, and made where it
// is missing. A loop of links is left to fail where the file is opened.
std::string linkTarget(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (sys::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
            return path;
        const std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : joined(folderOf(path), next);
    }
    return path;
}

std::vector<std::string> backupsIn(const std::string &folder, ino_t file)
{
    std::vector<std::string> found;
    const std::string start = backupPrefix(file);
    for (const std::string &name : sys::listFolder(folder.c_str())) {
        if (!hasOwnName(name, start, backupSuffix))
            continue;
        std::string path = joined(folder, name);
        struct stat info {};
        if (sys::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // A copy that a running save still holds is no copy left behind.
        const Descriptor copy(
            sys::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (copy.valid() && sys::flock(copy.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        found.push_back(std::move(path));
    }
    return found;
}

std::vector<std::string> backupsOf(const std::string &path, const struct stat &file)
{
    std::vector<std::string> found = backupsIn(folderOf(path), file.st_ino);
    if (const std::string state = backupStateFolder(); !state.empty())
        for (std::string &other : backupsIn(state, file.st_ino))
            found.push_back(std::move(other));
    return found;
}

} // namespace

std::string backupStateFolder()
{
    std::string base;
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        base = state;
    else if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return {};
    return base + "/pelmaron/backups";
}

std::vector<std::string> leftBackups(const QString &fileName)
{
    const std::string path = linkTarget(QFile::encodeName(fileName).toStdString());
    struct stat info {};
    if (sys::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return backupsOf(path, info);
}

SaveResult writeWholeFile(const QString &fileName, std::string_view bytes)
{
    const std::string path = linkTarget(QFile::encodeName(fileName).toStdString());
    struct stat old {};
    if (sys::stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT)
            fail(errno, "Unable to create file");
        removeLeftTemporaries(folderOf(path));
        replaceFile(path, bytes, nullptr);
        return {};
    }
    if (S_ISDIR(old.st_mode))
        throw EInOutError("Access denied");
    if (S_ISFIFO(old.st_mode) || S_ISSOCK(old.st_mode))
        throw EInOutError("Unable to create file"); // nothing would ever read it back
    if (sys::writable(path.c_str()) != 0)
        fail(errno, "Access denied");
    if (!S_ISREG(old.st_mode)) {
        writeDevice(path, bytes);
        return {};
    }
    removeLeftTemporaries(folderOf(path));
    if (const std::string state = backupStateFolder(); !state.empty())
        removeLeftTemporaries(state);
    // The user decides first what becomes of a copy that an interrupted save left.
    if (std::vector<std::string> left = backupsOf(path, old); !left.empty())
        throw SaveFailure(Kind::leftBackups, "Backup left", std::move(left));
    if (!mustKeepTheFile(path, old) && replaceFile(path, bytes, &old))
        return {};
    return writeInPlace(path, bytes);
}
