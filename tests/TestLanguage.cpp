/*
 * Checks that a language chosen from the tray menu changes the options window, both menus and the
 * tray tooltip together, is written to the settings file, and that a language already in that file
 * holds from the start. Each test starts the program in a fresh temporary folder through start(),
 * gathers what the user reads with shownTexts() and picks a language with choose(). The Simplified
 * texts read before a switch are the baseline that returning to the system's language must give
 * back exactly, in the same order.
 */
#include "BannerWindow.h"
#include "ChineseFont.h"
#include "Dialogs.h"
#include "LanguageSwitch.h"
#include "OptionsWindow.h"
#include "ProgramUnderTest.h"
#include "TestFiles.h"
#include "TrayMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool hasHan(const QString& text)
{
    for (const QChar c : text) {
        // A range test, not the Unicode script: 0x3000 to 0x9FFF takes in CJK punctuation and kana
        // as well as the unified ideographs, so any of them counts as Chinese here.
        if (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) {
            return true;
        }
    }
    return false;
}

// Characters written one way in Simplified Chinese and another in Traditional.
const QString SimplifiedOnly = QStringLiteral("选项确认删设锁横随条继续暂导检时启动开机显隐换键间读编辑览");

QString simplifiedFormIn(const QString& text)
{
    // Returns the first Simplified-only character found, so a failure message can name it; an
    // empty result means the text has none.
    for (const QChar c : text) {
        if (SimplifiedOnly.contains(c)) {
            return c;
        }
    }
    return {};
}

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
        // A submenu's action adds its own text first, then the recursion adds every item under it,
        // so nested menus are read depth first.
        if (action->menu()) {
            texts << menuTexts(action->menu());
        }
    }
    return texts;
}

// What the user reads in the options window: captions, hints and the title.
QStringList windowTexts(QWidget* window)
{
    // The title comes first; labels and buttons with empty text are skipped, and any widget's
    // tooltip is added as well, so one widget can give two texts.
    QStringList texts {window->windowTitle()};
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
            texts << label->text();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty()) {
            texts << button->text();
        }
        if (!widget->toolTip().isEmpty()) {
            texts << widget->toolTip();
        }
    }
    return texts;
}

} // namespace

// The language of the windows, chosen from the tray menu: every window and menu follows at
// once, and the settings file keeps the choice under the same keys.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switchesEveryWindowAtOnce_data();
    void switchesEveryWindowAtOnce();
    void followsTheSystem();

private:
    std::unique_ptr<ProgramUnderTest> start(const QByteArray& languageKey = {});
    static QStringList shownTexts(ProgramUnderTest& program);
    void choose(ProgramUnderTest& program, const char* item);

    std::unique_ptr<QTemporaryDir> m_dir;
    int m_endings = 0;
};

void TestLanguage::initTestCase()
{
    // Every message box is answered Ok at once, so no dialog waits for a click and stalls the
    // test.
    Dialogs::setAnswerer([](const QString&, QMessageBox::Icon) { return QMessageBox::Ok; });
}

std::unique_ptr<ProgramUnderTest> TestLanguage::start(const QByteArray& languageKey)
{
    // Assigning a new QTemporaryDir destroys the previous one, which removes its folder by
    // default; followsTheSystem therefore resets the old program before starting the next.
    m_dir = std::make_unique<QTemporaryDir>();
    // languageKey is appended last, so "Language=en\r\n" lands in the [MainForm] section, next to
    // AutoMerge=0.
    if (!QDir(m_dir->path()).mkpath(QStringLiteral("Data"))
        || !writeBytes(m_dir->filePath(QStringLiteral("mottobar.ini")),
                       "[SpinEdit]\r\nValue=3600\r\n[MainForm]\r\nAutoMerge=0\r\n" + languageKey)
        || !writeBytes(m_dir->filePath(QStringLiteral("Data/all.txt")), "Early to bed\r\n")) {
        return nullptr;
    }
    // A null result tells the caller that the folder or a file could not be made, which callers
    // check with QVERIFY(program).
    return std::make_unique<ProgramUnderTest>(m_dir->filePath(QStringLiteral("mottobar")), &m_endings);
}

QStringList TestLanguage::shownTexts(ProgramUnderTest& program)
{
    QStringList texts = windowTexts(program.window);
    texts << menuTexts(program.app->trayMenu());
    texts << menuTexts(program.Form1->menu());
    // For a tooltip "A\nB\nC" this keeps "A\nB"; a one-line tooltip gives an empty string.
    texts << program.TrayIcon1->toolTip().section(QLatin1Char('\n'), 0, -2); // not the line itself
    // Drops the empty strings, such as a one-line tooltip's, so they do not count towards the
    // sizes compared later.
    texts.removeAll(QString());
    return texts;
}

void TestLanguage::choose(ProgramUnderTest& program, const char* item)
{
    auto* action = program.app->trayMenu()->findChild<QAction*>(QLatin1String(item));
    QVERIFY2(action, item);
    action->trigger();
    QCoreApplication::processEvents(); // the windows are told of the change as an event
}

void TestLanguage::switchesEveryWindowAtOnce_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("setting");
    QTest::newRow("English") << QByteArray("mni_LanguageEn") << "en";
    QTest::newRow("Traditional") << QByteArray("mni_LanguageZhTW") << "zh_TW";
}

void TestLanguage::switchesEveryWindowAtOnce()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, setting);
    auto program = start();
    QVERIFY(program);
    program->app->showOptions();
    const QStringList simplified = shownTexts(*program);
    // windowTitle() returns the "[*]" placeholder for the modified mark as it was set.
    QVERIFY(simplified.contains(QStringLiteral("选项[*]")));
    QVERIFY(simplified.contains(QStringLiteral("语言(&G)")));
    QVERIFY(simplified.contains(QStringLiteral("自动合并文件")));

    choose(*program, item.constData());
    const QStringList shown = shownTexts(*program);
    // Equal counts mean no text was lost or added by the switch, only translated.
    QCOMPARE(shown.size(), simplified.size());
    // The languages' own names stay as they are written in each.
    const QStringList names {QStringLiteral("简体中文"), QStringLiteral("繁體中文"), QStringLiteral("English")};
    for (const QString& text : shown) {
        // The language names are skipped because each is written in its own script whatever the
        // chosen language.
        if (names.contains(text)) {
            continue;
        }
        if (setting == QLatin1String("en")) {
            QVERIFY2(!hasHan(text), qPrintable(text));
        } else {
            QVERIFY2(simplifiedFormIn(text).isEmpty(),
                     qPrintable(text + QStringLiteral(": ") + simplifiedFormIn(text)));
        }
    }
    QVERIFY(!shown.contains(QStringLiteral("选项[*]")));
    // The Traditional face is in the font list only when zh_TW is chosen.
    QCOMPARE(ChineseFont::faces().contains(QStringLiteral("Noto Sans CJK TC")), setting == QLatin1String("zh_TW"));

    // Kept at once, under the keys every language shares.
    const QString file = QString::fromUtf8(readBytes(m_dir->filePath(QStringLiteral("mottobar.ini"))));
    QVERIFY2(file.contains(QStringLiteral("Language=") + setting), qPrintable(file));
    QVERIFY2(file.contains(QStringLiteral("[MainForm]")) && file.contains(QStringLiteral("AutoMerge=0")),
             qPrintable(file));

    // Back to the system's language, Simplified here: today's texts exactly.
    choose(*program, "mni_LanguageSystem");
    // An exact list comparison: every text and its order must match the first reading.
    QCOMPARE(shownTexts(*program), simplified);
    QVERIFY(ChineseFont::faces().contains(QStringLiteral("Noto Sans CJK SC")));
}

// A language chosen in the settings file holds from the start; a value the program does
// not know follows the system.
void TestLanguage::followsTheSystem()
{
    auto program = start("Language=en\r\n");
    QVERIFY(program);
    QVERIFY(!hasHan(program->window->windowTitle()));
    QVERIFY(program->app->trayMenu()->findChild<QAction*>(QStringLiteral("mni_LanguageEn"))->isChecked());
    program.reset();

    // "tlh" is a value the program does not know, so the window keeps the system's Simplified
    // title and the system item is the checked one.
    program = start("Language=tlh\r\n");
    QVERIFY(program);
    QCOMPARE(program->window->windowTitle(), QStringLiteral("选项[*]"));
    QVERIFY(program->app->trayMenu()->findChild<QAction*>(QStringLiteral("mni_LanguageSystem"))->isChecked());
}

QTEST_MAIN(TestLanguage)
#include "TestLanguage.moc"
