// The program's menus and windows draw their Chinese in one face, the banner's, in every
// locale: in a C or English one the system would take the Han characters from whichever
// face it finds first (a brush face, when fonts-arphic-ukai is installed).
//
// Run in the C and the en_US locales (tests/CMakeLists.txt).

#include "ChineseFont.h"
#include "ImageList.h"
#include "ProgramUnderTest.h"
#include "TestFiles.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <memory>

namespace {

bool isHan(QChar c)
{
    return c.script() == QChar::Script_Han;
}

// The faces the glyphs of the text's Han characters come from, each laid out in the font.
QStringList hanFaces(const QString& text, const QFont& font)
{
    QStringList faces;
    for (const QChar c : text) {
        if (!isHan(c)) {
            continue;
        }
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (!faces.contains(run.rawFont().familyName())) {
                faces.append(run.rawFont().familyName());
            }
        }
    }
    return faces;
}

} // namespace

class TestInterfaceFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menusAndLabelsUseTheBannersFace();

private:
    QString m_face;
};

void TestInterfaceFont::initTestCase()
{
    InitResources();
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : ChineseFont::faces()) {
        if (installed.contains(face, Qt::CaseInsensitive)) {
            m_face = face;
            break;
        }
    }
    if (m_face.isEmpty()) {
        QSKIP("no Simplified Chinese face of the program's is installed");
    }
}

void TestInterfaceFont::menusAndLabelsUseTheBannersFace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("mottobar.ini")), "[MainForm]\r\nAutoMerge=0\r\n"));
    ProgramUnderTest form(dir.filePath(QStringLiteral("mottobar")));

    QStringList wrong;
    const auto check = [&](const QString& where, const QString& text, const QFont& font) {
        if (!std::any_of(text.cbegin(), text.cend(), isHan)) {
            return;
        }
        const QStringList faces = hanFaces(text, font);
        if (faces != QStringList {m_face}) {
            wrong << QStringLiteral("%1 \"%2\": %3").arg(where, text, faces.join(QStringLiteral(", ")));
        }
    };
    QList<QMenu*> menus {form.app->trayMenu(), form.Form1->menu()};
    for (int i = 0; i < menus.size(); ++i) {
        for (QAction* action : menus.at(i)->actions()) {
            check(QStringLiteral("menu item"), action->text(), menus.at(i)->font());
            if (action->menu()) {
                menus.append(action->menu());
            }
        }
    }
    const QList<QWidget*> controls = form.window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->objectName() != QStringLiteral("Label1")) { // the preview has the user's font
                check(QStringLiteral("label"), label->text(), label->font());
            }
        } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {
            check(QStringLiteral("button"), box->text(), box->font());
        }
    }
    QVERIFY2(wrong.isEmpty(),
             qPrintable(QStringLiteral("Han characters not in %1:\n").arg(m_face) + wrong.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestInterfaceFont)
#include "TestInterfaceFont.moc"
