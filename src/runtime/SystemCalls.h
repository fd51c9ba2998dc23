// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct stat;
struct statx;

// Every call the file writer makes to the file system goes through here, so that a test can
// make any one of them fail, or stop the process at it, and see what the writer leaves behind.
// The calls are the system's own; an interrupted call (EINTR) is made again.
namespace sys {

// Asked before each call with the call's name: an errno value fails the call with it, 0 lets
// it run. A test that stops the process dead does so from here.
using FaultHook = std::function<int(const char *call)>;
void setFaultHook(FaultHook hook);

int open(const char *path, int flags, mode_t mode = 0);
int close(int fd);
ssize_t read(int fd, void *buffer, std::size_t size);
ssize_t write(int fd, const void *buffer, std::size_t size);
ssize_t pwrite(int fd, const void *buffer, std::size_t size, off_t offset);
int fsync(int fd);
int ftruncate(int fd, off_t size);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t owner, gid_t group);
int fstat(int fd, struct ::stat *info);
int stat(const char *path, struct ::stat *info);
int lstat(const char *path, struct ::stat *info);
int statx(int folder, const char *path, int flags, unsigned mask, struct ::statx *info);
int writable(const char *path); // faccessat(W_OK) with the effective ids
int rename(const char *from, const char *to);
int unlink(const char *path);
int mkdir(const char *path, mode_t mode);
int flock(int fd, int operation);
ssize_t listxattr(const char *path);
// The names in a folder, or an empty list with errno set.
std::vector<std::string> listFolder(const char *path);

} // namespace sys
