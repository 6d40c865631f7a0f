/*
 * Picks the program's compiled-in translation resource for a language and catalog, adds Qt's own
 * base translation for the windows, and installs them on the application. programFile yields no
 * path when the catalog is already written in that language. loadQtTexts searches two folders in
 * order. install keeps only the translators that loaded, installs all of them, and returns them so
 * that remove can later uninstall and delete the same list.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {

namespace {

// The program's own, from its resources (see translations/).
QString programFile(UiLanguage::Language language, Catalog catalog)
{
    using UiLanguage::Language;
    // The windows catalog is written in Simplified Chinese, so that language needs no file;
    // Traditional, for example, gives :/i18n/mottobar_zh_TW.qm.
    if (catalog == Catalog::Windows) {
        return language == Language::Simplified
            ? QString()
            : QStringLiteral(":/i18n/mottobar_%1.qm").arg(UiLanguage::code(language));
    }
    // The command-line catalog is English, so English needs no file; Simplified, for example,
    // gives :/i18n/mottobar_cli_zh_CN.qm.
    return language == Language::English ? QString()
                                         : QStringLiteral(":/i18n/mottobar_cli_%1.qm").arg(UiLanguage::code(language));
}

// Qt's texts are English: for Chinese its translation, beside the program first (a
// Windows folder carries its own), then in Qt's own folder.
QTranslator* loadQtTexts(UiLanguage::Language language, QObject* owner)
{
    if (language == UiLanguage::Language::English) {
        return nullptr;
    }
    auto* translator = new QTranslator(owner);
    const QString name = QStringLiteral("qtbase_") + UiLanguage::code(language);
    // The folder beside the executable comes first, so a copy shipped there wins over the one in
    // Qt's installed translations folder.
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (translator->load(name, folder)) {
            return translator;
        }
    }
    // When neither folder has the file, the translator is deleted rather than returned unloaded.
    delete translator;
    return nullptr;
}

} // namespace

QList<QTranslator*> install(UiLanguage::Language language, Catalog catalog, QObject* owner)
{
    QList<QTranslator*> loaded;
    const QString file = programFile(language, catalog);
    if (!file.isEmpty()) {
        auto* translator = new QTranslator(owner);
        // A resource that fails to load is deleted at once, so owner keeps no unused child.
        if (translator->load(file)) {
            loaded << translator;
        } else {
            delete translator;
        }
    }
    if (catalog == Catalog::Windows) {
        if (QTranslator* qt = loadQtTexts(language, owner)) {
            loaded << qt;
        }
    }
    for (QTranslator* translator : loaded) {
        QCoreApplication::installTranslator(translator);
    }
    return loaded;
}

void remove(QList<QTranslator*>& translators)
{
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        // Each translator is uninstalled before it is deleted, and the list is then cleared so its
        // pointers cannot be used again.
        delete translator;
    }
    translators.clear();
}

} // namespace Translations
