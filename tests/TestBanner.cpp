#include "BannerWindow.h"
#include "ChineseFont.h"
#include "Colors.h"
#include "Dialogs.h"
#include "FontDialog.h"
#include "ImageList.h"
#include "Platform.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QBitmap>
#include <QClipboard>
#include <QGlyphRun>
#include <QMenu>
#include <QMouseEvent>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString DataDir = QStringLiteral(MOTTOBAR_TEST_DATA "/banner/");
// The system's grey-text colour (the transparent key) and button face (the band): those
// of the Windows 10 scheme off Windows (6D6D6D, F0F0F0), the system's own on Windows.
const QRgb Key = 0xFF000000 | Colors::ColorToRgb(Colors::clGrayText);
const QRgb Band = 0xFF000000 | Colors::ColorToRgb(Colors::clBtnFace);
const QRgb Red = qRgb(0xFF, 0x00, 0x00);

QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(18);
    font.setBold(true);
    return font;
}

// The band's height for one line: that of a line of Chinese text in the test font.
int oneLineHeight()
{
    BannerWindow reference;
    reference.setBannerFont(testFont(), Qt::black);
    reference.setText(QStringLiteral(" 早起 "));
    return reference.height();
}

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

int countPixels(const QImage& image, QRgb argb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        n += int(std::count(line, line + image.width(), argb));
    }
    return n;
}

QPoint firstPixel(const QImage& image, QRgb argb)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == argb) {
                return QPoint(x, y);
            }
        }
    }
    return QPoint(-1, -1);
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QAction* menuItem(BannerWindow& form, const QString& text)
{
    for (QAction* action : form.menu()->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// A banner as start-up leaves it, with red letters on the given background.
std::unique_ptr<BannerWindow> banner(const QString& text, Color background, const QColor& letters = Qt::red)
{
    auto form = std::make_unique<BannerWindow>();
    form->setUp(testFont(), letters, text, DataDir + QStringLiteral("absent.ini"));
    form->setColor(background);
    return form;
}

} // namespace

class TestBanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setUpWithoutSettings();
    void placementFromSettings_data();
    void placementFromSettings();
    void drawing_data();
    void drawing();
    void drawsOnlyWhenSomethingChanged();
    void heightIsSteadyAcrossScripts();
    void outlineOnTransparentBackground();
    void heightFollowsTheWrappedText();
    void tallTextGrowsUpwardsAndIsCut();
    void hanCharactersComeFromOneFace();
    void lettersAreNeverClipped_data();
    void lettersAreNeverClipped();
    void keepsToTheLeftEdgeAndAboveTheWorkAreaBottom_data();
    void keepsToTheLeftEdgeAndAboveTheWorkAreaBottom();
    void dragMovesUntilReleaseThenSnapsBack();
    void embeddedInDesktopDoesNotMove();
    void menuItems();
    void copyTrimsBlanksAndControls_data();
    void copyTrimsBlanksAndControls();
    void quitIsRequested();
    void screenReaderReadsTheLine_data();
    void screenReaderReadsTheLine();
    void fontDialogKeepsTheChoice();
    void messageBoxesSpeakChineseInTheMiddle();
    void messageBoxesGoToTheAnswerer();
    void imagesExist();
};

void TestBanner::initTestCase()
{
    InitResources();
    QCOMPARE(workArea(), screenRect()); // the offscreen screen has no panel
}

void TestBanner::setUpWithoutSettings()
{
    auto form = banner(QStringLiteral("  Hello World! "), Colors::clGrayText);
    QCOMPARE(form->width(), screenRect().width());
    QCOMPARE(form->text(), QStringLiteral("  Hello World! "));
    QCOMPARE(form->color(), Colors::clGrayText);
    QCOMPARE(form->bannerFont(), testFont());
    // Centred by default: the width fills the screen, the height is one line of text
    // (Latin and Chinese lines alike).
    QCOMPARE(form->left(), 0);
    QCOMPARE(form->top(), (screenRect().height() - form->height()) / 2);
    QCOMPARE(form->height(), oneLineHeight());
    QVERIFY(form->height() >= QFontMetrics(testFont()).height());
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    // On Windows a tool window: no taskbar button, no entry in the task switcher.
    QCOMPARE((form->windowFlags() & Qt::WindowType_Mask) == Qt::Tool, OnWindows);
#ifdef Q_OS_WIN
    const auto window = reinterpret_cast<HWND>(form->winId());
    QVERIFY(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
#endif
    QVERIFY(!form->isVisible());
}

void TestBanner::placementFromSettings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("width");

    // The bottom edge is the saved top plus the saved height, the top inside the screen.
    const int oneLine = oneLineHeight();
    const int centredBottom = (screenRect().height() - oneLine) / 2 + oneLine;
    QTest::newRow("saved placement") << "placed.ini" << 10 << std::max(20 + 5, oneLine) << 800;
    QTest::newRow("keys in any case") << "upper-case.ini" << 0 << centredBottom << 640;
    QTest::newRow("width beyond the monitor spans it, top inside")
        << "huge-width.ini" << 0 << oneLine << screenRect().width();
    QTest::newRow("zero width keeps one column") << "zero-width.ini" << 0 << centredBottom << 1;
    // Saved on a monitor to the right that is no longer there: back on the primary
    // monitor, as wide as it.
    QTest::newRow("monitor gone") << "monitor-gone.ini" << screenRect().left() << std::max(20 + 5, oneLine)
                                  << screenRect().width();
}

void TestBanner::placementFromSettings()
{
    QFETCH(QString, file);
    QFETCH(int, left);
    QFETCH(int, bottom);
    QFETCH(int, width);

    BannerWindow form;
    form.setUp(testFont(), Qt::black, QStringLiteral(" Hello "), DataDir + file);
    QCOMPARE(form.left(), left);
    QCOMPARE(form.top() + form.height(), bottom);
    QCOMPARE(form.width(), width);
    QCOMPARE(form.renderedImage().width(), width);
    QVERIFY(form.height() >= QFontMetrics(testFont()).height()); // follows the text, never 5
    QCOMPARE(form.renderedImage().height(), form.height());
}

// What the banner draws and which of its pixels take presses.
void TestBanner::drawing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Color>("background");
    QTest::addColumn<QColor>("letters");
    QTest::addColumn<bool>("letterPixelsShown");
    QTest::addColumn<bool>("backgroundShown");

    const QColor grey(Key);
    QTest::newRow("transparent background") << "Hello" << Colors::clGrayText << QColor(Qt::red) << true << false;
    QTest::newRow("ampersand drawn as itself") << "&" << Colors::clGrayText << QColor(Qt::red) << true << false;
    QTest::newRow("grey band") << "Hello" << Colors::clBtnFace << QColor(Qt::red) << true << true;
    QTest::newRow("letters cut out of the band") << "Hello" << Colors::clBtnFace << grey << false << true;
    QTest::newRow("grey letters on no background") << "Hello" << Colors::clGrayText << grey << false << false;
}

void TestBanner::drawing()
{
    QFETCH(QString, text);
    QFETCH(Color, background);
    QFETCH(QColor, letters);
    QFETCH(bool, letterPixelsShown);
    QFETCH(bool, backgroundShown);

    auto form = banner(text, background, letters);
    // The key colour's rules, without the halo (outlineOnTransparentBackground has it).
    form->setOutline(false);
    const QImage image = form->renderedImage();
    QCOMPARE(image.size(), form->size());
    // No mask at all: every pixel of the window takes presses.
    const QRegion mask = form->mask().isEmpty() ? QRegion(form->rect()) : form->mask();

    // The corner is background: drawn as the band, or transparent and not pressable.
    const QPoint corner(0, 0);
    QCOMPARE(image.pixel(corner), backgroundShown ? Band : QRgb(0));
    if (backgroundShown || letterPixelsShown) {
        QCOMPARE(mask.contains(corner), backgroundShown);
    }
    QCOMPARE(countPixels(image, Key), 0); // the key colour itself is never drawn

    if (letterPixelsShown) {
        const QPoint letter = firstPixel(image, letters.rgb());
        QVERIFY2(letter.x() >= 0, "no pixel in the letters' colour");
        QVERIFY(mask.contains(letter));
    } else {
        // Letters of the key colour leave holes: transparent pixels that take no presses.
        const int holes = countPixels(image, 0);
        QVERIFY(holes > 0);
        if (backgroundShown) {
            const QPoint hole = firstPixel(image, 0);
            QVERIFY(!mask.contains(hole));
            QVERIFY(holes < image.width() * image.height() / 2);
        } else {
            // Nothing drawn at all; the smallest mask keeps presses from the whole window.
            QVERIFY(mask.rectCount() <= 1);
            QVERIFY(mask.boundingRect().width() * mask.boundingRect().height() <= 1);
        }
    }
}

void TestBanner::drawsOnlyWhenSomethingChanged()
{
    auto form = banner(QStringLiteral(" a "), Colors::clGrayText);
    const qint64 drawn = form->renderedImage().cacheKey();
    form->setText(QStringLiteral(" a "));
    form->setColor(Colors::clGrayText);
    form->setBannerFont(testFont(), Qt::red);
    form->setHeight(3);
    form->keepInPlace();
    form->repaint();
    QCOMPARE(form->renderedImage().cacheKey(), drawn);

    form->setText(QStringLiteral(" b "));
    QVERIFY(form->renderedImage().cacheKey() != drawn);
    const qint64 second = form->renderedImage().cacheKey();
    form->setColor(Colors::clBtnFace);
    QVERIFY(form->renderedImage().cacheKey() != second);
}

// The band does not change its height between lines of one line's length, whatever
// their script (a Chinese fallback font is taller than the Latin one).
void TestBanner::heightIsSteadyAcrossScripts()
{
    auto form = banner(QStringLiteral(" Hello "), Colors::clBtnFace);
    const int latin = form->height();
    for (const QString& text : {QStringLiteral(" 早起的鸟儿有虫吃 "),
                                QStringLiteral(" Hello 早起 "),
                                QStringLiteral(" ...,,, "),
                                QString()}) {
        form->setText(text);
        QCOMPARE(form->height(), latin);
    }
}

// On a transparent background the letters get a halo of the contrasting colour (white
// around black letters), unless it is switched off; the grey band never has one.
void TestBanner::outlineOnTransparentBackground()
{
    auto form = banner(QStringLiteral(" 早起 Hello "), Colors::clGrayText);
    form->setBannerFont(testFont(), Qt::black);
    const auto holdsWhite = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgb(255, 255, 255)) {
                    return true;
                }
            }
        }
        return false;
    };
    QVERIFY(form->outline());
    QVERIFY(holdsWhite(form->renderedImage()));
    form->setOutline(false);
    QVERIFY(!holdsWhite(form->renderedImage()));
    form->setOutline(true);
    form->setColor(Colors::clBtnFace);
    QVERIFY(!holdsWhite(form->renderedImage()));
}

void TestBanner::heightFollowsTheWrappedText()
{
    auto form = banner(QStringLiteral(" short "), Colors::clGrayText);
    const int oneLine = form->height();

    QStringList words;
    for (int i = 0; i < 24; ++i) {
        words << QStringLiteral("word%1").arg(i);
    }
    form->setText(words.join(QLatin1Char(' ')));
    const int wrapped = form->height();
    QVERIFY(wrapped >= 2 * oneLine);
    QCOMPARE(form->width(), screenRect().width()); // the width stays
    QCOMPARE(form->renderedImage().height(), wrapped);

    // A narrower banner wraps into more lines; a height request is replaced at once.
    form->setWidth(screenRect().width() / 2);
    QVERIFY(form->height() > wrapped);
    const int narrow = form->height();
    form->setHeight(10);
    QCOMPARE(form->height(), narrow);
    form->resize(form->width(), 10);
    QCOMPARE(form->height(), narrow);

    // A bigger font makes it taller too; an empty text still takes one line.
    QFont big = testFont();
    big.setPointSize(36);
    form->setText(QStringLiteral(" short "));
    form->setBannerFont(big, Qt::red);
    QVERIFY(form->height() > oneLine);
    form->setBannerFont(testFont(), Qt::red);
    form->setText(QString());
    QCOMPARE(form->height(), oneLine);
}

// A text that needs more rows than a third of the monitor holds is cut at the last row
// that fits, which ends with "…"; the text itself stays whole. The band grows upwards
// from its bottom edge, and comes back down when the text is short again.
void TestBanner::tallTextGrowsUpwardsAndIsCut()
{
    auto form = banner(QStringLiteral(" short "), Colors::clBtnFace);
    form->showBanner();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->setTop(300);
    const int oneLine = form->height();
    const int bottom = 300 + oneLine;
    const int cap = screenRect().height() / 3;

    const QString two = QStringLiteral("千里之行，始于足下。").repeated(6);
    form->setText(two);
    QVERIFY(form->height() > oneLine);
    QVERIFY(form->height() <= cap);
    QCOMPARE(form->top() + form->height(), bottom);

    const QString whole = QStringLiteral("千里之行，始于足下。").repeated(200);
    form->setText(whole);
    QVERIFY(form->height() <= cap);
    QCOMPARE(form->top() + form->height(), bottom);
    QCOMPARE(form->text(), whole);
    QCOMPARE(form->renderedImage().height(), form->height());
    const QTextLayout& layout = form->textLayout();
    QVERIFY(layout.lineCount() > 1);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    QVERIFY(last.position().y() + last.height() <= cap + 1);
    QVERIFY2(layout.text().mid(last.textStart(), last.textLength()).endsWith(QChar(0x2026)),
             qPrintable(layout.text().mid(last.textStart())));

    form->setText(QStringLiteral(" short "));
    QCOMPARE(form->height(), oneLine);
    QCOMPARE(form->top() + form->height(), bottom);

    // One row of a huge font is cut at the cap as well.
    QFont big = testFont();
    big.setPointSize(300);
    form->setBannerFont(big, Qt::red);
    QCOMPARE(form->height(), cap);
    QCOMPARE(form->renderedImage().height(), cap);
}

// 微软雅黑 is no face on Linux: the font falls to a Latin one, and without a Chinese face
// asked for by name the system picks one for the Han characters by the locale: another
// CJK face that is installed (a Kai script face in a C or English locale, a Japanese
// face in a Japanese one), or a different one for some characters. They come from one
// Simplified Chinese face, in its bold.
void TestBanner::hanCharactersComeFromOneFace()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(18);
    font.setBold(true);
    auto form = banner(QStringLiteral(" 山重水复疑无路，柳暗花明又一村 Hello "), Colors::clGrayText);
    form->setBannerFont(font, Qt::black);
    const QTextLayout& layout = form->textLayout();
    QStringList hanFaces;
    for (int i = 0; i < layout.text().size(); ++i) {
        if (layout.text().at(i).script() != QChar::Script_Han) {
            continue;
        }
        for (const QGlyphRun& run : layout.glyphRuns(i, 1)) {
            const QRawFont face = run.rawFont();
            const QString name = QStringLiteral("%1 %2").arg(face.familyName()).arg(face.weight());
            if (!hanFaces.contains(name)) {
                hanFaces << name;
            }
        }
    }
    QVERIFY2(hanFaces.size() == 1, qPrintable(hanFaces.join(QStringLiteral(" | "))));
    const QString family = hanFaces.constFirst().section(QLatin1Char(' '), 0, -2);
    QVERIFY2(ChineseFont::faces().contains(family, Qt::CaseInsensitive), qPrintable(hanFaces.constFirst()));
    QVERIFY2(hanFaces.constFirst().endsWith(QLatin1String(" 700")), qPrintable(hanFaces.constFirst()));
}

void TestBanner::lettersAreNeverClipped_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("outline");

    for (const QString& family : {QStringLiteral("微软雅黑"), QStringLiteral("DejaVu Serif")}) {
        for (const int points : {8, 11, 18, 36, 72}) {
            for (const bool outline : {false, true}) {
                QTest::addRow("%s %d pt%s", qPrintable(family), points, outline ? ", outline" : "")
                    << family << points << outline;
            }
        }
    }
}

// The band holds the whole line, descenders and the halo included: no row at its top or
// bottom edge is anything but background.
void TestBanner::lettersAreNeverClipped()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, outline);

    QFont font(family);
    font.setPointSize(points);
    font.setBold(true);
    auto form = banner(QStringLiteral(" Ágjpqy|汉字，复疑“”gy "), Colors::clGrayText, Qt::black);
    form->setBannerFont(font, Qt::black);
    form->setOutline(outline);
    const QImage image = form->renderedImage();
    QVERIFY(!image.isNull());
    const auto inkedRow = [&image](int y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return true;
            }
        }
        return false;
    };
    QVERIFY2(!inkedRow(0), "the letters reach the band's top edge");
    QVERIFY2(!inkedRow(image.height() - 1), "the letters reach the band's bottom edge");
}

void TestBanner::keepsToTheLeftEdgeAndAboveTheWorkAreaBottom_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("fromBottom"); // top counts from the top that puts the bottom on the work area's
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("pushedUp");

    QTest::newRow("in place") << 0 << false << 100 << false;
    QTest::newRow("to the right") << 300 << false << 100 << false;
    QTest::newRow("bottom just above the work area's bottom") << 0 << true << -1 << false;
    QTest::newRow("bottom on the work area's bottom") << 0 << true << 0 << true;
    QTest::newRow("over the bottom") << 120 << true << 30 << true;
    QTest::newRow("below the screen") << 0 << true << 500 << true;
    QTest::newRow("above the screen stays") << 0 << false << -300 << false;
}

void TestBanner::keepsToTheLeftEdgeAndAboveTheWorkAreaBottom()
{
    QFETCH(int, left);
    QFETCH(bool, fromBottom);
    QFETCH(int, top);
    QFETCH(bool, pushedUp);

    auto form = banner(QStringLiteral(" Hello "), Colors::clGrayText);
    const int bottom = workArea().bottom() + 1; // the first row below the work area
    const int wantedTop = fromBottom ? bottom - form->height() + top : top;
    form->setLeft(left);
    form->setTop(wantedTop);
    form->keepInPlace();
    QCOMPARE(form->left(), screenRect().left());
    QCOMPARE(form->top(), pushedUp ? bottom - form->height() : wantedTop);
    // Running it again changes nothing.
    const QPoint settled = form->pos();
    form->keepInPlace();
    QCOMPARE(form->pos(), settled);

    // Shown, it comes back by itself when something else moves it.
    form->showBanner();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->move(left, wantedTop);
    QCOMPARE(form->pos(), settled);
}

void TestBanner::dragMovesUntilReleaseThenSnapsBack()
{
    auto form = banner(QStringLiteral(" Hello "), Colors::clBtnFace);
    form->showBanner();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->setTop(100);
    const QPoint start = form->pos();
    const QPoint grip = start + QPoint(30, 10);

    sendMouse(form.get(), QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(form->isDragging());
    const QPoint over = grip + QPoint(250, workArea().bottom()); // right and over the bottom
    sendMouse(form.get(), QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(form->pos(), start + QPoint(250, workArea().bottom()));
    // While the button is held the banner follows the pointer freely.
    form->keepInPlace();
    QCOMPARE(form->pos(), start + QPoint(250, workArea().bottom()));

    sendMouse(form.get(), QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!form->isDragging());
    QCOMPARE(form->left(), 0);
    QCOMPARE(form->top() + form->height(), workArea().bottom() + 1);
}

void TestBanner::embeddedInDesktopDoesNotMove()
{
    auto form = banner(QStringLiteral(" Hello "), Colors::clBtnFace);
    QAction* noMove = menuItem(*form, QStringLiteral("嵌入桌面"));
    QVERIFY(noMove);
    noMove->trigger();
    QVERIFY(form->noMove());
    form->setTop(100);
    const QPoint start = form->pos();
    const QPoint grip = start + QPoint(30, 10);
    sendMouse(form.get(), QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    sendMouse(form.get(), QEvent::MouseMove, grip + QPoint(200, 50), Qt::NoButton, Qt::LeftButton);
    QVERIFY(!form->isDragging());
    QCOMPARE(form->pos(), start);
    sendMouse(form.get(), QEvent::MouseButtonRelease, grip + QPoint(200, 50), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(form->pos(), start);
}

void TestBanner::menuItems()
{
    BannerWindow form;
    const QList<QAction*> items = form.menu()->actions();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0)->text(), QStringLiteral("嵌入桌面"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("复制"));
    QCOMPARE(items.at(2)->text(), QStringLiteral("收藏这一条(&V)"));
    QCOMPARE(items.at(3)->text(), QStringLiteral("退出"));
    QVERIFY(items.at(0)->isCheckable());
    QVERIFY(!items.at(0)->isChecked());
    QVERIFY(!form.noMove());
}

void TestBanner::copyTrimsBlanksAndControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copied");

    QTest::newRow("padded") << QStringLiteral("  Hello World! ") << QStringLiteral("Hello World!");
    QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
    QTest::newRow("controls at the ends") << QStringLiteral("\t\x01 a b\r\n\x1f") << QStringLiteral("a b");
    QTest::newRow("chinese") << QStringLiteral(" 天行健 ") << QStringLiteral("天行健");
    QTest::newRow("ideographic space is no control")
        << QStringLiteral("\u3000x\u3000") << QStringLiteral("\u3000x\u3000");
}

void TestBanner::copyTrimsBlanksAndControls()
{
    QFETCH(QString, text);
    QFETCH(QString, copied);

    BannerWindow form;
    form.setText(text);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    menuItem(form, QStringLiteral("复制"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(form.text(), text);
}

void TestBanner::quitIsRequested()
{
    BannerWindow form;
    QSignalSpy quit(&form, &BannerWindow::quitRequested);
    menuItem(form, QStringLiteral("退出"))->trigger();
    QCOMPARE(quit.count(), 1);
}

void TestBanner::screenReaderReadsTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");

    // The line as "mottobar --current" prints it: one row, its ends trimmed, never cut.
    QTest::newRow("chinese") << QStringLiteral(" 天行健，君子以自强不息。 ")
                             << QStringLiteral("天行健，君子以自强不息。");
    QTest::newRow("line breaks") << QStringLiteral("a\r\nb\u2028c") << QStringLiteral("a  b c");
    QTest::newRow("longer than the band")
        << QStringLiteral("千里之行，始于足下。").repeated(200) << QStringLiteral("千里之行，始于足下。").repeated(200);
    QTest::newRow("empty") << QString() << QString();
}

// The band is a label named after its line, whatever part of it fits on the screen; blanks
// around the same line change nothing a screen reader reads. (Qt hands its events only to a
// platform whose accessibility is on, which the offscreen one never is: the event that tells
// the new name is heard in TestLanguageEndToEnd.)
void TestBanner::screenReaderReadsTheLine()
{
    QFETCH(QString, text);
    QFETCH(QString, name);

    auto form = banner(QStringLiteral("before"), Colors::clGrayText);
    form->setText(text);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::StaticText);
    QCOMPARE(node->text(QAccessible::Name), name);
    form->setText(QLatin1Char(' ') + text + QLatin1Char(' '));
    QCOMPARE(node->text(QAccessible::Name), name);
}

void TestBanner::fontDialogKeepsTheChoice()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(27);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    FontDialog dialog;
    dialog.setCurrentFont(font, QColor(0x12, 0x34, 0x56));
    const QFont chosen = dialog.selectedFont();
    QCOMPARE(chosen.family(), font.family());
    QCOMPARE(chosen.pointSize(), 27);
    QVERIFY(chosen.bold());
    QVERIFY(chosen.italic());
    QVERIFY(chosen.underline());
    QVERIFY(!chosen.strikeOut());
    QCOMPARE(dialog.selectedColor(), QColor(0x12, 0x34, 0x56));

    // A family this system lacks is kept by name, as the settings file holds it.
    QFont missing(QStringLiteral("微软雅黑"));
    missing.setPointSize(18);
    dialog.setCurrentFont(missing, Qt::black);
    QCOMPARE(dialog.selectedFont().family(), QStringLiteral("微软雅黑"));
    QVERIFY(!dialog.selectedFont().bold());
}

// The standard buttons read Chinese on a machine of any language, and a box whose
// parent is hidden (the options window at start-up) shows in the middle of the screen.
void TestBanner::messageBoxesSpeakChineseInTheMiddle()
{
    QVERIFY2(!Translations::install(UiLanguage::Language::Simplified, Translations::Catalog::Windows, qApp).isEmpty(),
             "Qt's Chinese texts (qt6-translations-l10n) are missing");
    QWidget hiddenParent;
    QStringList buttons;
    QRect where;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            where = box->geometry();
            box->done(QMessageBox::No);
        }
    });
    Dialogs::show(&hiddenParent,
                  QStringLiteral("删除文件:\"a.txt\""),
                  QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes);
    QCOMPARE(buttons.size(), 2);
    QVERIFY2(buttons.join(u' ').contains(QStringLiteral("是")) && buttons.join(u' ').contains(QStringLiteral("否")),
             qPrintable(buttons.join(u' ')));
    const QPoint centre = screenRect().center();
    QVERIFY2((where.center() - centre).manhattanLength() < 50,
             qPrintable(QStringLiteral("box at %1,%2").arg(where.x()).arg(where.y())));
}

void TestBanner::messageBoxesGoToTheAnswerer()
{
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    Dialogs::setAnswerer([&](const QString& text, QMessageBox::Icon icon) {
        seenText = text;
        seenIcon = icon;
        return QMessageBox::No;
    });
    QCOMPARE(Dialogs::show(nullptr,
                           QStringLiteral("保存?"),
                           QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::Yes),
             QMessageBox::No);
    QCOMPARE(seenText, QStringLiteral("保存?"));
    QCOMPARE(seenIcon, QMessageBox::Question);
    Dialogs::reportError(nullptr, QStringLiteral("Unable to write to x.ini"));
    QCOMPARE(seenText, QStringLiteral("Unable to write to x.ini"));
    QCOMPARE(seenIcon, QMessageBox::Critical);
    Dialogs::setAnswerer(nullptr);

    Dialogs::setInputAnswerer([](const QString& prompt, QString* text) {
        *text = prompt + QStringLiteral(".txt");
        return true;
    });
    QString answer;
    QVERIFY(Dialogs::inputText(nullptr, QStringLiteral("new"), &answer));
    QCOMPARE(answer, QStringLiteral("new.txt"));
    Dialogs::setInputAnswerer(nullptr);
}

void TestBanner::imagesExist()
{
    for (int i = 0; i < ImageCount; ++i) {
        const QPixmap pixmap = ImageListIcon(i).pixmap(16, 16);
        QVERIFY2(!pixmap.isNull(), qPrintable(QString::number(i)));
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(countPixels(image, 0) < image.width() * image.height()); // something is drawn
    }
    QVERIFY(ImageListIcon(ImageCount).isNull());
    QVERIFY(ImageListIcon(-1).isNull());
    QVERIFY(!ProgramIcon().pixmap(64, 64).isNull());
}

QTEST_MAIN(TestBanner)
#include "TestBanner.moc"
