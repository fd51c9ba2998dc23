// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StateFolder.h"

#include "runtime/Descriptor.h"
#include "runtime/SystemCalls.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

std::filesystem::path stateFolder()
{
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return std::filesystem::path(state) / "pelmaron";
    if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "state" / "pelmaron";
    return {};
}

int makePrivateFolder(const std::filesystem::path &folder)
{
    std::filesystem::path made;
    for (const std::filesystem::path &part : folder) {
        made /= part;
        if (sys::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat named {};
    if (sys::lstat(folder.c_str(), &named) != 0)
        return errno;
    if (!S_ISDIR(named.st_mode) || named.st_uid != ::geteuid())
        return EACCES;
    if ((named.st_mode & 077) == 0)
        return 0;
    // The mode is changed on the folder looked at, never on one put in its place meanwhile.
    const Descriptor self(
        sys::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat held {};
    if (!self.valid() || sys::fstat(self.get(), &held) != 0)
        return errno;
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return EACCES;
    if (sys::fchmod(self.get(), 0700) != 0)
        return errno;
    return 0;
}

std::uint64_t randomNumber()
{
    return QRandomGenerator::system()->generate64();
}

} // namespace files
