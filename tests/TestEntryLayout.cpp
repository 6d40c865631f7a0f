// The one line an entry of a fortune collection reads as, laid out as the banner lays its
// line out (QTextLayout, wrapping at word boundaries, anywhere only in a word too long for
// a row): an author's name never starts a row of its own away from the dash before it.

#include "FortuneText.h"

#include <QTextLayout>
#include <QtTest>

class TestEntryLayout : public QObject
{
    Q_OBJECT

private slots:
    void authorStaysWithItsDash_data();
    void authorStaysWithItsDash();
};

// At a width that ends right after the dash, the name still begins on the row that holds
// the dash.
void TestEntryLayout::authorStaysWithItsDash_data()
{
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("a Chinese author after --") << QStringList {"床前明月光，疑是地上霜。", "    -- 李白《静夜思》"};
    QTest::newRow("a Chinese author after ——") << QStringList {"学而不思则罔，思而不学则殆。", "——《论语》"};
    QTest::newRow("an author named by 作者") << QStringList {"题目:静夜思", "作者:李白", "床前明月光，疑是地上霜。"};
    QTest::newRow("a Latin author") << QStringList {
        "Any sufficiently advanced technology", "is indistinguishable from magic.", "\t\t-- Arthur C. Clarke"};
}

void TestEntryLayout::authorStaysWithItsDash()
{
    QFETCH(QStringList, lines);
    const QString text = FortuneText::entryLine(lines);
    const qsizetype dash = text.lastIndexOf(QChar(0x2014));
    QVERIFY2(dash > 0, qPrintable(text));
    qsizetype name = dash + 1;
    while (name < text.size() && (text.at(name).isSpace() || text.at(name) == QChar(0x2060))) {
        ++name;
    }
    QVERIFY2(name < text.size(), qPrintable(text));

    QFont font;
    font.setPixelSize(20);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine whole = layout.createLine();
    whole.setLineWidth(100000);
    layout.endLayout();
    const qreal throughTheDash = whole.cursorToX(int(dash + 1));

    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(throughTheDash + 0.5);
    }
    layout.endLayout();
    QVERIFY(layout.lineCount() > 1);
    QVERIFY2(layout.lineForTextPosition(int(dash)).lineNumber() == layout.lineForTextPosition(int(name)).lineNumber(),
             qPrintable(text));
}

QTEST_MAIN(TestEntryLayout)
#include "TestEntryLayout.moc"
