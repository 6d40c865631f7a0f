#include <QtTest>

class TestFileFunctions : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestFileFunctions)
#include "TestFileFunctions.moc"
