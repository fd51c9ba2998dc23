// SPDX-License-Identifier: GPL-3.0-or-later
// The copies of a file's old content that interrupted saves leave. Only the user's own copies
// of this very file are reported and stop a save: a file that another user put under a copy's
// name, or the copy of another file that had the same file number, never is. A save that finds
// no place for its copy names the cause of the place it tried last.
#include "LeftCopy.h"
#include "TestFiles.h"
#include "TestMount.h"
#include "recovery/RecoveryFolder.h"
#include "runtime/Errors.h"
#include "runtime/SafeSave.h"
#include "runtime/SaveFiles.h"
#include "runtime/SystemCalls.h"

#include <QtTest>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

// Runs work in a child process as the user, and gives its exit code (-1 when it died).
int asUser(uid_t user, gid_t group, const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A user of the system made for the test, and removed with it.
class TestUser {
public:
    TestUser() : name_(QStringLiteral("pmtest%1").arg(::getpid()))
    {
        why_ = runCommand(QStringLiteral("useradd"),
                          {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                           QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), name_});
        made_ = why_.isEmpty();
        if (const passwd *entry = made_ ? ::getpwnam(qPrintable(name_)) : nullptr) {
            uid_ = entry->pw_uid;
            gid_ = entry->pw_gid;
        } else if (made_) {
            why_ = QStringLiteral("useradd made no user");
        }
    }
    ~TestUser()
    {
        if (made_)
            runCommand(QStringLiteral("userdel"), {name_});
    }
    TestUser(const TestUser &) = delete;
    TestUser &operator=(const TestUser &) = delete;

    bool exists() const { return why_.isEmpty(); }
    QString why() const { return why_; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    QString name_, why_;
    bool made_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

ino_t numberOf(const QString &path)
{
    return statOf(path).st_ino;
}

// A new file in the folder that has the given file number, made by making files until one
// gets it; empty when none does.
QString fileNumbered(const QString &folder, ino_t number)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        const QString path = folder + QStringLiteral("/new%1.txt").arg(attempt);
        if (!writeBytes(path, "unrelated table\r\n"))
            return {};
        if (numberOf(path) == number)
            return path;
    }
    return {};
}

bool owns(const QString &path, uid_t user)
{
    return ::chown(QFile::encodeName(path).constData(), user, user) == 0;
}

} // namespace

class BackupsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyTheOwnersCopyCounts_data();
    void onlyTheOwnersCopyCounts();
    void copyOfAnotherFileWithItsNumberIsNoCopy_data();
    void copyOfAnotherFileWithItsNumberIsNoCopy();
    void causeIsThatOfThePlaceTriedLast_data();
    void causeIsThatOfThePlaceTriedLast();
    void privateFolderOfOursIsNarrowedOthersRefused_data();
    void privateFolderOfOursIsNarrowedOthersRefused();

private:
    std::unique_ptr<QTemporaryDir> root_;
    QString state_;
};

void BackupsTest::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    ::chmod(QFile::encodeName(root_->path()).constData(), 0755);
    // The users' state folder, where each makes its own private folder of copies.
    state_ = root_->filePath(QStringLiteral("state"));
    QVERIFY(QDir().mkpath(state_));
    ::chmod(QFile::encodeName(state_).constData(), 0777);
    qputenv("XDG_STATE_HOME", QFile::encodeName(state_));
}

void BackupsTest::cleanup()
{
    sys::setFaultHook(nullptr);
    qunsetenv("XDG_STATE_HOME");
    root_.reset();
}

void BackupsTest::onlyTheOwnersCopyCounts_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("counts");
    QTest::newRow("the owner's own copy") << QString() << true;
    QTest::newRow("another user's file") << QStringLiteral("file") << false;
    QTest::newRow("another user's link to the owner's notes") << QStringLiteral("link") << false;
    // As a kernel without protected hard links lets any user make.
    QTest::newRow("second name of the owner's notes") << QStringLiteral("second name") << false;
}

void BackupsTest::onlyTheOwnersCopyCounts()
{
    QFETCH(QString, planted);
    QFETCH(bool, counts);
    if (::geteuid() != 0)
        QSKIP("needs root to act as the file's owner and as another user");
    const TestUser other;
    if (!other.exists())
        QSKIP(qPrintable(QStringLiteral("no second user: ") + other.why()));
    // A shared folder where anybody may make files and only their owner remove them.
    const QString folder = root_->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    const QString data = folder + QStringLiteral("/data.txt");
    const QString notes = folder + QStringLiteral("/notes.txt");
    QVERIFY(writeBytes(data, "old table\r\n") && owns(data, nobody));
    QVERIFY(writeBytes(notes, "the owner's notes\r\n") && owns(notes, nobody));
    // A real copy of the file shows the name a copy of it has.
    const QString copy = copyLeftOf(data);
    QVERIFY(!copy.isEmpty());
    const QByteArray copyPath = QFile::encodeName(copy);
    const QByteArray notesPath = QFile::encodeName(notes);
    if (planted == u"file" || planted == u"link") {
        QCOMPARE(::unlink(copyPath.constData()), 0);
        const int made = asUser(other.uid(), other.gid(), [&] {
            if (planted == u"link")
                return ::symlink(notesPath.constData(), copyPath.constData()) == 0 ? 0 : 1;
            return writeBytes(copy, "planted table\r\n") ? 0 : 1;
        });
        QCOMPARE(made, 0);
    } else if (planted == u"second name") {
        QCOMPARE(::unlink(copyPath.constData()), 0);
        QCOMPARE(::link(notesPath.constData(), copyPath.constData()), 0);
    }
    const QByteArray plantedBytes = fileBytes(copy);

    // The owner opens the file, then saves it.
    const int seen = asUser(nobody, nobody, [&] {
        const std::vector<std::string> left = leftBackups(data);
        int outcome = left == std::vector<std::string>{copyPath.toStdString()} ? 1
                      : left.empty()                                           ? 0
                                                                               : 4;
        try {
            writeWholeFile(data, "new table\r\n");
            outcome += 2;
        } catch (const SaveFailure &failure) {
            if (failure.kind != SaveFailure::Kind::leftBackups)
                outcome += 8;
        } catch (const EInOutError &) {
            outcome += 8;
        }
        return outcome;
    });
    if (counts) {
        QCOMPARE(seen, 1); // named, and the file waits for the user
        QCOMPARE(fileBytes(data), QByteArray("old table\r\n"));
    } else {
        QCOMPARE(seen, 2); // never named, and the save went on
        QCOMPARE(fileBytes(data), QByteArray("new table\r\n"));
    }
    QCOMPARE(fileBytes(copy), plantedBytes);
    QCOMPARE(fileBytes(notes), QByteArray("the owner's notes\r\n"));
}

void BackupsTest::copyOfAnotherFileWithItsNumberIsNoCopy_data()
{
    QTest::addColumn<bool>("oneFolder");
    QTest::newRow("same folder") << true;
    QTest::newRow("two file systems") << false;
}

void BackupsTest::copyOfAnotherFileWithItsNumberIsNoCopy()
{
    QFETCH(bool, oneFolder);
    if (::geteuid() != 0)
        QSKIP("mounting file systems needs root");
    // One disk that gives a freed number again, or two memory file systems that count their
    // numbers alike, whose copies meet in the state folder.
    // Inodes of 256 bytes hold a birth time.
    const QString at = root_->filePath(QStringLiteral("first"));
    const TestMount first =
        oneFolder ? TestMount(at, 16 * 1024 * 1024,
                              {QStringLiteral("mkfs.ext4"), QStringLiteral("-q"),
                               QStringLiteral("-F"), QStringLiteral("-I"), QStringLiteral("256")})
                  : TestMount(at);
    if (!first.mounted())
        QSKIP(qPrintable(first.why()));
    const QString data = root_->filePath(QStringLiteral("first/data.txt"));
    QVERIFY(writeBytes(data, "old table\r\n"));
    const ino_t number = numberOf(data);
    const QString copy = copyLeftOf(data, oneFolder ? CopyPlace::beside : CopyPlace::stateFolder);
    QVERIFY(!copy.isEmpty());
    QVERIFY(copy.startsWith(oneFolder ? root_->filePath(QStringLiteral("first")) : state_));
    QCOMPARE(leftBackups(data), std::vector<std::string>{QFile::encodeName(copy).toStdString()});

    std::unique_ptr<TestMount> second;
    QString unrelated;
    if (oneFolder) {
        QCOMPARE(::unlink(QFile::encodeName(data).constData()), 0);
        unrelated = fileNumbered(root_->filePath(QStringLiteral("first")), number);
    } else {
        second = std::make_unique<TestMount>(root_->filePath(QStringLiteral("second")));
        if (!second->mounted())
            QSKIP(qPrintable(second->why()));
        unrelated = fileNumbered(root_->filePath(QStringLiteral("second")), number);
    }
    if (unrelated.isEmpty())
        QSKIP("no new file got the number of the first");

    QVERIFY(leftBackups(unrelated).empty());
    QVERIFY_THROWS_NO_EXCEPTION(writeWholeFile(unrelated, "new table\r\n"));
    QCOMPARE(fileBytes(unrelated), QByteArray("new table\r\n"));
    QCOMPARE(fileBytes(copy), QByteArray("old table\r\n")); // the other file's copy stays
}

void BackupsTest::causeIsThatOfThePlaceTriedLast_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("stateFolder");
    QTest::addColumn<QString>("cause");
    QTest::newRow("state folder's disk full")
        << QStringLiteral("pwrite") << ENOSPC << true << QStringLiteral("Disk full");
    QTest::newRow("state folder over quota")
        << QStringLiteral("pwrite") << EDQUOT << true << QStringLiteral("Disk full");
    QTest::newRow("state folder's sync fails")
        << QStringLiteral("fsync") << EIO << true << QStringLiteral("Disk write error");
    QTest::newRow("no state folder") << QString() << 0 << false << QStringLiteral("Access denied");
}

void BackupsTest::causeIsThatOfThePlaceTriedLast()
{
    QFETCH(QString, call);
    QFETCH(int, error);
    QFETCH(bool, stateFolder);
    QFETCH(QString, cause);
    const QString folder = root_->filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(folder));
    const QString data = folder + QStringLiteral("/data.txt");
    QVERIFY(writeBytes(data, "old table\r\n"));
    // A second name makes the save write the file in place, after a copy.
    QCOMPARE(::link(QFile::encodeName(data).constData(),
                    QFile::encodeName(folder + QStringLiteral("/link.txt")).constData()),
             0);
    const QByteArray home = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    if (!stateFolder) {
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("HOME");
    }
    // The file's folder refuses the copy (its first new file, after the file itself is opened);
    // then the call fails in the state folder.
    int opens = 0, calls = 0;
    const std::string failing = call.toStdString();
    sys::setFaultHook([&](const char *name) {
        if (std::string_view(name) == "open" && ++opens == 2)
            return EACCES;
        return name == failing && ++calls == 1 ? error : 0;
    });
    QString said;
    try {
        writeWholeFile(data, "new table\r\n");
    } catch (const SaveFailure &failure) {
        QCOMPARE(int(failure.kind), int(SaveFailure::Kind::noBackup));
        said = QString::fromStdString(failure.cause);
    }
    sys::setFaultHook(nullptr);
    QCOMPARE(said, cause);
    QCOMPARE(fileBytes(data), QByteArray("old table\r\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("data.txt"), QStringLiteral("link.txt")}));
    QVERIFY(QDir(state_ + QStringLiteral("/pelmaron/backups"))
                .entryList(QDir::Files | QDir::Hidden)
                .isEmpty());
}

void BackupsTest::privateFolderOfOursIsNarrowedOthersRefused_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("taken");
    for (const char *place : {"backups", "recovery"}) {
        const QString name = QLatin1String(place);
        QTest::addRow("%s open to the group", place) << name << QStringLiteral("0750") << true;
        QTest::addRow("%s open to all", place) << name << QStringLiteral("0777") << true;
        QTest::addRow("%s of another user", place) << name << QStringLiteral("other") << false;
        QTest::addRow("%s a link", place) << name << QStringLiteral("link") << false;
    }
}

// The folder of the save's copies and that of the recovery copies follow one rule: a folder of
// the user's own that others may use is made private and used, any other is left alone.
void BackupsTest::privateFolderOfOursIsNarrowedOthersRefused()
{
    QFETCH(QString, place);
    QFETCH(QString, folder);
    QFETCH(bool, taken);
    QVERIFY(QDir().mkpath(state_ + QStringLiteral("/pelmaron")));
    const QString path = state_ + QStringLiteral("/pelmaron/") + place;
    const QByteArray name = QFile::encodeName(path);
    // Where a link leads: a private folder of the user's, which the link must not stand for.
    const QString elsewhere = root_->filePath(QStringLiteral("elsewhere"));
    if (folder == u"link") {
        QVERIFY(QDir().mkpath(elsewhere));
        QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
        QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), name.constData()), 0);
    } else {
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(::chmod(name.constData(), folder == u"0777" ? 0777 : 0750), 0);
        if (folder == u"other") {
            if (::geteuid() != 0)
                QSKIP("needs root to give the folder to another user");
            QVERIFY(owns(path, nobody));
        }
    }
    if (place == u"backups") {
        QCOMPARE(QString::fromStdString(backupStateFolder()), path);
        const QString files = root_->filePath(QStringLiteral("files"));
        QVERIFY(QDir().mkpath(files));
        const QString data = files + QStringLiteral("/data.txt");
        QVERIFY(writeBytes(data, "old table\r\n"));
        const QString copy = copyLeftOf(data, CopyPlace::stateFolder);
        QCOMPARE(copy.startsWith(path + u'/'), taken);
        QCOMPARE(copy.isEmpty(), !taken);
    } else {
        QCOMPARE(QString::fromStdString(recovery::folderPath()), path);
        const recovery::OwnCopy own(path.toStdString());
        QCOMPARE(own.lockFailure().isEmpty(), taken);
    }
    if (taken)
        QCOMPARE(statOf(path).st_mode & 07777, mode_t{0700});
    else if (folder == u"other")
        QCOMPARE(statOf(path).st_mode & 07777, mode_t{0750});
    if (folder == u"link")
        QVERIFY(QDir(elsewhere).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

QTEST_GUILESS_MAIN(BackupsTest)
#include "tst_backups.moc"
