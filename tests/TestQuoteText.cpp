#include <QtTest>

class TestQuoteText : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(TestQuoteText)
#include "TestQuoteText.moc"
