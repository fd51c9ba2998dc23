// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/StateFolder.h"

#include "runtime/Descriptor.h"
#include "runtime/SystemCalls.h"

#include <QRandomGenerator>
#include <cerrno>

namespace files {

// The path is walked from its root down, so /a/b asks for /, /a and /a/b in turn; a part that
// exists already (EEXIST) counts as made.
int makePrivateFolder(const std::filesystem::path &folder)
{
    std::filesystem::path made;
    for (const std::filesystem::path &part : folder) {
        made /= part;
        if (sys::mkdir(made, 0700) != 0 && errno != EEXIST)
            return errno;
    }
    sys::Status named;
    // Not stat: a link in the last place must show as a link, to be refused below.
    if (sys::lstat(folder, named) != 0)
        return errno;
    if (named.kind != sys::Kind::folder || named.owner != sys::userId())
        return EACCES;
    // A mode of 0750 leaves 050 here and is narrowed; 0700 leaves 0.
    if ((named.mode & 077) == 0)
        return 0;
    // The mode is changed on the folder looked at, never on one put in its place meanwhile.
    const Descriptor self(sys::open(folder, sys::readOnly | sys::folder | sys::noFollow));
    sys::Status held;
    if (!self.valid() || sys::fstat(self.get(), held) != 0)
        return errno;
    // The path may lead elsewhere since lstat; device and number together tell.
    if (held.device != named.device || held.number != named.number)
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
