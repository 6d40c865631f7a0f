#include "OptionsWindow.h"

#include "AnchorLayout.h"
#include "BannerWindow.h"
#include "FontDialog.h"
#include "ImageList.h"
#include "MemoEditor.h"
#include "X11Support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>
#include <climits>
#include <utility>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace {

const QSize DesignClientSize(752, 423);
const QSize PreviewBoxSize(738, 73);
const QSize QuoteBoxSize(738, 297);
// A moved window whose edge comes closer than this to the same edge of the work area is
// put on that edge.
const int SnapDistance = 10;

const Qt::Edges LeftTop = Qt::LeftEdge | Qt::TopEdge;
const Qt::Edges RightTop = Qt::RightEdge | Qt::TopEdge;
const Qt::Edges RightBottom = Qt::RightEdge | Qt::BottomEdge;
const Qt::Edges LeftBottom = Qt::LeftEdge | Qt::BottomEdge;
const Qt::Edges LeftRightTop = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge;
const Qt::Edges LeftRightBottom = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
const Qt::Edges AllEdges = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;

const QString MergeHint = QStringLiteral("将所有的TXT文件里的内容合并到all.txt中");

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

// The small captions get fixed boxes with room for their text: measuring text at start-up
// would load fonts that only the options window needs.
const QSize CaptionSize(34, 16);
const QSize UnitSize(20, 16);

} // namespace

const char* const OptionsWindow::UpdatePageUrl = "https://mottobar.github.io/update";

OptionsWindow::OptionsWindow(const QString& programFilePath, QWidget* parent)
    : QWidget(parent, optionsWindowFlags())
    , Paths(ProgramPaths::fromProgram(programFilePath))
    , Rotation(m_memoSlot)
    , endApplication([] { QCoreApplication::exit(0); })
    , m_programDir(QFileInfo(programFilePath).absolutePath())
{
    FormCreate();
    qApp->installEventFilter(this);
    syncRefreshTimer();
    ApplicationEvents1Message();
}

OptionsWindow::~OptionsWindow()
{
    qApp->removeEventFilter(this);
    delete std::exchange(Form1, nullptr);
}

QString OptionsWindow::mergeToolPath() const
{
    return ProgramPaths::mergeTool(m_programDir);
}

// --- building the window ------------------------------------------------------------

QFont OptionsWindow::previewDesignFont()
{
    return fontOf(QStringLiteral("微软雅黑"), 18, true);
}

void OptionsWindow::buildWindow()
{
    setWindowTitle(QStringLiteral("选项"));
    // The design's 8 pt, in the desktop's own family: Tahoma is a Windows font, and
    // looking up a family the system lacks costs start-up time for nothing.
    QFont font = QApplication::font();
    font.setPointSize(8);
    setFont(font);
    resize(DesignClientSize);

    auto* layout = new AnchorLayout(this, DesignClientSize);
    buildPreview();
    layout->addWidget(GroupBox1, QRect(6, 8, 738, 73), LeftRightTop);

    btn_Cancel = new QPushButton(QStringLiteral("取消"), this);
    btn_OK = new QPushButton(QStringLiteral("确定"), this);
    // The window, not the buttons, handles Enter and Esc (handleDialogKey).
    btn_Cancel->setAutoDefault(false);
    btn_OK->setAutoDefault(false);
    btn_OK->setDefault(true);
    layout->addWidget(btn_Cancel, QRect(669, 390, 75, 25), RightBottom);
    layout->addWidget(btn_OK, QRect(588, 390, 75, 25), RightBottom);

    buildQuoteGroup();
    layout->addWidget(GroupBox2, QRect(6, 86, 738, 297), AllEdges);

    buildCheckBoxes();
    layout->addWidget(CheckBox1, QRect(8, 398, 97, 17), LeftBottom);
    layout->addWidget(chk_BackTransparent, QRect(111, 398, 73, 17), LeftBottom);
    layout->addWidget(chk_Rnd, QRect(190, 398, 73, 17), LeftBottom);

    Timer1 = new QTimer(this);
    Timer1->setInterval(0);
    buildTrayMenu();
    setKeyboardOrder();
    m_resizedGeometry = geometry();
    m_lastSize = size();
}

void OptionsWindow::buildPreview()
{
    // Its caption "预览" comes with the first showing (prepareFirstShowing): a caption
    // is measured at once, which would load fonts the banner does not need.
    GroupBox1 = new QGroupBox(this);
    auto* layout = new AnchorLayout(GroupBox1, PreviewBoxSize);
    Label1 = new ClickLabel(QStringLiteral("Hello World!"), GroupBox1);
    // Lines are shown as they are: no rich text, no accelerator marks.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(previewDesignFont());
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(QStringLiteral("单击设置字体..."));
    layout->addWidget(Label1, QRect(2, 15, 734, 56), AllEdges);
}

void OptionsWindow::buildQuoteGroup()
{
    GroupBox2 = new QGroupBox(this);
    auto* layout = new AnchorLayout(GroupBox2, QuoteBoxSize);

    Label5 = new ClickLabel(QStringLiteral("文件:"), GroupBox2);
    Label5->setCursor(Qt::PointingHandCursor);
    layout->addWidget(Label5, QRect(QPoint(9, 13), CaptionSize));

    ComboBox1 = new DropDownComboBox(GroupBox2);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setEditText(QStringLiteral("all.txt"));
    layout->addWidget(ComboBox1, QRect(43, 12, 195, 21));

    buildToolBar();
    layout->addWidget(ToolBar1, QRect(242, 12, 160, 22));

    Label2 = new QLabel(QStringLiteral("间隔:"), GroupBox2);
    layout->addWidget(Label2, QRect(QPoint(601, 15), CaptionSize), RightTop);

    SpinEdit1 = new QSpinBox(GroupBox2);
    // No bounds: the arrows go below 0 as well.
    SpinEdit1->setRange(INT_MIN, INT_MAX);
    SpinEdit1->setValue(1);
    layout->addWidget(SpinEdit1, QRect(635, 12, 76, 22), RightTop);

    Label3 = new QLabel(QStringLiteral("秒"), GroupBox2);
    layout->addWidget(Label3, QRect(QPoint(717, 15), UnitSize), RightTop);

    Memo1 = new MemoEditor(GroupBox2);
    m_memoSlot.setTarget(Memo1);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    layout->addWidget(Memo1, QRect(9, 40, 720, 230), AllEdges);

    Label4 = new ClickLabel(QStringLiteral(" 0/0"), GroupBox2);
    Label4->setTextFormat(Qt::PlainText);
    Label4->setFont(fontOf(QStringLiteral("宋体"), 9));
    Label4->setCursor(Qt::PointingHandCursor);
    layout->addWidget(Label4, QRect(2, QuoteBoxSize.height() - 2 - 12, QuoteBoxSize.width() - 4, 12), LeftRightBottom);
}

void OptionsWindow::buildToolBar()
{
    // A row of flat buttons; QToolBar would also build an overflow button whose icon
    // costs start-up time, and the row never overflows.
    ToolBar1 = new QWidget(GroupBox2);
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The images come with the window's first showing (loadImages).
    auto addButton = [this, row](const QString& hint) {
        auto* button = new ToolButton(ToolBar1);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(23, 22);
        row->addWidget(button);
        return button;
    };
    btn_New = addButton(QStringLiteral("新建"));
    btn_Del = addButton(QStringLiteral("删除文件"));
    btn_Save = addButton(QStringLiteral("保存"));
    auto* separator = new QFrame(ToolBar1); // the design's ToolButton1, 8 wide
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedSize(8, 22);
    row->addWidget(separator);
    btn_CMD = addButton(QStringLiteral("字符串操作"));
    btn_Merge = addButton(MergeHint);
    row->addStretch();

    buildStringMenu();
    // The menu drops down as soon as the button is pressed; no separate arrow part.
    btn_CMD->setMenu(PopupMenu2);
    btn_CMD->setPopupMode(QToolButton::InstantPopup);
    btn_CMD->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
}

void OptionsWindow::buildStringMenu()
{
    // The shortcuts are only shown beside the captions; pressing them runs nothing.
    PopupMenu2 = new QMenu(this);
    N3 = PopupMenu2->addMenu(QStringLiteral("移除"));
    B1 = N3->addAction(QStringLiteral("空行(&B)\tAlt+1"));
    S1 = N3->addAction(QStringLiteral("空格(&S)\tAlt+2"));
    N3->addSeparator();
    N4 = N3->addAction(QStringLiteral("数字(&N)\tAlt+3"));
    L1 = N3->addAction(QStringLiteral("字母(&L)\tAlt+4"));
    PopupMenu2->addSeparator();
    mni_InsertNum = PopupMenu2->addAction(QStringLiteral("在最左边插入数字(&N)"));
    mni_String = PopupMenu2->addAction(QStringLiteral("在最右边插入字符串(&L)"));
}

void OptionsWindow::buildCheckBoxes()
{
    CheckBox1 = new QCheckBox(QStringLiteral("自动合并文件"), this);
    CheckBox1->setToolTip(MergeHint);
    CheckBox1->setChecked(true);
    chk_BackTransparent = new QCheckBox(QStringLiteral("背景透明"), this);
    chk_BackTransparent->setToolTip(QStringLiteral("文字透明"));
    chk_Rnd = new QCheckBox(QStringLiteral("随机出"), this);
    chk_Rnd->setToolTip(QStringLiteral("随机出"));
}

void OptionsWindow::setKeyboardOrder()
{
    // 取消, 确定, the preview (nothing to focus), then inside the quote group the interval,
    // the editor, the file box and the tool bar (its buttons take no focus), then the
    // check boxes.
    const QList<QWidget*> order
        = {btn_Cancel, btn_OK, SpinEdit1, Memo1, ComboBox1, CheckBox1, chk_BackTransparent, chk_Rnd};
    for (int i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

void OptionsWindow::connectHandlers()
{
    connect(btn_OK, &QPushButton::clicked, this, &OptionsWindow::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &OptionsWindow::btn_CancelClick);
    connect(Label1, &ClickLabel::clicked, this, &OptionsWindow::Label1Click);
    connect(Label4, &ClickLabel::clicked, this, &OptionsWindow::Label4Click);
    connect(SpinEdit1, &QSpinBox::textChanged, this, &OptionsWindow::SpinEdit1Change);
    connect(Memo1, &MemoEditor::memoChanged, this, &OptionsWindow::Memo1Change);
    connect(Memo1, &MemoEditor::doubleClicked, this, &OptionsWindow::Memo1DblClick);
    connect(Memo1, &MemoEditor::mouseEntered, this, &OptionsWindow::Memo1MouseEnter);
    connect(Timer1, &QTimer::timeout, this, &OptionsWindow::Timer1Timer);
#if QT_CONFIG(sessionmanager)
    // Logging off: consent, then end at once without saving.
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { quitWithoutSaving(); });
    }
#endif
}

// --- window behaviour -------------------------------------------------------------

QIcon OptionsWindow::programIcon()
{
    // Loaded when first needed: reading the picture costs start-up time before the banner
    // is on the screen.
    if (m_programIcon.isNull()) {
        m_programIcon = ProgramIcon();
    }
    return m_programIcon;
}

void OptionsWindow::prepareFirstShowing()
{
    setWindowIcon(programIcon());
    GroupBox1->setTitle(QStringLiteral("预览"));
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
    const QList<std::pair<QAbstractButton*, int>> buttons = {{btn_New, ImageNew},
                                                             {btn_Del, ImageDelete},
                                                             {btn_Save, ImageSave},
                                                             {btn_CMD, ImageStrings},
                                                             {btn_Merge, ImageMerge}};
    for (const auto& [button, image] : buttons) {
        button->setIcon(ImageListIcon(image));
    }
    const QList<std::pair<QAction*, int>> items = {{mni_TopMost, ImageTopmost},
                                                   {rnd1, ImageRandom},
                                                   {mni_CheckUpdate, ImageUpdate},
                                                   {mni_Options, ImageOptions},
                                                   {mni_Close, ImageExit}};
    for (const auto& [item, image] : items) {
        item->setIcon(ImageListIcon(image));
    }
}

void OptionsWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        winId();
        // No taskbar button; the window manager takes the state from the unmapped window.
        X11Support::setSkipTaskbar(this);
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
        btn_Cancel->setFocus();
    }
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
    const QRect area = where->availableGeometry();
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

bool OptionsWindow::handleDialogKey(QObject* watched, QKeyEvent* event)
{
    // Only the key's first delivery, to the focused control (a key the control ignores
    // goes on to its parents and comes by again).
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (!widget || widget->window() != this || widget != (focus ? focus : this) || widget == Memo1
        || Memo1->isAncestorOf(widget)) {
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
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->click();
        } else {
            btn_OK->click();
        }
        return true;
    case Qt::Key_Escape:
        btn_Cancel->click();
        return true;
    default:
        return false;
    }
}

void OptionsWindow::bringToFront()
{
    if (!isVisible()) {
        return;
    }
    raise();
    activateWindow();
    X11Support::flush();
}

// --- handlers of the options window -----------------------------------------------

void OptionsWindow::Label1Click()
{
    // The dialog belongs to this window and stays above it, so the window keeps its
    // stay-on-top style; changing window flags on a shown window would hide it.
    FontDialog dialog(this);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setCurrentFont(Label1->font(), QColor::fromRgb(Colors::ColorToRgb(m_fontColor)));
    if (dialog.exec() == QDialog::Accepted) {
        applyPreviewFont(dialog.selectedFont(), dialog.selectedColor());
    }
    // Back to this window, whichever window the window manager would choose.
    bringToFront();
}

void OptionsWindow::applyPreviewFont(const QFont& font, const QColor& color)
{
    const quint32 rgb = color.rgb() & 0xFFFFFF;
    // A colour that did not change keeps its stored form (a system colour stays one).
    if (rgb != Colors::ColorToRgb(m_fontColor)) {
        m_fontColor = Colors::RgbToColor(rgb);
    }
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(Colors::ColorToRgb(m_fontColor)));
    Label1->setPalette(palette);
    if (Form1) {
        Form1->setBannerFont(font, QColor::fromRgb(Colors::ColorToRgb(m_fontColor)));
    }
}

void OptionsWindow::btn_OKClick()
{
    hide();
    SaveSettings();
}

void OptionsWindow::btn_CancelClick()
{
    hide();
    SyncTimer();
}

void OptionsWindow::SyncTimer()
{
    setTimerEnabled(!isVisible());
}

void OptionsWindow::Label4Click()
{
    Rotation.SelectCurrentLine();
}

void OptionsWindow::Memo1DblClick()
{
    QuoteRotation::SelectMemoLine(*Memo1, Memo1->caretLine() + 1);
}

void OptionsWindow::Memo1Change()
{
    Rotation.EditCounter();
    syncRotationLabels();
}

void OptionsWindow::Memo1MouseEnter()
{
    Memo1->setToolTip(Rotation.MemoHint());
}

void OptionsWindow::SpinEdit1Change()
{
    const int interval = QuoteRotation::IntervalMs(SpinEdit1->text());
    if (interval == Timer1->interval()) {
        return;
    }
    // A new period starts a fresh interval; 0 stops the timer (a QTimer of 0 ms would
    // fire on every pass of the event loop).
    Timer1->stop();
    Timer1->setInterval(interval);
    updateTimer();
}

void OptionsWindow::setTimerEnabled(bool enabled)
{
    m_timerEnabled = enabled;
    updateTimer();
}

void OptionsWindow::updateTimer()
{
    const bool run = m_timerEnabled && Timer1->interval() > 0;
    if (run && !Timer1->isActive()) {
        Timer1->start();
    } else if (!run && Timer1->isActive()) {
        Timer1->stop();
    }
    syncRefreshTimer();
}

void OptionsWindow::Timer1Timer()
{
    Rotation.Random = chk_Rnd->isChecked();
    Rotation.Tick();
    syncRotationLabels();
    if (!m_refreshTimer->isActive()) {
        // The tick stands in for the once-a-second refresh.
        refreshTick();
    }
}

void OptionsWindow::syncRotationLabels()
{
    const QString preview = Rotation.previewText();
    const QString counter = Rotation.counterText();
    if (Label1->text() != preview) {
        Label1->setText(preview);
        m_tipDirty = true;
    }
    if (Label4->text() != counter) {
        Label4->setText(counter);
        m_tipDirty = true;
    }
    if (Form1 && Form1->text() != Rotation.bannerText()) {
        Form1->setText(Rotation.bannerText());
    }
}
