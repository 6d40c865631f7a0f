// Every icon has its PNG renditions, which stand in for the SVG where Qt cannot draw SVG
// (the Windows build): made by scripts/icons, they must cover every SVG icon and size.

#include "IconFiles.h"
#include "ImageList.h"
#include "TrayMenu.h"

#include <QAction>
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

// Pixels of the green (#1E8E3E) that marks a checked item's picture.
int checkMarkPixels(const QImage& image)
{
    const auto near = [](int value, int wanted) {
        return qAbs(value - wanted) <= 6;
    };
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += near(c.red(), 0x1E) && near(c.green(), 0x8E) && near(c.blue(), 0x3E) ? 1 : 0;
        }
    }
    return count;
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
    void checkedTrayItemsShowTheirMark_data();
    void checkedTrayItemsShowTheirMark();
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

void TestIcons::checkedTrayItemsShowTheirMark_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("picture");
    QTest::newRow("全屏时隐藏(&F)") << QStringLiteral("mni_HideInFullScreen") << int(ImageFullScreen);
    QTest::newRow("总在最前(T)") << QStringLiteral("mni_TopMost") << int(ImageTopmost);
    QTest::newRow("开机启动(&S)") << QStringLiteral("mni_Autostart") << int(ImageAutostart);
}

// A checked item of the tray menu is told from an unchecked one at a glance: its picture
// carries a green mark in the drawn menu, at a scale of 1 and of 2.
void TestIcons::checkedTrayItemsShowTheirMark()
{
    QFETCH(QString, item);
    QFETCH(int, picture);
    TrayMenu menu;
    menu.loadImages();
    QAction* action = menu.findChild<QAction*>(item);
    QVERIFY(action);
    QVERIFY(action->isCheckable());
    const auto markIn = [&](bool checked) {
        action->setChecked(checked);
        menu.adjustSize();
        return checkMarkPixels(menu.grab(menu.actionGeometry(action)).toImage());
    };
    const int checkedMark = markIn(true);
    const int uncheckedMark = markIn(false);
    QVERIFY2(checkedMark >= 10, qPrintable(QStringLiteral("%1 green pixels").arg(checkedMark)));
    QCOMPARE(uncheckedMark, 0);

    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = action->icon().pixmap(QSize(16, 16), ratio, QIcon::Normal, QIcon::On).toImage();
        QCOMPARE(image.size(), QSize(16, 16) * ratio);
        QVERIFY(checkMarkPixels(image) >= 10 * ratio * ratio);
        // Unchecked, it is the picture as it is, nothing around it.
        const QImage off = action->icon().pixmap(QSize(16, 16), ratio, QIcon::Normal, QIcon::Off).toImage();
        const QImage plain = ImageListIcon(picture).pixmap(QSize(16, 16), ratio).toImage();
        QCOMPARE(off.convertToFormat(QImage::Format_ARGB32), plain.convertToFormat(QImage::Format_ARGB32));
    }
}

QTEST_MAIN(TestIcons)
#include "TestIcons.moc"
