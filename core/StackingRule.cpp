#include "StackingRule.h"

namespace StackingRule {

namespace {

// Stays when nothing shown lies between the banner and the window above it.
Placement directlyBelow(const QList<Stacked>& bottomToTop, qsizetype banner, qsizetype above)
{
    bool direct = banner < above;
    for (qsizetype i = banner + 1; direct && i < above; ++i) {
        direct = bottomToTop.at(i).kind == Kind::Ignored;
    }
    if (direct) {
        return {};
    }
    return {Placement::Below, bottomToTop.at(above).id};
}

} // namespace

Placement place(const QList<Stacked>& bottomToTop)
{
    qsizetype banner = -1;
    qsizetype highestWindow = -1;
    for (qsizetype i = 0; i < bottomToTop.size(); ++i) {
        const Kind kind = bottomToTop.at(i).kind;
        if (kind == Kind::Banner && banner < 0) {
            banner = i;
        } else if (kind == Kind::Window) {
            highestWindow = i;
        }
    }
    if (banner < 0) {
        return {};
    }
    // A dialog of the program's own that the window manager put below another window (a
    // panel keeps a layer above ordinary windows): the banner goes directly below it all
    // the same, never over it.
    for (qsizetype i = 0; i < highestWindow; ++i) {
        if (bottomToTop.at(i).kind == Kind::OwnDialog) {
            return directlyBelow(bottomToTop, banner, i);
        }
    }
    qsizetype lowestPopup = -1; // above the highest window
    for (qsizetype i = highestWindow + 1; i < bottomToTop.size(); ++i) {
        const Kind kind = bottomToTop.at(i).kind;
        if (kind == Kind::Popup || kind == Kind::OwnDialog) {
            lowestPopup = i;
            break;
        }
    }
    const bool aboveWindows = banner > highestWindow;
    const bool belowPopups = lowestPopup < 0 || banner < lowestPopup;
    if (aboveWindows && belowPopups) {
        return {};
    }
    if (lowestPopup >= 0) {
        return {Placement::Below, bottomToTop.at(lowestPopup).id};
    }
    return {Placement::Top, 0};
}

} // namespace StackingRule
