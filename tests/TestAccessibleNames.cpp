#include "FontDialog.h"
#include "GlobalShortcuts.h"
#include "OptionsWindow.h"
#include "ShortcutsDialog.h"
#include "Translations.h"
#include "UiLanguage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMultiHash>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

using Language = UiLanguage::Language;

namespace {

// Shortcuts that can be bound, none of them bound yet: every field and button is there
// and enabled.
class FreeShortcuts : public GlobalShortcuts
{
public:
    bool canGrab() const override { return true; }
    QString whyNot() const override { return {}; }
    QKeySequence boundTo(Action action) const override { return m_bound[size_t(action)]; }

    QString bind(Action action, const QKeySequence& keys) override
    {
        m_bound[size_t(action)] = keys;
        return {};
    }

private:
    std::array<QKeySequence, ActionCount> m_bound;
};

bool hasHan(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) {
            return true;
        }
    }
    return false;
}

// A caption as a name: "字体(&F):" is "字体", "&Font:" is "Font".
QString captionName(QString caption)
{
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    caption.remove(QRegularExpression(QStringLiteral("[:：]\\s*$")));
    return caption.trimmed();
}

bool isLabelledBy(QAccessibleInterface* field, const QLabel* label)
{
    const auto relations = field->relations(QAccessible::Label);
    return std::any_of(relations.cbegin(), relations.cend(), [label](const auto& relation) {
        return relation.first->object() == label;
    });
}

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QLatin1String(widget->metaObject()->className()));
}

using WindowMaker = std::function<std::unique_ptr<QWidget>(GlobalShortcuts&)>;

} // namespace

Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(WindowMaker)

// What a screen reader says of each control the keyboard reaches: its name, in the
// language of the windows.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void everyControlNamed_data();
    void everyControlNamed();
};

void TestAccessibleNames::everyControlNamed_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<Language>("language");

    const QList<std::pair<const char*, WindowMaker>> windows {
        {"options",
         [](GlobalShortcuts&) {
             return std::make_unique<OptionsWindow>();
         }},
        {"shortcuts",
         [](GlobalShortcuts& shortcuts) {
             return std::make_unique<ShortcutsDialog>(shortcuts, ShortcutTexts());
         }},
        {"font",
         [](GlobalShortcuts&) {
             return std::make_unique<FontDialog>();
         }},
    };
    const QList<std::pair<const char*, Language>> languages {
        {"Simplified", Language::Simplified},
        {"Traditional", Language::Traditional},
        {"English", Language::English},
    };
    for (const auto& [window, make] : windows) {
        for (const auto& [languageName, language] : languages) {
            QTest::addRow("%s %s", window, languageName) << make << language;
        }
    }
}

void TestAccessibleNames::everyControlNamed()
{
    QFETCH(WindowMaker, make);
    QFETCH(Language, language);

    FreeShortcuts shortcuts;
    const std::unique_ptr<QWidget> window = make(shortcuts);
    // The language is chosen with the window open: its names follow the change.
    QList<QTranslator*> translators = Translations::install(language, Translations::Catalog::Windows, qApp);
    QCoreApplication::processEvents();
    const auto removeTranslators = qScopeGuard([&] {
        Translations::remove(translators);
        QCoreApplication::processEvents();
    });

    // Every fault at once, so that one row shows all there is to mend in the window.
    QStringList faults;
    QMultiHash<QString, QString> controlsByName; // two controls of one name cannot be told apart
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A part of a control that hands the focus on to it (the line in a spin box) is
        // read as part of that control.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || !widget->isVisibleTo(window.get())) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible, qPrintable(describe(widget)));
        const QString name = accessible->text(QAccessible::Name);
        controlsByName.insert(name, describe(widget));
        if (name.trimmed().isEmpty()) {
            faults << QStringLiteral("no name: ") + describe(widget);
        } else if (language == Language::English && hasHan(name)) {
            faults << QStringLiteral("not English: ") + describe(widget) + QStringLiteral(": ") + name;
        }
    }
    // A field with a caption is named after it, or labelled by it where Qt names the field
    // after what it holds (a combo box on Linux: the screen reader reads the caption too).
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        // A caption with a key (字体(&F):) takes the focus to its field, and shows its & without one.
        if (!field && label->textFormat() != Qt::RichText && label->isVisibleTo(window.get())
            && QString(label->text()).remove(QStringLiteral("&&")).contains(QLatin1Char('&'))) {
            faults << QStringLiteral("no field: ") + label->text();
        }
        if (!field || qobject_cast<QAbstractButton*>(field) || !field->isVisibleTo(window.get())) {
            continue; // a button says what it does
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        const QString name = accessible->text(QAccessible::Name);
        if (name != captionName(label->text()) && !isLabelledBy(accessible, label)) {
            faults << QStringLiteral("not its caption: ") + describe(field) + QStringLiteral(": ") + name
                    + QStringLiteral(" / ") + label->text();
        }
    }
    for (const QString& name : controlsByName.uniqueKeys()) {
        const QStringList controls = controlsByName.values(name);
        if (!name.isEmpty() && controls.size() > 1) {
            faults << QStringLiteral("one name: ") + name + QStringLiteral(": ") + controls.join(QStringLiteral(", "));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestAccessibleNames)
#include "TestAccessibleNames.moc"
