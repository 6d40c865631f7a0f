#pragma once

#include "UiLanguage.h"

#include <QList>

class QObject;
class QTranslator;

// The program's translations, compiled into it, and Qt's own for its standard texts.
namespace Translations {

// The windows' texts are written in Simplified Chinese; the command line's and the merge
// tool's in English.
enum class Catalog {
    Windows,
    CommandLine,
};

// Loads and installs what the language needs for the catalog: the program's translation
// where the texts are not already in that language, and for the windows Qt's own. The
// translators belong to owner; an empty list when nothing is needed or found.
QList<QTranslator*> install(UiLanguage::Language language, Catalog catalog, QObject* owner);

// Takes installed translators out again and deletes them.
void remove(QList<QTranslator*>& translators);

} // namespace Translations
