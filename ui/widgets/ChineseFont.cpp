#include "ChineseFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QWidget>

namespace ChineseFont {

namespace {

bool traditional = false;

} // namespace

void setTraditional(bool on)
{
    traditional = on;
}

QStringList faces()
{
    if (traditional) {
        return {
#ifdef Q_OS_WIN
            QStringLiteral("Microsoft JhengHei"),
#endif
            QStringLiteral("Noto Sans CJK TC"),
            QStringLiteral("Source Han Sans TC"),
            QStringLiteral("Noto Sans TC"),
            QStringLiteral("WenQuanYi Micro Hei"),
#ifndef Q_OS_WIN
            QStringLiteral("Microsoft JhengHei"),
#endif
        };
    }
    return {
#ifdef Q_OS_WIN
        QStringLiteral("Microsoft YaHei"),
#endif
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),
        QStringLiteral("Noto Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei"),
#ifndef Q_OS_WIN
        QStringLiteral("Microsoft YaHei"),
#endif
    };
}

QFont withChineseFace(const QFont& font)
{
    QFont withFace = font;
    QStringList families = font.families();
    if (families.isEmpty()) {
        families.append(font.family());
    }
    for (const QString& face : faces()) {
        if (!families.contains(face, Qt::CaseInsensitive)) {
            families.append(face);
        }
    }
    withFace.setFamilies(families);
    return withFace;
}

void useForApplication()
{
    // The desktop's face by the name the font database knows it by: a name that only
    // stands for one ("Sans Serif") would be passed over for the Chinese face, which would
    // then draw the Latin letters too.
    QFont font = QApplication::font();
    font.setFamilies({QFontInfo(font).family()});
    QApplication::setFont(withChineseFace(font));
    // Before the event loop runs, Qt tells no widget made already (the banner's menu).
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent changed(QEvent::ApplicationFontChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
}

} // namespace ChineseFont
