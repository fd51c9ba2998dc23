// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime of the logic library: conversion, substrings, the code page, line files and
// file access, with no window.
#include "TestFiles.h"
#include "TestTables.h"
#include "datafile/DataFile.h"
#include "runtime/Codepage.h"
#include "runtime/Convert.h"
#include "runtime/Errors.h"
#include "runtime/FileAccess.h"
#include "runtime/SafeSave.h"
#include "runtime/SystemCalls.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace std::string_literals;

namespace {

#ifdef Q_OS_WIN
// The "\\?\" prefix makes the wide Windows calls take the path as it stands and lifts the
// 260-character limit. In that form Windows no longer turns forward slashes into backslashes, so
// the separators are converted here; the path must already be absolute.
std::wstring nativeName(const QString &path)
{
    return QString(QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(path)).toStdWString();
}
#else
// Runs save as the user "nobody" in a child process; true when it wrote without a failure.
bool saveAsNobody(const QString &path, const std::string &bytes)
{
    // The save runs in a child because giving up root cannot be undone: the test process keeps its
    // rights and checks the result afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since a process that has already given up root through setuid may
        // no longer change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // No exception may leave this block: it would unwind into the child's copy of the test
        // runner, which would go on running tests. The child ends by _exit, so exit handlers and
        // buffered output inherited from the parent do not run a second time.
        try {
            writeWholeFile(path, bytes);
        } catch (const std::exception &) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is checked first; a crash counts
    // as a failed save, like exit codes 1 and 2.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace

// Qt Test calls the private slots in the order of declaration. A slot whose name ends in _data
// only fills a table, and the slot of the same name without the ending then runs once for each
// row. No fixture is shared: a test that needs files makes its own WorkingFolder.
class RuntimeTest : public QObject {
    Q_OBJECT

private slots:
    void convertsIntegers_data();
    void convertsIntegers();
    void refusesNonIntegers_data();
    void refusesNonIntegers();
    void conversionFailureQuotesTheText();
    void quotesATextCutAt255Bytes_data();
    void quotesATextCutAt255Bytes();
    void writesDecimalText();
    void copiesSubstrings_data();
    void copiesSubstrings();
    void comparesBytesUnsigned_data();
    void comparesBytesUnsigned();
    void roundTripsHungarianLetters();
    void replacesWhatTheCodePageCannotHold();
    void splitsLines_data();
    void splitsLines();
    void codePageMapsEveryByteBothWays();
    void codePageAgreesWithQtsCodec();
    void stopsReadingAFileThatGrows();
    void saveKeepsTheModeOfAReplacedFile();
    void anotherUserSavesInASharedFolder();
    void writableFileInAReadOnlyFolderIsSaved();
    void fileHeldByAnotherProgramIsKept();
    void readOnlyAttributeRefusesTheSave();
    void longAndHungarianNamesAreSaved_data();
    void longAndHungarianNamesAreSaved();
    void failedReplaceKeepsTheOldFile_data();
    void failedReplaceKeepsTheOldFile();
};

void RuntimeTest::convertsIntegers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("one digit") << QByteArray("9") << 9;
    QTest::newRow("decimal") << QByteArray("123") << 123;
    QTest::newRow("leading spaces") << QByteArray("   42") << 42;
    QTest::newRow("leading tab and space") << QByteArray("\t 7") << 7;
    QTest::newRow("plus") << QByteArray("+5") << 5;
    QTest::newRow("minus after blanks") << QByteArray(" \t-5") << -5;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("leading zeros") << QByteArray("0005") << 5;
    // The prefixes choose the base: $ and 0x are hexadecimal, % binary, & octal. So $1F is 1*16 +
    // 15 = 31, %101 is 4 + 1 = 5 and &17 is 8 + 7 = 15.
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    QTest::newRow("dollar hex lower") << QByteArray("$ff") << 255;
    QTest::newRow("0x") << QByteArray("0x10") << 16;
    QTest::newRow("0X mixed case") << QByteArray("0X1a") << 26;
    QTest::newRow("binary") << QByteArray("%101") << 5;
    QTest::newRow("octal") << QByteArray("&17") << 15;
    // The sign stands before the prefix and is applied to the converted number: $10 is 16, so the
    // result is -16.
    QTest::newRow("signed hex") << QByteArray("-$10") << -16;
    QTest::newRow("plus 0x") << QByteArray("+0x10") << 16;
    QTest::newRow("int max") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("int min") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("hex max positive") << QByteArray("$7FFFFFFF") << INT_MAX;
    // A prefixed number may fill all 32 bits and is then read as a signed pattern: $80000000 is
    // INT_MIN, while the same amount in decimal, 2147483648, is refused in the next table.
    QTest::newRow("hex sign bit") << QByteArray("$80000000") << INT_MIN;
    QTest::newRow("hex all bits") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("0x all bits") << QByteArray("0xffffffff") << -1;
    QTest::newRow("binary all bits") << QByteArray("%" + QByteArray(32, '1')) << -1;
    // Eleven octal digits could hold 33 bits, but the leading 3 takes only two: 2 + 10*3 = 32
    // bits, all set, hence -1.
    QTest::newRow("octal all bits") << QByteArray("&37777777777") << -1;
    // 254 blanks and one digit make 255 bytes, the longest text accepted. Its partner with 256
    // bytes is among the refused texts.
    QTest::newRow("255 bytes") << QByteArray(254, ' ') + "7" << 7;
}

void RuntimeTest::convertsIntegers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(text.toStdString()), value);
}

void RuntimeTest::refusesNonIntegers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blank") << QByteArray(" ");
    // Blanks are skipped only in front of the number; one after it makes the whole text invalid.
    QTest::newRow("trailing space") << QByteArray("5 ");
    QTest::newRow("trailing tab") << QByteArray("5\t");
    QTest::newRow("letter after") << QByteArray("5a");
    QTest::newRow("letter before") << QByteArray("a5");
    QTest::newRow("one letter") << QByteArray("x");
    QTest::newRow("one sign") << QByteArray("-");
    QTest::newRow("two signs") << QByteArray("+-5");
    QTest::newRow("blank after sign") << QByteArray("- 5");
    QTest::newRow("fraction") << QByteArray("1.5");
    QTest::newRow("prefix only") << QByteArray("$");
    QTest::newRow("0x only") << QByteArray("0x");
    QTest::newRow("binary digit 2") << QByteArray("%102");
    QTest::newRow("octal digit 8") << QByteArray("&8");
    QTest::newRow("hex digit G") << QByteArray("$1G");
    QTest::newRow("above int max") << QByteArray("2147483648");
    QTest::newRow("below int min") << QByteArray("-2147483649");
    // This is 2 to the power 32, which needs a 33rd bit. The binary row below is the same number,
    // a 1 followed by 32 zeros.
    QTest::newRow("hex above 32 bits") << QByteArray("$100000000");
    QTest::newRow("binary above 32 bits") << QByteArray("%1" + QByteArray(32, '0'));
    // The value would be 7 in this row and the next, so length alone causes the refusal: 255 bytes
    // of filling and one digit make 256.
    QTest::newRow("256 bytes") << QByteArray(255, ' ') + "7";
    QTest::newRow("256 digits") << QByteArray(255, '0') + "7";
}

void RuntimeTest::refusesNonIntegers()
{
    QFETCH(QByteArray, text);
    QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(text.toStdString()));
}

void RuntimeTest::conversionFailureQuotesTheText()
{
    try {
        StrToInt("5a");
        // QFAIL records the failure and leaves the function, so a conversion that returns a value
        // cannot pass unnoticed.
        QFAIL("no failure");
    } catch (const EConvertError &failure) {
        QCOMPARE(failure.what(), "\"5a\" is an invalid integer"s);
    }
    // StrToByte keeps the low eight bits where one might expect a refusal: 300 - 256 = 44, and -1
    // becomes 255.
    QCOMPARE(StrToByte("300"), 44);
    QCOMPARE(StrToByte("-1"), 255);
}

void RuntimeTest::quotesATextCutAt255Bytes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("quoted");
    // The 254 letters common to the long rows. The texts are given in code page bytes and the
    // expected quotes in characters, which match one to one here.
    const QString x254(254, u'x');
    QTest::newRow("254 bytes") << QByteArray(254, 'x') << u'„' + x254 + u'”';
    QTest::newRow("255 bytes") << QByteArray(255, 'x') << u'„' + x254 + u'x' + u'”';
    // The ellipsis comes in addition to the 255 bytes kept, and only when something was cut: a
    // text of exactly 255 bytes has none.
    QTest::newRow("256 bytes") << QByteArray(256, 'x') << u'„' + x254 + u'x' + u'…' + u'”';
    // 0xF5 is "ő": one byte, one character, kept whole as the 255th.
    QTest::newRow("an accented letter last")
        << QByteArray(254, 'x') + "\xF5y" << u'„' + x254 + u'ő' + u'…' + u'”';
    // Here the accented letter is the 256th byte, so it is dropped whole and only the x letters
    // remain before the ellipsis.
    QTest::newRow("an accented letter cut off")
        << QByteArray(255, 'x') + "\xF5" << u'„' + x254 + u'x' + u'…' + u'”';
    // Each line break byte becomes one blank, so CR LF leaves two and the text keeps its length.
    QTest::newRow("line breaks") << QByteArray("Kis\r\nBodri\n") << QStringLiteral("„Kis  Bodri ”");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("„”");
}

void RuntimeTest::quotesATextCutAt255Bytes()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, quoted);
    QCOMPARE(fromCp1250(quotedText(text.toStdString())), quoted);
    // A conversion failure quotes its text so too, between plain quotes.
    QString plain = quoted;
    // Only the outer marks differ between the two forms. Even the empty text is quoted as two
    // marks, so front and back always exist. No row of the table holds a valid integer, so the
    // conversion below has to fail for each of them.
    plain.front() = u'"';
    plain.back() = u'"';
    try {
        StrToInt(text.toStdString());
        QFAIL("no failure");
    } catch (const EConvertError &failure) {
        QCOMPARE(fromCp1250(failure.what()), plain + QStringLiteral(" is an invalid integer"));
    }
}

void RuntimeTest::writesDecimalText()
{
    QCOMPARE(IntToStr(0), "0"s);
    QCOMPARE(IntToStr(9), "9"s);
    QCOMPARE(IntToStr(10), "10"s);
    QCOMPARE(IntToStr(-1), "-1"s);
    QCOMPARE(IntToStr(-17), "-17"s);
    // 4294967295 does not fit a signed 32-bit int; it would come out as -1 if the argument were
    // narrowed on the way.
    QCOMPARE(IntToStr(4294967295LL), "4294967295"s);
}

void RuntimeTest::copiesSubstrings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("expected");
    // Positions count from 1: from position 2, three bytes of "abcdef" are "bcd".
    QTest::newRow("inside") << QByteArray("abcdef") << 2 << 3 << QByteArray("bcd");
    QTest::newRow("position 0 counts as 1") << QByteArray("abcdef") << 0 << 2 << QByteArray("ab");
    // A position before the text is moved to 1 and the count is not reduced by the distance: -3
    // with a count of 2 still gives "ab", not an empty text.
    QTest::newRow("negative position, n unchanged")
        << QByteArray("abcdef") << -3 << 2 << QByteArray("ab");
    QTest::newRow("past the end is cut") << QByteArray("abcdef") << 5 << 10 << QByteArray("ef");
    QTest::newRow("start past the end") << QByteArray("abcdef") << 7 << 1 << QByteArray();
    QTest::newRow("n zero") << QByteArray("abcdef") << 3 << 0 << QByteArray();
    QTest::newRow("n negative") << QByteArray("abcdef") << 3 << -1 << QByteArray();
    QTest::newRow("empty text") << QByteArray() << 1 << 1 << QByteArray();
}

void RuntimeTest::copiesSubstrings()
{
    QFETCH(QByteArray, text);
    QFETCH(int, pos);
    QFETCH(int, n);
    QFETCH(QByteArray, expected);
    QCOMPARE(Copy(text.toStdString(), pos, n), expected.toStdString());
}

void RuntimeTest::comparesBytesUnsigned_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("empty below space") << QByteArray("") << QByteArray(" ") << -1;
    QTest::newRow("space equals space") << QByteArray(" ") << QByteArray(" ") << 0;
    QTest::newRow("two spaces above one") << QByteArray("  ") << QByteArray(" ") << 1;
    // The first differing byte decides before the length does: 0x01 is below 0x20, although the
    // left text is longer.
    QTest::newRow("control below space") << QByteArray("\x01z") << QByteArray(" ") << -1;
    // 0xC1 is 193 as an unsigned byte but -63 where char is signed, and a signed comparison would
    // put accented letters below the blank.
    QTest::newRow("accented above space") << QByteArray("\xC1") << QByteArray(" ") << 1;
    QTest::newRow("accented above Z") << QByteArray("\xE1") << QByteArray("z") << 1;
    QTest::newRow("prefix is smaller") << QByteArray("ab") << QByteArray("abc") << -1;
    QTest::newRow("digit text order") << QByteArray("9") << QByteArray("10") << 1;
}

void RuntimeTest::comparesBytesUnsigned()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, order);
    const int actual = CompareBytes(a.toStdString(), b.toStdString());
    // Only the sign of the result is checked, not its size. The expression reduces it to -1, 0 or
    // 1: an actual value of -7 gives 0 - 1 = -1.
    QCOMPARE((actual > 0) - (actual < 0), order);
}

void RuntimeTest::roundTripsHungarianLetters()
{
    const QString letters = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    const std::string bytes = toCp1250(letters);
    QCOMPARE(bytes, "\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB\xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB"s);
    QCOMPARE(fromCp1250(bytes), letters);
    for (int byte = 0x20; byte < 0x100; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const QString decoded = fromCp1250(one);
        // U+FFFD stands for a byte without a character and is let through here; the test of all
        // 256 bytes further down is stricter.
        if (decoded != QStringLiteral("\uFFFD") && toCp1250(decoded) != one)
            QFAIL(qPrintable(QStringLiteral("byte %1 does not come back").arg(byte, 0, 16)));
    }
}

void RuntimeTest::replacesWhatTheCodePageCannotHold()
{
    QCOMPARE(toCp1250(QStringLiteral("a你b")), "a?b"s);
    // The dog is four bytes in UTF-8 and two units in a QString, so replacing unit by unit would
    // give two question marks.
    QCOMPARE(toCp1250(QString::fromUtf8("x\xF0\x9F\x90\x95y")), "x?y"s); // one dog, one '?'
    QCOMPARE(toCp1250(QStringLiteral("€")), "\x80"s);
    // A letter typed as its base and a separate accent is the code page's letter.
    QCOMPARE(toCp1250(QStringLiteral("Be\u0301la")), "B\xE9la"s);
    // U+030B is the combining double acute. The pair has to be composed to "Ő" before the table is
    // consulted; otherwise the accent would be replaced separately.
    QCOMPARE(toCp1250(QStringLiteral("O\u030B")), "\xD5"s);
}

void RuntimeTest::splitsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("lines");
    // Each list gives the results of successive reads. Reading on after the text has run out
    // yields an empty line and no failure, as "abc" followed by "" shows below.
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArrayList{"a", "b", "", ""};
    QTest::newRow("CR") << QByteArray("a\rb\r") << QByteArrayList{"a", "b", ""};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b", ""};
    // Only CR followed by LF counts as a single line end. In the reverse order each byte ends a
    // line, which leaves an empty one between "a" and "b".
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b", ""};
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QByteArrayList{"a", "b", "c", "d", ""};
    // The literal is split because "b" is a hexadecimal digit and would otherwise be taken into
    // the \x1A escape. The byte itself neither ends the text nor splits the line.
    QTest::newRow("0x1A is a byte") << QByteArray("a\x1A"
                                                  "b\r\nc")
                                    << QByteArrayList{"a\x1A"
                                                      "b",
                                                      "c"};
    QTest::newRow("no last line end") << QByteArray("abc") << QByteArrayList{"abc", ""};
    QTest::newRow("empty file") << QByteArray() << QByteArrayList{"", ""};
}

void RuntimeTest::splitsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, lines);
    const std::string text = bytes.toStdString();
    LineReader reader(text);
    for (const QByteArray &line : lines)
        QCOMPARE(reader.readLine(), line.toStdString());
    // A row that lists too few lines fails here, because text is still left to read.
    QVERIFY(reader.atEnd());
}

void RuntimeTest::codePageMapsEveryByteBothWays()
{
    // The characters seen so far. Two bytes with a common character could not both be converted
    // back, so even unassigned bytes need one of their own; a shared U+FFFD would fail at its
    // second use.
    QSet<char16_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        // Built from a count and a character, so that byte 0 gives a string of length one and not
        // an empty one.
        const std::string one(1, static_cast<char>(byte));
        const QString decoded = fromCp1250(one);
        QCOMPARE(decoded.size(), 1);
        QVERIFY2(!seen.contains(decoded.front().unicode()), "two bytes share a character");
        seen.insert(decoded.front().unicode());
        QCOMPARE(toCp1250(decoded), one);
    }
    // Any one-to-one table would pass the loop above; these letters tie the table to the right
    // characters.
    QCOMPARE(fromCp1250("\xC9\xC1\xF5\xFB\xD5\xDB"), QStringLiteral("ÉÁőűŐŰ"));
    QCOMPARE(toCp1250(QStringLiteral("ÉÁőűŐŰ")), "\xC9\xC1\xF5\xFB\xD5\xDB"s);
}

void RuntimeTest::codePageAgreesWithQtsCodec()
{
    // The program carries its own table and never asks the codec; where Qt has one, the two
    // must say the same for every byte, in both directions.
    QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    // Stateless keeps nothing from one call to the next, so each byte is converted on its own.
    QStringEncoder encoder("windows-1250", QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid())
        QSKIP("this Qt has no windows-1250 codec; the built-in table stands alone");
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const QString expected = decoder.decode(QByteArrayView(&c, 1));
        // The view is given its length, so byte 0 counts as one character like the others.
        QCOMPARE(fromCp1250(std::string_view(&c, 1)), expected);
        const QByteArray encoded = encoder.encode(expected);
        QCOMPARE(toCp1250(expected), encoded.toStdString());
    }
}

void RuntimeTest::stopsReadingAFileThatGrows()
{
#ifdef Q_OS_WIN
    QSKIP("no /proc on Windows");
#else
    // A file of /proc says it is empty and then gives more: only the reading itself can stop.
    QVERIFY_THROWS_EXCEPTION(EInOutError, readWholeFile(QStringLiteral("/proc/self/maps"), 16));
    // The check above has already shown that the read fails at the limit of 16 bytes; this second
    // read is only there to look at the message.
    try {
        readWholeFile(QStringLiteral("/proc/self/maps"), 16);
    } catch (const EInOutError &failure) {
        QCOMPARE(failure.what(), "File too large"s);
    }
#endif
}

void RuntimeTest::saveKeepsTheModeOfAReplacedFile()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX modes");
#else
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("own.txt"));
    QVERIFY(writeBytes(target, "old"));
    // 0604 is a mode that a newly created file would hardly get by default, so finding it after
    // the save shows that it was carried over. chmod sets it exactly, without regard to the umask.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0604) == 0);
    const std::string bytes = datafile::formatDataFile(bodriTable());
    writeWholeFile(target, bytes);
    QCOMPARE(fileBytes(target).toStdString(), bytes);
    // The mask drops the file type from st_mode and keeps the permissions with the setuid, setgid
    // and sticky bits.
    QCOMPARE(statOf(target).st_mode & 07777, mode_t{0604});
    // The target is the only file listed, so the save left no temporary file behind.
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("own.txt")});
#endif
}

void RuntimeTest::anotherUserSavesInASharedFolder()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX users");
#else
    if (::geteuid() != 0)
        QSKIP("needs root to act as a second user");
    WorkingFolder folder;
    // The sticky bit lets everyone create files here but lets only the owner of a file or of the
    // folder, or root, rename or delete it. "nobody" therefore cannot put a new file in place of
    // root's; the save has to write into the existing one.
    QVERIFY(::chmod(QFile::encodeName(folder.path(QString())).constData(), 01777) == 0);
    const QString target = folder.path(QStringLiteral("team.txt"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
    const std::string bytes = datafile::formatDataFile(bodriTable());
    QVERIFY(saveAsNobody(target, bytes));
    QCOMPARE(fileBytes(target).toStdString(), bytes);
    // A file created by the child would belong to 65534, so owner 0 shows that the old file itself
    // was written.
    QCOMPARE(statOf(target).st_uid, uid_t{0}); // still the owner's file
    QCOMPARE(statOf(target).st_mode & 0777, mode_t{0666});
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("team.txt")});
#endif
}

void RuntimeTest::writableFileInAReadOnlyFolderIsSaved()
{
#ifdef Q_OS_WIN
    QSKIP("POSIX users");
#else
    if (::geteuid() != 0)
        QSKIP("needs root to act as a user the folder shuts out");
    WorkingFolder folder;
    // Mode 0755 lets "nobody" enter the folder but create nothing in it, while the file's own mode
    // 0666, set below, allows writing to it.
    QVERIFY(::chmod(QFile::encodeName(folder.path(QString())).constData(), 0755) == 0);
    const QString target = folder.path(QStringLiteral("open.txt"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);
    // The folder takes no copy of the old file, so the user's own state folder takes it.
    QTemporaryDir state;
    // QTemporaryDir makes a folder only its owner can enter, here root, so it is opened for the
    // child.
    QVERIFY(::chmod(QFile::encodeName(state.path()).constData(), 0777) == 0);
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    // Set before the fork in saveAsNobody, so that the child inherits it.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    // The guard runs even when a failed check leaves the function early, so later tests see the
    // old environment. A null value means the variable was not set at all, which differs from set
    // but empty.
    const auto restoreState = qScopeGuard([&] {
        if (oldState.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", oldState);
    });
    const std::string bytes = datafile::formatDataFile(bodriTable());
    QVERIFY(saveAsNobody(target, bytes));
    QCOMPARE(fileBytes(target).toStdString(), bytes);
    // Creating a file needs write permission on the folder, so this save must fail, although the
    // same call succeeded for the existing file.
    QVERIFY(!saveAsNobody(folder.path(QStringLiteral("new.txt")), bytes)); // cannot create
#endif
}

// Windows: a program that has the file open without sharing it (as an editor may) stops the
// save, which says so; the old file stays whole and nothing of the save is left beside it.
void RuntimeTest::fileHeldByAnotherProgramIsKept()
{
#ifndef Q_OS_WIN
    QSKIP("a file open elsewhere stops no save on POSIX");
#else
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("held.txt"));
    QVERIFY(writeBytes(target, "old"));
    // The 0 after the access rights is the sharing mode: while this handle is open, Windows
    // refuses other attempts to open the file for reading, writing or deleting.
    const HANDLE held = ::CreateFileW(nativeName(target).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    // Closes the handle if one of the checks below leaves the function early.
    auto release = qScopeGuard([&] { ::CloseHandle(held); });
    QVERIFY_THROWS_EXCEPTION(SaveFailure, writeWholeFile(target, "new"));
    try {
        writeWholeFile(target, "new");
    } catch (const SaveFailure &failure) {
        QCOMPARE(int(failure.kind), int(SaveFailure::Kind::busy));
    }
    ::CloseHandle(held);
    // The handle has just been closed by hand, because the file could not be read back while it
    // was held. Dismissing the guard keeps it from being closed twice.
    release.dismiss();
    QCOMPARE(fileBytes(target), QByteArray("old"));
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("held.txt")});
#endif
}

// Windows' read-only attribute refuses a save as a file of mode 0444 does on POSIX.
void RuntimeTest::readOnlyAttributeRefusesTheSave()
{
#ifndef Q_OS_WIN
    QSKIP("POSIX has the mode instead (tst_filewrite)");
#else
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("locked.txt"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(::SetFileAttributesW(nativeName(target).c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        writeWholeFile(target, "new");
        QFAIL("a read-only file was written");
    } catch (const EInOutError &failure) {
        QCOMPARE(failure.what(), "Access denied"s);
    }
    QCOMPARE(fileBytes(target), QByteArray("old"));
    // The refused save must not have removed the attribute either. It is cleared afterwards
    // because Windows does not delete a file that carries it.
    QVERIFY(::GetFileAttributesW(nativeName(target).c_str()) & FILE_ATTRIBUTE_READONLY);
    ::SetFileAttributesW(nativeName(target).c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
}

// The long name repeats a folder of 13 characters, slash included, 24 times: 312 characters, and
// 320 with the file name. Each single part stays short, so only the whole path passes the limit.
void RuntimeTest::longAndHungarianNamesAreSaved_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Hungarian letters") << QStringLiteral("árvíztűrő tükörfúrógép ŐŰ.txt");
    // Past Windows' old limit of 260 characters for a whole path.
    QTest::newRow("over 260 characters")
        << QString(QStringLiteral("hosszú mappa/")).repeated(24) + QStringLiteral("vége.txt");
}

// A name is the user's, whatever its letters or length: the save makes the file, replaces it,
// and the reader reads it back.
void RuntimeTest::longAndHungarianNamesAreSaved()
{
#ifndef Q_OS_WIN
    QSKIP("a name is bytes on POSIX; tst_filewrite saves a long one");
#else
    QFETCH(QString, name);
    WorkingFolder folder;
    const QString target = folder.path(name);
    // The name may contain folders of its own, and these have to exist before the file can be
    // written.
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    // The first save creates the file and the second replaces it, two cases that a long name could
    // break separately.
    writeWholeFile(target, "first");
    QCOMPARE(readWholeFile(target), "first"s);
    writeWholeFile(target, "second");
    QCOMPARE(readWholeFile(target), "second"s);
    // Hidden files are listed too, so a leftover temporary file would show even if it were hidden.
    QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(target).fileName()});
#endif
}

void RuntimeTest::failedReplaceKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("error");
    // The rows follow the steps of a save: making the temporary file, writing it, syncing it and
    // renaming it over the target. Each names the system call to fail and the error it reports.
    QTest::newRow("no temporary file") << "open" << EIO;
    QTest::newRow("disk full") << "pwrite" << ENOSPC;
    QTest::newRow("sync") << "fsync" << EIO;
    QTest::newRow("the replacing rename") << "rename" << EIO;
}

// Where a save by a temporary file fails on the way, at the last step too, the old file stays
// as it was and the temporary file goes.
void RuntimeTest::failedReplaceKeepsTheOldFile()
{
#ifndef Q_OS_WIN
    QSKIP("tst_filewrite fails every call of every save on POSIX");
#else
    QFETCH(QString, call);
    QFETCH(int, error);
    WorkingFolder folder;
    const QString target = folder.path(QStringLiteral("table.txt"));
    QVERIFY(writeBytes(target, "old"));
    const std::string failing = call.toStdString();
    // The hook is asked by the name of the call: a nonzero answer is the error to fail with, and 0
    // lets the call go on. It refers to local variables, so it must be removed before the function
    // returns, which the guard below ensures on early exits too.
    sys::setFaultHook([&](const char *made) { return failing == made ? error : 0; });
    const auto unhook = qScopeGuard([] { sys::setFaultHook(nullptr); });
    QVERIFY_THROWS_EXCEPTION(EInOutError, writeWholeFile(target, "new"));
    // Removed before the checks, so that they do not run into the same fault. The guard clears it
    // once more at the end, which changes nothing.
    sys::setFaultHook(nullptr);
    QCOMPARE(fileBytes(target), QByteArray("old"));
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("table.txt")});
#endif
}

// Supplies a main function with a QCoreApplication, so no display is needed. The moc file is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(RuntimeTest)
#include "tst_runtime.moc"
