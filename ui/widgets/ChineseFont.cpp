#include "ChineseFont.h"

#include <QApplication>

namespace ChineseFont {

QStringList faces()
{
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
    QApplication::setFont(withChineseFace(QApplication::font()));
}

} // namespace ChineseFont
