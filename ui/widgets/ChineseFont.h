#pragma once

#include <QFont>
#include <QStringList>

// The program's lines are mostly Simplified Chinese. A font whose own family has no Han
// characters (a Latin face, or a name the system does not know, as 微软雅黑 is on Linux)
// would leave each of them to whichever face the system picks for it, so that one line
// mixes faces. After the font's own family, a Simplified Chinese face is asked for by
// name: every Han character then comes from one face, in every locale.
namespace ChineseFont {

// The Chinese faces asked for, the first one present taking the characters: Simplified
// ones, or Traditional ones while the program speaks Traditional Chinese, so that each
// character has the form its readers expect.
QStringList faces();
void setTraditional(bool on);

// The font as it is, with those faces after its own family.
QFont withChineseFace(const QFont& font);

// The program's menus, dialogs and windows: the desktop's own face first, then the same
// Chinese face as the banner, in every locale (in a C or English one the system would
// otherwise take the Han characters from whichever face it finds first, a brush face
// even).
void useForApplication();

} // namespace ChineseFont
