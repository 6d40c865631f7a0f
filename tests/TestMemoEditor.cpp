#include <QtTest>

class TestMemoEditor : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestMemoEditor)
#include "TestMemoEditor.moc"
