#include "BannerWindow.h"

#include "BannerAccessible.h"
#include "BannerState.h"
#include "ChineseFont.h"
#include "Desktop.h"
#include "MonitorLayout.h"
#include "QuoteText.h"

#include <QAccessible>
#include <QBitmap>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRawFont>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The window system takes no larger window; it also keeps the drawn image bounded
// whatever a settings file asks for.
constexpr int MaxExtent = 32767;
constexpr double AlphaBlendValue = 180.0 / 255.0;

QRgb opaque(quint32 rgb)
{
    return qRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QRgb keyColor()
{
    return opaque(Colors::ColorToRgb(Colors::clGrayText));
}

bool holdsColor(const QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::find(line, line + image.width(), color) != line + image.width()) {
            return true;
        }
    }
    return false;
}

// While it is to stay on top, the banner on X11 is taken out of the window manager's
// stacking: window managers keep a focused full-screen window above every window they
// manage, topmost ones included, but never above one they do not manage.
Qt::WindowFlags bannerFlags(bool topMost)
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
#ifdef Q_OS_WIN
    flags |= Qt::Tool; // no taskbar button, no task-switcher entry
#endif
    if (topMost && QGuiApplication::platformName() == QLatin1String("xcb")) {
        flags |= Qt::X11BypassWindowManagerHint;
    }
    return flags;
}

QFont initialFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(18);
    font.setBold(true);
    return font;
}

} // namespace

void BannerWindow::retranslate()
{
    //~ menu Banner
    m_embedAction->setText(tr("嵌入桌面"));
    //~ menu Banner
    m_copyAction->setText(tr("复制"));
    //~ menu Banner
    m_favoriteAction->setText(tr("收藏这一条(&V)"));
    if (m_optionsAction) {
        //~ menu Banner
        m_optionsAction->setText(tr("选项(&O)"));
    }
    //~ menu Banner
    m_quitAction->setText(tr("退出"));
}

void BannerWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

// Without a tray icon the banner's menu is the way to the options window: "选项(&O)"
// before "退出".
void BannerWindow::addOptionsItem()
{
    if (m_optionsAction) {
        return;
    }
    m_optionsAction = new QAction(m_menu);
    m_optionsAction->setObjectName(QStringLiteral("mni_Options"));
    m_menu->insertAction(m_quitAction, m_optionsAction);
    connect(m_optionsAction, &QAction::triggered, this, &BannerWindow::optionsRequested);
    retranslate();
}

BannerWindow::BannerWindow()
    : QWidget(nullptr, bannerFlags(true))
    , m_font(initialFont())
    , m_color(Colors::clBtnFace)
{
    BannerAccessible::install();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // The band's translucency is painted into its pixels (see paintEvent): a window
    // opacity is a hint that some compositors ignore.
    setAttribute(Qt::WA_TranslucentBackground);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_embedAction = m_menu->addAction(QString());
    m_embedAction->setObjectName(QStringLiteral("mni_noMove"));
    m_embedAction->setCheckable(true);
    m_embedAction->setChecked(false);
    m_copyAction = m_menu->addAction(QString());
    m_copyAction->setObjectName(QStringLiteral("Copy1"));
    connect(m_copyAction, &QAction::triggered, this, &BannerWindow::onCopy);
    // 复制 copies the line shown when the menu opened.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { m_menuText = m_text; });
    m_favoriteAction = m_menu->addAction(QString());
    m_favoriteAction->setObjectName(QStringLiteral("mni_Favorite"));
    connect(m_favoriteAction, &QAction::triggered, this, &BannerWindow::favoriteRequested);
    m_quitAction = m_menu->addAction(QString());
    m_quitAction->setObjectName(QStringLiteral("mni_Close"));
    connect(m_quitAction, &QAction::triggered, this, &BannerWindow::quitRequested);
    retranslate();
    connect(&Desktop::instance(), &Desktop::workAreaChanged, this, [this] { keepInPlace(); });
    connect(&Desktop::instance(), &Desktop::translucencyChanged, this, [this] {
        m_translucent = Desktop::instance().blendsTranslucency();
        update();
    });
    m_translucent = Desktop::instance().blendsTranslucency();

    m_drawnFont = ChineseFont::withChineseFace(m_font);
    m_bottom = layOutText(744);
    resize(744, m_bottom);
    relayout();
}

BannerWindow::~BannerWindow() = default;

void BannerWindow::setUp(const QFont& font, const QColor& fontColor, const QString& text, const QString& iniPath)
{
    // On a first run the banner lies on the primary monitor, wherever that monitor is.
    QRect primary(0, 0, 1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        primary = screen->geometry();
    }
    setWidth(primary.width());
    setBannerFont(font, fontColor);
    setText(text);
    setColor(Colors::clGrayText);
    restorePlacement(iniPath);
}

// The place saved in the monitor's pixels, by default centred on the primary monitor and
// as wide as it; one on a monitor that is gone brings the banner back on the primary one,
// as wide as it. A top above the work area is brought inside it.
void BannerWindow::restorePlacement(const QString& iniPath)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) {
        LoadFormPlacement(QStringLiteral("MainForm"), iniPath, *this, QSize(1024, 768));
        return;
    }
    const QRect primaryPixels = Desktop::nativeGeometry(primary);
    PlacementValues saved(primaryPixels.left(),
                          primaryPixels.top(),
                          primaryPixels.width(),
                          qRound(height() * primary->devicePixelRatio()));
    LoadFormPlacement(QStringLiteral("MainForm"), iniPath, saved, primaryPixels);
    const QPoint savedAnchor(saved.left(),
                             int(std::clamp<qint64>(qint64(saved.top()) + saved.height() / 2, INT_MIN, INT_MAX)));
    QScreen* screen = Desktop::screenAtNative(savedAnchor);
    const bool gone = !screen;
    if (gone) {
        screen = primary;
    }
    const QRect units = screen->geometry();
    const QRect pixels = Desktop::nativeGeometry(screen);
    m_monitor = screen;
    m_monitorWidth = units.width();
    setWidth(gone ? units.width() : MonitorLayout::restoredBannerWidth(saved.width(), pixels.width(), units.width()));
    // The bottom edge in pixels, then in units.
    const QRect workPixels = Desktop::instance().workAreaPixels(screen);
    const int bottomPixels = MonitorLayout::restoredBannerBottom(
        saved.top(), saved.height(), qRound(height() * screen->devicePixelRatio()), workPixels);
    m_bottom = Desktop::fromNative(screen, QPoint(pixels.left(), bottomPixels)).y();
    // The saved left stays until the banner is shown, which puts it at the monitor's edge.
    const int left = gone ? units.left() : Desktop::fromNative(screen, QPoint(saved.left(), pixels.top())).x();
    placeSpan(left);
}

PlacementValues BannerWindow::placementInPixels() const
{
    const QScreen* screen = m_monitor ? m_monitor.data() : this->screen();
    if (!screen) {
        return PlacementValues(left(), top(), width(), height());
    }
    const QPoint corner = Desktop::toNative(screen, pos());
    const QPoint end = Desktop::toNative(screen, pos() + QPoint(width(), height()));
    // A band as wide as its monitor is saved as wide as the monitor's pixels, whatever
    // the rounding.
    const int widthPixels
        = width() >= screen->geometry().width() ? Desktop::nativeGeometry(screen).width() : end.x() - corner.x();
    return PlacementValues(corner.x(), corner.y(), widthPixels, end.y() - corner.y());
}

void BannerWindow::setTopMost(bool on)
{
    const Qt::WindowFlags flags = bannerFlags(on);
    // The lock's flag (where Qt carries it) comes back with showBanner().
    if (flags == (windowFlags() & ~Qt::WindowTransparentForInput)) {
        return;
    }
    // New flags hide a shown window, and the window system's part of the window is made
    // anew: shown again as before.
    const bool shown = isVisible();
    const QPoint place = pos();
    setWindowFlags(flags);
    move(place);
    if (shown) {
        showBanner();
    }
}

QString BannerWindow::text() const
{
    return m_text;
}

void BannerWindow::setText(const QString& text)
{
    if (text == m_text) {
        return;
    }
    const QString before = std::exchange(m_text, text);
    if (!m_menu->isVisible()) {
        m_menuText = QString();
    }
    relayout();
    tellScreenReader(before);
}

// A screen reader hears that the band's name changed and reads the new line when the user
// asks for it; it announces nothing by itself. Nothing is done while none listens.
void BannerWindow::tellScreenReader(const QString& before)
{
    if (!QAccessible::isActive() || QuoteText::asOneLine(before) == QuoteText::asOneLine(m_text)) {
        return;
    }
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void BannerWindow::setBannerFont(const QFont& font, const QColor& color)
{
    m_font = font;
    m_drawnFont = ChineseFont::withChineseFace(font);
    m_fontColor = color;
    relayout();
}

void BannerWindow::setColor(Color color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    redraw();
}

void BannerWindow::setOutline(bool on)
{
    if (on == m_outline) {
        return;
    }
    m_outline = on;
    redraw();
}

bool BannerWindow::noMove() const
{
    return m_embedAction->isChecked();
}

// --- placement ---------------------------------------------------------------------

int BannerWindow::left() const
{
    return QWidget::x();
}

int BannerWindow::top() const
{
    return QWidget::y();
}

int BannerWindow::width() const
{
    return QWidget::width();
}

int BannerWindow::height() const
{
    return QWidget::height();
}

void BannerWindow::setLeft(int left)
{
    placeAt(QPoint(left, top()));
}

void BannerWindow::setTop(int top)
{
    m_bottom = int(std::clamp<qint64>(qint64(top) + height(), INT_MIN, INT_MAX));
    placeAt(QPoint(left(), top));
}

void BannerWindow::setWidth(int value)
{
    const int wanted = std::clamp(value, 1, MaxExtent);
    if (wanted != width()) {
        resize(wanted, height());
    }
    relayout(); // a hidden window gets no resize event
}

void BannerWindow::setHeight(int)
{
    // The height always follows the text: any other request is replaced at once.
    relayout();
}

void BannerWindow::placeAt(const QPoint& position)
{
    if (position != pos()) {
        move(position);
    }
}

// Ascent and descent of a line that holds Latin and Chinese letters in the banner's font,
// fallback fonts included: every line is given at least these, so that the band keeps its
// height from one line to the next whatever script a line is in. They hold the ink of its
// tallest and deepest letters (accents, descenders, brackets, a bar) with a row for the
// halo and a free row beside it, so that no letter is cut at the band's edges.
void BannerWindow::measureSteadyLine()
{
    if (m_steadyFont == m_drawnFont && m_steadyMeasured) {
        return;
    }
    QTextLayout sample(QStringLiteral("HgÁÉÖjpqy|()[]{}汉字，“”（）"), m_drawnFont);
    sample.beginLayout();
    QTextLine line = sample.createLine();
    line.setLineWidth(100000);
    line.setPosition(QPointF(0, 0));
    sample.endLayout();
    const qreal baseline = line.ascent();
    qreal inkTop = 0;
    qreal inkBottom = 0;
    for (const QGlyphRun& run : sample.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF ink = face.boundingRect(glyphs.at(i)).translated(positions.at(i));
            inkTop = std::min(inkTop, ink.top() - baseline);
            inkBottom = std::max(inkBottom, ink.bottom() - baseline);
        }
    }
    constexpr qreal EdgeRows = 2; // the halo's row and a free one
    m_steadyAscent = std::max(line.ascent(), -inkTop + EdgeRows);
    m_steadyDescent = std::max(line.descent(), inkBottom + EdgeRows);
    m_steadyFont = m_drawnFont;
    m_steadyMeasured = true;
}

// Lays the text out in rows across the width; returns the height they take. Rows sit on
// whole pixels, one leading apart, as a label places them; each is as tall as the steady
// line at least, its baseline where the steady line's would be.
qreal BannerWindow::layOutRows(const QString& text, int width)
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.setFont(m_drawnFont);
    m_layout.setText(text);
    const qreal leading = QFontMetricsF(m_drawnFont).leading();
    qreal height = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        height = std::ceil(height + leading);
        const qreal ascent = std::max(line.ascent(), m_steadyAscent);
        const qreal descent = std::max(line.descent(), m_steadyDescent);
        line.setPosition(QPointF(0, height + ascent - line.ascent()));
        height += ascent + descent;
    }
    m_layout.endLayout();
    return height;
}

// The height the text takes across the width, the layout drawn with it: never more than
// a third of the monitor. A text that needs more rows is cut at the last row that fits,
// which ends with "…" (the text itself stays whole: copied, told and shown in the tip).
int BannerWindow::layOutText(int width)
{
    measureSteadyLine();
    const QScreen* monitor = m_monitor ? m_monitor.data() : screen();
    const int maxHeight
        = monitor ? std::min(MonitorLayout::maxBannerHeight(monitor->geometry().height()), MaxExtent) : MaxExtent;
    m_shownText = m_text;
    qreal height = layOutRows(m_shownText, width);
    if (std::ceil(height) > maxHeight && m_layout.lineCount() > 1) {
        // The rows whose bottom lies within the height; at least one.
        int rows = 1;
        for (int i = 1; i < m_layout.lineCount(); ++i) {
            const QTextLine row = m_layout.lineAt(i);
            if (std::ceil(row.position().y() + row.height() + std::max(0.0, m_steadyDescent - row.descent()))
                > maxHeight) {
                break;
            }
            rows = i + 1;
        }
        const int lastStart = m_layout.lineAt(rows - 1).textStart();
        QString tail = QFontMetrics(m_drawnFont).elidedText(m_text.mid(lastStart), Qt::ElideRight, std::max(width, 1));
        const QString ellipsis(QChar(0x2026));
        if (!tail.endsWith(ellipsis)) {
            tail += ellipsis;
        }
        // Shaped in place, the tail may still take a row more: it loses a letter at a time.
        for (;;) {
            m_shownText = m_text.left(lastStart) + tail;
            height = layOutRows(m_shownText, width);
            if (m_layout.lineCount() <= rows || tail.size() <= 1) {
                break;
            }
            tail.remove(tail.size() - 2, 1);
        }
    }
    // An empty text still takes one line, like a label sized to its caption.
    const int lineHeight
        = std::max(QFontMetrics(m_drawnFont).height(), int(std::ceil(m_steadyAscent + m_steadyDescent)));
    return std::clamp(std::max(int(std::ceil(height)), lineHeight), 1, std::max(maxHeight, 1));
}

// Where the band goes for a text that tall: its bottom edge stays, within the work area's
// bottom. On that bottom it meets the panel in the monitor's own pixels, a unit or a few
// taller than the text where the scale asks for it. While the user drags the band it
// stays where the pointer holds it.
MonitorLayout::Span BannerWindow::placedSpan(int textHeight) const
{
    if (m_dragging) {
        return {top(), textHeight};
    }
    const QScreen* monitor = m_monitor ? m_monitor.data() : QGuiApplication::primaryScreen();
    if (!monitor) {
        return {m_bottom - textHeight, textHeight};
    }
    const QRect work = Desktop::instance().workArea(monitor);
    if (m_bottom < work.top() + work.height()) {
        return {MonitorLayout::bannerTop(m_bottom, textHeight, work), textHeight};
    }
    const QRect workPixels = Desktop::instance().workAreaPixels(monitor);
    return MonitorLayout::bannerOnWorkAreaBottom(
        workPixels.top() + workPixels.height(), monitor->geometry().top(), monitor->devicePixelRatio(), textHeight);
}

// Puts the band at left, its top and height where placedSpan() says: a new height and
// the new top reach the window system together.
void BannerWindow::placeSpan(int left)
{
    const MonitorLayout::Span span = placedSpan(m_textHeight);
    if (span.height == height() && minimumHeight() == span.height && maximumHeight() == span.height) {
        placeAt(QPoint(left, span.top));
        return;
    }
    setMinimumHeight(std::min(minimumHeight(), span.height));
    setMaximumHeight(std::max(maximumHeight(), span.height));
    setGeometry(QRect(QPoint(left, span.top), QSize(width(), span.height)));
    setFixedHeight(span.height);
}

// Sizes the window to its text (automatic sizing), keeping its bottom edge. Then draws it.
void BannerWindow::relayout()
{
    m_textHeight = layOutText(width());
    const int fitting = placedSpan(m_textHeight).height;
    if (fitting != height() || minimumHeight() != fitting || maximumHeight() != fitting) {
        placeSpan(x());
    }
    redraw();
}

void BannerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
    if (isVisible()) {
        keepInPlace(); // a taller text may reach below the work area
    }
}

void BannerWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moved by anyone but the user's drag (the window manager, another program): its
    // bottom edge is where it was put, back at the monitor's edge and above the work
    // area's bottom. Its own moves come back with the bottom edge it keeps: the height
    // and the top go to the window system together.
    if (isVisible() && !m_dragging && !m_placing) {
        m_bottom = top() + height();
        keepInPlace();
    }
}

// --- drawing -----------------------------------------------------------------------

// Draws the banner again when what it shows has changed since the last time.
void BannerWindow::redraw()
{
    if (m_shownOnce) {
        drawNow();
    }
}

void BannerWindow::drawNow()
{
    const bool halo = m_outline && m_color == Colors::clGrayText;
    // Drawn in the screen's own pixels, so that the letters are as sharp at a scale of 2.
    const qreal ratio = devicePixelRatioF();
    const Drawn wanted {m_shownText, m_drawnFont, m_fontColor, m_color, size(), halo, ratio};
    if (!m_image.isNull() && wanted == m_drawn) {
        return;
    }
    // The last image's memory is drawn over when the size stays: a new one every tick
    // would be mapped and cleared by the system each time.
    QImage image = std::move(m_image);
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (image.size() != pixels) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    image.setDevicePixelRatio(ratio);
    if (image.isNull()) {
        return;
    }
    image.fill(opaque(Colors::ColorToRgb(m_color)));
    {
        QPainter painter(&image);
        painter.setFont(m_drawnFont);
        if (halo) {
            // The letters drawn one pixel off in every direction, in the contrasting colour.
            painter.setPen(qGray(m_fontColor.rgb()) < 128 ? Qt::white : Qt::black);
            for (const QPointF offset : {QPointF(-1, -1),
                                         QPointF(0, -1),
                                         QPointF(1, -1),
                                         QPointF(-1, 0),
                                         QPointF(1, 0),
                                         QPointF(-1, 1),
                                         QPointF(0, 1),
                                         QPointF(1, 1)}) {
                m_layout.draw(&painter, offset);
            }
        }
        painter.setPen(m_fontColor);
        m_layout.draw(&painter, QPointF(0, 0));
    }
    m_drawn = wanted;
    // Pixels of exactly the key colour are not drawn and take no presses. With none of
    // them, the usual case on the grey band, the window needs no shape at all.
    const QRgb key = keyColor();
    if (!holdsColor(image, key)) {
        m_image = image;
        if (m_masked) {
            clearMask();
            m_masked = false;
        }
        update();
        return;
    }
    QImage mask = image.createMaskFromColor(key, Qt::MaskInColor);
    if (mask.size() != size()) {
        mask = mask.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation); // a shape is in window units
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + image.width(), key, QRgb(0));
    }
    m_image = image;
    m_masked = true;

    QRegion shape(QBitmap::fromImage(mask));
    if (shape.isEmpty()) {
        // An empty mask would mean no mask at all, the whole window taking presses;
        // one transparent pixel in the corner takes them instead.
        shape = QRegion(0, 0, 1, 1);
    }
    setMask(shape);
    update();
}

void BannerWindow::paintEvent(QPaintEvent*)
{
    // The window's pixels start transparent; where translucent pixels blend with what
    // lies beneath, the band and the letters go on at 180 of 255. Elsewhere (X11 without
    // a compositing manager) they are shown as they are, opaque.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_translucent) {
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(AlphaBlendValue);
    }
    painter.drawImage(0, 0, m_image);
    m_painted = true;
}

// --- showing and keeping in place --------------------------------------------------

void BannerWindow::showBanner()
{
    winId();
    // Moved to a monitor of another scale (on Windows, by the system as well), it spans
    // that monitor.
    connect(windowHandle(), &QWindow::screenChanged, this, &BannerWindow::onScreenChanged, Qt::UniqueConnection);
    Desktop::skipTaskbar(this);
    Desktop::markAsBanner(this);
    if (!m_monitor) {
        m_monitor = QGuiApplication::primaryScreen();
    }
    setLeft(m_monitor ? m_monitor->geometry().left() : 0);
    m_shownOnce = true;
    drawNow(); // nothing when the image is what it is to show
    show();
    // A window made anew (new flags) lets the pointer pass again only when told.
    if (m_locked) {
        Desktop::setClickThrough(this, true);
    }
    applyCaptureHiding();
    keepInPlace();
}

void BannerWindow::setHiddenFromCapture(bool on)
{
    if (on == m_hiddenFromCapture) {
        return;
    }
    m_hiddenFromCapture = on;
    if (isVisible() || !on) {
        applyCaptureHiding();
    }
}

void BannerWindow::applyCaptureHiding()
{
    if (!m_hiddenFromCapture && !testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    if (!Desktop::hideFromCapture(this, m_hiddenFromCapture) && m_hiddenFromCapture) {
        m_hiddenFromCapture = false;
        emit captureHidingFailed();
    }
}

void BannerWindow::setLocked(bool on)
{
    if (on == m_locked) {
        return;
    }
    m_locked = on;
    m_dragging = false;
    if (testAttribute(Qt::WA_WState_Created)) {
        Desktop::setClickThrough(this, on);
    }
    if (!on) {
        setFaded(false);
    }
}

void BannerWindow::setFaded(bool on)
{
    if (on == m_faded) {
        return;
    }
    m_faded = on;
    if (!m_fade) {
        constexpr int FadeMs = 150;
        m_fade = new QPropertyAnimation(this, "windowOpacity", this);
        m_fade->setDuration(FadeMs);
    }
    m_fade->stop();
    m_fade->setStartValue(windowOpacity());
    m_fade->setEndValue(on ? BannerState::FadedOpacity : 1.0);
    m_fade->start();
}

void BannerWindow::raiseBanner()
{
    Desktop::instance().keepOnTop(this);
}

// The point that decides the banner's monitor: the middle of its left edge.
QPoint BannerWindow::anchor() const
{
    return QPoint(left(), top() + height() / 2);
}

void BannerWindow::keepInPlace()
{
    keepInPlace(anchor());
}

void BannerWindow::onScreenChanged()
{
    keepInPlace();
}

// The banner lives on the monitor that holds the anchor point (the pointer, after a
// drag); one where no monitor lies, or the loss of its monitor, brings it to the primary
// monitor. On a new monitor it takes that monitor's width; when its monitor's width
// changes, it follows if it was as wide as the monitor, or if the monitor has become
// narrower than it.
void BannerWindow::keepInPlace(const QPoint& anchorPoint)
{
    if (m_placing || m_dragging) {
        return;
    }
    QScreen* screen = Desktop::screenAt(anchorPoint);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    m_placing = true;
    const int monitorWidth = screen->geometry().width();
    if (screen != m_monitor) {
        m_monitor = screen;
        setWidth(monitorWidth);
    } else if (monitorWidth != m_monitorWidth) {
        // The monitor changed its size (another resolution, a docked laptop, a remote
        // session): a banner as wide as it stays so.
        setWidth(MonitorLayout::bannerWidth(width(), m_monitorWidth, monitorWidth));
    }
    m_monitorWidth = monitorWidth;
    placeSpan(screen->geometry().left());
    m_placing = false;
}

// --- dragging and the menu ---------------------------------------------------------

// A notch of a common wheel is a step; a finer wheel or a touchpad adds up to one.
void BannerWindow::wheelEvent(QWheelEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    constexpr int Notch = 120;
    m_wheelTurn += event->angleDelta().y();
    const int steps = m_wheelTurn / Notch;
    m_wheelTurn -= steps * Notch;
    event->accept();
    if (steps != 0) {
        emit wheelTurned(-steps);
    }
}

void BannerWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (noMove() || m_locked) {
        return;
    }
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void BannerWindow::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_dragging) {
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        // The release went elsewhere (a menu took it): the drag is over.
        m_dragging = false;
        m_bottom = top() + height();
        keepInPlace(event->globalPosition().toPoint());
        return;
    }
    placeAt(event->globalPosition().toPoint() - m_dragOffset);
}

void BannerWindow::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_dragging || event->buttons() != Qt::NoButton) {
        return;
    }
    m_dragging = false;
    m_bottom = top() + height(); // where it was dropped
    keepInPlace(event->globalPosition().toPoint());
}

void BannerWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_locked) {
        return;
    }
    // The menu takes the release of the right button.
    if (std::exchange(m_dragging, false)) {
        m_bottom = top() + height();
    }
    m_menu->exec(event->globalPos());
    keepInPlace();
}

void BannerWindow::onCopy()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        const QString& text = m_menuText.isNull() ? m_text : m_menuText;
        clipboard->setText(QuoteText::trimmedOfControls(text).toString());
    }
}
