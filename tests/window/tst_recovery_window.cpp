// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies as the user meets them: a table typed and then lost to a kill or an exit comes
// back at the next start, exactly; a saved, undone or emptied table leaves nothing to offer; two
// windows keep their own copies; a damaged copy is named, never loaded; a disk that refuses the
// copy leaves the window and the user's file alone.
#include "FormHelpers.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "datafile/DataFile.h"
#include "recovery/RecoveryFolder.h"
#include "runtime/SystemCalls.h"
#include "ui/Announcer.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

// The table each child process types, by its seed.
CellTable childTable(int seed)
{
    CellTable table = randomTable(4, 6, static_cast<unsigned>(seed));
    table.at(1, 0) = "Bodri\xE9k"; // code page 1250
    return table;
}

QStringList copies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.masolat")}, QDir::Files);
}

QAction *action(const QObject &window, const char *name)
{
    return findControl<QAction>(window, name);
}

class Window : public MainWindow {
public:
    Window() { keepRecoveryCopies(); }
    QWidget *bar() const { return findControl<QWidget>(*this, "helyreallitassav"); }
    QString barText() const { return findControl<QLabel>(*this, "helyreallitasszoveg")->text(); }
    QPushButton *restore() const { return findControl<QPushButton>(*this, "visszaallitasgomb"); }
    QPushButton *discard() const { return findControl<QPushButton>(*this, "elvetesgomb"); }
    QString announced() const { return findControl<Announcer>(*this, "announcer")->text(); }
};

// What a save of the window's table writes.
QByteArray savedBytes(Window &window, const QString &path)
{
    ScriptedDialogScope dialogs;
    dialogs->fileNames.push_back(path);
    action(window, "mentesmenu")->trigger();
    return fileBytes(path);
}

} // namespace

class RecoveryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lostTableComesBack_data();
    void lostTableComesBack();
    void nothingToOfferWhenTheTableIsSafe_data();
    void nothingToOfferWhenTheTableIsSafe();
    void discardRemovesTheCopy();
    void twoWindowsKeepTheirOwnCopies();
    void damagedCopyIsNamedNotLoaded();
    void refusedCopyLeavesTheWorkAlone();
    void restoredCopyOutlivesARemoval();

private:
    std::unique_ptr<QTemporaryDir> state_;
    QString folder_;
};

void RecoveryWindowTest::init()
{
    state_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", state_->path().toLocal8Bit());
    folder_ = QString::fromStdString(recovery::folderPath());
}

void RecoveryWindowTest::cleanup()
{
    sys::setFaultHook({});
    state_.reset();
}

void RecoveryWindowTest::lostTableComesBack_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("killed") << "kill";
    QTest::newRow("closed") << "exit";
}

// A child process types the table and ends as the row says; the next start must offer it and
// restore it exactly, as one step.
void RecoveryWindowTest::lostTableComesBack()
{
    QFETCH(QString, end);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state_->path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), end});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("ready") && child.waitForReadyRead(20000))
        said += child.readAllStandardOutput();
    QVERIFY(said.contains("ready"));
    if (end == u"kill")
        child.kill();
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(copies(folder_).size(), 1);

    WorkingFolder files;
    Window window;
    QTRY_VERIFY(window.bar()->isVisibleTo(&window));
    QVERIFY(
        QRegularExpression(
            QStringLiteral(
                R"(^Egy korábbi futás mentetlen táblázata megmaradt \(mentetlen táblázat, .+\)\.$)"))
            .match(window.barText())
            .hasMatch());
    QVERIFY(window.announced().startsWith(window.barText()));
    QCOMPARE(window.height(), 489 + window.bar()->height());
    window.restore()->click();
    QVERIFY(!window.bar()->isVisibleTo(&window));
    QCOMPARE(window.height(), 489);
    QVERIFY(window.StringGrid1->table() == childTable(1));
    // Kept until saved.
    QCOMPARE(copies(folder_).size(), 1);
    action(window, "visszavonasmenu")->trigger();
    QVERIFY(window.StringGrid1->table() == CellTable());
    action(window, "megismenu")->trigger();
    const QString saved = files.path(QStringLiteral("mentett.txt"));
    QCOMPARE(savedBytes(window, saved),
             QByteArray::fromStdString(datafile::formatDataFile(childTable(1))));
    QTRY_COMPARE(copies(folder_).size(), 0);
}

void RecoveryWindowTest::nothingToOfferWhenTheTableIsSafe_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saved") << "save";
    QTest::newRow("undone back to its file") << "undo";
    QTest::newRow("emptied") << "empty";
    QTest::newRow("never changed") << "none";
}

void RecoveryWindowTest::nothingToOfferWhenTheTableIsSafe()
{
    QFETCH(QString, how);
    WorkingFolder files;
    files.addShipped({"proba1.txt"});
    const QString file = files.path(QStringLiteral("proba1.txt"));
    {
        ScriptedDialogScope dialogs;
        Window window;
        if (how != u"none") {
            if (how != u"empty")
                window.megnyitas(&window, file);
            window.kutyanev->setText(QStringLiteral("Morzsi"));
            window.tobboszlop->click();
            QTRY_COMPARE(copies(folder_).size(), 1);
        }
        if (how == u"save")
            savedBytes(window, file);
        else if (how == u"undo")
            action(window, "visszavonasmenu")->trigger();
        else if (how == u"empty")
            window.kevesebboszlop->click();
    }
    QCOMPARE(copies(folder_), QStringList());
    Window next;
    QTest::qWait(0);
    QVERIFY(!next.bar()->isVisibleTo(&next));
}

void RecoveryWindowTest::discardRemovesTheCopy()
{
    {
        Window window;
        window.StringGrid1->setTable(childTable(2));
    }
    QCOMPARE(copies(folder_).size(), 1);
    Window window;
    QTRY_VERIFY(window.bar()->isVisibleTo(&window));
    window.discard()->click();
    QCOMPARE(copies(folder_), QStringList());
    QVERIFY(!window.bar()->isVisibleTo(&window));
    QVERIFY(window.StringGrid1->table() == CellTable());
}

void RecoveryWindowTest::twoWindowsKeepTheirOwnCopies()
{
    auto first = std::make_unique<Window>();
    auto second = std::make_unique<Window>();
    first->StringGrid1->setTable(childTable(3));
    second->StringGrid1->setTable(childTable(4));
    QTRY_COMPARE(copies(folder_).size(), 2);
    {
        // A window started while both run has nothing to offer, and takes nothing away.
        Window third;
        QTest::qWait(0);
        QVERIFY(!third.bar()->isVisibleTo(&third));
    }
    QCOMPARE(copies(folder_).size(), 2);
    // The second one's table changes last: its copy is the newer one.
    QTest::qWait(10);
    second->StringGrid1->setCells(1, 1, "9");
    CellTable newest = second->StringGrid1->table();
    first.reset();
    second.reset();

    Window window;
    QTRY_VERIFY(window.bar()->isVisibleTo(&window));
    window.restore()->click();
    QVERIFY(window.StringGrid1->table() == newest);
    QVERIFY(window.bar()->isVisibleTo(&window));
    window.restore()->click();
    QVERIFY(window.StringGrid1->table() == childTable(3));
    QVERIFY(!window.bar()->isVisibleTo(&window));
}

void RecoveryWindowTest::damagedCopyIsNamedNotLoaded()
{
    {
        Window window;
        window.StringGrid1->setTable(childTable(5));
    }
    const QString copy = folder_ + u'/' + copies(folder_).value(0);
    QByteArray bytes = fileBytes(copy);
    QVERIFY(writeBytes(copy, bytes.left(bytes.size() / 2)));
    Window window;
    QTRY_VERIFY(window.bar()->isVisibleTo(&window));
    QVERIFY2(window.barText().contains(QStringLiteral("mert hiányos")),
             qPrintable(window.barText()));
    QVERIFY(window.barText().contains(QDir::toNativeSeparators(copy)));
    QVERIFY(!window.restore()->isVisibleTo(&window));
    QVERIFY(window.StringGrid1->table() == CellTable());
    window.discard()->click();
    QVERIFY(!QFile::exists(copy));
}

void RecoveryWindowTest::refusedCopyLeavesTheWorkAlone()
{
    WorkingFolder files;
    files.addShipped({"proba2.txt"});
    const QString file = files.path(QStringLiteral("proba2.txt"));
    const QByteArray before = fileBytes(file);
    ScriptedDialogScope dialogs;
    Window window;
    window.megnyitas(&window, file);
    for (const char *call : {"open", "write", "fsync", "rename"}) {
        sys::setFaultHook(
            [name = std::string(call)](const char *made) { return name == made ? ENOSPC : 0; });
        window.StringGrid1->setCells(1, 1, call);
        QTRY_VERIFY(window.announced().contains(QStringLiteral("megtelt a lemez")));
        // Said once: later failures say nothing new.
        findControl<Announcer>(window, "announcer")->setText(QString());
        window.StringGrid1->setCells(1, 2, call);
        QTest::qWait(600);
        QCOMPARE(window.announced(), QString());
        QCOMPARE(window.StringGrid1->Cells(1, 1), std::string(call));
        QCOMPARE(fileBytes(file), before);
        QVERIFY(dialogs->messages.isEmpty() && dialogs->errors.isEmpty());
        QCOMPARE(copies(folder_), QStringList());
        sys::setFaultHook({});
        // Once the disk takes it again, so does the copy, and a new failure is said again.
        window.StringGrid1->setCells(1, 3, call);
        QTRY_COMPARE(copies(folder_).size(), 1);
        window.megnyitas(&window, file);
        QTRY_COMPARE(copies(folder_).size(), 0);
    }
}

// The window's own copy removed after a restore (the restore undone before its table was written)
// is no write of the restored table: the left copy must stay for the next start.
void RecoveryWindowTest::restoredCopyOutlivesARemoval()
{
    {
        Window window;
        window.StringGrid1->setTable(childTable(6));
    }
    QCOMPARE(copies(folder_).size(), 1);
    {
        Window window;
        QTRY_VERIFY(window.bar()->isVisibleTo(&window));
        // The window's writer at work, its own copy written and removed again.
        window.StringGrid1->setTable(childTable(7));
        QTRY_COMPARE(copies(folder_).size(), 2);
        window.StringGrid1->setTable(CellTable());
        QTRY_COMPARE(copies(folder_).size(), 1);
        window.restore()->click();
        QVERIFY(window.StringGrid1->table() == childTable(6));
        action(window, "visszavonasmenu")->trigger();
        QVERIFY(window.StringGrid1->table() == CellTable());
    }
    QCOMPARE(copies(folder_).size(), 1);
    Window next;
    QTRY_VERIFY(next.bar()->isVisibleTo(&next));
    next.restore()->click();
    QVERIFY(next.StringGrid1->table() == childTable(6));
}

// With --child the program is the window that loses its table: it types it, waits until the copy
// is written, says "ready" and then lives on to be killed, or closes at once.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--child") {
        const QString folder = QString::fromStdString(recovery::folderPath());
        auto window = std::make_unique<Window>();
        window->StringGrid1->setTable(childTable(1));
        if (QByteArray(argv[2]) == "exit") {
            window.reset();
        } else if (!QTest::qWaitFor([&] { return !copies(folder).isEmpty(); }, 20000)) {
            return 2;
        }
        std::puts("ready");
        std::fflush(stdout);
        if (window)
            QTest::qWait(60000);
        return 0;
    }
    RecoveryWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery_window.moc"
