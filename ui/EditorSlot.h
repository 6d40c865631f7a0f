#pragma once

#include "Editor.h"

#include <QtGlobal>

// An editor that forwards every operation to one set later. It lets an object that needs
// an editor (the rotation) exist before the editor widget is made; nothing may be asked
// of it before the target is set.
class EditorSlot : public IEditor
{
public:
    void setTarget(IEditor* target) { m_target = target; }

    QString text() const override { return target()->text(); }
    void setText(const QString& text) override { target()->setText(text); }
    int count() const override { return target()->count(); }
    QString line(int i) const override { return target()->line(i); }
    int lineStart(int i) const override { return target()->lineStart(i); }
    void select(int start, int length) override { target()->select(start, length); }
    void selectAll() override { target()->selectAll(); }
    void replaceSelection(const QString& text) override { target()->replaceSelection(text); }
    int caretLine() const override { return target()->caretLine(); }
    void scrollLines(int k) override { target()->scrollLines(k); }
    void scrollToLeftmost() override { target()->scrollToLeftmost(); }

private:
    IEditor* target() const
    {
        Q_ASSERT(m_target);
        return m_target;
    }

    IEditor* m_target = nullptr;
};
