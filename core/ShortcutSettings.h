#pragma once

#include "IniFile.h"

#include <QString>

#include <array>

// The settings file's [Shortcuts] section: the key combination of each command, in Qt's
// portable text ("Ctrl+Alt+M"). An empty or missing value binds none. The core keeps the
// combinations as text; the windows turn them into key sequences.
constexpr int ShortcutCount = 7;
// Indexed in the order of the keys: ToggleBanner, NextLine, PreviousLine, Pause, CopyLine,
// Favorite, Lock.
using ShortcutTexts = std::array<QString, ShortcutCount>;

// The key of the index'th command in the section; empty outside 0..ShortcutCount-1.
QString ShortcutKey(int index);
// The combinations the file holds; empty where none is set, or when there is no file.
ShortcutTexts LoadShortcuts(const IniFile& ini);
// Writes the combinations that differ from the file's, in one replacement of the file. A
// key the file lacks is added only for a combination, so that a file without shortcuts
// gets no section; a combination cleared leaves its key empty. Nothing changed, nothing
// written. False with the reason (see IniFile::WriteStrings) when the file cannot be
// replaced: then no key is written.
bool SaveShortcuts(IniFile& ini, const ShortcutTexts& texts, QString* error);
