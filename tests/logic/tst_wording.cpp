// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Hungarian, wherever the user reads it (messages, --help, the help file, the
// manual pages, the desktop entry and the metainfo), keeps one word for the working folder and
// the informal address ("te") that the rest of the program uses.
#include "runtime/Codepage.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Words an editor has mended once: the formal address, the older word for the working folder,
// "segítséget" where the help is meant.
const QStringList avoided = {QStringLiteral("segítséget"), QStringLiteral("munkakönyvtár"),
                             QStringLiteral("Próbálja"), QStringLiteral("Nézze"),
                             QStringLiteral("törölje")};

} // namespace

class WordingTest : public QObject {
    Q_OBJECT

private slots:
    void avoidsMendedWords_data();
    void avoidsMendedWords();
    void saysEachSentenceInOnePlace();
};

void WordingTest::avoidsMendedWords_data()
{
    QTest::addColumn<QString>("path");
    const QString root = QStringLiteral(SOURCE_DIR);
    const QStringList folders = {QStringLiteral("src"), QStringLiteral("packaging"),
                                 QStringLiteral("data")};
    const QStringList kinds = {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                               QStringLiteral("*.ui"),  QStringLiteral("*.scd"),
                               QStringLiteral("*.xml"), QStringLiteral("*.in"),
                               QStringLiteral("*.dat"), QStringLiteral("pelmaron-desktop")};
    int found = 0;
    for (const QString &folder : folders) {
        QDirIterator files(root + u'/' + folder, kinds, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QTest::newRow(qPrintable(path.mid(root.size() + 1))) << path;
            ++found;
        }
    }
    QVERIFY2(found > 0, "no text found to read");
}

void WordingTest::avoidsMendedWords()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The help file is in the data files' code page; everything else is UTF-8.
    const QString text = path.endsWith(QStringLiteral(".dat"))
                             ? fromCp1250(std::string_view(bytes.constData(), bytes.size()))
                             : QString::fromUtf8(bytes);
    for (const QString &word : avoided)
        QVERIFY2(!text.contains(word, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("„%1” in %2").arg(word, path)));
}

// A message written out twice is soon two messages, once one of them is mended.
void WordingTest::saysEachSentenceInOnePlace()
{
    const QRegularExpression literal(QStringLiteral(R"re(QStringLiteral\("([^"]{12,})"\))re"));
    QMap<QString, QStringList> places;
    QDirIterator files(QStringLiteral(SOURCE_DIR "/src"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &found : literal.globalMatch(text))
            places[found.captured(1)] << file.fileName();
    }
    QVERIFY2(!places.isEmpty(), "no text found to read");
    for (auto place = places.cbegin(); place != places.cend(); ++place)
        QVERIFY2(place->size() == 1,
                 qPrintable(QStringLiteral("„%1” in %2").arg(place.key(), place->join(u", "))));
}

QTEST_GUILESS_MAIN(WordingTest)
#include "tst_wording.moc"
