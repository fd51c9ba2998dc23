#include <QtTest>
class DatafileTest : public QObject {
    Q_OBJECT
};
QTEST_MAIN(DatafileTest)
#include "tst_datafile.moc"
