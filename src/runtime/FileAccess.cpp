#include "FileAccess.h"

#include "Errors.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor &operator=(Descriptor &&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and says whether the close went well (it may report a delayed write error).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

[[noreturn]] void fail(int error, const char *otherwise)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        throw EInOutError("File not found");
    case EACCES:
    case EPERM:
    case EROFS:
        throw EInOutError("Access denied");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        throw EInOutError("Disk full");
    default:
        throw EInOutError(otherwise);
    }
}

std::string readAll(int fd, std::size_t limit)
{
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit) + 1);
    char buffer[1 << 16];
    // One byte more than the limit is enough to know that a file is over it.
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(errno, "Disk read error");
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    throw EInOutError("File too large");
}

// Writes every byte, from offset on or, for a device that may not seek, where it stands
// (offset -1); returns the error, or 0.
int writeAll(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t done = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                                        : ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return errno;
        if (done == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(done));
        if (offset >= 0)
            offset += done;
    }
    return 0;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside path, named after it and hidden, created with the mode a new file gets.
std::optional<std::pair<Descriptor, std::string>> createBeside(const std::string &path,
                                                               const char *suffix, int &error)
{
    static std::mt19937 random{std::random_device{}()};
    const std::string stem = folderOf(path) + "/." + baseNameOf(path) + suffix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + std::to_string(random() % 1000000);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::make_pair(Descriptor(fd), name);
        if (errno != EEXIST) {
            error = errno;
            return std::nullopt;
        }
    }
    error = EEXIST;
    return std::nullopt;
}

void syncFolder(const std::string &path)
{
    const Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get()); // best effort: some file systems cannot sync a folder
}

// The group a file newly made in path's folder would get.
gid_t newFileGroup(const std::string &path)
{
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISGID))
        return folder.st_gid;
    return ::getegid();
}

// Whether replacing the file by a new one would change who may use it, or how.
bool mustKeepTheFile(const std::string &path, const struct stat &old)
{
    if (old.st_nlink > 1 || old.st_uid != ::geteuid() || old.st_gid != newFileGroup(path))
        return true;
    const ssize_t attributes = ::listxattr(path.c_str(), nullptr, 0);
    return attributes > 0;
}

// The temporary file is written, synced and renamed over the target. False, with the reason in
// createError, when no temporary file can be made in the folder.
bool replaceFile(const std::string &path, std::string_view bytes, const struct stat *old,
                 int &createError)
{
    auto created = createBeside(path, ".", createError);
    if (!created)
        return false;
    auto &[file, tempName] = *created;
    auto abandon = [&tempName = tempName](int error, const char *otherwise) {
        ::unlink(tempName.c_str());
        fail(error, otherwise);
    };
    if (old && ::fchmod(file.get(), old->st_mode & 07777) != 0)
        abandon(errno, "Unable to create file");
    if (const int writeError = writeAll(file.get(), bytes, 0))
        abandon(writeError, "Disk write error");
    if (::fsync(file.get()) != 0 || !file.close())
        abandon(errno, "Disk write error");
    if (::rename(tempName.c_str(), path.c_str()) != 0)
        abandon(errno, "Unable to create file");
    syncFolder(path);
    return true;
}

// Writes the file over its old content, which is kept first and put back on failure.
void writeInPlace(const std::string &path, std::string_view bytes, const struct stat &old)
{
    if (static_cast<unsigned long long>(old.st_size) > maxFileSize)
        throw EInOutError("File too large"); // too large to keep safely while it is rewritten
    Descriptor file(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!file.valid())
        fail(errno, "Unable to create file");
    const std::string previous = readAll(file.get(), maxFileSize);

    // A copy on disk survives the program being killed half-way; the copy in memory puts
    // the content back when only the write fails.
    int error = 0;
    std::optional<std::string> backupName;
    if (auto backup = createBeside(path, ".backup.", error)) {
        auto &[backupFile, name] = *backup;
        if (writeAll(backupFile.get(), previous, 0) == 0 && ::fsync(backupFile.get()) == 0 &&
            backupFile.close())
            backupName = name;
        else
            ::unlink(name.c_str());
    }

    int writeError = writeAll(file.get(), bytes, 0);
    if (!writeError && ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0)
        writeError = errno;
    if (!writeError && ::fsync(file.get()) != 0)
        writeError = errno;
    if (writeError) {
        const bool restored = writeAll(file.get(), previous, 0) == 0 &&
                              ::ftruncate(file.get(), static_cast<off_t>(previous.size())) == 0 &&
                              ::fsync(file.get()) == 0;
        // Where the old content could not be put back, its copy stays beside the file.
        if (restored && backupName)
            ::unlink(backupName->c_str());
        fail(writeError, "Disk write error");
    }
    if (backupName)
        ::unlink(backupName->c_str());
}

void writeDevice(const std::string &path, std::string_view bytes)
{
    Descriptor device(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!device.valid())
        fail(errno, "Unable to create file");
    if (const int error = writeAll(device.get(), bytes, -1))
        fail(error, "Disk write error");
}

// A symbolic link stays a link: the file it points to is the one written.
std::string resolveLink(const std::string &path)
{
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

std::string readWholeFile(const QString &fileName, std::size_t limit)
{
    const QByteArray path = QFile::encodeName(fileName);
    // Without O_NONBLOCK, opening a pipe with no writer would wait for one forever.
    Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid())
        fail(errno, "Unable to open file");
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EInOutError("Unable to open file");
    if (static_cast<unsigned long long>(info.st_size) > limit)
        throw EInOutError("File too large");
    return readAll(file.get(), limit);
}

void writeWholeFile(const QString &fileName, std::string_view bytes)
{
    const std::string path = resolveLink(QFile::encodeName(fileName).toStdString());
    struct stat old {};
    if (::stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT)
            fail(errno, "Unable to create file");
        int error = 0;
        if (!replaceFile(path, bytes, nullptr, error))
            fail(error, "Unable to create file");
        return;
    }
    if (S_ISDIR(old.st_mode))
        throw EInOutError("Access denied");
    if (S_ISFIFO(old.st_mode) || S_ISSOCK(old.st_mode))
        throw EInOutError("Unable to create file"); // nothing would ever read it back
    if (!S_ISREG(old.st_mode)) {
        writeDevice(path, bytes);
        return;
    }
    int error = 0;
    if (mustKeepTheFile(path, old) || !replaceFile(path, bytes, &old, error))
        writeInPlace(path, bytes, old);
}
