#pragma once

#include <QString>

// Starting the program at login, for the user who runs it.
//
// Elsewhere than on Windows: the XDG autostart entry "mottobar.desktop" in the autostart
// folder ($XDG_CONFIG_HOME/autostart) that runs this program's path. On Windows: the value
// "mottobar" of HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run; there
// the place given below is ignored.
namespace Autostart {

// $XDG_CONFIG_HOME/autostart, or the same below the home folder.
QString defaultFolder();

// True when an entry starts this very program at login.
bool isEnabled(const QString& folder, const QString& programPath);
// Writes the entry (replacing any earlier one of ours); false with error on failure.
bool enable(const QString& folder, const QString& programPath, QString* error);
// Removes the entry; true when none is left.
bool disable(const QString& folder, QString* error);

} // namespace Autostart
