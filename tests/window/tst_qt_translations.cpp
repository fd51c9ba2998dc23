// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Hungarian, read when Qt first asks for one: installed early, the catalog
// tells no window of a change, and whatever Qt asks afterwards comes in Hungarian.
#include "app/QtTranslations.h"

#include <QLibraryInfo>
#include <QtTest>

namespace {

// Counts the language changes that reach the application object.
class LanguageChanges : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void speaksHungarianWhenAsked_data();
    void speaksHungarianWhenAsked();
    void installingChangesNoLanguage();
};

void QtTranslationsTest::initTestCase()
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_hu.qm")))
        QSKIP("qtbase_hu.qm is not installed (qt6-translations-l10n; scripts/setup installs it)");
}

void QtTranslationsTest::speaksHungarianWhenAsked_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("hungarian");
    QTest::newRow("a box's button")
        << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("Mégse");
    QTest::newRow("a field's menu")
        << QByteArray("QLineEdit") << QByteArray("&Undo") << QStringLiteral("&Visszavonás");
    // Read the same in both languages: building the windows asks for these alone.
    QTest::newRow("a modifier key")
        << QByteArray("QShortcut") << QByteArray("Ctrl") << QStringLiteral("Ctrl");
}

void QtTranslationsTest::speaksHungarianWhenAsked()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, hungarian);
    QtTranslations translations;
    QVERIFY(translations.isEmpty());
    QVERIFY(!QCoreApplication::installTranslator(&translations)); // empty until asked
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), hungarian);
    QVERIFY(!translations.isEmpty());
    QCoreApplication::removeTranslator(&translations);
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()),
             QString::fromLatin1(source));
}

void QtTranslationsTest::installingChangesNoLanguage()
{
    LanguageChanges changes;
    QCoreApplication::instance()->installEventFilter(&changes);
    QtTranslations translations;
    QCoreApplication::installTranslator(&translations);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(changes.count, 0);
    QCoreApplication::instance()->removeEventFilter(&changes);
    QCoreApplication::removeTranslator(&translations);
}

QTEST_GUILESS_MAIN(QtTranslationsTest)
#include "tst_qt_translations.moc"
