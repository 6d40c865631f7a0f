#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

// Font choice with colour: family, style, size, underline, strikeout, colour and script.
class TFontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFontDialog(QWidget* parent = nullptr);

    void setCurrentFont(const QFont& font, const QColor& color);
    QFont selectedFont() const;
    QColor selectedColor() const;
};
