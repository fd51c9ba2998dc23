// What ordinary actions must never do to the user's data: wait forever on a file, read without
// bound, report a save that reads back different, or take a file away from its owner.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "datafile/DataFile.h"
#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"
#include "ui/Unit2.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// Every error box ends with this text; the tests put the failure and its full stop in front.
const QString tail = QStringLiteral("\n\nPress Ok to ignore and risk data corruption.\n"
                                    "Press Cancel to kill the program.");

// On Unix the System flag adds pipes and other special files to the list, and Hidden adds dot
// files, so anything a save leaves behind shows up.
QStringList filesIn(const WorkingFolder &folder)
{
    return QDir(folder.path(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The word struct is needed because a function is also called stat. The call's result is not
// checked, so the path must exist.
struct stat statOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Runs save as the user "nobody" in a child process; true when it wrote without a failure.
bool saveAsNobody(const QString &path, const std::string &bytes)
{
    // Dropping root cannot be undone in a process, so it happens in a child and the test itself
    // keeps its rights.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first: once the user is no longer root, setgid would be refused.
        // Exit code 2 marks a failed change, 1 a failed write and 0 success.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // The exception must not leave the child, and _exit skips destructors and exit handlers,
        // so the copied test objects cannot clean up the folder the parent still uses.
        try {
            writeWholeFile(path, bytes);
        } catch (const std::exception &) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code and counts as a failed write.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// These tests rely on Linux devices, /proc and file ownership. Those that change owners or act as
// another user skip themselves when not run as root.
class DataSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void refusesWhatIsNoRegularFile_data();
    void refusesWhatIsNoRegularFile();
    void slotAndHelpFilesNeverWait();
    void refusesAFileOverTheLimit();
    void stopsReadingAFileThatGrows();
    void showsLongTextsCut();
    void lineBreaksBecomeSpaces();

    void saveRefusesWhatWouldReadBackDifferent_data();
    void saveRefusesWhatWouldReadBackDifferent();
    void saveRefusesAPipe();
    void fullDiskSaysSo();
    void saveKeepsOwnerGroupLinksAndAttributes_data();
    void saveKeepsOwnerGroupLinksAndAttributes();
    void saveKeepsTheModeOfAReplacedFile();
    void anotherUserSavesInASharedFolder();
    void writableFileInAReadOnlyFolderIsSaved();
};

void DataSafetyTest::refusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("name");
    // Opening a pipe for reading normally waits until someone opens it for writing, so a plain
    // open would hang the form here.
    QTest::newRow("pipe without a writer") << QStringLiteral("fifo");
    // The device never reports an end, so reading it to the end would not finish.
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("random device") << QStringLiteral("/dev/urandom");
    QTest::newRow("folder") << QStringLiteral("folder");
}

void DataSafetyTest::refusesWhatIsNoRegularFile()
{
    QFETCH(QString, name);
    WorkingFolder folder;
    QVERIFY(::mkfifo(QFile::encodeName(folder.path(QStringLiteral("fifo"))).constData(), 0600) ==
            0);
    QDir(folder.path(QString())).mkdir(QStringLiteral("folder"));
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.StringGrid1->setTable(bodriTable());
    // Device names are absolute and pass unchanged; the other names belong to the working folder.
    dialogs->fileNames.push_back(name.startsWith(u'/') ? name : folder.path(name));
    form.megnyitasmenu->trigger();
    QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Unable to open file.") + tail});
    QVERIFY(form.StringGrid1->table() == bodriTable());
}

void DataSafetyTest::slotAndHelpFilesNeverWait()
{
    WorkingFolder folder;
    // Both names are ones the program opens by itself: the first slot's file and the help text.
    for (const char *name : {"proba1.txt", "tajekoztato.dat"})
        QVERIFY(::mkfifo(name, 0600) == 0);
    ScriptedDialogScope dialogs;
    TForm1 form;
    TForm2 help;
    help.show();
    // The help window puts its failure into the memo and opens no error box, so the list checked
    // below holds only the slot's error.
    QVERIFY(help.Memo1->toPlainText().startsWith(QStringLiteral("A súgó nem olvasható")));
    form.probagomb->click();
    QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Unable to open file.") + tail});
    QVERIFY(form.vizsgalatgomb->isEnabled());
}

void DataSafetyTest::refusesAFileOverTheLimit()
{
    WorkingFolder folder;
    const QString big = folder.path(QStringLiteral("big.txt"));
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size refused: 16,777,217 bytes, as the limit is 16
    // times 1,048,576.
    QVERIFY(file.resize(static_cast<qint64>(maxFileSize) + 1)); // sparse: costs no disk
    file.close();
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.StringGrid1->setTable(bodriTable());
    dialogs->fileNames.push_back(big);
    form.megnyitasmenu->trigger();
    QCOMPARE(dialogs->errors, QStringList{QStringLiteral("File too large.") + tail});
    QVERIFY(form.StringGrid1->table() == bodriTable());

    // At the limit the file is read; sixteen mebibytes of one line fail as a count.
    QVERIFY(QFile::resize(big, static_cast<qint64>(maxFileSize)));
    // The table is far from loaded, but the second error now comes from parsing, which shows that
    // the size check let the file through.
    dialogs->fileNames.push_back(big);
    form.megnyitasmenu->trigger();
    QCOMPARE(dialogs->errors.size(), 2);
    QVERIFY(dialogs->errors[1].startsWith(QStringLiteral("\"\" is an invalid integer.")));
}

void DataSafetyTest::stopsReadingAFileThatGrows()
{
    // A file of /proc says it is empty and then gives more: only the reading itself can stop.
    QVERIFY_THROWS_EXCEPTION(EInOutError, readWholeFile(QStringLiteral("/proc/self/maps"), 16));
    // The macro above checks only the exception's type, so the read is repeated to look at its
    // text.
    try {
        readWholeFile(QStringLiteral("/proc/self/maps"), 16);
    } catch (const EInOutError &failure) {
        // The exception carries no full stop; the error box adds it, as in "File too large."
        // above.
        QCOMPARE(failure.what(), "File too large"s);
    }
}

void DataSafetyTest::showsLongTextsCut()
{
    // 1 << 20 is 1,048,576 characters, used as heading, name and score alike.
    const std::string huge(1 << 20, 'x');
    CellTable table = makeTable({huge + " (1-9)"}, {huge}, {{huge}});
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.StringGrid1->setTable(table);
    const QAbstractItemModel *model = form.StringGrid1->model();
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QVERIFY(model->headerData(0, orientation, Qt::DisplayRole).toString().size() <= 256);
        // The bound leaves room for 300 characters and the ellipsis that marks the cut.
        QVERIFY(model->headerData(0, orientation, Qt::ToolTipRole).toString().size() <= 301);
        QVERIFY(model->headerData(0, orientation, Qt::ToolTipRole).toString().endsWith(u'…'));
        // The size hint is fixed, so a header does not have to measure a text of a million
        // characters.
        QCOMPARE(model->headerData(0, orientation, Qt::SizeHintRole).toSize(), QSize(80, 20));
    }
    QVERIFY(model->index(0, 0).data(Qt::DisplayRole).toString().size() <= 256);
    // The editor must receive the whole text; given the shortened one, it would write the cut back
    // into the table.
    QCOMPARE(model->index(0, 0).data(Qt::EditRole).toString().size(), 1 << 20);
    QCOMPARE(form.StringGrid1->Cells(1, 0), huge); // the table itself keeps every byte

    // The error box quotes the first 255 bytes of a text that is no integer.
    try {
        StrToInt(huge);
        QFAIL("no failure");
    } catch (const EConvertError &failure) {
        // \x85 is the ellipsis in Windows-1250, the encoding in which ő is \xF5, and it marks
        // where the quoted text was cut.
        QCOMPARE(failure.what(), '"' + std::string(255, 'x') + "\x85\" is an invalid integer");
    }
}

void DataSafetyTest::lineBreaksBecomeSpaces()
{
    ScriptedDialogScope dialogs;
    TForm1 form;
    // The file keeps one dog or criterion per line, so a line break in a name would split its
    // entry. Typed, pasted and model-set texts are each checked.
    form.kutyanev->setText(QStringLiteral("Kis\nBodri"));
    QCOMPARE(form.kutyanev->text(), QStringLiteral("Kis Bodri"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Gyors\r\naság"));
    form.szempontnev->clear();
    form.szempontnev->paste();
    // Each character is replaced by itself, so CR LF leaves two spaces.
    QCOMPARE(form.szempontnev->text(), QStringLiteral("Gyors  aság"));
    form.minszempont->setCurrentText(QStringLiteral("1\n"));
    QCOMPARE(form.minszempont->currentText(), QStringLiteral("1 "));

    addCriterion(form, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("9"));
    addDog(form, QStringLiteral("Bodri"));
    QAbstractItemModel *model = form.StringGrid1->model();
    // The model leaves out the heading row and column, so its index (0, 0) is the table's cell (1,
    // 1).
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("5\r")));
    QCOMPARE(form.StringGrid1->Cells(1, 1), "5 "s);
}

void DataSafetyTest::saveRefusesWhatWouldReadBackDifferent_data()
{
    // The column and row name the one cell of bodriTable that is replaced; column 0 holds the
    // criteria and row 0 the dogs' names.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("mentionsCheck");
    QTest::newRow("300-byte name")
        << 2 << 0 << QByteArray(300, 'B')
        << QStringLiteral("A(z) 2. kutya neve 255 bájtnál hosszabb.") << false;
    QTest::newRow("empty score") << 1 << 2 << QByteArray()
                                 << QStringLiteral("A(z) 1. kutya („Bodri”) 2. pontszáma üres.")
                                 << true;
    // Scores are stored one character each, so "10" could not be read back as written.
    QTest::newRow("two-digit score")
        << 2 << 1 << QByteArray("10")
        << QStringLiteral("A(z) 2. kutya („Kis Bodri”) 1. pontszáma („10”) egy karakternél "
                          "hosszabb.")
        << true;
    QTest::newRow("line break in a name")
        << 1 << 0 << QByteArray("Bo\ndri")
        << QStringLiteral("A(z) 1. kutya neve sortörést tartalmaz.") << false;
    // The limits of a heading are also one character each, which 12 breaks.
    QTest::newRow("two-digit limit")
        << 0 << 2 << QByteArray("Gyors (12-9)")
        << QStringLiteral("A(z) 2. szempont („Gyors (12-9)”) határai nem egy-egy karakterből "
                          "állnak.")
        << false;
}

void DataSafetyTest::saveRefusesWhatWouldReadBackDifferent()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QFETCH(QString, says);
    QFETCH(bool, mentionsCheck);
    WorkingFolder folder;
    folder.addShipped({"proba1.txt"});
    const QByteArray old = fileBytes(QStringLiteral("proba1.txt"));
    ScriptedDialogScope dialogs;
    TForm1 form;
    CellTable table = bodriTable();
    table.at(col, row) = text.toStdString();
    // Setting the table directly gets past the editing controls, which would turn the line break
    // into a space.
    form.StringGrid1->setTable(table);

    dialogs->fileNames.push_back(folder.path(QStringLiteral("new.txt")));
    form.mentesmenu->trigger();
    // The save button is enabled by hand because loading a slot, the usual way, would replace the
    // prepared table.
    form.probagomb->setEnabled(true);
    form.mentgomb->setEnabled(true);
    form.mentgomb->click();

    QCOMPARE(dialogs->messages.size(), 2); // one refusal each, and no success
    for (const QString &message : dialogs->messages) {
        // A message has the general reason first, then the faulty cell, and for scores a third
        // line naming the menu item that checks values.
        const QStringList lines = message.split(u'\r');
        QCOMPARE(lines.value(0), QStringLiteral("A táblázat nem került mentésre, mert a fájlból "
                                                "nem ugyanígy olvasható vissza."));
        QCOMPARE(lines.value(1), says);
        // Comparing against the flag works both ways: a missing hint fails, and so does one shown
        // for a name or a limit.
        QCOMPARE(lines.size() == 3 && lines[2].contains(QStringLiteral(
                                          "„Bevitt/módosított adatok értékbeli ellenörzése”")),
                 mentionsCheck);
    }
    QVERIFY(dialogs->errors.isEmpty());
    // Both ways of saving must refuse before touching the disk: no new file appears and the slot
    // file keeps its bytes.
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("new.txt"))));
    QCOMPARE(fileBytes(QStringLiteral("proba1.txt")), old);
}

void DataSafetyTest::saveRefusesAPipe()
{
    WorkingFolder folder;
    const QString fifo = folder.path(QStringLiteral("fifo"));
    // Opening a pipe for writing can wait for a reader just as reading waits for a writer, so the
    // save has to refuse it first.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    ScriptedDialogScope dialogs;
    TForm1 form;
    form.StringGrid1->setTable(bodriTable());
    dialogs->fileNames.push_back(fifo);
    form.mentesmenu->trigger();
    QCOMPARE(dialogs->errors, QStringList{QStringLiteral("Unable to create file.") + tail});
}

void DataSafetyTest::fullDiskSaysSo()
{
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("old.txt"));
    const QByteArray old = QByteArray::fromStdString(datafile::formatDataFile(bodriTable()));
    QVERIFY(writeBytes(target, old));
    ScriptedDialogScope dialogs;
    TForm1 form;
    // Column and row 0 included, this is 255 dogs by 255 criteria. The scores alone take 130,050
    // bytes, well over the limit of 4096.
    CellTable big(256, 256);
    for (int row = 1; row < 256; ++row) {
        big.at(0, row) = "K (1-9)";
        for (int col = 1; col < 256; ++col)
            big.at(col, row) = "5";
    }
    form.StringGrid1->setTable(big);
    // The names are used in order: the first save goes to the full device, the second to the
    // existing file.
    dialogs->fileNames = {QStringLiteral("/dev/full"), target};
    form.mentesmenu->trigger();

    // A file size limit runs out as a full disk does.
    {
        // The limit needs a name to last until the block ends; an unnamed object would be gone
        // before the save.
        const FileSizeLimit limit(4096);
        form.mentesmenu->trigger();
    }

    QCOMPARE(dialogs->errors, (QStringList{QStringLiteral("Disk full.") + tail,
                                           QStringLiteral("Disk full.") + tail}));
    QCOMPARE(fileBytes(target), old);
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("old.txt")});
}

void DataSafetyTest::saveKeepsOwnerGroupLinksAndAttributes_data()
{
    QTest::addColumn<QString>("what");
    // Replacing the file by a new one would cut the link, and the second name would keep the old
    // content.
    QTest::newRow("hard link") << QStringLiteral("link");
    QTest::newRow("another owner") << QStringLiteral("owner");
    QTest::newRow("another group") << QStringLiteral("group");
    QTest::newRow("extended attribute") << QStringLiteral("attribute");
}

void DataSafetyTest::saveKeepsOwnerGroupLinksAndAttributes()
{
    QFETCH(QString, what);
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("shared.txt"));
    const QByteArray path = QFile::encodeName(target);
    QVERIFY(writeBytes(target, "old"));
    QStringList expectedFiles{QStringLiteral("shared.txt")};
    if (what == u"link") {
        const QString link = folder.path(QStringLiteral("link.txt"));
        QVERIFY(::link(path.constData(), QFile::encodeName(link).constData()) == 0);
        // The folder listing is sorted by name, so link.txt comes before shared.txt.
        expectedFiles.prepend(QStringLiteral("link.txt"));
    } else if (what == u"owner" || what == u"group") {
        if (::geteuid() != 0)
            QSKIP("changing a file's owner or group needs root");
        // Each row changes one id and leaves the other at root's 0: the owner row gives 4242 and
        // 0, the group row 0 and 4243.
        QVERIFY(::chown(path.constData(), what == u"owner" ? 4242 : 0,
                        what == u"group" ? 4243 : 0) == 0);
    } else if (::setxattr(path.constData(), "user.pelmaron", "1", 1, 0) != 0) {
        QSKIP("this file system keeps no user attributes");
    }
    // Taken after the link, owner or attribute is set up, so it describes the file as the save
    // finds it.
    const struct stat before = statOf(target);

    ScriptedDialogScope dialogs;
    TForm1 form;
    form.StringGrid1->setTable(bodriTable());
    dialogs->fileNames.push_back(target);
    form.mentesmenu->trigger();
    QVERIFY(dialogs->errors.isEmpty());

    const QByteArray saved = QByteArray::fromStdString(datafile::formatDataFile(bodriTable()));
    QCOMPARE(fileBytes(target), saved);
    const struct stat after = statOf(target);
    QCOMPARE(after.st_ino, before.st_ino); // the same file, written in place
    QCOMPARE(after.st_nlink, before.st_nlink);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    // Both names must show the new bytes, which proves they still lead to one file.
    if (what == u"link")
        QCOMPARE(fileBytes(folder.path(QStringLiteral("link.txt"))), saved);
    if (what == u"attribute") {
        char value[4] = {};
        // getxattr returns the length of the value, and "1" is one byte long.
        QCOMPARE(::getxattr(path.constData(), "user.pelmaron", value, 4), ssize_t{1});
    }
    QCOMPARE(filesIn(folder), expectedFiles);
}

void DataSafetyTest::saveKeepsTheModeOfAReplacedFile()
{
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("own.txt"));
    QVERIFY(writeBytes(target, "old"));
    // 0604 is a mode a newly created file would hardly get by default, so finding it afterwards
    // means it was carried over.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0604) == 0);
    const std::string bytes = datafile::formatDataFile(bodriTable());
    writeWholeFile(target, bytes);
    QCOMPARE(fileBytes(target).toStdString(), bytes);
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits. The
    // inode is not compared, so here the save may put a new file in place of the old one.
    QCOMPARE(statOf(target).st_mode & 07777, mode_t{0604});
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("own.txt")});
}

void DataSafetyTest::anotherUserSavesInASharedFolder()
{
    if (::geteuid() != 0)
        QSKIP("needs root to act as a second user");
    WorkingFolder folder;
    // In a folder with the sticky bit anyone may create files, but only a file's owner, the
    // folder's owner or root may rename or delete them. The second user therefore cannot swap in a
    // new file and has to write into the existing one.
    QVERIFY(::chmod(QFile::encodeName(folder.path(QString())).constData(), 01777) == 0);
    const QString target = folder.path(QStringLiteral("team.txt"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
    const std::string bytes = datafile::formatDataFile(bodriTable());
    QVERIFY(saveAsNobody(target, bytes));
    QCOMPARE(fileBytes(target).toStdString(), bytes);
    QCOMPARE(statOf(target).st_uid, uid_t{0}); // still the owner's file
    QCOMPARE(statOf(target).st_mode & 0777, mode_t{0666});
    // A temporary file created by the second user would show up here if the save left it behind.
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("team.txt")});
}

void DataSafetyTest::writableFileInAReadOnlyFolderIsSaved()
{
    if (::geteuid() != 0)
        QSKIP("needs root to act as a user the folder shuts out");
    WorkingFolder folder;
    // Others may enter this folder but create nothing in it, so no temporary file is possible and
    // the save must write straight into open.txt, whose mode allows that.
    QVERIFY(::chmod(QFile::encodeName(folder.path(QString())).constData(), 0755) == 0);
    const QString target = folder.path(QStringLiteral("open.txt"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
    const std::string bytes = datafile::formatDataFile(bodriTable());
    QVERIFY(saveAsNobody(target, bytes));
    QCOMPARE(fileBytes(target).toStdString(), bytes);
    // Confirms that the folder really shuts the user out; otherwise the save above would prove
    // little.
    QVERIFY(!saveAsNobody(folder.path(QStringLiteral("new.txt")), bytes)); // cannot create
}

QTEST_MAIN(DataSafetyTest)
#include "tst_datasafety.moc"
