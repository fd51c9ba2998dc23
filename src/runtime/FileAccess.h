// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <string>

// The largest file the program reads: a hundred times the largest table a data file can hold.
inline constexpr std::size_t maxFileSize = 16 * 1024 * 1024;

// The whole of a regular file, or EInOutError: "File not found", "Access denied", "Unable to
// open file" (not a regular file, such as a pipe or a device), "File too large" (over the
// limit, also for a file that grows while it is read). Opening never waits on the file.
std::string readWholeFile(const QString &fileName, std::size_t limit = maxFileSize);

// The first limit bytes of a regular file and whether more followed, with the errors of
// readWholeFile but never "File too large".
struct FilePrefix {
    std::string bytes;
    bool cut = false;
};
FilePrefix readFilePrefix(const QString &fileName, std::size_t limit = maxFileSize);
