#include <QtTest>
class TableTest : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TableTest)
#include "tst_table.moc"
