// SPDX-License-Identifier: GPL-3.0-or-later
// Saves tables drawn from the input over an old file while one call to the file system, also
// drawn from the input, fails: the file must then hold the old bytes or the new ones, or the
// save must say that it may be damaged and name a copy that holds the old bytes. Nothing but
// the file itself (and its second link) may be left behind.
#include "FuzzTables.h"
#include "datafile/DataFile.h"
#include "runtime/Errors.h"
#include "runtime/SafeSave.h"
#include "runtime/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

std::string contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void put(const QString &path, std::string_view bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        std::abort();
}

const QTemporaryDir &scratch()
{
    // A memory file system keeps the syncs of thousands of saves a second cheap.
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/pelmaron-fuzz-XXXXXX")
                                          : QDir::tempPath() + "/pelmaron-fuzz-XXXXXX");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    static const int errors[] = {ENOSPC, EIO, EDQUOT, EINTR, EACCES, EPERM, EFBIG};
    const int kind = data[0] % 3; // replaced, written in place (a second link), new
    const int failAt = data[1];
    const int error = errors[data[2] % std::size(errors)];
    const CellTable table =
        tableFrom(std::string_view(reinterpret_cast<const char *>(data) + 3, size - 3));
    if (datafile::findSaveProblem(table))
        return 0;
    const std::string newBytes = datafile::formatDataFile(table);
    const std::string oldBytes = "old table\r\n";

    const QDir folder(scratch().path());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    const QString target = folder.filePath(QStringLiteral("table.txt"));
    if (kind != 2)
        put(target, oldBytes);
    if (kind == 1 && ::link(QFile::encodeName(target).constData(),
                            QFile::encodeName(folder.filePath("link.txt")).constData()) != 0)
        std::abort();
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("state"))));

    int calls = 0;
    sys::setFaultHook([&](const char *) { return ++calls == failAt ? error : 0; });
    std::string namedCopy;
    bool wrote = false;
    try {
        const SaveResult result = writeWholeFile(target, newBytes);
        wrote = true;
        namedCopy = result.keptBackup;
    } catch (const SaveFailure &failure) {
        if (failure.kind == SaveFailure::Kind::damaged)
            namedCopy = failure.backups.at(0);
    } catch (const EInOutError &) {
    }
    sys::setFaultHook(nullptr);

    const std::string content = contentOf(target);
    const std::string old = kind == 2 ? "<missing>" : oldBytes;
    if (wrote && content != newBytes)
        std::abort();
    if (content != old && content != newBytes &&
        contentOf(QString::fromStdString(namedCopy)) != oldBytes)
        std::abort();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        if (name != u"table.txt" && name != u"link.txt" &&
            folder.filePath(name).toStdString() != namedCopy)
            std::abort();
    return 0;
}
