#include <QtTest>

class TestQuoteFile : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestQuoteFile)
#include "TestQuoteFile.moc"
