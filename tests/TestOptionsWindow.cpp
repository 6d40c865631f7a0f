#include <QtTest>

class TestOptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestOptionsWindow)
#include "TestOptionsWindow.moc"
