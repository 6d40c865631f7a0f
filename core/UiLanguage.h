#pragma once

#include <QString>
#include <QStringList>

// The languages the program speaks: Simplified Chinese, its own, in which its texts are
// written; Traditional Chinese and English from its translations.
namespace UiLanguage {

enum class Language {
    Simplified,
    Traditional,
    English,
};

// The language for a "Language" setting: "zh_CN", "zh_TW" or "en" as they say; anything
// else (empty, the default, or a value the program does not know) follows the user's
// languages, most wanted first, as QLocale::uiLanguages() gives them.
Language choose(const QString& setting, const QStringList& uiLanguages);

// The language of the command line and the merge tool, whose texts are written in English:
// as choose(), except that a user who names no language at all (the C or POSIX locale)
// reads their own language, English.
Language chooseForCommandLine(const QString& setting, const QStringList& uiLanguages);

// The first of the user's languages that the program has: Chinese in Simplified or
// Traditional script (zh_CN, zh_SG, zh_Hans; zh_TW, zh_HK, zh_MO, zh_Hant), English.
// When none of them is one of those, English; when the user names no language at all
// (the C or POSIX locale), the program's own.
Language fromSystem(const QStringList& uiLanguages);

// "zh_CN", "zh_TW" or "en": the setting's value and the translations' suffix.
QString code(Language language);

// The setting's values the program knows: "" (follow the system) and the three codes.
bool isKnownSetting(const QString& setting);

// The language's name as its speakers write it ("简体中文", "繁體中文", "English"), the
// same in every language of the program.
QString nativeName(Language language);

} // namespace UiLanguage
