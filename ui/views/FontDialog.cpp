/*
 * Builds a font-and-colour picker: six captioned rows over a sample label and OK/Cancel buttons.
 * setCurrentFont loads a font and colour into the fields. Every field change calls updateSample,
 * which rebuilds the font through selectedFont and shows it in the sample. selectedFont starts
 * from the font last given, so attributes the dialog has no field for survive. Captions and item
 * texts come from retranslate, at construction and on each language change.
 */
#include "FontDialog.h"

#include "Settings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <type_traits>

#include <algorithm>
#include <cmath>

namespace {

// Style rows: regular, italic, bold, bold italic.
enum StyleRow { Regular = 0, Italic = 1, Bold = 2, BoldItalic = 3 };

constexpr int MinSize = MinFontSize;
constexpr int MaxSize = MaxFontSize;
// The sample's largest point size, whatever size is chosen.
constexpr int MaxSampleSize = 48;

// A 16×16 square filled with the colour, used as the colour button's icon.
QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A caption without its mnemonic and colon: "字体(&F):" is "字体", "&Font:" is "Font".
QString fieldName(QString caption)
{
    // The parenthesised mnemonic goes first; removing the lone '&' first would leave "(C)" behind.
    // Both the ASCII and the full-width colon are dropped.
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    caption.remove(QRegularExpression(QStringLiteral("[:：]\\s*$")));
    return caption.trimmed();
}

} // namespace

FontDialog::FontDialog(QWidget* parent)
    : QDialog(parent)
{
    m_family = new QFontComboBox(this);
    m_style = new QComboBox(this);
    // Four empty items whose indices match StyleRow; their texts are set in retranslate.
    m_style->addItems({QString(), QString(), QString(), QString()});
    m_size = new QSpinBox(this);
    m_size->setRange(MinSize, MaxSize);
    m_underline = new QCheckBox(this);
    m_strikeOut = new QCheckBox(this);
    m_colorButton = new QPushButton(this);
    m_script = new QComboBox(this);
    // Each item's data holds its writing system as an int, which scriptChanged reads back; the
    // first item, Any, is captioned in retranslate.
    m_script->addItem(QString(), int(QFontDatabase::Any));
    for (int i = int(QFontDatabase::Any) + 1; i < int(QFontDatabase::WritingSystemsCount); ++i) {
        const auto system = QFontDatabase::WritingSystem(i);
        m_script->addItem(QFontDatabase::writingSystemName(system), i);
    }
    m_sample = new QLabel(QStringLiteral("AaBbYyZz 微软中文软件"), this);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(60);
    m_sample->setFrameShape(QFrame::StyledPanel);

    auto* effects = new QHBoxLayout;
    effects->addWidget(m_underline);
    effects->addWidget(m_strikeOut);
    effects->addStretch();

    // Each caption a label of its own, the buddy of its field (QFormLayout makes a label the
    // buddy only when it makes the label itself), so that its mnemonic reaches the field.
    auto* form = new QFormLayout;
    int row = 0;
    // Each call takes the next m_captions slot through the shared counter, so the six calls must
    // stay in the order of the captions in retranslate. The effects row is a layout, not a widget,
    // so it gets no buddy.
    const auto addRow = [this, form, &row](auto* field) {
        auto* caption = m_captions[size_t(row++)] = new QLabel(this);
        if constexpr (std::is_base_of_v<QWidget, std::remove_pointer_t<decltype(field)>>) {
            caption->setBuddy(field);
        }
        form->addRow(caption, field);
    };
    addRow(m_family);
    addRow(m_style);
    addRow(m_size);
    addRow(effects);
    addRow(m_colorButton);
    addRow(m_script);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_sample);
    layout->addWidget(m_buttons);

    connect(m_colorButton, &QPushButton::clicked, this, &FontDialog::chooseColor);
    connect(m_script, &QComboBox::currentIndexChanged, this, &FontDialog::scriptChanged);
    connect(m_family, &QFontComboBox::currentFontChanged, this, &FontDialog::updateSample);
    connect(m_style, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    connect(m_size, &QSpinBox::valueChanged, this, &FontDialog::updateSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(m_strikeOut, &QCheckBox::toggled, this, &FontDialog::updateSample);

    // Gives the button its swatch and draws the sample; retranslate then replaces the button's hex
    // text with its caption, and a later setColor shows the hex again.
    setColor(m_color);
    retranslate();
}

void FontDialog::retranslate()
{
    setWindowTitle(tr("字体"));
    // Same order as StyleRow.
    const QStringList styles {tr("常规"), tr("倾斜"), tr("粗体"), tr("粗偏斜体")};
    for (int i = 0; i < styles.size(); ++i) {
        m_style->setItemText(i, styles.at(i));
    }
    m_underline->setText(tr("下划线(&U)"));
    m_strikeOut->setText(tr("删除线(&K)"));
    m_colorButton->setText(tr("选择..."));
    m_script->setItemText(0, tr("全部"));
    const QStringList captions {
        tr("字体(&F):"), tr("字形(&Y):"), tr("大小(&S):"), tr("效果:"), tr("颜色(&C):"), tr("字符集(&R):")};
    for (int row = 0; row < captions.size(); ++row) {
        m_captions[size_t(row)]->setText(captions.at(row));
    }
    // A screen reader names a combo box after its item and a spin box not at all: the
    // fields are named after their captions.
    m_family->setAccessibleName(fieldName(captions.at(0)));
    m_style->setAccessibleName(fieldName(captions.at(1)));
    m_size->setAccessibleName(fieldName(captions.at(2)));
    m_script->setAccessibleName(fieldName(captions.at(5)));
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
}

void FontDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QDialog::changeEvent(event);
}

void FontDialog::setCurrentFont(const QFont& font, const QColor& color)
{
    m_base = font;
    m_family->setCurrentFont(font);
    // A family the system lacks is still shown and kept under its own name.
    if (m_family->currentText() != font.family()) {
        m_family->setEditText(font.family());
    }
    // DemiBold (600) and heavier count as bold, Medium (500) does not; selectedFont then sets
    // Bold, so a 600-weight font comes back as 700.
    const bool bold = font.weight() >= QFont::DemiBold;
    const bool italic = font.italic();
    m_style->setCurrentIndex(bold ? (italic ? BoldItalic : Bold) : (italic ? Italic : Regular));
    double points = font.pointSizeF();
    // A pixel-sized font has no point size (-1); QFontInfo gives the size it resolves to.
    if (points <= 0) {
        points = QFontInfo(font).pointSizeF();
    }
    // Rounded to a whole point, e.g. 10.5 becomes 11; the spin box clamps it to MinSize–MaxSize.
    m_size->setValue(int(std::lround(points)));
    m_underline->setChecked(font.underline());
    m_strikeOut->setChecked(font.strikeOut());
    setColor(color);
    updateSample();
}

QFont FontDialog::selectedFont() const
{
    QFont font = m_base;
    const QString family = m_family->currentText().trimmed();
    // An empty family field keeps the base font's family.
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    const int style = m_style->currentIndex();
    font.setBold(style == Bold || style == BoldItalic);
    font.setItalic(style == Italic || style == BoldItalic);
    // Always a whole point size, so a pixel-sized base font comes back point-sized.
    font.setPointSize(m_size->value());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    return font;
}

QColor FontDialog::selectedColor() const
{
    return m_color;
}

void FontDialog::chooseColor()
{
    // getColor returns an invalid colour when cancelled, and the current colour stays.
    const QColor chosen = QColorDialog::getColor(m_color, this, tr("颜色"));
    if (chosen.isValid()) {
        setColor(chosen);
    }
}

void FontDialog::setColor(const QColor& color)
{
    // An invalid colour falls back to black.
    m_color = color.isValid() ? color : QColor(Qt::black);
    m_colorButton->setIcon(swatch(m_color));
    // Shows the colour as upper-case hex, e.g. "#FF8000".
    m_colorButton->setText(m_color.name(QColor::HexRgb).toUpper());
    updateSample();
}

void FontDialog::scriptChanged()
{
    const QString family = m_family->currentText();
    // Changing the writing system refills the family list and can change its current item;
    // restoring the edit text keeps the chosen family.
    m_family->setWritingSystem(QFontDatabase::WritingSystem(m_script->currentData().toInt()));
    m_family->setEditText(family);
}

void FontDialog::updateSample()
{
    if (!m_sample) {
        return;
    }
    QFont font = selectedFont();
    // E.g. a chosen 72 pt is shown at 48 pt, while selectedFont still returns 72 pt.
    font.setPointSize(std::min(font.pointSize(), MaxSampleSize)); // keep the dialog on screen
    m_sample->setFont(font);
    QPalette colors = m_sample->palette();
    // The sample's text colour comes from its palette's WindowText role.
    colors.setColor(QPalette::WindowText, m_color);
    m_sample->setPalette(colors);
}
