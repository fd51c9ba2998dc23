// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The platform layer: every call the program makes to the operating system's files, in the
// program's own terms, with one implementation for POSIX (SystemCallsPosix.cpp) and one for
// Windows (SystemCallsWindows.cpp), chosen at build time; nothing above knows which runs.
// A failed call returns -1 (or an empty answer) with errno set, the Windows errors mapped to
// the same values. Every call goes through one fault seam, so that a test can make any one of
// them fail, or stop the process at it, and see what the writer leaves behind. Each call keeps
// the name of the POSIX call it is ("open", "pwrite", "flock"), on either system; an
// interrupted call (EINTR) is made again.
// Windows knows no quota of its own error number; its quota error gets this one, which its C
// library leaves free, so that it is told as a full disk is on POSIX.
#ifndef EDQUOT
#define EDQUOT 160
#endif

namespace sys {

// Asked before each call with the call's name: an errno value fails the call with it, 0 lets
// it run. A test that stops the process dead does so from here.
using FaultHook = std::function<int(const char *call)>;
void setFaultHook(FaultHook hook);

// An open file: a descriptor on POSIX, a HANDLE on Windows; negative when there is none.
using Handle = std::intptr_t;
inline constexpr Handle noHandle = -1;

// Permission bits as POSIX writes them (0644); Windows has only the read-only attribute, a
// file without the owner's write bit.
using Mode = unsigned;
inline constexpr Mode setGroupBit = 02000;

// How a file is opened. Every file is opened so that a child process does not inherit it and a
// terminal does not become the program's own.
enum OpenFlags : unsigned {
    readOnly = 0,
    writeOnly = 1u << 0,
    readWrite = 1u << 1,
    create = 1u << 2,
    exclusive = 1u << 3, // with create: fails where the name is taken
    truncate = 1u << 4,
    noFollow = 1u << 5, // a symbolic link is not followed (POSIX; Windows has it by default)
    folder = 1u << 6,   // only a folder opens, to sync its names or change its mode
    noWait = 1u << 7,   // a pipe with no writer, a device, never makes the open wait
};

enum class Kind { regular, folder, link, device, pipe, other };

struct Status {
    Kind kind = Kind::other;
    Mode mode = 0; // the permission bits and the set-group bit
    std::uint64_t size = 0;
    std::uint64_t links = 1;
    std::uint64_t owner = 0, group = 0; // 0 for both on Windows, like the user's own ids
    std::uint64_t device = 0, number = 0;
    std::int64_t modified = 0; // seconds since 1970
};

Handle open(const std::filesystem::path &path, unsigned flags, Mode mode = 0);
int close(Handle file);
std::int64_t read(Handle file, void *buffer, std::size_t size);
std::int64_t write(Handle file, const void *buffer, std::size_t size);
std::int64_t pwrite(Handle file, const void *buffer, std::size_t size, std::int64_t offset);
int fsync(Handle file);
int ftruncate(Handle file, std::int64_t size);
int fchmod(Handle file, Mode mode);
int fchown(Handle file, std::uint64_t owner, std::uint64_t group);
int fstat(Handle file, Status &info);
int stat(const std::filesystem::path &path, Status &info);
int lstat(const std::filesystem::path &path, Status &info);
// What ties a file to its copies: the file system, the file number and the file's birth, which
// a file made later under a freed number does not share (statx on Linux, the volume serial and
// the file index on Windows). Empty, with errno set, when the file cannot be looked at.
std::string identity(Handle file);
std::string identity(const std::filesystem::path &path);
// 0 when the user may write the file (faccessat with the effective ids; on Windows, the
// read-only attribute).
int writable(const std::filesystem::path &path);
// Puts from in to's place at once, replacing to; a crash leaves one or the other.
int rename(const std::filesystem::path &from, const std::filesystem::path &to);
int unlink(const std::filesystem::path &path);
int mkdir(const std::filesystem::path &path, Mode mode);
// Takes the file's lock for its writer (exclusive) or for a look (shared), without waiting:
// EWOULDBLOCK when another holds it.
int lock(Handle file, bool exclusive);
// Whether the file has extended attributes, which a file made anew would lose: more than 0
// when it has (never on Windows).
std::int64_t listxattr(const std::filesystem::path &path);
// The names in a folder, or an empty list with errno set.
std::vector<std::string> listFolder(const std::filesystem::path &path);

// The program's own folder in the user's state folder: $XDG_STATE_HOME/pelmaron, by default
// ~/.local/state/pelmaron, on Windows %LOCALAPPDATA%\Pelmaron, private by its own access list.
// Empty where the user has none: on POSIX when neither XDG_STATE_HOME nor HOME is an absolute
// path, since a relative one would put the user's copies wherever the program happens to start.
std::filesystem::path stateFolder();

// The ids the program's files are made with and its own are told by.
std::uint64_t userId();
std::uint64_t groupId();

// Whether the error says another program holds the file open so that it may be neither
// written nor replaced now (a sharing or lock violation on Windows; never on POSIX).
bool heldByAnother(int error);

// Makes a write over a file size limit fail with "Disk full" instead of killing the program
// (SIGXFSZ on POSIX; nothing to do on Windows).
void keepRunningOverSizeLimits();

// Has what the program writes to its standard output and error reach the console it was started
// from, in UTF-8; for the answers given without a window. A program of Windows' window subsystem
// has no console of its own: started from one (cmd, PowerShell) it writes there; started with pipes
// or files (a script, a test), the handles it inherited are kept. Nothing to do on POSIX.
void useStartingConsole();

// The Qt platform that draws with the system's fonts and needs no screen, for a PDF written
// without a window: Qt's offscreen platform on POSIX, where it reads fontconfig's fonts; on
// Windows the offscreen platform finds no font, and the windows platform shows nothing unasked.
const char *screenlessPlatform();

// The file that the path of a file:// address names: the path itself on POSIX; on Windows the
// address puts a slash before the drive (file:///C:/verseny.txt), which the file's name lacks.
std::string localPathOfAddress(std::string path);

} // namespace sys
