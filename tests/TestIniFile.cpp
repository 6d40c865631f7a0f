#include <QtTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
