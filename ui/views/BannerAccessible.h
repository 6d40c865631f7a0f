#pragma once

#include <QAccessibleWidget>

class BannerWindow;

// What a screen reader finds of the banner: a label whose name is the line it shows, the
// whole line in one row as "mottobar --current" prints it, not the part that fits.
class BannerAccessible : public QAccessibleWidget
{
public:
    explicit BannerAccessible(BannerWindow* banner);

    QString text(QAccessible::Text t) const override;

    // Makes the banner known to Qt's accessibility, once per program.
    static void install();

private:
    BannerWindow* banner() const;
};
