#pragma once

#include <QString>

// Folders that only their user may enter, for what other users must not reach: the
// channel between copies of the program. Unix only; elsewhere each call answers an empty
// path.
namespace PrivateFolder {

// Makes the folder (mode 0700) or takes it as it is when it is a real folder (no link)
// of this user's; a folder of this user's open to others is closed (0700). Empty when it
// is none of this user's or cannot be made.
QString ensure(const QString& path);

// Where the program's sockets go: "mottobar" in $XDG_RUNTIME_DIR when that is this
// user's own, else "mottobar/run" in the user's cache folder ($XDG_CACHE_HOME or
// ~/.cache). Made as ensure() makes it; empty when neither can be had.
QString forSockets();

} // namespace PrivateFolder
