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

private:
    void onRemoveBlankLines();
    void onRemoveBlanks();
    void onRemoveDigits();
    void onRemoveLetters();
    void onInsertNumbers();
    void onAppendText();

    IEditor& m_editor;
    QWidget* m_dialogParent;
};
