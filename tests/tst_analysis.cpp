/*
 * Runs Qt Test's main on an object without test slots.
 */
#include <QtTest>
class AnalysisTest : public QObject {
    Q_OBJECT
};
QTEST_MAIN(AnalysisTest)
#include "tst_analysis.moc"
