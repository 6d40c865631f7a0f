#pragma once

#include <QString>

// When the banner shows and what the tray tip says above the line: the rules that join
// the user's choices with what the desktop says.
namespace BannerState {

struct Conditions
{
    bool optionsShown = false; // the options window is up
    bool hiddenByUser = false; // "显示/隐藏横幅"
    bool paused = false;
    bool hideInFullScreen = false; // "全屏时隐藏(&F)"
    bool fullScreen = false; // a full-screen window is active on the banner's monitor
    bool hideWhenBusy = true; // "免打扰时隐藏(&D)"
    bool busy = false; // the desktop says not to disturb
};

bool isShown(const Conditions& conditions);
// True while do-not-disturb is what keeps it hidden (whatever else does too).
bool isHiddenForBusy(const Conditions& conditions);
// The lines the tray tip puts above the line: do-not-disturb first, then the pause's own
// (pauseTip, empty when no pause runs); empty when there is nothing to say.
QString tipHead(const Conditions& conditions, const QString& pauseTip);

// The band's opacity while the pointer rests on it and the band is locked.
constexpr double FadedOpacity = 0.25;
// Faded while locked with the pointer on the band.
inline bool isFaded(bool locked, bool pointerOver)
{
    return locked && pointerOver;
}

} // namespace BannerState
