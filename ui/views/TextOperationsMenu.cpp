/*
 * Builds a two-level menu of text operations whose items each run one StringFunction call on the
 * editor it is given. Items are created with empty captions, and retranslate() fills them in, both
 * at construction and on each language change. One LeftButtonOnly filter, owned by the menu, is
 * put on both the menu and its "移除" submenu so that only left-button presses and releases inside
 * either one reach Qt. The text-appending item first asks for the text in an input box parented to
 * dialogParent.
 */
#include "TextOperationsMenu.h"

#include "Controls.h"
#include "Dialogs.h"
#include "TextOperations.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>

namespace {

// Lets a menu's items be chosen with the left mouse button only: other buttons pressed
// or released on the menu do nothing (Qt would take any button's release as a choice).
class LeftButtonOnly : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the three button events are filtered; moves, keys and the rest pass through
        // unchanged.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The cast holds because the filter is installed only on the two QMenus in the
            // constructor.
            const auto* menu = static_cast<QWidget*>(watched);
            // A press outside the menu still closes it.
            if (mouse->button() != Qt::LeftButton && menu->rect().contains(mouse->position().toPoint())) {
                // Returning true swallows the event, so a right or middle release over an item
                // never triggers it.
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TextOperationsMenu::TextOperationsMenu(IEditor& editor, QWidget* dialogParent)
    : QMenu(dialogParent)
    , m_editor(editor)
    , m_dialogParent(dialogParent)
{
    setObjectName(QStringLiteral("PopupMenu2"));
    // The submenu's title is set in retranslate(), like every other caption.
    m_remove = addMenu(QString());
    m_remove->setObjectName(QStringLiteral("N3"));
    m_blankLines = AddMenuItem(m_remove, QString(), "B1");
    m_blanks = AddMenuItem(m_remove, QString(), "S1");
    m_remove->addSeparator();
    m_digits = AddMenuItem(m_remove, QString(), "N4");
    m_letters = AddMenuItem(m_remove, QString(), "L1");
    addSeparator();
    m_numbers = AddMenuItem(this, QString(), "mni_InsertNum");
    m_text = AddMenuItem(this, QString(), "mni_String");
    // retranslate() sets text on every action pointer, so it has to run after all six items and
    // the submenu exist.
    retranslate();

    connect(m_blankLines, &QAction::triggered, this, &TextOperationsMenu::onRemoveBlankLines);
    connect(m_blanks, &QAction::triggered, this, &TextOperationsMenu::onRemoveBlanks);
    connect(m_digits, &QAction::triggered, this, &TextOperationsMenu::onRemoveDigits);
    connect(m_letters, &QAction::triggered, this, &TextOperationsMenu::onRemoveLetters);
    connect(m_numbers, &QAction::triggered, this, &TextOperationsMenu::onInsertNumbers);
    connect(m_text, &QAction::triggered, this, &TextOperationsMenu::onAppendText);

    // Parented to the menu, so the filter is deleted with it; one instance serves both menus.
    auto* leftButtonOnly = new LeftButtonOnly(this);
    installEventFilter(leftButtonOnly);
    m_remove->installEventFilter(leftButtonOnly);
}

void TextOperationsMenu::retranslate()
{
    m_remove->setTitle(tr("移除"));
    //~ menu TextOperationsRemove
    m_blankLines->setText(tr("空行(&B)\tAlt+1"));
    //~ menu TextOperationsRemove
    m_blanks->setText(tr("空格(&S)\tAlt+2"));
    //~ menu TextOperationsRemove
    m_digits->setText(tr("数字(&N)\tAlt+3"));
    //~ menu TextOperationsRemove
    m_letters->setText(tr("字母(&L)\tAlt+4"));
    //~ menu TextOperations
    m_numbers->setText(tr("在最左边插入数字(&N)"));
    //~ menu TextOperations
    m_text->setText(tr("在最右边插入字符串(&L)"));
}

void TextOperationsMenu::changeEvent(QEvent* event)
{
    // LanguageChange is sent when the application's translators change; the captions are refreshed
    // before the base class handles the event.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QMenu::changeEvent(event);
}

void TextOperationsMenu::onRemoveBlankLines()
{
    StringFunction.ClearBlankLine(m_editor);
}

void TextOperationsMenu::onRemoveBlanks()
{
    StringFunction.ClearBlankSpace(m_editor);
}

void TextOperationsMenu::onRemoveDigits()
{
    StringFunction.ClearNum(m_editor);
}

void TextOperationsMenu::onRemoveLetters()
{
    StringFunction.ClearLetter(m_editor);
}

void TextOperationsMenu::onInsertNumbers()
{
    StringFunction.InsertNumber(m_editor);
}

void TextOperationsMenu::onAppendText()
{
    // Cancelled, or confirmed empty: nothing happens.
    QString text;
    // The operation runs only when the box is confirmed with a non-empty text.
    if (Dialogs::inputText(m_dialogParent, tr("放在每行的最右边的字符串"), &text) && !text.isEmpty()) {
        StringFunction.InsertString(m_editor, text);
    }
}
