// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/FileAccess.h"

#include "runtime/Descriptor.h"
#include "runtime/Errors.h"
#include "runtime/FileNames.h"
#include "runtime/SystemCalls.h"

#include <algorithm>
#include <cerrno>

namespace files {

// Reads and writes files through the sys layer and turns its error numbers into the program's
// messages. The two public readers open through openRegular and share readAll, differing in
// whether a file over the limit is refused or cut. Reading failures are thrown as EInOutError,
// while writeAll returns the error number, so that its caller can clean up first.
const char *failureText(int error, const char *otherwise)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Disk full";
    default:
        return otherwise;
    }
}

void fail(int error, const char *otherwise)
{
    throw EInOutError(failureText(error, otherwise));
}

std::string readAll(sys::Handle fd, std::size_t limit, bool *cut)
{
    std::string bytes;
    sys::Status info;
    // Only a hint to spare reallocations: the loop below reads to the real end, whatever size was
    // reported.
    if (sys::fstat(fd, info) == 0 && info.size > 0)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(info.size, limit)) + 1);
    char buffer[1 << 16];
    // One byte more than the limit is enough to know that a file is over it.
    while (bytes.size() <= limit) {
        // With a limit of 10, a 12-byte file yields 11 bytes and leaves the loop as too long; a
        // 10-byte file yields 10, then a read of one byte finds the end.
        const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        const std::int64_t got = sys::read(fd, buffer, want);
        if (got < 0)
            fail(errno, "Disk read error");
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (!cut)
        throw EInOutError("File too large");
    *cut = true;
    bytes.resize(limit);
    return bytes;
}

int writeAll(sys::Handle fd, std::string_view bytes, std::int64_t offset)
{
    while (!bytes.empty()) {
        const std::int64_t done = offset < 0 ? sys::write(fd, bytes.data(), bytes.size())
                                             : sys::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (done < 0)
            return errno;
        // A write that makes no progress would loop forever, so it is reported as a full disk.
        if (done == 0)
            return ENOSPC;
        // A write may take only part of the bytes; the rest goes round again, with the offset
        // moved along when there is one.
        bytes.remove_prefix(static_cast<std::size_t>(done));
        if (offset >= 0)
            offset += done;
    }
    return 0;
}

bool nameShows(const std::filesystem::path &path, sys::Handle fd)
{
    // Device and file number together identify a file. lstat keeps a link to the held file from
    // passing for it.
    sys::Status held, named;
    return sys::fstat(fd, held) == 0 && sys::lstat(path, named) == 0 &&
           held.device == named.device && held.number == named.number;
}

void syncFolder(const std::filesystem::path &folder)
{
    const Descriptor handle(sys::open(folder, sys::readOnly | sys::folder));
    if (handle.valid())
        sys::fsync(handle.get()); // best effort: some file systems cannot sync a folder
}

} // namespace files

namespace {

// Opens a regular file for reading without ever waiting on it: without O_NONBLOCK, opening a
// pipe with no writer would wait for one forever.
files::Descriptor openRegular(const QString &fileName, std::size_t limit, bool sizeMatters)
{
    files::Descriptor file(sys::open(filePath(fileName), sys::readOnly | sys::noWait));
    if (!file.valid())
        files::fail(errno, "Unable to open file");
    sys::Status info;
    // The kind is read from the open descriptor, so it is the file that will be read that is
    // judged, whatever happens to its name.
    if (sys::fstat(file.get(), info) != 0 || info.kind != sys::Kind::regular)
        throw EInOutError("Unable to open file");
    // Refuses a large file before reading any of it; readAll still enforces the limit if the file
    // grows.
    if (sizeMatters && info.size > limit)
        throw EInOutError("File too large");
    return file;
}

} // namespace

std::string readWholeFile(const QString &fileName, std::size_t limit)
{
    const files::Descriptor file = openRegular(fileName, limit, true);
    return files::readAll(file.get(), limit, nullptr);
}

FilePrefix readFilePrefix(const QString &fileName, std::size_t limit)
{
    const files::Descriptor file = openRegular(fileName, limit, false);
    FilePrefix prefix;
    // Passing cut makes readAll shorten a long file instead of throwing.
    prefix.bytes = files::readAll(file.get(), limit, &prefix.cut);
    return prefix;
}
