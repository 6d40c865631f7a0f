#pragma once

#include <QMenu>

class IEditor;

// The drop-down menu of the "字符串操作" tool button: each item applies one text
// operation to the quote editor, as one edit that one undo takes back. Items are chosen
// with the left mouse button only; the shortcuts shown beside the captions run nothing,
// and the editor types nothing for them either (see MemoEditor).
class TextOperationsMenu : public QMenu
{
    Q_OBJECT

public:
    // dialogParent owns the input box of "在最右边插入字符串(&L)".
    TextOperationsMenu(IEditor& editor, QWidget* dialogParent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void onRemoveBlankLines();
    void onRemoveBlanks();
    void onRemoveDigits();
    void onRemoveLetters();
    void onInsertNumbers();
    void onAppendText();

    QMenu* m_remove = nullptr;
    QAction* m_blankLines = nullptr;
    QAction* m_blanks = nullptr;
    QAction* m_digits = nullptr;
    QAction* m_letters = nullptr;
    QAction* m_numbers = nullptr;
    QAction* m_text = nullptr;
    IEditor& m_editor;
    QWidget* m_dialogParent;
};
