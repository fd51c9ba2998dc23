// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/SystemCalls.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace sys {
namespace {

// The one hook that run, close and setFaultHook share. As a local static it is built at first use,
// so it can be set even while other statics are still being made.
FaultHook &hook()
{
    static FaultHook installed;
    return installed;
}

// Runs call unless the hook fails it; an interrupted call is made again (the hook is asked
// again too, so an injected EINTR is followed by the real call).
template <class Call> auto run(const char *name, Call call) -> decltype(call())
{
    // Ends at the first answer that is not EINTR, so the hook has to stop answering EINTR at some
    // point for the call to get through.
    for (;;) {
        if (hook()) {
            // Any nonzero answer other than EINTR ends the call here, as -1 with that errno, and
            // the system is never asked.
            if (const int error = hook()(name)) {
                errno = error;
                if (error == EINTR)
                    continue;
                return -1;
            }
        }
        const auto result = call();
        // errno means something only after a negative result; a successful call may leave an old
        // EINTR in it.
        if (result < 0 && errno == EINTR)
            continue;
        return result;
    }
}

} // namespace

// An empty hook switches injection off, since run and close test it before asking.
void setFaultHook(FaultHook faultHook)
{
    hook() = std::move(faultHook);
}

int open(const char *path, int flags, mode_t mode)
{
    return run("open", [&] { return ::open(path, flags, mode); });
}

int close(int fd)
{
    if (hook()) {
        if (const int error = hook()("close")) {
            ::close(fd); // a failed close has still let the descriptor go
            // Set after the real close, which could overwrite errno.
            errno = error;
            return -1;
        }
    }
    // Not made again on EINTR: the descriptor is gone whatever close says.
    return ::close(fd);
}

ssize_t read(int fd, void *buffer, std::size_t size)
{
    return run("read", [&] { return ::read(fd, buffer, size); });
}

ssize_t write(int fd, const void *buffer, std::size_t size)
{
    return run("write", [&] { return ::write(fd, buffer, size); });
}

// Writes at the offset and leaves the file position alone. Fewer bytes than asked may be written,
// and that count is returned as it is, so the caller has to go on from there.
ssize_t pwrite(int fd, const void *buffer, std::size_t size, off_t offset)
{
    return run("pwrite", [&] { return ::pwrite(fd, buffer, size, offset); });
}

int fsync(int fd)
{
    return run("fsync", [&] { return ::fsync(fd); });
}

int ftruncate(int fd, off_t size)
{
    return run("ftruncate", [&] { return ::ftruncate(fd, size); });
}

int fchmod(int fd, mode_t mode)
{
    return run("fchmod", [&] { return ::fchmod(fd, mode); });
}

int fchown(int fd, uid_t owner, gid_t group)
{
    return run("fchown", [&] { return ::fchown(fd, owner, group); });
}

int fstat(int fd, struct ::stat *info)
{
    return run("fstat", [&] { return ::fstat(fd, info); });
}

int stat(const char *path, struct ::stat *info)
{
    return run("stat", [&] { return ::stat(path, info); });
}

int lstat(const char *path, struct ::stat *info)
{
    return run("lstat", [&] { return ::lstat(path, info); });
}

int statx(int folder, const char *path, int flags, unsigned mask, struct ::statx *info)
{
    return run("statx", [&] { return ::statx(folder, path, flags, mask, info); });
}

int writable(const char *path)
{
    return run("faccessat", [&] { return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS); });
}

int rename(const char *from, const char *to)
{
    return run("rename", [&] { return ::rename(from, to); });
}

int unlink(const char *path)
{
    return run("unlink", [&] { return ::unlink(path); });
}

int mkdir(const char *path, mode_t mode)
{
    return run("mkdir", [&] { return ::mkdir(path, mode); });
}

// Waits or not as the operation says: without LOCK_NB this blocks until the lock is free.
int flock(int fd, int operation)
{
    return run("flock", [&] { return ::flock(fd, operation); });
}

ssize_t listxattr(const char *path)
{
    // With no buffer and size 0 the system only tells how many bytes the list of names would take:
    // 0 means no attributes.
    return run("listxattr", [&] { return ::listxattr(path, nullptr, 0); });
}

std::vector<std::string> listFolder(const char *path)
{
    std::vector<std::string> names;
    // Opened as a descriptor because run tests for a negative number, which the pointer of opendir
    // could not give it. The hook still hears "opendir", so a test can tell a listing from a plain
    // open.
    const int fd = run(
        "opendir", [&] { return ::open(path, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0)
        return names;
    // From here the stream owns the descriptor and closedir closes it; only when no stream was
    // made is it closed by hand.
    DIR *folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return names;
    }
    while (const dirent *entry = ::readdir(folder))
        names.emplace_back(entry->d_name);
    ::closedir(folder);
    return names;
}

} // namespace sys
