#pragma once

#include <QIcon>

// An icon for a menu item that can be checked: unchecked it is the picture as it is,
// checked it carries a round green badge with a white tick in its lower right corner, so
// that the state reads at a glance on a light and on a dark menu (the styles only draw a
// faint frame around a checked item's picture). Drawn at any size and scale.
QIcon CheckedIcon(const QIcon& picture);
