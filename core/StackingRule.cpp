#include "StackingRule.h"

namespace StackingRule {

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
    qsizetype lowestPopup = -1; // above the highest window
    for (qsizetype i = highestWindow + 1; i < bottomToTop.size(); ++i) {
        if (bottomToTop.at(i).kind == Kind::Popup) {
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
