#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The parts of a user-facing text that its translation must keep: what the code fills in,
// the menu's or label's mnemonic, the rich text's tags and a shortcut's keys after the tab.
namespace TextMarkers {

// The %1..%99, %n and %L1 / %Ln markers, sorted.
QStringList placeholders(const QString& text);
// The characters after a single "&", in order; "&&" is an ampersand of the text.
QList<QChar> mnemonics(const QString& text);
// The HTML-like tags (<b>, </b>, <br/>, <a href="...">), sorted.
QStringList tags(const QString& text);
// The text after the first tab ("\tAlt+1": "Alt+1"), or nothing without a tab.
std::optional<QString> afterTab(const QString& text);

} // namespace TextMarkers
