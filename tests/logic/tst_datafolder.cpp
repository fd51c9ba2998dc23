// SPDX-License-Identifier: GPL-3.0-or-later
// Where the shipped files are read from: the working folder first, then the installed copy
// beside the program.
#include "TestFiles.h"
#include "runtime/DataFolder.h"

#include <QtTest>

// Checks which path a shipped file is read from. installedDataFolder turns the program's folder
// into the share folder beside it, and shippedFilePath chooses between a file in the working
// folder and the installed copy. The choice is tested on real files in temporary folders, with a
// different content in each place to tell which one was found.
class DataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void installedFolderIsBesideTheProgramFolder_data();
    void installedFolderIsBesideTheProgramFolder();
    void workingFolderFirstThenInstalledCopy_data();
    void workingFolderFirstThenInstalledCopy();
    void withoutProgramFolderOnlyTheWorkingFolder();
};

void DataFolderTest::installedFolderIsBesideTheProgramFolder_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("installed");
    QTest::newRow("package") << "/usr/bin"
                             << "/usr/share/pelmaron";
    QTest::newRow("local") << "/usr/local/bin"
                           << "/usr/local/share/pelmaron";
    QTest::newRow("home") << "/home/a b/.local/bin"
                          << "/home/a b/.local/share/pelmaron";
    // The slash at the end must not count as an empty last part, which would give
    // /opt/p/bin/share/pelmaron.
    QTest::newRow("trailing slash") << "/opt/p/bin/"
                                    << "/opt/p/share/pelmaron";
}

void DataFolderTest::installedFolderIsBesideTheProgramFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, installed);
    QCOMPARE(installedDataFolder(programFolder), installed);
}

void DataFolderTest::workingFolderFirstThenInstalledCopy_data()
{
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("read"); // "working", "installed" or "name"
    QTest::newRow("only the user's copy") << true << false << "working";
    QTest::newRow("only the installed copy") << false << true << "installed";
    QTest::newRow("the user's copy wins") << true << true << "working";
    // With no file in either place the name comes back unchanged, so opening it fails under the
    // name the caller gave.
    QTest::newRow("neither: the plain name fails") << false << false << "name";
}

void DataFolderTest::workingFolderFirstThenInstalledCopy()
{
    QFETCH(bool, inWorkingFolder);
    QFETCH(bool, installed);
    QFETCH(QString, read);

    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    // Both folders are made in every row, so only the file itself, not its folder, can decide the
    // choice.
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/pelmaron")));
    const QString programFolder = prefix.filePath(QStringLiteral("bin"));
    const QString installedCopy = prefix.filePath(QStringLiteral("share/pelmaron/proba2.txt"));
    if (installed)
        QVERIFY(writeBytes(installedCopy, "shipped"));

    // Must live until the end of the test, as the relative path below is read against this folder.
    const WorkingFolder folder;
    if (inWorkingFolder)
        QVERIFY(writeBytes(folder.path(QStringLiteral("proba2.txt")), "own"));

    const QString path = shippedFilePath(QStringLiteral("proba2.txt"), programFolder);
    if (read == u"installed") {
        // Canonical paths are compared because the same file may be spelled differently, say
        // through bin/.. or a symbolic link in the temporary path.
        QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(installedCopy).canonicalFilePath());
        QCOMPARE(fileBytes(path), QByteArray("shipped"));
    } else {
        // Relative: it names the file in the working folder of the moment.
        QCOMPARE(path, QStringLiteral("proba2.txt"));
        // In the row where neither file exists there is no content to compare, only the name.
        if (read == u"working")
            QCOMPARE(fileBytes(path), QByteArray("own"));
    }
}

void DataFolderTest::withoutProgramFolderOnlyTheWorkingFolder()
{
    // A test program has no application object; no folder is guessed for it.
    const WorkingFolder folder;
    // Nothing was written to the folder, so the name is returned without the file having to exist.
    QCOMPARE(shippedFilePath(QStringLiteral("tajekoztato.dat")), QStringLiteral("tajekoztato.dat"));
}

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
