// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer on Windows: the Win32 calls that do what the POSIX ones do, each through
// the fault seam under the POSIX call's name, with names in UTF-16 and long paths (\\?\).
#include "runtime/FaultSeam.h"
#include "runtime/SystemCalls.h"

#include <QStandardPaths>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <system_error>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace sys {
namespace {

using seam::run;

HANDLE handleOf(Handle file)
{
    return reinterpret_cast<HANDLE>(file);
}

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr DWORD diskQuotaExceeded = 1295;

// The last Win32 error as the errno value the program's words are chosen by. Another program
// that has the file open without sharing it is EBUSY (heldByAnother).
int errorOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case diskQuotaExceeded:
        return EDQUOT;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

// Fails the call with the last Win32 error.
template <class Result = int> Result failed()
{
    errno = errorOf(::GetLastError());
    return Result(-1);
}

// The name as Win32 takes it whatever its length: absolute, with backslashes, and \\?\ before
// it, which lifts the limit of 260 characters.
std::wstring longName(const std::filesystem::path &path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        full = path;
    std::wstring name = full.make_preferred().wstring();
    if (name.starts_with(LR"(\\?\)") || name.starts_with(LR"(\\.\)"))
        return name;
    if (name.starts_with(LR"(\\)"))
        return LR"(\\?\UNC\)" + name.substr(2);
    return LR"(\\?\)" + name;
}

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens the name for a look at its attributes only, which even a file opened by another
// program without sharing allows.
HANDLE openToLook(const std::filesystem::path &path, bool followLink)
{
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
    if (!followLink)
        flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    return ::CreateFileW(longName(path).c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr,
                         OPEN_EXISTING, flags, nullptr);
}

std::int64_t secondsOf(const FILETIME &time)
{
    const std::int64_t ticks =
        (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) / 10000000LL; // 100 ns since 1601
}

int fill(HANDLE file, Status &info)
{
    const DWORD type = ::GetFileType(file);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        info = Status{};
        info.kind = type == FILE_TYPE_CHAR ? Kind::device : Kind::pipe;
        info.mode = 0600;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION found{};
    if (!::GetFileInformationByHandle(file, &found))
        return failed();
    const DWORD attributes = found.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        info.kind = Kind::link;
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        info.kind = Kind::folder;
    else
        info.kind = Kind::regular;
    // A folder of the user's is private by its access list; a file is read-only or not.
    if (info.kind == Kind::folder)
        info.mode = 0700;
    else
        info.mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0400 : 0600;
    info.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    info.links = found.nNumberOfLinks;
    info.owner = 0;
    info.group = 0;
    info.device = found.dwVolumeSerialNumber;
    info.number = (static_cast<std::uint64_t>(found.nFileIndexHigh) << 32) | found.nFileIndexLow;
    info.modified = secondsOf(found.ftLastWriteTime);
    return 0;
}

int statOf(const char *call, const std::filesystem::path &path, Status &info, bool followLink)
{
    return run(call, [&] {
        const HANDLE file = openToLook(path, followLink);
        if (file == INVALID_HANDLE_VALUE)
            return failed();
        const int result = fill(file, info);
        ::CloseHandle(file);
        return result;
    });
}

// The volume, the file index and the file's birth.
std::string identityOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION found{};
    if (!::GetFileInformationByHandle(file, &found)) {
        errno = errorOf(::GetLastError());
        return {};
    }
    std::ostringstream identity;
    identity << std::hex << found.dwVolumeSerialNumber << '-'
             << ((static_cast<std::uint64_t>(found.nFileIndexHigh) << 32) | found.nFileIndexLow)
             << '-' << secondsOf(found.ftCreationTime) << '.' << std::dec
             << found.ftCreationTime.dwLowDateTime % 10000000;
    return identity.str();
}

// The lock is taken on a byte far past any content: Windows locks are mandatory, and one on
// the content would stop the holder's own reads through another handle.
constexpr DWORD lockOffsetHigh = 0x7fffffff;

} // namespace

Handle open(const std::filesystem::path &path, unsigned flags, Mode mode)
{
    return run("open", [&]() -> Handle {
        DWORD access = FILE_READ_ATTRIBUTES;
        if (flags & readWrite)
            access |= GENERIC_READ | GENERIC_WRITE;
        else if (flags & writeOnly)
            access |= GENERIC_WRITE;
        else
            access |= GENERIC_READ;
        DWORD disposition = OPEN_EXISTING;
        if ((flags & create) && (flags & exclusive))
            disposition = CREATE_NEW;
        else if ((flags & create) && (flags & truncate))
            disposition = CREATE_ALWAYS;
        else if (flags & create)
            disposition = OPEN_ALWAYS;
        else if (flags & truncate)
            disposition = TRUNCATE_EXISTING;
        DWORD attributes =
            (mode & 0200) || !(flags & create) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
        if (flags & folder)
            attributes |= FILE_FLAG_BACKUP_SEMANTICS;
        if (flags & noFollow)
            attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
        const HANDLE file = ::CreateFileW(longName(path).c_str(), access, shareAll, nullptr,
                                          disposition, attributes, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return failed<Handle>();
        if (flags & folder) {
            BY_HANDLE_FILE_INFORMATION found{};
            if (!::GetFileInformationByHandle(file, &found) ||
                !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                ::CloseHandle(file);
                errno = ENOTDIR;
                return -1;
            }
        }
        return reinterpret_cast<Handle>(file);
    });
}

int close(Handle file)
{
    if (const int error = seam::injected("close")) {
        ::CloseHandle(handleOf(file)); // a failed close has still let the handle go
        errno = error;
        return -1;
    }
    return ::CloseHandle(handleOf(file)) ? 0 : failed();
}

std::int64_t read(Handle file, void *buffer, std::size_t size)
{
    return run("read", [&]() -> std::int64_t {
        DWORD done = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!::ReadFile(handleOf(file), buffer, want, &done, nullptr))
            return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : failed<std::int64_t>();
        return done;
    });
}

std::int64_t write(Handle file, const void *buffer, std::size_t size)
{
    return run("write", [&]() -> std::int64_t {
        DWORD done = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!::WriteFile(handleOf(file), buffer, want, &done, nullptr))
            return failed<std::int64_t>();
        return done;
    });
}

std::int64_t pwrite(Handle file, const void *buffer, std::size_t size, std::int64_t offset)
{
    return run("pwrite", [&]() -> std::int64_t {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
        DWORD done = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!::WriteFile(handleOf(file), buffer, want, &done, &at))
            return failed<std::int64_t>();
        return done;
    });
}

int fsync(Handle file)
{
    return run("fsync", [&] { return ::FlushFileBuffers(handleOf(file)) ? 0 : failed(); });
}

int ftruncate(Handle file, std::int64_t size)
{
    return run("ftruncate", [&] {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = size;
        return ::SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end)
                   ? 0
                   : failed();
    });
}

int fchmod(Handle file, Mode mode)
{
    return run("fchmod", [&] {
        FILE_BASIC_INFO basic{};
        if (!::GetFileInformationByHandleEx(handleOf(file), FileBasicInfo, &basic, sizeof basic))
            return failed();
        // A folder's read-only attribute means something else: it keeps its access list.
        if (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return 0;
        DWORD attributes = basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_NORMAL);
        if (mode & 0200)
            attributes &= ~DWORD(FILE_ATTRIBUTE_READONLY);
        else
            attributes |= FILE_ATTRIBUTE_READONLY;
        basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
        return ::SetFileInformationByHandle(handleOf(file), FileBasicInfo, &basic, sizeof basic)
                   ? 0
                   : failed();
    });
}

int fchown(Handle, std::uint64_t, std::uint64_t)
{
    // A file made by the user is the user's; there are no owners to give.
    return run("fchown", [] { return 0; });
}

int fstat(Handle file, Status &info)
{
    return run("fstat", [&] { return fill(handleOf(file), info); });
}

int stat(const std::filesystem::path &path, Status &info)
{
    return statOf("stat", path, info, true);
}

int lstat(const std::filesystem::path &path, Status &info)
{
    return statOf("lstat", path, info, false);
}

std::string identity(Handle file)
{
    if (const int error = seam::injected("statx")) {
        errno = error;
        return {};
    }
    return identityOf(handleOf(file));
}

std::string identity(const std::filesystem::path &path)
{
    if (const int error = seam::injected("statx")) {
        errno = error;
        return {};
    }
    const HANDLE file = openToLook(path, true);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errorOf(::GetLastError());
        return {};
    }
    std::string found = identityOf(file);
    ::CloseHandle(file);
    return found;
}

int writable(const std::filesystem::path &path)
{
    return run("faccessat", [&] {
        const DWORD attributes = ::GetFileAttributesW(longName(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return failed();
        if ((attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            errno = EACCES;
            return -1;
        }
        return 0;
    });
}

int rename(const std::filesystem::path &from, const std::filesystem::path &to)
{
    return run("rename", [&] {
        return ::MoveFileExW(longName(from).c_str(), longName(to).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? 0
                   : failed();
    });
}

int unlink(const std::filesystem::path &path)
{
    return run("unlink", [&] { return ::DeleteFileW(longName(path).c_str()) ? 0 : failed(); });
}

int mkdir(const std::filesystem::path &path, Mode)
{
    // The new folder takes the access list of the one it is in: the user's own, under
    // %LOCALAPPDATA%.
    return run("mkdir",
               [&] { return ::CreateDirectoryW(longName(path).c_str(), nullptr) ? 0 : failed(); });
}

int lock(Handle file, bool exclusive)
{
    return run("flock", [&] {
        OVERLAPPED at{};
        at.OffsetHigh = lockOffsetHigh;
        DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
        if (exclusive)
            flags |= LOCKFILE_EXCLUSIVE_LOCK;
        if (::LockFileEx(handleOf(file), flags, 0, 1, 0, &at))
            return 0;
        const DWORD error = ::GetLastError();
        errno = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                           : errorOf(error);
        return -1;
    });
}

std::int64_t listxattr(const std::filesystem::path &)
{
    // What a replacing save keeps of a file on Windows, its attributes, it gives the new one.
    return run("listxattr", []() -> std::int64_t { return 0; });
}

std::vector<std::string> listFolder(const std::filesystem::path &path)
{
    std::vector<std::string> names;
    const std::wstring pattern = longName(path) + L"\\*";
    WIN32_FIND_DATAW entry{};
    HANDLE search = INVALID_HANDLE_VALUE;
    if (run("opendir", [&] {
            search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                        FindExSearchNameMatch, nullptr, 0);
            return search == INVALID_HANDLE_VALUE ? failed() : 0;
        }) != 0)
        return names;
    do {
        names.push_back(QString::fromWCharArray(entry.cFileName).toStdString());
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

std::filesystem::path stateFolder()
{
    // The folder that XDG_STATE_HOME names where it is set, as on the program's other systems
    // (a portable set-up, a test's own folder), else %LOCALAPPDATA%, which Windows makes the
    // user's alone.
    if (const QString state = qEnvironmentVariable("XDG_STATE_HOME");
        !state.isEmpty() && std::filesystem::path(state.toStdWString()).is_absolute())
        return std::filesystem::path(state.toStdWString()) / L"pelmaron";
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (local.isEmpty())
        return {};
    return std::filesystem::path(local.toStdWString()) / L"Pelmaron";
}

std::uint64_t userId()
{
    return 0;
}

std::uint64_t groupId()
{
    return 0;
}

bool heldByAnother(int error)
{
    return error == EBUSY;
}

void keepRunningOverSizeLimits() {}

const char *screenlessPlatform()
{
    return "windows";
}

std::string localPathOfAddress(std::string path)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 3 && path[0] == '/' && letter(path[1]) && path[2] == ':')
        path.erase(0, 1);
    return path;
}

void useStartingConsole()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((output == nullptr || output == INVALID_HANDLE_VALUE) &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        // The console is the user's and outlives the program: its code page goes back as it
        // was when the program ends.
        static const UINT userCodePage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::atexit([] { SetConsoleOutputCP(userCodePage); });
    }
    // The answers' bytes as they are, line ends included, as on POSIX: text mode would make
    // each line end CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace sys
