#pragma once

#include <QString>
#include <QStringList>

struct TsFile;

// Tells what keeps a translation file from being whole, one line per problem:
//   <file>: <context>: "<source>" → "<translation>": <what>
// An entry not translated or marked unfinished; an obsolete or vanished one, which must
// not be kept; a translation whose %1 / %n / %L1 markers, "&" mnemonic, tags or text after a
// tab (a shortcut's keys) differ from its source's; and two items of one menu (the messages
// with the same <extra-menu>) that share a mnemonic, in the source texts or in the
// translations (<file>: <menu>: ...).
namespace TranslationCheck {

QStringList problems(const TsFile& file, const QString& fileName);
// The problems of the file at path, named fileName in the lines.
QStringList checkFile(const QString& path, const QString& fileName);

} // namespace TranslationCheck
