#include "TextOperationsMenu.h"

#include "Controls.h"
#include "Dialogs.h"
#include "TextOperations.h"

#include <QAction>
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
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* menu = static_cast<QWidget*>(watched);
            // A press outside the menu still closes it.
            if (mouse->button() != Qt::LeftButton && menu->rect().contains(mouse->position().toPoint())) {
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
    QMenu* remove = addMenu(QStringLiteral("移除"));
    remove->setObjectName(QStringLiteral("N3"));
    QAction* blankLines = AddMenuItem(remove, QStringLiteral("空行(&B)\tAlt+1"), "B1");
    QAction* blanks = AddMenuItem(remove, QStringLiteral("空格(&S)\tAlt+2"), "S1");
    remove->addSeparator();
    QAction* digits = AddMenuItem(remove, QStringLiteral("数字(&N)\tAlt+3"), "N4");
    QAction* letters = AddMenuItem(remove, QStringLiteral("字母(&L)\tAlt+4"), "L1");
    addSeparator();
    QAction* numbers = AddMenuItem(this, QStringLiteral("在最左边插入数字(&N)"), "mni_InsertNum");
    QAction* text = AddMenuItem(this, QStringLiteral("在最右边插入字符串(&L)"), "mni_String");

    connect(blankLines, &QAction::triggered, this, &TextOperationsMenu::onRemoveBlankLines);
    connect(blanks, &QAction::triggered, this, &TextOperationsMenu::onRemoveBlanks);
    connect(digits, &QAction::triggered, this, &TextOperationsMenu::onRemoveDigits);
    connect(letters, &QAction::triggered, this, &TextOperationsMenu::onRemoveLetters);
    connect(numbers, &QAction::triggered, this, &TextOperationsMenu::onInsertNumbers);
    connect(text, &QAction::triggered, this, &TextOperationsMenu::onAppendText);

    auto* leftButtonOnly = new LeftButtonOnly(this);
    installEventFilter(leftButtonOnly);
    remove->installEventFilter(leftButtonOnly);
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
    if (Dialogs::inputText(m_dialogParent, QStringLiteral("放在每行的最右边的字符串"), &text) && !text.isEmpty()) {
        StringFunction.InsertString(m_editor, text);
    }
}
