// SPDX-License-Identifier: GPL-3.0-or-later
// The save path under every fault a file system can give it: for each kind of save, the k-th
// call to the file system fails (ENOSPC, EIO, EDQUOT, EINTR) or the process dies after it, and
// the file must hold the old bytes or the new ones, or the user must have been told where a
// whole copy of the old ones is. Every save runs in a child process, so that it can die.
#include "TestMount.h"
#include "runtime/Errors.h"
#include "runtime/SafeSave.h"
#include "runtime/SaveFiles.h"
#include "runtime/SystemCalls.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

std::string contentOf(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void put(const std::string &path, const std::string &bytes, mode_t mode = 0644)
{
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    file.close();
    QCOMPARE(::chmod(path.c_str(), mode), 0);
}

std::vector<std::string> namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ownFile(const std::string &name)
{
    return name.starts_with(".pelmaron-");
}

// What a save in a child process came to.
struct Outcome {
    enum What { wrote, failed, refused, damaged, killed, broken } what = broken;
    std::string text;   // the failure's text, or why the child broke a rule
    std::string backup; // the copy the user was told about, if any
};

// Where the fault table runs: a memory file system where there is one, since a real disk's
// syncs would make its thousands of saves take minutes. The other cases run on the disk.
QString fastFolder()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable()
               ? QStringLiteral("/dev/shm/pelmaron-XXXXXX")
               : QDir::tempPath() + QStringLiteral("/pelmaron-XXXXXX");
}

// One kind of save: a folder with the target (and whatever makes the save go its way).
struct Scene {
    explicit Scene(bool fast) : root(fast ? fastFolder() : QDir::tempPath() + "/pelmaron-XXXXXX") {}
    QTemporaryDir root;
    std::string folder, target, state, oldBytes, newBytes;
    std::vector<std::string> others; // files of the user's beside the target
    mode_t mode = 0644;
    bool asNobody = false;
    bool exists = true;
};

// Kills the process after the given number of calls, or fails the call with that number.
struct Fault {
    int at = 0;
    int error = 0; // 0: killed after call number `at`
};

// Every own file in the folders is at most as open as the saved file.
std::optional<std::string> widerThan(mode_t mode, const std::vector<std::string> &folders)
{
    for (const std::string &folder : folders)
        for (const std::string &name : namesIn(folder)) {
            if (!ownFile(name) && !name.ends_with(".bak"))
                continue;
            struct stat info {};
            if (::lstat((folder + "/" + name).c_str(), &info) == 0 &&
                (info.st_mode & 0777 & ~mode) != 0)
                return name + " was made wider than the file";
        }
    return std::nullopt;
}

void report(int pipe, const std::string &line)
{
    const ssize_t written = ::write(pipe, line.data(), line.size());
    Q_UNUSED(written);
}

// A save in a child process, which may stop at the first call of a given name until the
// parent lets it go on.
struct SaveChild {
    pid_t pid = -1;
    int said = -1;    // what the child says at its end
    int stopped = -1; // a byte when it stops, the end when it ended first
    int go = -1;      // a byte lets it go on
};

// Starts a save of scene in a child with the fault, stopping at stopAt when given.
SaveChild startSave(const Scene &scene, std::optional<Fault> fault, const char *stopAt = nullptr)
{
    int channel[2], stop[2], go[2];
    if (::pipe(channel) != 0 || ::pipe(stop) != 0 || ::pipe(go) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::close(stop[0]);
        ::close(go[1]);
        if (scene.asNobody && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        int count = 0;
        const std::vector<std::string> watched{scene.folder, scene.state};
        // Only these calls can make a file or widen one: the folders are looked at after each.
        std::string_view last;
        const auto mayWiden = [](std::string_view call) {
            return call == "open" || call == "fchmod" || call == "fchown" || call == "rename";
        };
        sys::setFaultHook([&](const char *call) -> int {
            ++count;
            if (mayWiden(last))
                if (const auto wider = widerThan(scene.mode, watched)) {
                    report(channel[1], std::to_string(count) + "\nbroken\n" + *wider);
                    ::_exit(3);
                }
            last = call;
            if (stopAt && std::string_view(call) == stopAt) {
                stopAt = nullptr;
                char mark = 0;
                if (::write(stop[1], "x", 1) != 1 || ::read(go[0], &mark, 1) != 1)
                    ::_exit(4);
            }
            if (fault && fault->error == 0 && count == fault->at + 1)
                ::kill(::getpid(), SIGKILL);
            if (fault && fault->error != 0 && count == fault->at)
                return fault->error;
            return 0;
        });
        std::string line;
        try {
            const SaveResult result =
                writeWholeFile(QString::fromStdString(scene.target), scene.newBytes);
            line = result.keptBackup.empty() ? "wrote\n" : "damaged\n\n" + result.keptBackup;
        } catch (const SaveFailure &failure) {
            line = failure.kind == SaveFailure::Kind::damaged
                       ? "damaged\n" + failure.cause + "\n" + failure.backups.front()
                       : "refused\n" + failure.cause;
        } catch (const EInOutError &failure) {
            line = std::string("failed\n") + failure.what();
        }
        if (const auto wider = widerThan(scene.mode, watched))
            line = "broken\n" + *wider;
        line = std::to_string(count) + "\n" + line;
        report(channel[1], line);
        ::_exit(0);
    }
    // Only the child holds the ends it writes, so that its death ends every read at once.
    ::close(channel[1]);
    ::close(stop[1]);
    ::close(go[0]);
    return {child, channel[0], stop[0], go[1]};
}

// Whether the child stopped where it was to stop, rather than ending first.
bool hasStopped(const SaveChild &child)
{
    char mark = 0;
    return ::read(child.stopped, &mark, 1) == 1;
}

// Lets the child go on, if it stopped, and tells what its save came to.
Outcome finishSave(const SaveChild &child, int *calls = nullptr)
{
    if (child.pid < 0)
        return {Outcome::broken, "no pipe or child", {}};
    // A child that ended without stopping reads nothing (and the write fails, SIGPIPE ignored).
    report(child.go, "x");
    ::close(child.go);
    ::close(child.stopped);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(child.said, buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(child.said);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return {Outcome::killed, {}, {}};
    QStringList parts = QString::fromStdString(said).split(u'\n');
    if (calls)
        *calls = parts.value(0).toInt();
    parts.removeFirst();
    const QString what = parts.value(0);
    Outcome outcome;
    outcome.text = parts.value(1).toStdString();
    outcome.backup = parts.value(2).toStdString();
    outcome.what = what == u"wrote"     ? Outcome::wrote
                   : what == u"failed"  ? Outcome::failed
                   : what == u"refused" ? Outcome::refused
                   : what == u"damaged" ? Outcome::damaged
                                        : Outcome::broken;
    return outcome;
}

// Runs a save of scene in a child with the fault; calls tells the calls of a clean save.
Outcome runSave(const Scene &scene, std::optional<Fault> fault, int *calls = nullptr)
{
    return finishSave(startSave(scene, fault), calls);
}

// Ages the temporary files of ours, as if an earlier run of the program had left them; true
// when there were any.
bool ageTemporaries(const std::string &folder)
{
    bool any = false;
    for (const std::string &name : namesIn(folder))
        if (ownFile(name) && name.ends_with(".tmp")) {
            const timeval past[2] = {{1000000000, 0}, {1000000000, 0}};
            ::lutimes((folder + "/" + name).c_str(), past);
            any = true;
        }
    return any;
}

} // namespace

class FileWriteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFaultLeavesOldNewOrAToldCopy_data();
    void everyFaultLeavesOldNewOrAToldCopy();
    void readOnlyFileIsRefused_data();
    void readOnlyFileIsRefused();
    void noBackupAnywhereRefusesTheSave();
    void leftBackupIsReportedAndKept();
    void twoProgramsSavingTakeTurns();
    void danglingLinkKeepsBeingALink();
    void temporaryOfALiveSaveIsLeftAlone();
    void temporaryTakenBeforeItsLockIsMadeAgain();
    void copyOnWriteDiskNeverTearsTheFile_data();
    void copyOnWriteDiskNeverTearsTheFile();

private:
    std::unique_ptr<Scene> scene(const QString &kind, bool fast = false);
    void check(const Scene &scene, const Outcome &outcome, const QString &where);
};

void FileWriteTest::initTestCase()
{
    ::umask(022);
    std::signal(SIGPIPE, SIG_IGN);
}

std::unique_ptr<Scene> FileWriteTest::scene(const QString &kind, bool fast)
{
    auto made = std::make_unique<Scene>(fast);
    Scene &s = *made;
    if (!s.root.isValid())
        return nullptr;
    const std::string root = s.root.path().toStdString();
    s.folder = root + "/files";
    s.state = root + "/state/pelmaron/backups";
    ::mkdir(s.folder.c_str(), 0755);
    ::mkdir((root + "/state").c_str(), 0777);
    ::chmod((root + "/state").c_str(), 0777);
    ::chmod(root.c_str(), 0755);
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(root + "/state"));
    // The old table is longer, so that a write cut short shows.
    s.oldBytes = std::string(3000, 'o') + "\r\n";
    s.newBytes = std::string(1000, 'n') + "\r\n";
    s.target = s.folder + "/table.txt";
    if (kind == u"long name") {
        s.target = s.folder + "/" + std::string(251, 'x') + ".txt";
    } else if (kind == u"new file") {
        s.exists = false;
    }
    if (s.exists)
        put(s.target, s.oldBytes, s.mode);
    if (kind == u"hard link") {
        const std::string other = s.folder + "/link.txt";
        if (::link(s.target.c_str(), other.c_str()) != 0)
            return nullptr;
        s.others.push_back("link.txt");
    } else if (kind == u"attribute") {
        if (::setxattr(s.target.c_str(), "user.pelmaron", "1", 1, 0) != 0)
            return nullptr;
    } else if (kind == u"closed folder") {
        // The folder takes no new file, so the copy goes to the state folder.
        if (::geteuid() == 0) {
            s.asNobody = true;
            if (::chown(s.target.c_str(), nobody, nobody) != 0)
                return nullptr;
        }
        s.mode = 0600;
        ::chmod(s.target.c_str(), s.mode);
        ::chmod(s.folder.c_str(), 0555);
    }
    return made;
}

void FileWriteTest::check(const Scene &s, const Outcome &outcome, const QString &where)
{
    const std::string content = contentOf(s.target);
    QVERIFY2(outcome.what != Outcome::broken,
             qPrintable(where + QStringLiteral(": ") + QString::fromStdString(outcome.text)));
    // What the user hears of copies: the save's own message, and the next open of the file.
    std::set<std::string> told;
    if (!outcome.backup.empty())
        told.insert(outcome.backup);
    for (const std::string &left : leftBackups(QString::fromStdString(s.target)))
        told.insert(left);

    const bool isOld = s.exists ? content == s.oldBytes : content == "<missing>";
    const bool isNew = content == s.newBytes;
    if (outcome.what == Outcome::wrote)
        QVERIFY2(isNew,
                 qPrintable(where + QStringLiteral(": reported written, but not the new bytes")));
    else if (outcome.what == Outcome::failed || outcome.what == Outcome::refused)
        QVERIFY2(isOld,
                 qPrintable(where + QStringLiteral(": reported failed, but the file changed")));
    else if (!isOld && !isNew) {
        bool copyIsWhole = false;
        for (const std::string &copy : told)
            copyIsWhole = copyIsWhole || contentOf(copy) == s.oldBytes;
        QVERIFY2(
            copyIsWhole,
            qPrintable(where + QStringLiteral(": torn, and no told copy holds the old bytes")));
    }

    // Nothing lies about that the user does not know of, but for temporary files...
    for (const std::string &folder : {s.folder, s.state})
        for (const std::string &name : namesIn(folder)) {
            const std::string path = folder + "/" + name;
            if (path == s.target || told.count(path) ||
                std::find(s.others.begin(), s.others.end(), name) != s.others.end())
                continue;
            QVERIFY2(ownFile(name) && name.ends_with(".tmp"),
                     qPrintable(where + QStringLiteral(": left ") + QString::fromStdString(name)));
        }
    // ... which the next save removes, whatever else it then says.
    bool anyTemporary = false;
    for (const std::string &folder : {s.folder, s.state})
        anyTemporary = ageTemporaries(folder) || anyTemporary;
    if (!anyTemporary)
        return;
    runSave(s, std::nullopt);
    for (const std::string &folder : {s.folder, s.state})
        for (const std::string &name : namesIn(folder))
            QVERIFY2(!name.ends_with(".tmp"),
                     qPrintable(where + QStringLiteral(": the next save left ") +
                                QString::fromStdString(name)));
}

void FileWriteTest::everyFaultLeavesOldNewOrAToldCopy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("newLength");
    for (const char *kind :
         {"rename", "hard link", "attribute", "closed folder", "new file", "long name"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << 1000;
    // Putting the old content back over a longer new one must cut the file to its old length.
    QTest::newRow("hard link, new table longer") << QStringLiteral("hard link") << 5000;
}

void FileWriteTest::everyFaultLeavesOldNewOrAToldCopy()
{
    QFETCH(QString, kind);
    QFETCH(int, newLength);
    const auto makeScene = [&] {
        auto made = scene(kind, true);
        if (made)
            made->newBytes = std::string(static_cast<std::size_t>(newLength), 'n') + "\r\n";
        return made;
    };
    int calls = 0;
    {
        const auto clean = makeScene();
        if (!clean)
            QSKIP("this file system or user cannot make this kind of save");
        const Outcome outcome = runSave(*clean, std::nullopt, &calls);
        QVERIFY2(outcome.what == Outcome::wrote, outcome.text.c_str());
        QVERIFY(calls > 3);
    }
    const std::pair<int, const char *> errors[] = {
        {ENOSPC, "ENOSPC"}, {EIO, "EIO"}, {EDQUOT, "EDQUOT"}, {EINTR, "EINTR"}, {0, "killed"}};
    for (int at = 1; at <= calls; ++at)
        for (const auto &[error, name] : errors) {
            const auto s = makeScene();
            const Outcome outcome = runSave(*s, Fault{at, error});
            check(*s, outcome, QStringLiteral("%1 at call %2").arg(QLatin1String(name)).arg(at));
            if (QTest::currentTestFailed())
                return;
            if (error == EINTR)
                QCOMPARE(contentOf(s->target), s->newBytes); // an interrupted call is made again
        }
}

void FileWriteTest::readOnlyFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("replaced") << QStringLiteral("rename");
    QTest::newRow("written in place") << QStringLiteral("hard link");
}

void FileWriteTest::readOnlyFileIsRefused()
{
    QFETCH(QString, kind);
    const auto s = scene(kind);
    QVERIFY(s);
    // Root may write any file; the user the file shuts out may not.
    if (::geteuid() == 0) {
        s->asNobody = true;
        QCOMPARE(::chmod(s->folder.c_str(), 0777), 0);
        QCOMPARE(::chown(s->target.c_str(), nobody, nobody), 0);
    }
    QCOMPARE(::chmod(s->target.c_str(), 0444), 0);
    const Outcome outcome = runSave(*s, std::nullopt);
    QCOMPARE(int(outcome.what), int(Outcome::failed));
    QCOMPARE(outcome.text, std::string("Access denied"));
    QCOMPARE(contentOf(s->target), s->oldBytes);
    struct stat info {};
    QCOMPARE(::stat(s->target.c_str(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t{0444});
}

void FileWriteTest::noBackupAnywhereRefusesTheSave()
{
    const auto s = scene(QStringLiteral("closed folder"));
    QVERIFY(s);
    // The state folder cannot be made either.
    const std::string blocked = s->root.path().toStdString() + "/blocked";
    put(blocked, "a file, not a folder");
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(blocked));
    const Outcome outcome = runSave(*s, std::nullopt);
    QCOMPARE(int(outcome.what), int(Outcome::refused));
    QCOMPARE(contentOf(s->target), s->oldBytes);
    QCOMPARE(namesIn(s->folder), std::vector<std::string>{"table.txt"});
}

void FileWriteTest::leftBackupIsReportedAndKept()
{
    const auto s = scene(QStringLiteral("hard link"));
    QVERIFY(s);
    // A save killed in the middle of its write leaves a torn file and a whole copy.
    int calls = 0;
    runSave(*s, std::nullopt, &calls);
    std::vector<std::string> left;
    for (int at = 1; at <= calls && left.empty(); ++at) {
        put(s->target, s->oldBytes);
        for (const std::string &name : namesIn(s->folder))
            if (ownFile(name))
                ::unlink((s->folder + "/" + name).c_str());
        if (runSave(*s, Fault{at, 0}).what == Outcome::killed &&
            contentOf(s->target) != s->oldBytes)
            left = leftBackups(QString::fromStdString(s->target));
    }
    QCOMPARE(left.size(), std::size_t{1});
    QCOMPARE(contentOf(left.front()), s->oldBytes);
    const std::string torn = contentOf(s->target);

    // The next save tells of it and changes neither file.
    const Outcome outcome = runSave(*s, std::nullopt);
    QCOMPARE(int(outcome.what), int(Outcome::refused));
    QCOMPARE(contentOf(s->target), torn);
    QCOMPARE(contentOf(left.front()), s->oldBytes);
}

void FileWriteTest::twoProgramsSavingTakeTurns()
{
    const auto s = scene(QStringLiteral("hard link"));
    QVERIFY(s);
    // The first program stops between its write and cutting the file to length; the second
    // saves a shorter table meanwhile. Without the lock the first would leave the second's
    // table followed by the end of its own.
    int reached[2];
    QCOMPARE(::pipe(reached), 0);
    s->newBytes = std::string(2000, 'a') + "\r\n";
    const pid_t first = ::fork();
    if (first == 0) {
        ::close(reached[0]);
        sys::setFaultHook([&](const char *call) {
            if (std::string_view(call) == "ftruncate") {
                report(reached[1], "x");
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            }
            return 0;
        });
        try {
            writeWholeFile(QString::fromStdString(s->target), s->newBytes);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    // The parent holds no write end, so a first program that ends without reaching its cut
    // ends the read at once.
    ::close(reached[1]);
    const auto closeReached = qScopeGuard([&] { ::close(reached[0]); });
    char mark = 0;
    QCOMPARE(::read(reached[0], &mark, 1), ssize_t{1});
    Scene &second = *s;
    const std::string firstBytes = second.newBytes;
    second.newBytes = std::string(500, 'b') + "\r\n";
    const Outcome outcome = runSave(second, std::nullopt);
    int status = 0;
    ::waitpid(first, &status, 0);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(int(outcome.what), int(Outcome::wrote));
    QCOMPARE(contentOf(s->target), second.newBytes); // the second waited for the first
}

void FileWriteTest::danglingLinkKeepsBeingALink()
{
    const auto s = scene(QStringLiteral("new file"));
    QVERIFY(s);
    const std::string link = s->folder + "/link.txt";
    QCOMPARE(::symlink("made/../table.txt", link.c_str()), 0);
    ::mkdir((s->folder + "/made").c_str(), 0755);
    writeWholeFile(QString::fromStdString(link), s->newBytes);
    struct stat info {};
    QCOMPARE(::lstat(link.c_str(), &info), 0);
    QVERIFY(S_ISLNK(info.st_mode));
    QCOMPARE(contentOf(s->target), s->newBytes);
}

void FileWriteTest::temporaryOfALiveSaveIsLeftAlone()
{
    const auto s = scene(QStringLiteral("rename"));
    QVERIFY(s);
    // Another program is writing this temporary file right now: it holds its lock.
    const std::string live = s->folder + "/.pelmaron-live1234.tmp";
    put(live, "half");
    ageTemporaries(s->folder);
    const int fd = ::open(live.c_str(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    writeWholeFile(QString::fromStdString(s->target), s->newBytes);
    QCOMPARE(contentOf(live), std::string("half"));
    ::close(fd);
    writeWholeFile(QString::fromStdString(s->target), s->oldBytes);
    QCOMPARE(contentOf(live), std::string("<missing>"));
}

void FileWriteTest::temporaryTakenBeforeItsLockIsMadeAgain()
{
    const auto s = scene(QStringLiteral("rename"));
    QVERIFY(s);
    // The first save stops between making its temporary file and locking it; a second save,
    // started later, cleans the folder meanwhile and takes that file for one left behind.
    const std::string firstBytes = std::string(2000, 'a') + "\r\n";
    s->newBytes = firstBytes;
    const SaveChild first = startSave(*s, std::nullopt, "flock");
    QVERIFY(hasStopped(first));
    s->newBytes = std::string(500, 'b') + "\r\n";
    const Outcome second = runSave(*s, std::nullopt);
    QCOMPARE(int(second.what), int(Outcome::wrote));
    // The first sees its file gone from under its name and makes another.
    const Outcome outcome = finishSave(first);
    QVERIFY2(outcome.what == Outcome::wrote, outcome.text.c_str());
    QCOMPARE(contentOf(s->target), firstBytes);
    QCOMPARE(namesIn(s->folder), std::vector<std::string>{"table.txt"});
}

namespace {

// Fills the disk, then gives back free bytes of it.
bool leaveFree(const std::string &disk, qint64 free)
{
    const std::string filler = disk + "/filler";
    QFile file(QString::fromStdString(filler));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray block(1 << 16, 'f');
    while (file.write(block) == block.size())
        ;
    file.flush();
    const bool shrunk = file.resize(std::max<qint64>(0, file.size() - free));
    file.close();
    const int fd = ::open(disk.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(fd);
    ::close(fd);
    return shrunk;
}

} // namespace

void FileWriteTest::copyOnWriteDiskNeverTearsTheFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("replaced") << QStringLiteral("rename");
    QTest::newRow("written in place") << QStringLiteral("hard link");
}

void FileWriteTest::copyOnWriteDiskNeverTearsTheFile()
{
    QFETCH(QString, kind);
    if (::geteuid() != 0)
        QSKIP("mounting a disk image needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("mkfs.btrfs")).isEmpty())
        QSKIP("mkfs.btrfs is not installed (Debian package btrfs-progs)");
    const auto s = scene(kind);
    QVERIFY(s);
    const TestMount disk(
        s->root.path() + QStringLiteral("/disk"), 128 * 1024 * 1024,
        {QStringLiteral("mkfs.btrfs"), QStringLiteral("-q"), QStringLiteral("-f")});
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("no btrfs disk here: ") + disk.why()));
    // A table of a megabyte, in bytes that no disk can pack smaller.
    QRandomGenerator random(15);
    const auto table = [&random] {
        std::string bytes(1 << 20, ' ');
        for (char &byte : bytes)
            byte = static_cast<char>('a' + random.bounded(26));
        return bytes;
    };
    s->folder = disk.path() + "/files";
    s->target = s->folder + "/table.txt";
    ::mkdir(s->folder.c_str(), 0755);
    // Free room from too little for anything to more than enough for the old and new tables.
    for (const qint64 free : {256, 1024, 2048, 2560, 3072, 4096, 8192}) {
        for (const std::string &folder : {s->folder, s->state})
            for (const std::string &name : namesIn(folder))
                ::unlink((folder + "/" + name).c_str());
        ::unlink((disk.path() + "/filler").c_str());
        s->oldBytes = table();
        s->newBytes = table();
        put(s->target, s->oldBytes);
        if (kind == u"hard link")
            QCOMPARE(::link(s->target.c_str(), (s->folder + "/link.txt").c_str()), 0);
        QVERIFY(leaveFree(disk.path(), free * 1024));
        const Outcome outcome = runSave(*s, std::nullopt);
        check(*s, outcome, QStringLiteral("%1 KiB free").arg(free));
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(FileWriteTest)
#include "tst_filewrite.moc"
