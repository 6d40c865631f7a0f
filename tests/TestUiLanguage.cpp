/*
 * Checks how UiLanguage picks one of three languages, Simplified, Traditional or English, from a
 * setting and an ordered list of language tags. choice passes lists straight to choose,
 * systemLocales takes them from QLocale(name).uiLanguages() and passes them to fromSystem, and
 * commandLine gives the same kind of input to chooseForCommandLine. The rows fix the rules: a
 * recognised setting wins over the list, an unrecognised one counts as no setting, and the first
 * tag the program has decides. A list with no such tag gives English, while C, POSIX or no tags
 * give Simplified, except on the command line, where they give English.
 */
#include "UiLanguage.h"

#include <QLocale>
#include <QTest>

using UiLanguage::Language;

// Lets Language be a test column and a QFETCH type.
Q_DECLARE_METATYPE(UiLanguage::Language)

// Which language the program speaks, from its setting and the user's languages as the
// system lists them (QLocale::uiLanguages(): LANGUAGE, LC_ALL, LC_MESSAGES and LANG on
// Linux, the display language on Windows).
class TestUiLanguage : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void systemLocales_data();
    void systemLocales();
    void commandLine_data();
    void commandLine();
};

void TestUiLanguage::choice_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("expected");

    // No tag here is a language the program has, so the list falls back to English.
    const QStringList german {QStringLiteral("de"), QStringLiteral("de-Latn-DE"), QStringLiteral("de-DE")};
    const QStringList c {QStringLiteral("C")};
    // One data row per call; {} as the setting passes an empty string, meaning no setting.
    const auto row = [](const char* name, const QString& setting, const QStringList& languages, Language expected) {
        QTest::newRow(name) << setting << languages << expected;
    };
    row("follows zh_CN", {}, {"zh-CN", "zh-Hans-CN"}, Language::Simplified);
    row("follows zh_SG", {}, {"zh-SG", "zh-Hans-SG"}, Language::Simplified);
    row("follows zh_Hans", {}, {"zh-Hans"}, Language::Simplified);
    // Without a script the region decides: TW, HK and MO give Traditional, while CN, SG or no
    // region give Simplified.
    row("follows bare zh", {}, {"zh"}, Language::Simplified);
    row("follows zh_TW", {}, {"zh-TW", "zh-Hant-TW"}, Language::Traditional);
    row("follows zh_HK", {}, {"zh-HK", "zh-Hant-HK"}, Language::Traditional);
    row("follows zh_MO", {}, {"zh-MO", "zh-Hant-MO"}, Language::Traditional);
    row("follows zh_Hant", {}, {"zh-Hant"}, Language::Traditional);
    row("follows en_US", {}, {"en-US", "en-Latn-US", "en"}, Language::English);
    row("follows en_GB", {}, {"en-GB"}, Language::English);
    row("a German desktop gets English", {}, german, Language::English);
    // German comes first but the program lacks it, so the next tag it has, zh-TW, decides.
    row("LANGUAGE de:zh_TW: the first the program has",
        {},
        german + QStringList {"zh-TW", "zh-Hant-TW"},
        Language::Traditional);
    row("LANGUAGE fr:en:zh_CN", {}, {"fr", "fr-FR", "en", "zh-CN"}, Language::English);
    row("LANGUAGE zh_TW:zh_CN", {}, {"zh-TW", "zh-CN"}, Language::Traditional);
    // C, POSIX and an empty list give the program's own language, Simplified, not the English a
    // German list gets.
    row("C locale: the program's own", {}, c, Language::Simplified);
    row("POSIX locale: the program's own", {}, {"POSIX"}, Language::Simplified);
    row("no languages at all", {}, {}, Language::Simplified);
    row("Windows display language zh-Hant-TW", {}, {"zh-Hant-TW", "zh-TW"}, Language::Traditional);
    row("set zh_CN over an English desktop", "zh_CN", {"en-US"}, Language::Simplified);
    row("set zh_TW over a C locale", "zh_TW", c, Language::Traditional);
    row("set en over a Chinese desktop", "en", {"zh-CN"}, Language::English);
    // Settings are matched exactly: "klingon", "zh-CN" with a hyphen and "EN" in capitals each
    // count as no setting, and the list decides.
    row("nonsense setting follows zh_TW", "klingon", {"zh-TW"}, Language::Traditional);
    row("nonsense setting follows C", "zh-CN", c, Language::Simplified);
    row("nonsense setting follows German", "EN", german, Language::English);
}

void TestUiLanguage::choice()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, expected);
    QCOMPARE(UiLanguage::choose(setting, uiLanguages), expected);
}

// The same through the locales the system builds from LANG and LANGUAGE, as the program
// sees them: QLocale(name).uiLanguages() is what the system locale lists for that name.
void TestUiLanguage::systemLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("expected");
    QTest::newRow("en_US") << "en_US" << Language::English;
    QTest::newRow("de_DE") << "de_DE" << Language::English;
    QTest::newRow("zh_TW") << "zh_TW" << Language::Traditional;
    QTest::newRow("zh_HK") << "zh_HK" << Language::Traditional;
    QTest::newRow("zh_CN") << "zh_CN" << Language::Simplified;
    QTest::newRow("zh_SG") << "zh_SG" << Language::Simplified;
    QTest::newRow("C") << "C" << Language::Simplified;
}

void TestUiLanguage::systemLocales()
{
    QFETCH(QString, locale);
    QFETCH(Language, expected);
    // The list comes from Qt's locale data for the name, so these rows also break if what Qt lists
    // for a locale changes which tag comes first.
    QCOMPARE(UiLanguage::fromSystem(QLocale(locale).uiLanguages()), expected);
}

// The command line's texts are written in English: a user who names no language reads
// them as written; otherwise the choice is the windows' own.
void TestUiLanguage::commandLine_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("expected");

    const QStringList c {QStringLiteral("C")};
    const auto row = [](const char* name, const QString& setting, const QStringList& languages, Language expected) {
        QTest::newRow(name) << setting << languages << expected;
    };
    // Unlike choice, a C or POSIX locale or no tags give English here, the language the command
    // line's texts are written in.
    row("C locale: English", {}, c, Language::English);
    row("POSIX locale: English", {}, {"POSIX"}, Language::English);
    row("no languages at all: English", {}, {}, Language::English);
    // A setting that is not recognised still leaves a C locale at English.
    row("nonsense setting over C: English", "zh-CN", c, Language::English);
    row("follows zh_CN", {}, {"zh-CN", "zh-Hans-CN"}, Language::Simplified);
    row("follows zh_TW", {}, {"zh-TW", "zh-Hant-TW"}, Language::Traditional);
    row("follows en_US", {}, {"en-US", "en-Latn-US", "en"}, Language::English);
    row("a German desktop gets English", {}, {"de", "de-DE"}, Language::English);
    // C is passed over and the next tag decides.
    row("C, then zh_TW: Traditional", {}, {"C", "zh-TW"}, Language::Traditional);
    // A recognised setting wins over a C locale here too, as it does for the windows.
    row("set zh_CN over a C locale", "zh_CN", c, Language::Simplified);
    row("set zh_TW over no languages", "zh_TW", {}, Language::Traditional);
    row("set en over a Chinese desktop", "en", {"zh-CN"}, Language::English);
    row("nonsense setting follows zh_TW", "klingon", {"zh-TW"}, Language::Traditional);
}

void TestUiLanguage::commandLine()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, expected);
    QCOMPARE(UiLanguage::chooseForCommandLine(setting, uiLanguages), expected);
}

QTEST_GUILESS_MAIN(TestUiLanguage)
#include "TestUiLanguage.moc"
