/*
 * Resolves which of the three interface languages to use from a stored code and the user's list of
 * locale names. fromCode matches the setting exactly against code(). Anything it rejects falls to
 * fromSystem, which takes the first locale that spokenAs recognises. namesNone detects a list that
 * names only the C locale, and this decides the fallback: Simplified for the windows, English for
 * the command line.
 */
#include "UiLanguage.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace UiLanguage {

namespace {

std::optional<Language> fromCode(const QString& setting)
{
    // The comparison is exact and case-sensitive, so "zh_cn" or "EN" match nothing and the choice
    // falls to the system languages.
    for (Language language : {Language::Simplified, Language::Traditional, Language::English}) {
        if (setting == code(language)) {
            return language;
        }
    }
    return std::nullopt;
}

// One of the user's languages, if it is one the program has.
std::optional<Language> spokenAs(const QString& name)
{
    const QLocale locale(name);
    if (locale.language() == QLocale::Chinese) {
        // Any Chinese locale that is not in Traditional Han script counts as Simplified.
        return locale.script() == QLocale::TraditionalHanScript ? Language::Traditional : Language::Simplified;
    }
    if (locale.language() == QLocale::English) {
        return Language::English;
    }
    return std::nullopt;
}

bool namesNoLanguage(const QString& name)
{
    return QLocale(name).language() == QLocale::C;
}

bool namesNone(const QStringList& uiLanguages)
{
    // std::all_of holds on an empty list, so a user who lists no languages at all also counts as
    // naming none.
    return std::all_of(uiLanguages.cbegin(), uiLanguages.cend(), namesNoLanguage);
}

} // namespace

Language choose(const QString& setting, const QStringList& uiLanguages)
{
    if (const auto chosen = fromCode(setting)) {
        return *chosen;
    }
    return fromSystem(uiLanguages);
}

Language chooseForCommandLine(const QString& setting, const QStringList& uiLanguages)
{
    // Only an unknown setting together with a C-only or empty list changes the result; every other
    // case is decided by choose().
    if (!fromCode(setting) && namesNone(uiLanguages)) {
        return Language::English;
    }
    return choose(setting, uiLanguages);
}

Language fromSystem(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        if (const auto language = spokenAs(name)) {
            return *language;
        }
    }
    // For example, ["de_DE"] gives English, while ["C"] or an empty list gives Simplified.
    return namesNone(uiLanguages) ? Language::Simplified : Language::English;
}

QString code(Language language)
{
    switch (language) {
    case Language::Traditional:
        return QStringLiteral("zh_TW");
    case Language::English:
        return QStringLiteral("en");
    case Language::Simplified:
        break;
    }
    return QStringLiteral("zh_CN");
}

bool isKnownSetting(const QString& setting)
{
    // An empty setting is accepted as "follow the system" even though fromCode rejects it.
    return setting.isEmpty() || fromCode(setting).has_value();
}

QString nativeName(Language language)
{
    switch (language) {
    case Language::Traditional:
        return QStringLiteral("繁體中文");
    case Language::English:
        return QStringLiteral("English");
    case Language::Simplified:
        break;
    }
    return QStringLiteral("简体中文");
}

} // namespace UiLanguage
