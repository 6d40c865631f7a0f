#pragma once

#include <QColor>
#include <QDialog>

#include <QFont>
#include <array>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Font choice with colour: family, style, size, underline, strikeout, colour and script.
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontDialog(QWidget* parent = nullptr);

    void setCurrentFont(const QFont& font, const QColor& color);
    QFont selectedFont() const;
    QColor selectedColor() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void chooseColor();
    void setColor(const QColor& color);
    void scriptChanged();
    void updateSample();

    QFontComboBox* m_family = nullptr;
    QComboBox* m_style = nullptr;
    QSpinBox* m_size = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QPushButton* m_colorButton = nullptr;
    QComboBox* m_script = nullptr;
    QLabel* m_sample = nullptr;
    std::array<QLabel*, 6> m_captions {}; // 字体, 字形, 大小, 效果, 颜色, 字符集
    QDialogButtonBox* m_buttons = nullptr;
    QColor m_color = Qt::black;
    QFont m_base; // what the dialog does not offer (stretch, spacing...) is kept as given
};
