/*
 * Gives screen readers an accessible object for each BannerWindow: install() registers a factory
 * with Qt once, the factory builds a BannerAccessible for that class only, and its name is the
 * banner's text flattened to one line.
 */
#include "BannerAccessible.h"

#include "BannerWindow.h"
#include "QuoteText.h"

namespace {

QAccessibleInterface* bannerInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(BannerWindow::staticMetaObject.className())) {
        if (auto* banner = qobject_cast<BannerWindow*>(object)) {
            return new BannerAccessible(banner);
        }
    }
    // Null for any other class leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

BannerAccessible::BannerAccessible(BannerWindow* banner)
    : QAccessibleWidget(banner, QAccessible::StaticText)
{ }

BannerWindow* BannerAccessible::banner() const
{
    return static_cast<BannerWindow*>(widget());
}

QString BannerAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        return QuoteText::asOneLine(banner()->text());
    }
    return QAccessibleWidget::text(t);
}

void BannerAccessible::install()
{
    // A function-local static runs the lambda once, so repeated calls register the factory only
    // one time.
    static const bool installed = [] {
        QAccessible::installFactory(bannerInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
