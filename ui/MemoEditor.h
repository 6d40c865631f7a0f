#pragma once

#include "Editor.h"

#include <QPlainTextEdit>

// The options window's editor: a plain-text editor that never wraps, exposing the
// quote list through IEditor. Lines are text blocks; positions count each break as
// two characters (CR LF), as the quote logic expects.
class TMemoEditor : public QPlainTextEdit, public IEditor
{
    Q_OBJECT

public:
    explicit TMemoEditor(QWidget* parent = nullptr);

    QString text() const override;
    void setText(const QString& text) override;
    int count() const override;
    QString line(int i) const override;
    int lineStart(int i) const override;
    void select(int start, int length) override;
    void selectAll() override;
    void replaceSelection(const QString& text) override;
    int caretLine() const override;
    void scrollLines(int k) override;
    void scrollToLeftmost() override;

signals:
    // Fires once after every real change of the text, typed or set.
    void memoChanged();
};
