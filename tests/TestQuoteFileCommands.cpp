#include <QtTest>

class TestQuoteFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestQuoteFileCommands)
#include "TestQuoteFileCommands.moc"
