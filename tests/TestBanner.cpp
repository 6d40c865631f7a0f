#include <QtTest>

class TestBanner : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestBanner)
#include "TestBanner.moc"
