// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>

// What both the save's copies and the recovery copies ask of the folder that holds them, and
// the random part of their names.
namespace files {

// Makes the folder and those above it that are missing, with no rights for anybody but the
// user, and makes sure the folder is private: 0 or the errno of why it cannot be had so.
// A folder of the user's own (a real folder, not a symbolic link) that the group or others
// may use is narrowed to 0700: a umask or a hand's chmod is no reason to turn the copies off,
// and narrowing keeps them private. A folder of somebody else's, or a link, is refused
// (EACCES): somebody else could read or swap what goes in.
int makePrivateFolder(const std::filesystem::path &folder);

// Random bits for the names of the program's own files, from the system's source: a generator
// seeded once would give two children of one process the same series of names.
std::uint64_t randomNumber();

} // namespace files
