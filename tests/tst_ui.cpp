/*
 * Builds a Qt Test program whose test class declares no tests.
 */
#include <QtTest>
class UiTest : public QObject {
    Q_OBJECT
};
QTEST_MAIN(UiTest)
#include "tst_ui.moc"
