#include <QtTest>

class TestMerge : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestMerge)
#include "TestMerge.moc"
