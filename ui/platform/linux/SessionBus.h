#pragma once

#include <QString>

// The session bus the login started, asked only where there is one.
namespace SessionBus {

// Whether the login started a session bus: its address in the environment, or the user's
// bus in the runtime folder. Without one nothing is to be asked: D-Bus would start a bus
// of the program's own (its autolaunch), on which no desktop service runs.
bool exists();

// Whether a program owns the name on the session bus now. The bus has a short time to
// answer; one that does not, or none at all, counts as no owner.
bool hasOwner(const QString& name);

} // namespace SessionBus
