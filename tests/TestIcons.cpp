// Every icon has its PNG renditions, which stand in for the SVG where Qt cannot draw SVG
// (the Windows build): made by scripts/icons, they must cover every SVG icon and size.

#include "IconFiles.h"
#include "ImageList.h"

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

// 16 to 64, and twice those for screens at 200 %.
const QList<int> Sizes {16, 20, 24, 32, 40, 48, 64, 96, 128};

QStringList svgNames()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        names << file.chopped(4);
    }
    return names;
}

// True when some pixel is not fully transparent.
bool drawsSomething(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySvgHasItsPngs_data();
    void everySvgHasItsPngs();
    void imagesOfTheOptionsWindowHaveIcons();
};

void TestIcons::initTestCase()
{
    InitResources();
    QVERIFY(!svgNames().isEmpty());
}

void TestIcons::everySvgHasItsPngs_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : svgNames()) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestIcons::everySvgHasItsPngs()
{
    QFETCH(QString, name);
    for (const int size : Sizes) {
        const QString file = QStringLiteral(":/icons/png/%1-%2.png").arg(name).arg(size);
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file + QStringLiteral(" is missing: run scripts/icons")));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY2(drawsSomething(image), qPrintable(file));
    }
    // From the PNGs alone, as the Windows build draws it, at every size asked for.
    const QIcon icon = IconFiles::fromPngs(name);
    for (const int size : Sizes) {
        QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
    }
}

// Each image of the options window and the program's icon is there on this platform,
// whether Qt draws it from the SVG or from the PNGs.
void TestIcons::imagesOfTheOptionsWindowHaveIcons()
{
    for (int index = 0; index < ImageCount; ++index) {
        const QIcon icon = ImageListIcon(index);
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(index)));
        QVERIFY(drawsSomething(icon.pixmap(16, 16).toImage()));
    }
    QVERIFY(drawsSomething(ProgramIcon().pixmap(32, 32).toImage()));
    qInfo() << (IconFiles::canDrawSvg() ? "icons drawn from SVG" : "icons drawn from PNG");
}

QTEST_MAIN(TestIcons)
#include "TestIcons.moc"
