#pragma once

#include "UiLanguage.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QTranslator;

// The language the windows speak: the program's translation and Qt's own for it,
// installed so that every window, menu and dialog is told (QEvent::LanguageChange), and
// the Chinese face of the moment for that language.
class LanguageSwitch : public QObject
{
    Q_OBJECT

public:
    explicit LanguageSwitch(QObject* parent = nullptr);

    // The setting's language: "" follows the user's languages (QLocale::system()).
    void apply(const QString& setting);
    UiLanguage::Language language() const { return m_language; }

    // The user's languages, most wanted first; the system's unless a test says otherwise.
    std::function<QStringList()> userLanguages;

signals:
    // After a switch, once the translations are in place.
    void changed(UiLanguage::Language language);

private:
    void install(UiLanguage::Language language);

    UiLanguage::Language m_language = UiLanguage::Language::Simplified;
    QList<QTranslator*> m_translators;
    bool m_applied = false;
};
