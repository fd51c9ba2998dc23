// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// A save that did not happen, or that may have damaged the file, for the window to explain.
// Plain failures that leave the file as it was are EInOutError instead.
class SaveFailure : public std::exception {
public:
    enum class Kind {
        noBackup,   // the file would be written in place and no copy of it could be made
        busy,       // another program is saving the same file
        damaged,    // the write and the putting back both failed; backups[0] holds the old bytes
        leftBackups // copies from interrupted saves of this file lie about; nothing was written
    };
    SaveFailure(Kind kind, std::string cause, std::vector<std::string> backups = {})
        : kind(kind), cause(std::move(cause)), backups(std::move(backups))
    {
    }
    const char *what() const noexcept override { return cause.c_str(); }

    Kind kind;
    // The system's reason, as EInOutError would say it ("Disk full"), from the place that
    // failed last.
    std::string cause;
    std::vector<std::string> backups;
};

struct SaveResult {
    // Set when the save went well but the copy of the old content could not be removed.
    std::string keptBackup;
};

// Replaces the file's contents with bytes, or throws EInOutError ("Disk full", "Access
// denied", "Unable to create file", "Disk write error") or SaveFailure. QSaveFile is not used:
// it always replaces the file, which loses its owner, group, hard links and attributes, and it
// would block on a pipe. A file that cannot be opened for writing is refused, whichever way it
// would be written:
// - a regular file is replaced by a synced temporary file renamed over it, keeping its mode;
//   a failure of the temporary file fails the save, except where the folder refuses new files
//   or the rename (then it is written in place);
// - where replacing would change the file's owner, group, extended attributes or hard links,
//   it is written in place, under a lock, and only after a complete, synced, private copy of
//   its old content exists (beside it, or in the user's state folder), which puts it back if
//   the write fails and is removed when it went well;
// - a symbolic link stays a link: its target is written, or created where it is missing;
// - a character or block device is written in place; a pipe or socket is refused.
// Temporary files that earlier runs left in the folder are removed first.
SaveResult writeWholeFile(const QString &fileName, std::string_view bytes);
