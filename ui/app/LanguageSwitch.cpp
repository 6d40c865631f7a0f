/*
 * Resolves the setting against the user's languages, swaps the installed translators and sets the
 * Chinese face, signalling only on later switches.
 */
#include "LanguageSwitch.h"

#include "ChineseFont.h"
#include "Translations.h"

#include <QLocale>

LanguageSwitch::LanguageSwitch(QObject* parent)
    : QObject(parent)
    , userLanguages([] { return QLocale::system().uiLanguages(); })
{ }

void LanguageSwitch::apply(const QString& setting)
{
    const UiLanguage::Language language = UiLanguage::choose(setting, userLanguages());
    if (m_applied && language == m_language) {
        return;
    }
    // The first apply only installs; each later one that picks a new language also emits changed.
    const bool first = !m_applied;
    m_applied = true;
    install(language);
    if (!first) {
        emit changed(language);
    }
}

void LanguageSwitch::install(UiLanguage::Language language)
{
    m_language = language;
    Translations::remove(m_translators);
    m_translators = Translations::install(language, Translations::Catalog::Windows, this);
    ChineseFont::setTraditional(language == UiLanguage::Language::Traditional);
}
