// The whole reading path of Open: the bytes go to a real file, which is read within a limit
// taken from the input and parsed. A file within the limit is read exactly; one over it is
// refused as too large; nothing else may happen.
#include "datafile/DataFile.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const QString path =
        QDir::tempPath() + QStringLiteral("/pelmaron-fuzz-%1.txt").arg(::getpid());
    const std::size_t limit = data[0] * 64u;
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()))
            std::abort();
    }
    std::string read;
    try {
        read = readWholeFile(path, limit);
    } catch (const EInOutError &failure) {
        if (bytes.size() <= limit || std::string(failure.what()) != "File too large")
            std::abort();
        return 0;
    }
    if (bytes.size() > limit || read != bytes)
        std::abort();
    try {
        const CellTable table = datafile::parseDataFile(read);
        if (table.colCount() > 256 || table.rowCount() > 256)
            std::abort();
    } catch (const EConvertError &) {
    }
    return 0;
}
