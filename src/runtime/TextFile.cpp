#include "TextFile.h"

#include "Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::string LineReader::readLine()
{
    const std::size_t start = pos_;
    const std::size_t end = bytes_.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        pos_ = bytes_.size();
        return std::string(bytes_.substr(std::min(start, bytes_.size())));
    }
    pos_ = end + 1;
    if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n')
        ++pos_;
    return std::string(bytes_.substr(start, end - start));
}

namespace {

[[noreturn]] void fail(const QFileDevice &file, const char *fallback)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        throw EInOutError("Access denied");
    case QFileDevice::ResourceError:
        throw EInOutError("Disk full");
    default:
        throw EInOutError(fallback);
    }
}

void writeAll(QFileDevice &file, std::string_view bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush())
        fail(file, "Disk write error");
}

} // namespace

std::string readWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!QFileInfo::exists(fileName))
        throw EInOutError("File not found");
    if (!file.open(QIODevice::ReadOnly))
        fail(file, "Unable to open file");
    std::string bytes;
    if (const qint64 size = file.size(); size > 0)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            fail(file, "Disk read error");
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void writeWholeFile(const QString &fileName, std::string_view bytes)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        throw EInOutError("Access denied");
    if (info.exists() && !info.isFile()) {
        // A device or pipe has no old contents to keep; it is written in place.
        QFile device(fileName);
        if (!device.open(QIODevice::WriteOnly))
            fail(device, "Unable to create file");
        writeAll(device, bytes);
        return;
    }
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        fail(file, "Unable to create file");
    writeAll(file, bytes);
    if (!file.commit())
        fail(file, "Disk write error");
}
