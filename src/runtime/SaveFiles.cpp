// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files beside a saved file. Their names are short and never grow with the
// saved file's: ".pelmaron-<random>.tmp" for a temporary file, and
// ".pelmaron-<identity>-<random>.bak" for a copy, whose identity lets the next open or save of
// that file, and of no other, find it.
#include "runtime/SaveFiles.h"
#include "runtime/FileNames.h"
#include "runtime/StateFolder.h"

#include "runtime/SystemCalls.h"

#include <cerrno>

namespace savefiles {
namespace {

namespace fs = std::filesystem;
using files::Descriptor;

constexpr std::string_view ownPrefix = ".pelmaron-";
constexpr std::string_view temporarySuffix = ".tmp";
constexpr std::string_view backupSuffix = ".bak";

std::string randomPart()
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t bits = files::randomNumber();
    std::string part(8, ' ');
    for (char &letter : part) {
        letter = letters[bits % letters.size()];
        bits /= letters.size();
    }
    return part;
}

// A name of ours; appended piece by piece, as GCC 12 takes the operator+ of a literal and a
// string for overlapping copies (-Wrestrict).
std::string ownName(std::string_view middle, std::string_view suffix)
{
    std::string name(ownPrefix);
    name.append(middle).append(suffix);
    return name;
}

bool hasOwnName(std::string_view name, std::string_view start, std::string_view suffix)
{
    return name.size() > start.size() + suffix.size() && name.starts_with(start) &&
           name.ends_with(suffix);
}

// The owner the program's copies of a file have: the user, whose own they are, but root gives
// them to the file's owner.
std::uint64_t copyOwner(const sys::Status &file)
{
    return sys::userId() == 0 ? file.owner : sys::userId();
}

// The state folder's folder of copies, made where missing and private as makePrivateFolder
// says. Nothing where the user has none (the error stays that of the folder tried before), or
// with the error where it cannot be had so.
std::optional<fs::path> privateStateFolder(int &error)
{
    const fs::path folder = stringPath(backupStateFolder());
    if (folder.empty())
        return std::nullopt;
    if (const int refused = files::makePrivateFolder(folder)) {
        error = refused;
        return std::nullopt;
    }
    return folder;
}

// A complete, synced copy of the old content under a copy's name in the folder, as private
// as the file it keeps: made with no more than the owner's read and write, then given the
// file's owner and mode. Nothing is left in the folder when it cannot be made.
std::optional<OwnFile> copyInto(const fs::path &folder, std::string_view identity,
                                std::string_view previous, const sys::Status &old, int &error)
{
    auto temporary = createTemporary(folder, old.mode & 0600, error);
    if (!temporary)
        return std::nullopt;
    RemoveUnlessKept guard{temporary->path};
    const sys::Handle fd = temporary->file.get();
    std::string middle(identity);
    middle.append("-").append(randomPart());
    fs::path name = folder / ownName(middle, backupSuffix);
    if ((sys::userId() == 0 && sys::fchown(fd, old.owner, old.group) != 0) ||
        sys::fchmod(fd, old.mode & 0777) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (const int writeError = files::writeAll(fd, previous, 0)) {
        error = writeError;
        return std::nullopt;
    }
    // Only a complete copy ever carries a copy's name.
    if (sys::fsync(fd) != 0 || sys::rename(temporary->path, name) != 0) {
        error = errno;
        return std::nullopt;
    }
    guard.kept = true;
    files::syncFolder(folder);
    temporary->path = std::move(name);
    return temporary;
}

std::vector<std::string> copiesIn(const fs::path &folder, std::string_view start,
                                  std::uint64_t owner)
{
    std::vector<std::string> found;
    for (const std::string &name : sys::listFolder(folder)) {
        if (!hasOwnName(name, start, backupSuffix))
            continue;
        fs::path path = folder / name;
        // The program makes its copies as regular files of their own, owned as copyOwner says:
        // anything else under such a name was put there by someone else.
        sys::Status info;
        if (sys::lstat(path, info) != 0 || info.kind != sys::Kind::regular || info.owner != owner ||
            info.links != 1)
            continue;
        // A copy that a running save still holds is no copy left behind.
        const Descriptor copy(sys::open(path, sys::readOnly | sys::noFollow | sys::noWait));
        if (copy.valid() && sys::lock(copy.get(), false) != 0 && errno == EWOULDBLOCK)
            continue;
        found.push_back(pathString(path));
    }
    return found;
}

} // namespace

fs::path folderOf(const fs::path &file)
{
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

fs::path linkEnd(fs::path path)
{
    for (int hop = 0; hop < 40; ++hop) {
        sys::Status info;
        if (sys::lstat(path, info) != 0 || info.kind != sys::Kind::link)
            return path;
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error || next.empty())
            return path;
        path = next.is_absolute() ? next : folderOf(path) / next;
    }
    return path;
}

std::optional<OwnFile> createTemporary(const fs::path &folder, sys::Mode mode, int &error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path path = folder / ownName(randomPart(), temporarySuffix);
        Descriptor file(
            sys::open(path, sys::readWrite | sys::create | sys::exclusive | sys::noFollow, mode));
        if (!file.valid()) {
            if (errno == EEXIST)
                continue;
            error = errno;
            return std::nullopt;
        }
        // Another run's clean-up may take the new file before its lock: it then holds the lock
        // and removes the file, or has removed it already. Another name is taken then. A file
        // system without locks only loses the guard.
        if (sys::lock(file.get(), true) != 0 && errno == EWOULDBLOCK)
            continue;
        if (!files::nameShows(path, file.get())) {
            sys::unlink(path); // in case only the look failed
            continue;
        }
        return OwnFile{std::move(file), std::move(path)};
    }
    error = EEXIST;
    return std::nullopt;
}

void removeLeftTemporaries(const fs::path &folder)
{
    for (const std::string &name : sys::listFolder(folder)) {
        if (!hasOwnName(name, ownPrefix, temporarySuffix))
            continue;
        const fs::path path = folder / name;
        sys::Status info;
        if (sys::lstat(path, info) != 0 || info.kind != sys::Kind::regular ||
            info.owner != sys::userId())
            continue;
        // Its writer holds the lock from the file's making (createTemporary) to its end.
        const Descriptor file(sys::open(path, sys::readOnly | sys::noFollow | sys::noWait));
        if (file.valid() && sys::lock(file.get(), true) == 0)
            sys::unlink(path);
    }
}

std::optional<OwnFile> makeCopy(const fs::path &path, sys::Handle fd, std::string_view previous,
                                const sys::Status &old, int &error)
{
    const std::string identity = sys::identity(fd);
    if (identity.empty()) {
        error = errno;
        return std::nullopt;
    }
    if (auto copy = copyInto(folderOf(path), identity, previous, old, error))
        return copy;
    if (const auto state = privateStateFolder(error))
        return copyInto(*state, identity, previous, old, error);
    return std::nullopt;
}

std::vector<std::string> copiesOf(const fs::path &path, std::string_view identity,
                                  const sys::Status &file)
{
    std::string start(ownPrefix);
    start.append(identity).append("-");
    std::vector<std::string> found = copiesIn(folderOf(path), start, copyOwner(file));
    if (const std::string state = backupStateFolder(); !state.empty())
        for (std::string &other : copiesIn(stringPath(state), start, copyOwner(file)))
            found.push_back(std::move(other));
    return found;
}

} // namespace savefiles

std::string backupStateFolder()
{
    const std::filesystem::path state = sys::stateFolder();
    return state.empty() ? std::string() : pathString(state / "backups");
}

std::vector<std::string> leftBackups(const QString &fileName)
{
    const std::filesystem::path path = savefiles::linkEnd(filePath(fileName));
    sys::Status info;
    if (sys::stat(path, info) != 0 || info.kind != sys::Kind::regular)
        return {};
    const std::string identity = sys::identity(path);
    if (identity.empty())
        return {};
    return savefiles::copiesOf(path, identity, info);
}
