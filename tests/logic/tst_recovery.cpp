// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: its bytes, the private folder, the locks that tell a running window's copy
// from a left one, and faults of the file system on every call of a write.
#include "TestFiles.h"
#include "TestTables.h"
#include "recovery/RecoveryCopy.h"
#include "recovery/RecoveryFolder.h"
#include "runtime/SystemCalls.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The time is fixed, so equal tables and origins give equal content. Its 789 milliseconds would
// show a format that keeps whole seconds only.
RecoveryContent contentOf(CellTable table, QString origin = {})
{
    return {std::move(table), std::move(origin),
            QDateTime(QDate(2024, 3, 9), QTime(14, 5, 6, 789), Qt::UTC)};
}

#ifndef Q_OS_WIN
// lstat looks at a link itself and not at its target. The mask drops the file type and keeps the
// permission bits; a path that cannot be looked up gives 0, which matches none of the modes
// expected here.
mode_t modeOf(const std::string &path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}
#endif

std::string read(const std::string &path)
{
    return fileBytes(QString::fromStdString(path)).toStdString();
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its body runs
// on.
void write(const std::string &path, const std::string &bytes)
{
    QVERIFY(writeBytes(QString::fromStdString(path), QByteArray::fromStdString(bytes)));
}

// Fails every call of one name with an errno while it lives.
class FailingCall {
public:
    // Only one may live at a time, since the destructor clears the hook and does not put an
    // earlier one back.
    FailingCall(const char *call, int error)
    {
        // The name is copied into the hook because the caller's pointer may belong to a temporary
        // that is gone after the constructor. An answer of 0 means no error for calls of other
        // names.
        sys::setFaultHook([name = std::string(call), error](const char *made) {
            return name == made ? error : 0;
        });
    }
    ~FailingCall() { sys::setFaultHook({}); }
};

// A copy whose header is sound around the body given, as a writer with a fault would leave it.
QByteArray copyWithBody(const QByteArray &kind, const QByteArray &body)
{
    // The lines are the opening mark, the origin, the time, the kind of body, its length in bytes
    // and its SHA-256 in hex; the body follows. Length and hash are worked out from the body
    // given, so a refusal must come from the kind or the body itself. The body "0 1\r\n" gets the
    // length 5.
    return "{HELYRE\xC1LL\xCDT\xC1S 1}\r\n/f\r\n2024-03-09T14:05:06.789Z\r\n" + kind + "\r\n" +
           QByteArray::number(body.size()) + "\r\n" +
           QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + "\r\n" + body;
}

} // namespace

// Follows a copy from its bytes to its folder: the format is tried in memory first, then OwnCopy
// writes as a running window would and findLeftCopies looks for what ended windows left. In the
// folder a name ending in .masolat is a copy, .uj one half written and .zar a lock. A lock is held
// as long as its object lives, so the tests end a window by destroying its OwnCopy. Each test that
// writes files has a temporary folder of its own, while the fault hook, the umask and the
// environment belong to the whole process and must be put back.
class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void copyGivesBackTheTable_data();
    void copyGivesBackTheTable();
    void damagedCopyIsRefusedWhole_data();
    void damagedCopyIsRefusedWhole();
    void folderAndCopyArePrivate();
    void runningWindowsKeepTheirCopies();
    void copiesNotOursAreLeftAlone_data();
    void copiesNotOursAreLeftAlone();
    void oversizedCopyIsNotRead();
    void failedWriteKeepsTheLastCopy_data();
    void failedWriteKeepsTheLastCopy();
    void folderOpenToOthersIsMadePrivate_data();
    void folderOpenToOthersIsMadePrivate();
    void folderFollowsTheStateHome_data();
    void folderFollowsTheStateHome();
    void abandonedLockGoesAHeldOneStays();
    void removingNoCopyIsNoFailure();
    void folderWithHungarianLettersKeepsTheCopies();
};

void RecoveryTest::copyGivesBackTheTable_data()
{
    QTest::addColumn<CellTable>("table");
    QTest::addColumn<QString>("origin");
    QTest::newRow("a table its data file holds") << bodriTable() << "/home/u/kutyák.txt";
    QTest::newRow("no file yet") << bodriTable() << QString();
    QTest::newRow("the largest table") << randomTable(255, 255, 7) << "/x";
    // An empty score, a line break in a dog's name and a criterion without limits: the copy must
    // bring all three back unchanged, not tidied.
    CellTable unsaveable = bodriTable();
    unsaveable.at(1, 1) = "";
    unsaveable.at(2, 0) = "two\r\nlines";
    unsaveable.at(0, 2) = "no limits";
    // The origin has one line in the header, so its line break must be encoded there, and the
    // percent sign must survive that encoding.
    QTest::newRow("cells the data file would change") << unsaveable << "/a\nb %c.txt";
    QTest::newRow("the empty table") << CellTable() << QString();
    CellTable widest = randomTable(255, 255, 8);
    // One empty score, in the very last cell, is the only change that sets this row apart from a
    // full table of scores.
    widest.at(255, 255) = "";
    QTest::newRow("the largest table, kept cell by cell") << widest << "/x";
    CellTable longCell = bodriTable();
    // 300 line breaks need a length of more than one byte, and none of them may be taken for the
    // end of the cell.
    longCell.at(2, 2) = std::string(300, '\n');
    QTest::newRow("a cell longer than 255 bytes") << longCell << QString();
}

void RecoveryTest::copyGivesBackTheTable()
{
    QFETCH(CellTable, table);
    QFETCH(QString, origin);
    const RecoveryContent content = contentOf(table, origin);
    // Starts with a text so that the last check shows that a successful parse clears the reason.
    QString reason = QStringLiteral("unset");
    const auto back = parseRecoveryCopy(formatRecoveryCopy(content), &reason);
    // Must come before the lines below, which read through the result.
    QVERIFY2(back, qPrintable(reason));
    QVERIFY(back->table == table);
    QCOMPARE(back->origin, origin);
    QCOMPARE(back->writtenAt, content.writtenAt);
    QVERIFY(reason.isEmpty());
}

void RecoveryTest::damagedCopyIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A sound copy; the next rows each spoil it in one way.
    const std::string whole = formatRecoveryCopy(contentOf(bodriTable(), QStringLiteral("/f")));
    const QByteArray copy = QByteArray::fromStdString(whole);
    // The body is 3 bytes shorter than the header says, which is told apart from damage: the copy
    // was cut off, not changed.
    QTest::newRow("cut in the body") << copy.left(copy.size() - 3) << truncatedCopyReason();
    // The opening line takes 19 bytes with its line end, so the cut falls in the origin, before
    // any length is known.
    QTest::newRow("cut in the header") << copy.left(20) << truncatedCopyReason();
    // No bytes at all count as damage, not as a cut.
    QTest::newRow("nothing") << QByteArray() << damagedCopyReason();
    QByteArray flipped = copy;
    // The length still fits, so only the hash can tell.
    flipped[flipped.size() - 5] = 'X';
    QTest::newRow("a byte changed") << flipped << damagedCopyReason();
    QTest::newRow("bytes after it") << copy + "x" << damagedCopyReason();
    QTest::newRow("another file") << QByteArray("{PARAM\xC9TEREK}\r\n1\r\n") << damagedCopyReason();
    QByteArray badTime = copy;
    // There is no month 13. The hash covers the body alone, so this must be caught when the time
    // is read.
    badTime.replace("2024-03-09", "2024-13-09");
    QTest::newRow("no time") << badTime << damagedCopyReason();
    const QByteArray cells = "cell\xE1k";
    QTest::newRow("cells of a table without columns")
        << copyWithBody(cells, "0 1\r\n") << damagedCopyReason();
    // All 257 cells are present and well formed, each empty with the length 0, so only the width
    // can be the reason. 256 columns are the 255 dogs and the heading column.
    QTest::newRow("cells of a table wider than 256 columns")
        << copyWithBody(cells, "257 1\r\n" + QByteArray("0\r\n\r\n").repeated(257))
        << damagedCopyReason();
    // The length says 1, so a line end is due after the "a", but "b" stands there.
    QTest::newRow("a cell longer than its length says")
        << copyWithBody(cells, "1 1\r\n1\r\nabc") << damagedCopyReason();
    // Two columns and one row call for two cells, and the body ends after the first.
    QTest::newRow("a cell missing")
        << copyWithBody(cells, "2 1\r\n1\r\na\r\n") << damagedCopyReason();
    // The literal is split after \xE1 because "b" and "a" are hex digits too and would be read as
    // part of the escape.
    QTest::newRow("a body of an unknown kind") << copyWithBody("t\xE1"
                                                               "bla",
                                                               "1 1\r\n0\r\n\r\n")
                                               << damagedCopyReason();
}

void RecoveryTest::damagedCopyIsRefusedWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString said;
    QVERIFY(!parseRecoveryCopy(bytes.toStdString(), &said));
    QCOMPARE(said, reason);
}

void RecoveryTest::folderAndCopyArePrivate()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX modes; the folder under %LOCALAPPDATA% is private by its access list");
#else
    QTemporaryDir state;
    // Neither "s" nor the folders below it exist yet, so the modes checked are those that OwnCopy
    // gives them.
    const std::string folder = state.filePath(QStringLiteral("s/pelmaron/recovery")).toStdString();
    // With no mask the modes come from the program alone; a usual mask could hide a folder made
    // too wide.
    const mode_t oldMask = ::umask(0);
    {
        // The folders are made in the constructor, so the mask of the process is put back right
        // after it, before any check can end the test.
        recovery::OwnCopy own(folder);
        ::umask(oldMask);
        QVERIFY(own.lockFailure().isEmpty());
        QVERIFY(own.write(formatRecoveryCopy(contentOf(bodriTable()))).isEmpty());
        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(modeOf(state.filePath(QStringLiteral("s/pelmaron")).toStdString()), mode_t(0700));
        QCOMPARE(modeOf(own.copyPath()), mode_t(0600));
    }
    // A folder made wider by hand is made private again before a copy goes in.
    QVERIFY(::chmod(folder.c_str(), 0755) == 0);
    recovery::OwnCopy again(folder);
    QVERIFY(again.lockFailure().isEmpty());
    QCOMPARE(modeOf(folder), mode_t(0700));
#endif
}

void RecoveryTest::runningWindowsKeepTheirCopies()
{
    QTemporaryDir state;
    const std::string folder = state.path().toStdString();
    // Held by pointer so that the test can choose when this window ends.
    auto first = std::make_unique<recovery::OwnCopy>(folder);
    recovery::OwnCopy second(folder);
    QVERIFY(first->id() != second.id());
    QVERIFY(first->write(formatRecoveryCopy(contentOf(bodriTable(), "/1"))).isEmpty());
    QVERIFY(second.write(formatRecoveryCopy(contentOf(randomTable(3, 4, 1), "/2"))).isEmpty());
    // Both run: nobody may take either copy.
    QVERIFY(recovery::findLeftCopies(folder).empty());

    const std::string firstPath = first->copyPath();
    // Ends the first window: its lock is released, but its copy stays because remove was not
    // called.
    first.reset();
    // The result holds the lock of the copy it offers, so it must stay alive for the next search
    // to come back empty.
    auto left = recovery::findLeftCopies(folder);
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left.front().copyPath(), firstPath);
    QVERIFY(left.front().content()->table == bodriTable());
    // While one window offers it, another does not.
    QVERIFY(recovery::findLeftCopies(folder).empty());
    // Removes the first window's copy only; the second window still runs and keeps its own.
    left.front().discard();
    QVERIFY(!QFile::exists(QString::fromStdString(firstPath)));
    QVERIFY(QFile::exists(QString::fromStdString(second.copyPath())));
    QVERIFY(recovery::findLeftCopies(folder).empty());
    QVERIFY(second.remove().isEmpty());
}

void RecoveryTest::copiesNotOursAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("another user's") << "foreign";
    QTest::newRow("a link") << "link";
    QTest::newRow("a pipe") << "fifo";
}

void RecoveryTest::copiesNotOursAreLeftAlone()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX owners, links and pipes");
#else
    QFETCH(QString, kind);
    QTemporaryDir state;
    const std::string folder = state.path().toStdString();
    // The ending makes this a candidate, and no lock stands beside it. The oversized copy, set up
    // the same way, is found, so here the owner or the type of the file is what keeps it out.
    const std::string path = folder + "/abc.masolat";
    // The content is sound, so damage cannot be the reason the copy is passed over.
    const std::string good = formatRecoveryCopy(contentOf(bodriTable()));
    if (kind == u"foreign") {
        const passwd *nobody = ::getpwnam("nobody");
        // Only root may give a file away, so elsewhere this row is skipped and not failed.
        if (::geteuid() != 0 || !nobody)
            QSKIP("giving a file to another user needs root and the user nobody");
        write(path, good);
        QVERIFY(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0);
    } else if (kind == u"link") {
        // The target does not end in .masolat and so is no candidate itself. The link names it
        // relative to the folder.
        write(folder + "/target", good);
        QVERIFY(::symlink("target", path.c_str()) == 0);
    } else {
        // Opening a pipe for reading blocks until a writer comes, so a search that simply opened
        // it would hang the test.
        QVERIFY(::mkfifo(path.c_str(), 0600) == 0);
    }
    QVERIFY(recovery::findLeftCopies(folder).empty());
    // The entry must still be there: passing it over may not delete it. lstat checks the link and
    // not its target.
    struct stat info {};
    QVERIFY(::lstat(path.c_str(), &info) == 0);
#endif
}

void RecoveryTest::oversizedCopyIsNotRead()
{
#ifdef Q_OS_WIN
    QSKIP("made with POSIX calls");
#else
    QTemporaryDir state;
    const std::string folder = state.path().toStdString();
    const std::string path = folder + "/big.masolat";
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        // One byte over 16 MiB. The file is only stretched, not filled, so it takes hardly any
        // room on most file systems.
        QVERIFY(::ftruncate(fd, 16 * 1024 * 1024 + 1) == 0);
        ::close(fd);
    }
    const auto left = recovery::findLeftCopies(folder);
    // A copy too large is still offered, with no content but with a reason.
    QCOMPARE(left.size(), std::size_t(1));
    QVERIFY(!left.front().content());
    QCOMPARE(left.front().reason(), oversizedCopyReason());
#endif
}

void RecoveryTest::failedWriteKeepsTheLastCopy_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("error");
    // The first column is the name the hook compares with each call made, so it must be spelled as
    // the program reports it.
    QTest::newRow("no new file") << "open" << EACCES;
    QTest::newRow("disk full") << "write" << ENOSPC;
    QTest::newRow("sync") << "fsync" << EIO;
    QTest::newRow("mode") << "fchmod" << EPERM;
    QTest::newRow("rename") << "rename" << EROFS;
}

void RecoveryTest::failedWriteKeepsTheLastCopy()
{
    QFETCH(QString, call);
    QFETCH(int, error);
    QTemporaryDir state;
    const std::string folder = state.path().toStdString();
    recovery::OwnCopy own(folder);
    const std::string first = formatRecoveryCopy(contentOf(bodriTable()));
    // The folder, the lock and the first copy are made before any fault is set, so the error hits
    // the second write only.
    QVERIFY(own.write(first).isEmpty());
    {
        const FailingCall failing(call.toLatin1().constData(), error);
        // Another table is written, so bytes of the new copy in the old one's place would show.
        QVERIFY(!own.write(formatRecoveryCopy(contentOf(randomTable(5, 5, 3)))).isEmpty());
    }
    // The last good copy is unchanged to the byte, whichever call failed, and the half-written one
    // is gone.
    QCOMPARE(read(own.copyPath()), first);
    QVERIFY(!QFile::exists(state.filePath(QString::fromStdString(own.id() + ".uj"))));
}

void RecoveryTest::folderOpenToOthersIsMadePrivate_data()
{
    QTest::addColumn<int>("mode");
    // The modes are octal: 0750 lets the group read and enter, 0730 write and enter, and 0701 lets
    // others only enter. All must end as 0700.
    QTest::newRow("readable by the group") << 0750;
    QTest::newRow("writable by the group") << 0730;
    QTest::newRow("searchable by others") << 0701;
}

// Any right of the group or of others goes, not only those of everyone: the copies hold the
// user's work.
void RecoveryTest::folderOpenToOthersIsMadePrivate()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX modes");
#else
    QFETCH(int, mode);
    QTemporaryDir state;
    const std::string folder = state.filePath(QStringLiteral("recovery")).toStdString();
    QVERIFY(::mkdir(folder.c_str(), 0700) == 0);
    // mkdir is subject to the umask, which could take away the very bits the row is about; chmod
    // sets them exactly.
    QVERIFY(::chmod(folder.c_str(), static_cast<mode_t>(mode)) == 0);
    recovery::OwnCopy own(folder);
    QVERIFY2(own.lockFailure().isEmpty(), qPrintable(own.lockFailure()));
    QCOMPARE(modeOf(folder), mode_t(0700));
    const std::string copy = formatRecoveryCopy(contentOf(bodriTable()));
    QVERIFY(own.write(copy).isEmpty());
    QCOMPARE(read(own.copyPath()), copy);
    QCOMPARE(modeOf(own.copyPath()), mode_t(0600));
#endif
}

void RecoveryTest::folderFollowsTheStateHome_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("folder");
    QTest::newRow("the state home")
        << QByteArray("/s") << QByteArray("/h") << "/s/pelmaron/recovery";
    QTest::newRow("no state home")
        << QByteArray() << QByteArray("/h") << "/h/.local/state/pelmaron/recovery";
    // A relative path would put the copies wherever the program happens to start.
    QTest::newRow("a relative state home is none")
        << QByteArray("s") << QByteArray("/h") << "/h/.local/state/pelmaron/recovery";
    // With no absolute path to build on, the result is empty and not a folder relative to where
    // the program started.
    QTest::newRow("nothing absolute") << QByteArray("s") << QByteArray("h") << QString();
}

void RecoveryTest::folderFollowsTheStateHome()
{
#ifdef Q_OS_WIN
    QSKIP("the state home of POSIX");
#else
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, home);
    QFETCH(QString, folder);
    // Saved before anything is set, since both variables belong to the whole process.
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    // An empty value removes the variable, so the rows without a state home really run without
    // one.
    const auto set = [](const char *name, const QByteArray &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("XDG_STATE_HOME", state);
    set("HOME", home);
    // Only the lookup stands between setting and restoring. A failed QCOMPARE returns at once, so
    // it comes after the old values are back; otherwise later tests would run with the made-up
    // home.
    const QString found = QString::fromStdString(recovery::folderPath());
    set("XDG_STATE_HOME", oldState);
    set("HOME", oldHome);
    QCOMPARE(found, folder);
#endif
}

// A lock that a killed window left without a copy goes with its half-written copy; the lock of
// a window still running, that has written nothing yet, stays.
void RecoveryTest::abandonedLockGoesAHeldOneStays()
{
    QTemporaryDir state;
    const std::string folder = state.path().toStdString();
    // The file exists but no process holds it, as after a window was killed: what counts is the
    // lock, not the file.
    write(folder + "/abc.zar", "");
    write(folder + "/abc.uj", "half");
    // Must live through the search, or its lock would be an abandoned one as well.
    const recovery::OwnCopy running(folder);
    // The search clears up as it goes: it offers nothing here, yet the checks below find the
    // abandoned files gone.
    QVERIFY(recovery::findLeftCopies(folder).empty());
    QVERIFY(!QFile::exists(state.filePath(QStringLiteral("abc.zar"))));
    QVERIFY(!QFile::exists(state.filePath(QStringLiteral("abc.uj"))));
    QVERIFY(QFile::exists(state.filePath(QString::fromStdString(running.id() + ".zar"))));
}

void RecoveryTest::removingNoCopyIsNoFailure()
{
    QTemporaryDir state;
    recovery::OwnCopy own(state.path().toStdString());
    // Removing is tried before any write, after one and once more. An empty text means success
    // each time, so a caller need not know whether a copy exists.
    QCOMPARE(own.remove(), QString());
    QVERIFY(own.write(formatRecoveryCopy(contentOf(bodriTable()))).isEmpty());
    QCOMPARE(own.remove(), QString());
    QVERIFY(!QFile::exists(QString::fromStdString(own.copyPath())));
    QCOMPARE(own.remove(), QString());
}

// A user's folder may have any letters in its name (C:\Users\Ödön on Windows, where a name in
// the wrong code page would be another folder): the copy goes where its path says.
void RecoveryTest::folderWithHungarianLettersKeepsTheCopies()
{
    QTemporaryDir state;
    const QString folder = state.filePath(QStringLiteral("Ödön Őrző/recovery"));
    std::string copy;
    {
        // Lives in a block of its own, so that its lock is released before the search and the copy
        // counts as left. The folder and its parent do not exist before.
        recovery::OwnCopy own(folder.toStdString());
        QVERIFY2(own.lockFailure().isEmpty(), qPrintable(own.lockFailure()));
        QVERIFY(own.write(formatRecoveryCopy(contentOf(bodriTable()))).isEmpty());
        copy = own.copyPath();
    }
    QVERIFY(QFile::exists(QString::fromStdString(copy)));
    // Finding the file is not enough: its folder must match the name asked for, letter by letter.
    QVERIFY(QFileInfo(QString::fromStdString(copy)).path() == folder);
    const auto left = recovery::findLeftCopies(folder.toStdString());
    // The search must reach the same folder from the same name, so writing and looking up have to
    // treat the letters alike.
    QCOMPARE(left.size(), std::size_t(1));
    QVERIFY(left.front().content()->table == bodriTable());
}

QTEST_GUILESS_MAIN(RecoveryTest)
#include "tst_recovery.moc"
