#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// The largest file the program reads: a hundred times the largest table a data file can hold.
inline constexpr std::size_t maxFileSize = 16 * 1024 * 1024;

// The whole of a regular file, or EInOutError: "File not found", "Access denied", "Unable to
// open file" (not a regular file, such as a pipe or a device), "File too large" (over the
// limit, also for a file that grows while it is read). Opening never waits on the file.
std::string readWholeFile(const QString &fileName, std::size_t limit = maxFileSize);

// Replaces the file's contents with bytes, or throws EInOutError ("Disk full", "Access
// denied", "Unable to create file", "Disk write error", "File too large"). A failed write
// leaves the old contents as they were:
// - a regular file is replaced by a synced temporary file renamed over it, keeping its mode;
// - where that would change the file's owner, group, extended attributes or hard links, or no
//   temporary file can be made beside it, the file is written in place after its old content
//   is kept (in a backup copy beside it where one can be made, and in memory), and put back
//   if the write fails;
// - a character or block device is written in place; a pipe or socket is refused.
void writeWholeFile(const QString &fileName, std::string_view bytes);
