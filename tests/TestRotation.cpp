#include <QtTest>

class TestRotation : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestRotation)
#include "TestRotation.moc"
