// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer on POSIX: the system's own calls, each through the fault seam.
#include "runtime/FaultSeam.h"
#include "runtime/SystemCalls.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sys {
namespace {

using seam::run;

// The system's descriptors are ints, so nothing is lost in narrowing; noHandle stays -1, which the
// system refuses with EBADF.
int descriptor(Handle file)
{
    return static_cast<int>(file);
}

int openFlags(unsigned flags)
{
    int made = O_CLOEXEC | O_NOCTTY;
    // readOnly is 0 and cannot be tested as a bit, so it is what remains when neither other flag
    // is set; readWrite wins over writeOnly. createTemporary's readWrite, create, exclusive and
    // noFollow thus give O_RDWR, O_CREAT, O_EXCL and O_NOFOLLOW besides the two set above.
    if (flags & readWrite)
        made |= O_RDWR;
    else if (flags & writeOnly)
        made |= O_WRONLY;
    else
        made |= O_RDONLY;
    if (flags & create)
        made |= O_CREAT;
    if (flags & exclusive)
        made |= O_EXCL;
    if (flags & truncate)
        made |= O_TRUNC;
    // Concerns the last part of the path only: a link there fails the open, while links among the
    // folders above are still followed.
    if (flags & noFollow)
        made |= O_NOFOLLOW;
    if (flags & folder)
        made |= O_DIRECTORY;
    if (flags & noWait)
        made |= O_NONBLOCK;
    return made;
}

// Sockets count as pipes and block devices as character ones, so callers have one case for each
// pair. A link shows only through lstat, as stat looks at its target.
Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::regular;
    if (S_ISDIR(mode))
        return Kind::folder;
    if (S_ISLNK(mode))
        return Kind::link;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::device;
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return Kind::pipe;
    return Kind::other;
}

void fill(const struct ::stat &from, Status &info)
{
    info.kind = kindOf(from.st_mode);
    // Cuts off the file type, which kind holds already: 0100644 becomes 0644. The set-user,
    // set-group and sticky bits stay.
    info.mode = from.st_mode & 07777;
    info.size = static_cast<std::uint64_t>(from.st_size);
    info.links = from.st_nlink;
    info.owner = from.st_uid;
    info.group = from.st_gid;
    info.device = from.st_dev;
    info.number = from.st_ino;
    // Whole seconds only: two changes within the same second look alike.
    info.modified = from.st_mtim.tv_sec;
}

// The status that call (fstat, stat or lstat) gives, made the program's.
template <class Call> int statusBy(const char *name, Status &info, Call call)
{
    struct ::stat found {};
    const int result = run(name, [&] { return call(found); });
    // On failure info keeps what it held before, so callers must test the result before they read
    // it.
    if (result == 0)
        fill(found, info);
    return result;
}

// Looked up as statx does (folder, path, flags).
std::string identityOf(int folder, const char *path, int flags)
{
    // The text becomes part of a copy's file name, so it must hold no slash. It must also come out
    // the same for the same file each time, or copies made earlier are no longer found.
    struct ::statx info {};
    if (run("statx",
            [&] { return ::statx(folder, path, flags, STATX_INO | STATX_BTIME, &info); }) != 0)
        return {};
    std::ostringstream identity;
    // std::hex stays in force for the birth time too. Device 8:1 with file number 255 gives
    // "801-ff-", and a birth of 255 seconds and 16 nanoseconds adds "ff.10".
    identity << std::hex << makedev(info.stx_dev_major, info.stx_dev_minor) << '-' << info.stx_ino
             << '-';
    // Without a birth time, the file system and the file number are all there is to go by.
    if (info.stx_mask & STATX_BTIME)
        identity << info.stx_btime.tv_sec << '.' << info.stx_btime.tv_nsec;
    else
        identity << '0';
    return identity.str();
}

} // namespace

Handle open(const std::filesystem::path &path, unsigned flags, Mode mode)
{
    // The mode counts only when the open creates a file, and the process's umask may take further
    // bits from it.
    return run("open", [&] { return ::open(path.c_str(), openFlags(flags), mode); });
}

int close(Handle file)
{
    if (const int error = seam::injected("close")) {
        ::close(descriptor(file)); // a failed close has still let the descriptor go
        // Set last, as the real close may change errno.
        errno = error;
        return -1;
    }
    // Not made again on EINTR: the descriptor is gone whatever close says.
    return ::close(descriptor(file));
}

std::int64_t read(Handle file, void *buffer, std::size_t size)
{
    return run("read", [&] { return ::read(descriptor(file), buffer, size); });
}

std::int64_t write(Handle file, const void *buffer, std::size_t size)
{
    return run("write", [&] { return ::write(descriptor(file), buffer, size); });
}

std::int64_t pwrite(Handle file, const void *buffer, std::size_t size, std::int64_t offset)
{
    return run("pwrite", [&] { return ::pwrite(descriptor(file), buffer, size, offset); });
}

int fsync(Handle file)
{
    return run("fsync", [&] { return ::fsync(descriptor(file)); });
}

int ftruncate(Handle file, std::int64_t size)
{
    return run("ftruncate", [&] { return ::ftruncate(descriptor(file), size); });
}

int fchmod(Handle file, Mode mode)
{
    return run("fchmod", [&] { return ::fchmod(descriptor(file), mode); });
}

int fchown(Handle file, std::uint64_t owner, std::uint64_t group)
{
    return run("fchown", [&] {
        return ::fchown(descriptor(file), static_cast<uid_t>(owner), static_cast<gid_t>(group));
    });
}

int fstat(Handle file, Status &info)
{
    return statusBy("fstat", info,
                    [&](struct ::stat &found) { return ::fstat(descriptor(file), &found); });
}

int stat(const std::filesystem::path &path, Status &info)
{
    return statusBy("stat", info,
                    [&](struct ::stat &found) { return ::stat(path.c_str(), &found); });
}

int lstat(const std::filesystem::path &path, Status &info)
{
    return statusBy("lstat", info,
                    [&](struct ::stat &found) { return ::lstat(path.c_str(), &found); });
}

std::string identity(Handle file)
{
    // An empty path with AT_EMPTY_PATH asks about the open file itself, whatever its name leads to
    // by now.
    return identityOf(descriptor(file), "", AT_EMPTY_PATH);
}

std::string identity(const std::filesystem::path &path)
{
    // Flags of 0 follow a link to its target, as stat does. For the same file this gives the same
    // text as the form above, which is how leftBackups finds by path the copies that makeCopy
    // named by descriptor.
    return identityOf(AT_FDCWD, path.c_str(), 0);
}

int writable(const std::filesystem::path &path)
{
    return run("faccessat", [&] { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS); });
}

int rename(const std::filesystem::path &from, const std::filesystem::path &to)
{
    // Works only within one file system (EXDEV otherwise), which is why copyInto makes its
    // temporary file in the folder the copy is to stay in.
    return run("rename", [&] { return ::rename(from.c_str(), to.c_str()); });
}

int unlink(const std::filesystem::path &path)
{
    return run("unlink", [&] { return ::unlink(path.c_str()); });
}

int mkdir(const std::filesystem::path &path, Mode mode)
{
    return run("mkdir", [&] { return ::mkdir(path.c_str(), mode); });
}

// The lock belongs to this opening of the file, not to the process: a second open of the same file
// conflicts with it even within the program. It goes when the last descriptor of that opening is
// closed, so a holder must keep its descriptor open.
int lock(Handle file, bool exclusive)
{
    const int operation = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    return run("flock", [&] { return ::flock(descriptor(file), operation); });
}

std::int64_t listxattr(const std::filesystem::path &path)
{
    // A null buffer of size 0 asks only for the length of the name list, so no attributes gives 0.
    return run("listxattr", [&] { return ::listxattr(path.c_str(), nullptr, 0); });
}

std::vector<std::string> listFolder(const std::filesystem::path &path)
{
    std::vector<std::string> names;
    // An int from open suits run's test for failure, where opendir would return a pointer.
    const int fd = run("opendir", [&] {
        return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    });
    if (fd < 0)
        return names;
    // On success the stream takes the descriptor over and closedir closes both.
    DIR *folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return names;
    }
    // The entries "." and ".." come along too, in no set order; callers pick by name.
    while (const dirent *entry = ::readdir(folder))
        names.emplace_back(entry->d_name);
    ::closedir(folder);
    return names;
}

std::filesystem::path stateFolder()
{
    // Qt 6.4 has no state location of its own (GenericStateLocation came in 6.7).
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return std::filesystem::path(state) / "pelmaron";
    // Reached also when XDG_STATE_HOME is empty or relative. With HOME as /home/u the answer is
    // /home/u/.local/state/pelmaron.
    if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "state" / "pelmaron";
    return {};
}

std::uint64_t userId()
{
    // The effective id, since new files are owned by it; comparing a file's owner with the real id
    // would go wrong where the two differ.
    return ::geteuid();
}

std::uint64_t groupId()
{
    return ::getegid();
}

bool heldByAnother(int)
{
    return false;
}

void keepRunningOverSizeLimits()
{
    // With the signal ignored, the write that goes over the limit returns EFBIG instead. This
    // holds for the whole process, and programs it starts inherit it.
    std::signal(SIGXFSZ, SIG_IGN);
}

void useStartingConsole() {}

const char *screenlessPlatform()
{
    return "offscreen";
}

std::string localPathOfAddress(std::string path)
{
    return path;
}

} // namespace sys
