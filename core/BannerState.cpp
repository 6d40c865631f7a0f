/*
 * Decides from the Conditions flags whether the banner shows and builds the tray tip's leading
 * lines. Both use isHiddenForBusy.
 */
#include "BannerState.h"

#include <QCoreApplication>

namespace BannerState {

bool isHiddenForBusy(const Conditions& c)
{
    return c.hideWhenBusy && c.busy;
}

bool isShown(const Conditions& c)
{
    const bool fullScreen = c.hideInFullScreen && c.fullScreen;
    // Any one hiding reason is enough to hide the banner.
    return !c.optionsShown && !c.hiddenByUser && !c.paused && !fullScreen && !isHiddenForBusy(c);
}

QString tipHead(const Conditions& c, const QString& pauseTip)
{
    QString head;
    if (isHiddenForBusy(c)) {
        head = QCoreApplication::translate("BannerState", "免打扰中，已隐藏\n");
    }
    if (c.paused && !pauseTip.isEmpty()) {
        head += pauseTip + QLatin1Char('\n');
    }
    return head;
}

} // namespace BannerState
