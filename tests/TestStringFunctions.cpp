/*
 * A Qt test runner whose one slot has an empty body.
 */
#include <QtTest>

class TestStringFunctions : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestStringFunctions)
#include "TestStringFunctions.moc"
