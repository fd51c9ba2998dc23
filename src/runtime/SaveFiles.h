// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "runtime/Descriptor.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The copies of a file's old content that interrupted saves left beside it or in the state
// folder, full paths: the program never removes them itself. Only copies of this very file
// count (made from it, not from one that had its file number before), that are regular files
// of the user who runs the program (root gives its copies to the file's owner) and nothing
// else's second name.
std::vector<std::string> leftBackups(const QString &fileName);

// Where copies go when the file's own folder takes none: $XDG_STATE_HOME/pelmaron/backups.
std::string backupStateFolder();

// What the safe writer does with the program's own files beside a saved file: temporary files
// on their way to becoming the file or a copy, and the copies of its old content.
namespace savefiles {

// A file of ours, open, and locked so that no other run takes it for one left behind.
struct OwnFile {
    files::Descriptor file;
    std::filesystem::path path;
};

// Removes a temporary file when it goes, unless it was kept.
struct RemoveUnlessKept {
    const std::filesystem::path &path;
    bool kept = false;
    ~RemoveUnlessKept()
    {
        if (!kept)
            sys::unlink(path);
    }
};

// The folder a file is in: "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path &file);

// The file a save of path writes: the end of its chain of symbolic links, made where missing.
// A loop of links is left to fail where the file is opened.
std::filesystem::path linkEnd(std::filesystem::path path);

// A new temporary file of ours in the folder, made with at most the given mode and locked;
// nothing, with the error, when the folder takes none.
std::optional<OwnFile> createTemporary(const std::filesystem::path &folder, sys::Mode mode,
                                       int &error);

// Removes the temporary files of ours that earlier runs left in the folder: regular, the user's
// own, and held by no writer.
void removeLeftTemporaries(const std::filesystem::path &folder);

// A complete, synced copy of the old content of the open file at path (its descriptor fd,
// its status old), beside it or else in the state folder, as private as the file; nothing,
// with the error of the place that failed last, when neither takes it. The copy stays locked
// while it is open, so that no other run takes it for one an interrupted save left.
std::optional<OwnFile> makeCopy(const std::filesystem::path &path, sys::Handle fd,
                                std::string_view previous, const sys::Status &old, int &error);

// The copies that interrupted saves left of the file at path, with the identity and status
// it has now.
std::vector<std::string> copiesOf(const std::filesystem::path &path, std::string_view identity,
                                  const sys::Status &file);

} // namespace savefiles
