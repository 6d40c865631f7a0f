// The translations kept whole: the check itself against small translation files, each with
// one kind of fault among entries that look alike but are right; the menu comment in the
// code as the translation tool writes it; then every translation file the build lists.

#include "TranslationCheck.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void unreadable_data();
    void unreadable();
    void menuFromCode();
    void files_data();
    void files();
};

// Each row names a file in the test data folder and the exact lines checkFile must return, in
// order: the label, the context, the quoted source, then "→" and the translation when one exists,
// then the fault.
void TestTranslations::check_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("problems");

    // An empty list: a file with no fault gives no line at all.
    QTest::newRow("whole") << "whole.ts" << QStringList();
    // An entry marked unfinished is reported even when a translation is present, an empty
    // translation gets its own message, and a plural entry reports the index of the empty form,
    // here 2.
    QTest::newRow("unfinished") << "unfinished.ts"
                                << QStringList {
                                       QStringLiteral("unfinished.ts: OptionsWindow: \"选项\": unfinished"),
                                       QStringLiteral(
                                           "unfinished.ts: OptionsWindow: \"字体(&F):\" → \"&Font:\": unfinished"),
                                       QStringLiteral("unfinished.ts: OptionsWindow: \"颜色\": empty translation"),
                                       QStringLiteral("unfinished.ts: OptionsWindow: \"间隔\": empty translation"),
                                       QStringLiteral("unfinished.ts: OptionsWindow: \"%n 秒\": plural form 2 empty"),
                                       QStringLiteral("unfinished.ts: OptionsWindow: \"%n 条\": unfinished"),
                                   };
    // Vanished and obsolete entries are reported for removal even though both carry a translation.
    QTest::newRow("obsolete and vanished")
        << "gone.ts"
        << QStringList {
               QStringLiteral("gone.ts: TrayMenu: \"暂停(&P)\" → \"暫停(&P)\": vanished, to be removed"),
               QStringLiteral("gone.ts: TrayMenu: \"旧的菜单项(&X)\" → \"舊的選單項(&X)\": obsolete, to be removed"),
           };
    // Placeholders are compared as whole markers: a missing %2, %L1 in place of %1, %1 repeated in
    // place of %2, and %10 read as one marker rather than %1 and a 0 are each faults, as is a %n
    // the translation drops.
    QTest::newRow("placeholders")
        << "placeholders.ts"
        << QStringList {
               QStringLiteral("placeholders.ts: QuoteFileCommands: \"无法保存 %1：%2\" → \"Cannot save %1\": "
                              "placeholders %1 %2 → %1"),
               QStringLiteral("placeholders.ts: QuoteFileCommands: \"已导入 %1 条\" → \"Imported %L1 lines\": "
                              "placeholders %1 → %L1"),
               QStringLiteral(
                   "placeholders.ts: QuoteFileCommands: \"%1 与 %2\" → \"%1 and %1\": placeholders %1 %2 → %1 %1"),
               QStringLiteral("placeholders.ts: QuoteFileCommands: \"第 %10 条\" → \"Line %1\": placeholders %10 → %1"),
               QStringLiteral(
                   "placeholders.ts: QuoteFileCommands: \"%n 个文件\" → \"one file\": placeholders %n → none"),
           };
    // A mnemonic is reported when the translation drops one, adds one, holds two, or when the
    // source itself holds two; the letters are named after the arrow or listed with commas.
    QTest::newRow("mnemonics")
        << "mnemonics.ts"
        << QStringList {
               QStringLiteral("mnemonics.ts: OptionsWindow: \"保存(&S)\" → \"Save\": mnemonic S → none"),
               QStringLiteral("mnemonics.ts: OptionsWindow: \"取消\" → \"&Cancel\": mnemonic none → C"),
               QStringLiteral(
                   "mnemonics.ts: OptionsWindow: \"打开(&O)\" → \"&Open &file\": more than one mnemonic: O, f"),
               QStringLiteral("mnemonics.ts: OptionsWindow: \"导入(&I)和合并(&M)\" → \"&Import and merge\": "
                              "more than one mnemonic in the source: I, M"),
           };
    // Tags are compared in full, attributes included: a lost closing tag, <br/> against <br>, a
    // changed link target and tags added to a plain source are each reported with both tag lists.
    QTest::newRow("tags")
        << "tags.ts"
        << QStringList {
               QStringLiteral("tags.ts: ShortcutsDialog: \"<b>快捷键</b>\" → \"<b>Shortcuts\": tags </b> <b> → <b>"),
               QStringLiteral("tags.ts: ShortcutsDialog: \"第一行<br/>第二行\" → \"First line<br>second line\": tags "
                              "<br/> → <br>"),
               QStringLiteral("tags.ts: ShortcutsDialog: \"见<a href=\"https://example.org\">主页</a>\" → "
                              "\"See the <a href=\"https://example.com\">home page</a>\": "
                              "tags </a> <a href=\"https://example.org\"> → </a> <a href=\"https://example.com\">"),
               QStringLiteral("tags.ts: ShortcutsDialog: \"合并\" → \"<i>Merge</i>\": tags none → </i> <i>"),
           };
    // The "\\t" in these lines puts a literal backslash and t in the message; the text after the
    // tab, a shortcut here, must match exactly, and a changed, dropped or added one is reported.
    QTest::newRow("text after a tab")
        << "tabs.ts"
        << QStringList {
               QStringLiteral("tabs.ts: TextOperationsMenu: \"空行(&B)\\tAlt+1\" → \"&Blank lines\\tAlt+2\": "
                              "text after the tab \"Alt+1\" → \"Alt+2\""),
               QStringLiteral("tabs.ts: TextOperationsMenu: \"空格(&S)\\tAlt+2\" → \"&Spaces\": "
                              "text after the tab \"Alt+2\" → none"),
               QStringLiteral("tabs.ts: TextOperationsMenu: \"数字(&N)\" → \"&Digits\\tAlt+3\": "
                              "text after the tab none → \"Alt+3\""),
           };
    // Items of one menu must not share a mnemonic letter; a clash already present in the source
    // texts is reported with "in the source" and names every item that shares it.
    QTest::newRow("mnemonics shared in a menu")
        << "menus.ts"
        << QStringList {
               QStringLiteral("menus.ts: TrayMenu: \"旧的(&N)\" → \"&New\": vanished, to be removed"),
               QStringLiteral("menus.ts: TrayMenu: \"下一条(&N)\" → \"&Next\": mnemonic N shared with \"&new\""),
               QStringLiteral("menus.ts: TrayMenu: \"选项(&O)\" → \"&Options\": "
                              "mnemonic O shared with \"&Open the data folder\""),
               QStringLiteral("menus.ts: EditMenu: \"复制(&C)\": "
                              "mnemonic C shared with \"剪切(&C)\", \"粘贴(&C)\" in the source"),
           };
}

void TestTranslations::check()
{
    QFETCH(QString, file);
    QFETCH(QStringList, problems);
    // The path joins the test data folder and the file; the second argument is the label that
    // begins every line.
    QCOMPARE(TranslationCheck::checkFile(QStringLiteral(MOTTOBAR_TEST_DATA "/translations/") + file, file), problems);
}

// A cut-off XML file, a well-formed XML file that is not a translation file, and a file that does
// not exist.
void TestTranslations::unreadable_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("cut off") << "broken.ts";
    QTest::newRow("another XML file") << "not-ts.ts";
    QTest::newRow("absent") << "absent.ts";
}

// Nothing passes for a whole file that is not one.
void TestTranslations::unreadable()
{
    QFETCH(QString, file);
    const QStringList problems
        = TranslationCheck::checkFile(QStringLiteral(MOTTOBAR_TEST_DATA "/translations/") + file, file);
    // Exactly one line, so the check does not go on to report entries after a read failure; only
    // the prefix is compared because the reason after it differs by case.
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.constFirst().startsWith(file + QStringLiteral(": cannot be read: ")),
             qPrintable(problems.constFirst()));
}

// A "//~ menu" line above a tr() call puts its text in that menu, across classes: two items
// marked so in two classes that share a mnemonic are told, the ones of another menu not.
void TestTranslations::menuFromCode()
{
#ifndef MOTTOBAR_LUPDATE
    // Without a tool path from the build the test is reported as skipped, not failed.
    QSKIP("The translation tool was not found when building the tests");
#else
    // 新建(&N) in TrayMenu is marked for BannerMenu, while BannerWindow's 新建(&N)\tCtrl+N is marked
    // for TrayMenu, so only that item and 下一条(&N) share N in one menu, across two classes, with
    // the shortcut after the tab not hiding the mnemonic.
    const QString source = QStringLiteral(R"cpp(#include <QCoreApplication>
class TrayMenu
{
    Q_DECLARE_TR_FUNCTIONS(TrayMenu)
    void build()
    {
        //~ menu TrayMenu
        tr("下一条(&N)");
        //: The other menu
        //~ menu BannerMenu
        tr("新建(&N)");
    }
};
class BannerWindow
{
    Q_DECLARE_TR_FUNCTIONS(BannerWindow)
    void build()
    {
        //~ menu TrayMenu
        tr("新建(&N)\tCtrl+N");
    }
};
)cpp");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile code(folder.filePath(QStringLiteral("menus.cpp")));
    QVERIFY(code.open(QIODevice::WriteOnly));
    // Written as UTF-8 so the tool reads the Chinese texts as they stand in the string.
    code.write(source.toUtf8());
    code.close();
    const QString ts = folder.filePath(QStringLiteral("menus_en.ts"));
    QProcess lupdate;
    // Merged channels let the failure message below carry everything the tool printed.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // Chinese as the source language and English as the target, writing a new translation file
    // into the temporary folder.
    lupdate.start(QStringLiteral(MOTTOBAR_LUPDATE),
                  {code.fileName(),
                   QStringLiteral("-source-language"),
                   QStringLiteral("zh_CN"),
                   QStringLiteral("-target-language"),
                   QStringLiteral("en"),
                   QStringLiteral("-ts"),
                   ts});
    // Waits up to 60 seconds; a tool that never finishes fails here rather than hanging the run.
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    // The tool writes no translations, so every entry is reported unfinished; the shared mnemonic
    // is the one extra line.
    const QStringList problems = TranslationCheck::checkFile(ts, QStringLiteral("menus_en.ts"));
    const QStringList expected {
        QStringLiteral("menus_en.ts: BannerWindow: \"新建(&N)\\tCtrl+N\": unfinished"),
        QStringLiteral("menus_en.ts: TrayMenu: \"下一条(&N)\": unfinished"),
        QStringLiteral("menus_en.ts: TrayMenu: \"新建(&N)\": unfinished"),
        QStringLiteral(
            "menus_en.ts: TrayMenu: \"新建(&N)\\tCtrl+N\": mnemonic N shared with \"下一条(&N)\" in the source"),
    };
    QCOMPARE(problems, expected);
#endif
}

void TestTranslations::files_data()
{
    QTest::addColumn<QString>("path");

    // A semicolon-separated list set by the build; SkipEmptyParts drops empty pieces, such as one
    // after a final semicolon.
    const QString listed = QStringLiteral(MOTTOBAR_TS_FILES);
    for (const QString& path : listed.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Row names are paths relative to the source folder, the same label the check puts in
        // front of each line.
        QTest::newRow(qPrintable(QDir(QStringLiteral(MOTTOBAR_SOURCE_DIR)).relativeFilePath(path))) << path;
    }
}

// Every translation file of the program whole, every problem told in one line.
void TestTranslations::files()
{
    QFETCH(QString, path);
    // A file the build lists but that has not been made yet is skipped rather than failed.
    if (!QFileInfo::exists(path)) {
        QSKIP(qPrintable(path + QStringLiteral(" does not exist yet")));
    }
    const QString name = QDir(QStringLiteral(MOTTOBAR_SOURCE_DIR)).relativeFilePath(path);
    const QStringList problems = TranslationCheck::checkFile(path, name);
    // On failure the message gives the count and then each problem on a line of its own.
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 problem(s):\n").arg(problems.size()) + problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
