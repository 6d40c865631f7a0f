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

// The same families in either script: the free faces by their script's suffix, and
// Windows' own face of that script first on Windows, last elsewhere.
QStringList faces()
{
    const QString script = traditional ? QStringLiteral("TC") : QStringLiteral("SC");
    const QString windowsFace = traditional ? QStringLiteral("Microsoft JhengHei") : QStringLiteral("Microsoft YaHei");
    QStringList families {QStringLiteral("Noto Sans CJK ") + script,
                          QStringLiteral("Source Han Sans ") + script,
                          QStringLiteral("Noto Sans ") + script,
                          QStringLiteral("WenQuanYi Micro Hei")};
#ifdef Q_OS_WIN
    families.prepend(windowsFace);
#else
    families.append(windowsFace);
#endif
    return families;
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
