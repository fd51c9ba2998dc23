// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/SystemCalls.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

// What the file reader and the file writer share.
namespace files {

// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    explicit Descriptor(sys::Handle fd = sys::noHandle) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            sys::close(fd_);
    }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, sys::noHandle)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }

    sys::Handle get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    sys::Handle fd_;
};

// The failure's text as the error box says it: "File not found", "Access denied", "Disk
// full", or otherwise.
const char *failureText(int error, const char *otherwise);
[[noreturn]] void fail(int error, const char *otherwise);

// Reads to the end, at most limit bytes: a longer file is "File too large", or cut at the
// limit with *cut set where cut is given.
std::string readAll(sys::Handle fd, std::size_t limit, bool *cut);

// Writes every byte, from offset on or, for a device that may not seek, where it stands
// (offset -1); returns the error, or 0.
int writeAll(sys::Handle fd, std::string_view bytes, std::int64_t offset);

// Whether the name still shows the open file (a lock counts only on that one); false also
// when either cannot be looked at.
bool nameShows(const std::filesystem::path &path, sys::Handle fd);

// Syncs the folder's list of names, as far as its file system can.
void syncFolder(const std::filesystem::path &folder);

} // namespace files
