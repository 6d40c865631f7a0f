#include "OptionsWindow.h"

#include "AnchorLayout.h"
#include "ChineseFont.h"
#include "ComboCompleter.h"
#include "Controls.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "FontDialog.h"
#include "ImageList.h"
#include "MemoEditor.h"
#include "TextOperationsMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>
#include <climits>
#include <utility>

namespace {

const QSize DesignClientSize(752, 423);
const QSize PreviewBoxSize(738, 73);
const QSize QuoteBoxSize(738, 297);
// A moved window whose edge comes closer than this to the same edge of the work area is
// put on that edge.
const int SnapDistance = 10;

const Qt::Edges RightTop = Qt::RightEdge | Qt::TopEdge;
const Qt::Edges RightBottom = Qt::RightEdge | Qt::BottomEdge;
const Qt::Edges LeftBottom = Qt::LeftEdge | Qt::BottomEdge;
const Qt::Edges LeftRightTop = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge;
const Qt::Edges LeftRightBottom = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
const Qt::Edges AllEdges = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;

// The small captions get fixed boxes with room for their text: measuring text at start-up
// would load fonts that only the options window needs.
const QSize CaptionSize(34, 16);
const QSize UnitSize(20, 16);

QFont fontOf(const QString& family, int pointSize, bool bold = false)
{
    QFont font(family);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

Qt::WindowFlags optionsWindowFlags()
{
    // A sizable frame with the close box and the system menu only, above other windows.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
}

// The design's 8 pt, in the desktop's own family (Tahoma is a Windows font, and looking up
// a family the system lacks costs start-up time for nothing), with the Chinese face.
QFont designFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return ChineseFont::withChineseFace(font);
}

template<typename Widget> Widget* named(Widget* widget, const char* objectName)
{
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

} // namespace

OptionsWindow::OptionsWindow(QWidget* parent)
    : QWidget(parent, optionsWindowFlags())
{
    setObjectName(QStringLiteral("Form2"));
    setFont(designFont()); // the editor's lines and the captions

    resize(DesignClientSize);

    auto* layout = new AnchorLayout(this, DesignClientSize);
    buildPreview();
    layout->addWidget(m_previewGroup, QRect(6, 8, 738, 73), LeftRightTop);

    m_cancelButton = named(new QPushButton(this), "btn_Cancel");
    m_okButton = named(new QPushButton(this), "btn_OK");
    // The window, not the buttons, handles Enter and Esc (handleDialogKey).
    m_cancelButton->setAutoDefault(false);
    m_okButton->setAutoDefault(false);
    m_okButton->setDefault(true);
    layout->addWidget(m_cancelButton, QRect(669, 390, 75, 25), RightBottom);
    layout->addWidget(m_okButton, QRect(588, 390, 75, 25), RightBottom);

    buildQuoteGroup();
    layout->addWidget(m_quoteGroup, QRect(6, 86, 738, 297), AllEdges);

    buildCheckBoxes();
    layout->addWidget(m_autoMergeBox, QRect(8, 398, 97, 17), LeftBottom);
    layout->addWidget(m_transparentBox, QRect(111, 398, 73, 17), LeftBottom);
    layout->addWidget(m_randomBox, QRect(190, 398, 73, 17), LeftBottom);
    layout->addWidget(m_outlineBox, QRect(269, 398, 73, 17), LeftBottom);

    setKeyboardOrder();
    connectControls();
    retranslate();
    m_resizedGeometry = geometry();
    m_lastSize = size();
}

OptionsWindow::~OptionsWindow() = default;

// The application's font has changed its Chinese face (see ChineseFont::setTraditional).
void OptionsWindow::useChineseFace()
{
    setFont(designFont());
    m_previewLabel->setFont(ChineseFont::withChineseFace(m_previewFont));
}

// Every caption, hint and title in the language of the moment.
void OptionsWindow::retranslate()
{
    // "选项", with the mark of unsaved edits in the editor while there are some.
    setWindowTitle(tr("选项[*]"));
    m_cancelButton->setText(tr("取消"));
    m_okButton->setText(tr("确定"));
    if (!m_previewGroup->title().isEmpty()) {
        m_previewGroup->setTitle(tr("预览"));
    }
    m_previewLabel->setToolTip(tr("单击设置字体..."));
    m_folderLabel->setText(tr("文件:"));
    if (!m_dataFolder.isEmpty()) {
        setDataFolder(m_dataFolder);
    }
    m_intervalCaption->setText(tr("间隔:"));
    m_unitLabel->setText(tr("秒"));
    m_reloadButton->setText(tr("重新读取"));
    m_keepEditingButton->setText(tr("继续编辑"));
    showChangedFileName();
    nameToolButtons();
    const QString mergeHint = tr("将所有的TXT文件里的内容合并到all.txt中");
    m_mergeButton->setToolTip(mergeHint);
    m_mergeButton->setAccessibleDescription(mergeHint);
    // What a screen reader says of the fields: a spin box has no name of its own, the editor
    // has no caption. A combo box is named after its item on Linux, with its caption as its
    // label; elsewhere by the name given here.
    m_fileBox->setAccessibleName(tr("文件"));
    m_intervalBox->setAccessibleName(tr("间隔"));
    m_quoteEditor->setAccessibleName(tr("格言"));
    m_autoMergeBox->setText(tr("自动合并文件"));
    m_autoMergeBox->setToolTip(mergeHint);
    m_transparentBox->setText(tr("背景透明"));
    m_transparentBox->setToolTip(tr("文字透明"));
    m_randomBox->setText(tr("随机出"));
    m_randomBox->setToolTip(tr("随机出"));
    m_outlineBox->setText(tr("文字描边"));
    m_outlineBox->setToolTip(tr("背景透明时给文字加上衬边，在任何背景上都看得清"));
}

// The tool buttons show only images: their tips name them, and so do their names.
void OptionsWindow::nameToolButtons()
{
    const QList<std::pair<QToolButton*, QString>> names {
        {m_newButton, tr("新建")},
        {m_deleteButton, tr("删除文件")},
        {m_saveButton, tr("保存")},
        {m_textOperationsButton, tr("字符串操作")},
    };
    for (const auto& [button, name] : names) {
        button->setToolTip(name);
        button->setAccessibleName(name);
    }
    m_mergeButton->setAccessibleName(tr("合并文件"));
}

void OptionsWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

// --- building ---------------------------------------------------------------------

void OptionsWindow::buildPreview()
{
    // Its caption "预览" comes with the first showing (prepareFirstShowing): a caption
    // is measured at once, which would load fonts the banner does not need.
    m_previewGroup = named(new QGroupBox(this), "GroupBox1");
    auto* layout = new AnchorLayout(m_previewGroup, PreviewBoxSize);
    m_previewLabel = named(new ClickLabel(QStringLiteral("Hello World!"), m_previewGroup), "Label1");
    // Lines are shown as they are: no rich text, no accelerator marks.
    m_previewLabel->setTextFormat(Qt::PlainText);
    m_previewFont = fontOf(QStringLiteral("微软雅黑"), 18, true);
    m_previewLabel->setFont(ChineseFont::withChineseFace(m_previewFont));
    m_previewLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_previewLabel->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_previewLabel, QRect(2, 15, 734, 56), AllEdges);
}

void OptionsWindow::buildQuoteGroup()
{
    m_quoteGroup = named(new QGroupBox(this), "GroupBox2");
    auto* layout = new AnchorLayout(m_quoteGroup, QuoteBoxSize);

    m_folderLabel = named(new ClickLabel(QString(), m_quoteGroup), "Label5");
    m_folderLabel->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_folderLabel, QRect(QPoint(9, 13), CaptionSize));

    m_fileBox = named(new DropDownComboBox(m_quoteGroup), "ComboBox1");
    m_fileBox->setEditable(true);
    m_fileBox->setInsertPolicy(QComboBox::NoInsert);
    m_fileBox->setEditText(QStringLiteral("all.txt"));
    layout->addWidget(m_fileBox, QRect(43, 12, 195, 21));
    m_folderLabel->setBuddy(m_fileBox);

    buildToolBar();
    layout->addWidget(m_toolBar, QRect(242, 12, 160, 22));

    m_intervalCaption = named(new QLabel(m_quoteGroup), "Label2");
    layout->addWidget(m_intervalCaption, QRect(QPoint(601, 15), CaptionSize), RightTop);

    m_intervalBox = named(new QSpinBox(m_quoteGroup), "SpinEdit1");
    // No bounds: the arrows go below 0 as well.
    m_intervalBox->setRange(INT_MIN, INT_MAX);
    m_intervalBox->setValue(1);
    layout->addWidget(m_intervalBox, QRect(635, 12, 76, 22), RightTop);
    m_intervalCaption->setBuddy(m_intervalBox);

    m_unitLabel = named(new QLabel(m_quoteGroup), "Label3");
    layout->addWidget(m_unitLabel, QRect(QPoint(717, 15), UnitSize), RightTop);

    m_quoteEditor = named(new MemoEditor(m_quoteGroup), "Memo1");
    m_quoteEditor->viewport()->setCursor(Qt::ArrowCursor);
    // Only a vertical scroll bar: lines never wrap and run on to the right.
    m_quoteEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_quoteEditor, QRect(9, 40, 720, 230), AllEdges);

    m_counterLabel = named(new ClickLabel(QStringLiteral(" 0/0"), m_quoteGroup), "Label4");
    m_counterLabel->setTextFormat(Qt::PlainText);
    m_counterLabel->setFont(fontOf(QStringLiteral("宋体"), 9));
    m_counterLabel->setCursor(Qt::PointingHandCursor);
    layout->addWidget(
        m_counterLabel, QRect(2, QuoteBoxSize.height() - 2 - 12, QuoteBoxSize.width() - 4, 12), LeftRightBottom);
    buildFileChangedBar();
    layout->addWidget(m_fileChangedBar, QRect(10, 270 - 31, 702, 30), LeftRightBottom);
    buildTextOperationsMenu();
}

// Over the editor's last lines while shown: the edited file changed on disk.
void OptionsWindow::buildFileChangedBar()
{
    m_fileChangedBar = named(new QFrame(m_quoteGroup), "pnl_FileChanged");
    m_fileChangedBar->setFrameShape(QFrame::StyledPanel);
    m_fileChangedBar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(m_fileChangedBar);
    row->setContentsMargins(6, 2, 2, 2);
    m_fileChangedLabel = named(new QLabel(m_fileChangedBar), "lbl_FileChanged");
    m_fileChangedLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_fileChangedLabel, 1);
    m_reloadButton = named(new QPushButton(m_fileChangedBar), "btn_Reload");
    m_keepEditingButton = named(new QPushButton(m_fileChangedBar), "btn_KeepEditing");
    row->addWidget(m_reloadButton);
    row->addWidget(m_keepEditingButton);
    connect(m_reloadButton, &QPushButton::clicked, this, &OptionsWindow::reloadChangedFileClicked);
    connect(m_keepEditingButton, &QPushButton::clicked, this, [this] {
        hideFileChanged();
        emit keepEditingClicked();
    });
    m_fileChangedBar->hide();
}

void OptionsWindow::showFileChanged(const QString& name)
{
    m_changedFileName = name;
    showChangedFileName();
    m_fileChangedBar->show();
    m_fileChangedBar->raise();
}

void OptionsWindow::showChangedFileName()
{
    m_fileChangedLabel->setText(tr("文件\"%1\"已被其他程序修改。").arg(m_changedFileName));
}

void OptionsWindow::hideFileChanged()
{
    m_fileChangedBar->hide();
}

bool OptionsWindow::isFileChangedShown() const
{
    return !m_fileChangedBar->isHidden();
}

void OptionsWindow::buildToolBar()
{
    // A row of flat buttons; QToolBar would also build an overflow button whose icon
    // costs start-up time, and the row never overflows.
    m_toolBar = named(new QWidget(m_quoteGroup), "ToolBar1");
    auto* row = new QHBoxLayout(m_toolBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The images come with the window's first showing (loadImages).
    auto addButton = [this, row](const char* objectName) {
        auto* button = named(new ToolButton(m_toolBar), objectName);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(23, 22);
        row->addWidget(button);
        return button;
    };
    m_newButton = addButton("btn_New");
    m_deleteButton = addButton("btn_Del");
    m_saveButton = addButton("btn_Save");
    auto* separator = named(new QFrame(m_toolBar), "ToolButton1"); // 8 wide
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedSize(8, 22);
    row->addWidget(separator);
    m_textOperationsButton = addButton("btn_CMD");
    m_mergeButton = addButton("btn_Merge");
    row->addStretch();
}

void OptionsWindow::buildTextOperationsMenu()
{
    // The menu drops down as soon as the button is pressed; no separate arrow part.
    m_textOperationsMenu = new TextOperationsMenu(*m_quoteEditor, this);
    m_textOperationsButton->setMenu(m_textOperationsMenu);
    m_textOperationsButton->setPopupMode(QToolButton::InstantPopup);
    m_textOperationsButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
}

void OptionsWindow::buildCheckBoxes()
{
    m_autoMergeBox = named(new QCheckBox(this), "CheckBox1");
    m_autoMergeBox->setChecked(true);
    m_transparentBox = named(new QCheckBox(this), "chk_BackTransparent");
    m_randomBox = named(new QCheckBox(this), "chk_Rnd");
    m_outlineBox = named(new QCheckBox(this), "chk_Outline");
    m_outlineBox->setChecked(true);
}

void OptionsWindow::setKeyboardOrder()
{
    // 取消, 确定, the preview, then inside the quote group the interval, the editor (left
    // with Ctrl+Tab), the counter, "文件:", the file box and the tool bar's buttons, then
    // the check boxes.
    const QList<QWidget*> order = {m_cancelButton,
                                   m_okButton,
                                   m_previewLabel,
                                   m_intervalBox,
                                   m_quoteEditor,
                                   m_counterLabel,
                                   m_folderLabel,
                                   m_fileBox,
                                   m_newButton,
                                   m_deleteButton,
                                   m_saveButton,
                                   m_textOperationsButton,
                                   m_mergeButton,
                                   m_autoMergeBox,
                                   m_transparentBox,
                                   m_randomBox,
                                   m_outlineBox};
    for (QWidget* control : order) {
        if (control->focusPolicy() == Qt::NoFocus) {
            control->setFocusPolicy(Qt::TabFocus);
        }
    }
    for (int i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

void OptionsWindow::connectControls()
{
    connect(m_okButton, &QPushButton::clicked, this, &OptionsWindow::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionsWindow::cancelClicked);
    connect(m_previewLabel, &ClickLabel::clicked, this, &OptionsWindow::onPreviewClicked);
    connect(m_counterLabel, &ClickLabel::clicked, this, &OptionsWindow::counterClicked);
    connect(m_intervalBox, &QSpinBox::textChanged, this, &OptionsWindow::intervalEdited);
    connect(m_autoMergeBox, &QCheckBox::toggled, this, &OptionsWindow::autoMergeToggled);
    connect(m_transparentBox, &QCheckBox::toggled, this, &OptionsWindow::transparentBackgroundToggled);
    connect(m_randomBox, &QCheckBox::toggled, this, &OptionsWindow::randomOrderToggled);
    connect(m_outlineBox, &QCheckBox::toggled, this, &OptionsWindow::outlineToggled);
    connect(m_quoteEditor, &MemoEditor::memoChanged, this, &OptionsWindow::quoteTextChanged);
    connect(m_quoteEditor, &MemoEditor::edited, this, &OptionsWindow::quoteTextEdited);
    connect(m_quoteEditor, &MemoEditor::doubleClicked, this, &OptionsWindow::editorDoubleClicked);
    connect(m_quoteEditor, &MemoEditor::mouseEntered, this, &OptionsWindow::editorEntered);
    connect(m_fileBox, &DropDownComboBox::droppedDown, this, &OptionsWindow::fileListOpening);
    // A click in the opened list, Up or Down on the closed box (QComboBox reports those as
    // activations too, so one signal runs the handler once), or a completion.
    auto* completer = new ComboCompleter(m_fileBox);
    connect(completer, &ComboCompleter::entryChosen, this, &OptionsWindow::fileChosen);
    connect(m_newButton, &QToolButton::clicked, this, &OptionsWindow::newFileClicked);
    connect(m_deleteButton, &QToolButton::clicked, this, &OptionsWindow::deleteFileClicked);
    connect(m_saveButton, &QToolButton::clicked, this, &OptionsWindow::saveFileClicked);
    connect(m_saveButton, &ToolButton::mouseLeft, this, [this] { m_saveButton->setEnabled(true); });
    connect(m_mergeButton, &QToolButton::clicked, this, &OptionsWindow::mergeClicked);
    connect(m_folderLabel, &ClickLabel::clicked, this, &OptionsWindow::dataFolderClicked);

    // Enter and Esc act on the window's buttons wherever the focus is, but in the editor.
    const QList<QWidget*> keyTargets
        = {m_cancelButton, m_okButton, m_intervalBox, m_fileBox, m_autoMergeBox, m_transparentBox, m_randomBox, this};
    for (QWidget* target : keyTargets) {
        target->installEventFilter(this);
    }
    for (QWidget* inner : {static_cast<QWidget*>(m_fileBox->lineEdit()),
                           static_cast<QWidget*>(m_intervalBox->findChild<QLineEdit*>())}) {
        if (inner) {
            inner->installEventFilter(this);
        }
    }
}

// --- what the program shows ---------------------------------------------------------

void OptionsWindow::setPreviewFont(const QFont& font, const QColor& color)
{
    m_previewColor = color;
    m_previewFont = font;
    m_previewLabel->setFont(ChineseFont::withChineseFace(font));
    QPalette palette = m_previewLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_previewLabel->setPalette(palette);
}

QFont OptionsWindow::previewFont() const
{
    return m_previewFont;
}

void OptionsWindow::setPreviewText(const QString& text)
{
    m_previewText = text;
    if (isVisible()) {
        showTexts();
    }
}

QString OptionsWindow::previewText() const
{
    return m_previewText;
}

void OptionsWindow::setCounterText(const QString& text)
{
    m_counterText = text;
    if (isVisible()) {
        showTexts();
    }
}

QString OptionsWindow::counterText() const
{
    return m_counterText;
}

void OptionsWindow::showTexts()
{
    if (m_previewLabel->text() != m_previewText) {
        m_previewLabel->setText(m_previewText);
    }
    if (m_counterLabel->text() != m_counterText) {
        m_counterLabel->setText(m_counterText);
    }
}

void OptionsWindow::setIntervalSeconds(int seconds)
{
    m_intervalBox->setValue(seconds);
}

QString OptionsWindow::intervalText() const
{
    return m_intervalBox->text();
}

void OptionsWindow::setAutoMerge(bool on)
{
    m_autoMergeBox->setChecked(on);
}

void OptionsWindow::setTransparentBackground(bool on)
{
    m_transparentBox->setChecked(on);
}

void OptionsWindow::setOutline(bool on)
{
    m_outlineBox->setChecked(on);
}

void OptionsWindow::setRandomOrder(bool on)
{
    m_randomBox->setChecked(on);
}

bool OptionsWindow::isRandomOrder() const
{
    return m_randomBox->isChecked();
}

void OptionsWindow::setDataFolder(const QString& folder)
{
    m_dataFolder = folder;
    m_folderLabel->setToolTip(tr("打开文件夹 \"%1\"").arg(m_dataFolder));
}

void OptionsWindow::showSaved()
{
    m_saveButton->setEnabled(false);
}

void OptionsWindow::setMergeEnabled(bool enabled)
{
    m_mergeButton->setEnabled(enabled);
}

void OptionsWindow::bringToFront()
{
    if (!isVisible()) {
        return;
    }
    raise();
    activateWindow();
    Desktop::flush();
}

// --- the font dialog -------------------------------------------------------------------

void OptionsWindow::onPreviewClicked()
{
    // The dialog belongs to this window and stays above it, so the window keeps its
    // stay-on-top style; changing window flags on a shown window would hide it.
    const Dialogs::FocusReturn focus(this);
    FontDialog dialog(this);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setCurrentFont(m_previewFont, m_previewColor);
    if (dialog.exec() == QDialog::Accepted) {
        emit previewFontChosen(dialog.selectedFont(), dialog.selectedColor());
    }
    // Back to this window, whichever window the window manager would choose.
    bringToFront();
}

// --- showing, placing, keys ------------------------------------------------------------

void OptionsWindow::prepareFirstShowing()
{
    setWindowIcon(ProgramIcon());
    m_previewGroup->setTitle(tr("预览"));
    loadImages();
    // The middle of the primary screen, its full size. The frame counts where the
    // platform knows it before the window is mapped.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && windowHandle()) {
        QRect frame = QRect(QPoint(0, 0), size()).marginsAdded(windowHandle()->frameMargins());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft()); // a window's position is that of its frame
    }
}

void OptionsWindow::loadImages()
{
    if (m_imagesLoaded) {
        return;
    }
    m_imagesLoaded = true;
    SetImageListIcons<QAbstractButton>({{m_newButton, ImageNew},
                                        {m_deleteButton, ImageDelete},
                                        {m_saveButton, ImageSave},
                                        {m_textOperationsButton, ImageStrings},
                                        {m_mergeButton, ImageMerge}});
}

void OptionsWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        showTexts();
        winId();
        // No taskbar button; the window manager takes the state from the unmapped window.
        Desktop::skipTaskbar(this);
        if (!m_placed) {
            prepareFirstShowing();
        }
    }
    QWidget::setVisible(visible);
}

void OptionsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        // The first activation focuses 取消; later ones return to the control focused last.
        m_cancelButton->setFocus();
    }
    if (!event->spontaneous()) {
        emit visibilityChanged(true);
    }
}

void OptionsWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        emit visibilityChanged(false);
    }
}

void OptionsWindow::closeEvent(QCloseEvent* event)
{
    // The program decides: it saves and ends, or reports and keeps both windows.
    event->ignore();
    emit closeRequested();
}

void OptionsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize from the left or top edge also moves the window. The window manager's
    // resize reports the whole new geometry first, so the move finds it unchanged; a
    // resize made by the program reports the move first, which then finds a new size.
    m_resizedGeometry = geometry();
    m_lastSize = size();
}

void OptionsWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_snapping || !isVisible() || size() != m_lastSize || geometry() == m_resizedGeometry) {
        return;
    }
    snapToWorkArea();
}

void OptionsWindow::snapToWorkArea()
{
    const QScreen* where = screen();
    if (!where) {
        return;
    }
    const QRect area = Desktop::instance().workArea(where);
    const QRect frame = frameGeometry();
    auto snap = [](int near, int far, int areaNear, int areaFar) {
        if (qAbs(near - areaNear) < SnapDistance) {
            return areaNear - near;
        }
        if (qAbs(far - areaFar) < SnapDistance) {
            return areaFar - far;
        }
        return 0;
    };
    const int dx = snap(frame.left(), frame.right(), area.left(), area.right());
    const int dy = snap(frame.top(), frame.bottom(), area.top(), area.bottom());
    if (dx != 0 || dy != 0) {
        m_snapping = true;
        move(pos() + QPoint(dx, dy));
        m_snapping = false;
    }
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && handleDialogKey(widget, static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool OptionsWindow::handleDialogKey(QWidget* target, QKeyEvent* event)
{
    // Only the key's first delivery, to the focused control (a key the control ignores
    // goes on to its parents and comes by again).
    QWidget* focus = QApplication::focusWidget();
    if (target != (focus ? focus : this)) {
        return false;
    }
    const Qt::KeyboardModifiers held
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::NoModifier) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            button->click();
        } else if (auto* label = qobject_cast<ClickLabel*>(target)) {
            label->click(); // the preview, the counter and "文件:" do what their click does
        } else {
            m_okButton->click();
        }
        return true;
    case Qt::Key_Escape:
        m_cancelButton->click();
        return true;
    default:
        return false;
    }
}
