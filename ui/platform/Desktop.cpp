/*
 * Keeps the single Desktop object, which passes on the X11 desktop's events, the Windows window
 * events and Qt's screen changes as its own signals. Geometry goes between the window system's
 * pixels and the program's units with each monitor's top-left corner kept and the offsets from it
 * scaled by the monitor's devicePixelRatio. The work area comes from the panels' reserved strips
 * when X11 reports any, else from Windows or Qt. On Windows the full-screen state is a cached look
 * at the foreground window, refreshed on window events only while watchFullScreen() is on.
 */
#include "Desktop.h"

#include "MonitorLayout.h"
#include "X11Desktop.h"
#include "X11Support.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

#ifdef Q_OS_WIN
#include "WindowsDesktop.h"
#endif

namespace {

// Pixels to program units, rounding down: with the corner at (1920,0) and ratio 2, a native left
// edge of 2921 is 1001 pixels in, giving 500 units and so 2420, and a width of 1001 gives 500.
QRect rectFromNative(const QScreen* screen, const QRect& native)
{
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const auto scaled = [ratio](int value) {
        return int(std::floor(value / ratio));
    };
    const QPoint topLeft = origin + QPoint(scaled(native.left() - origin.x()), scaled(native.top() - origin.y()));
    return QRect(topLeft, QSize(scaled(native.width()), scaled(native.height())));
}

// The program's own dialogs and message boxes on the screen: the banner stays below them.
QList<QWidget*> shownDialogs(const QWidget* except)
{
    QList<QWidget*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Only visible QDialog windows count (message boxes among them); the window being kept on
        // top is left out.
        if (widget != except && widget->isVisible() && qobject_cast<QDialog*>(widget)) {
            dialogs.append(widget);
        }
    }
    return dialogs;
}

} // namespace

Desktop& Desktop::instance()
{
    // Owned by the application object, so it goes before the display connection does.
    static QPointer<Desktop> desktop;
    // The pointer turns null once the application object has deleted the Desktop, and a later call
    // would then make a new one.
    if (!desktop) {
        desktop = new Desktop(qApp);
    }
    return *desktop;
}

Desktop::Desktop(QObject* parent)
    : QObject(parent)
{
    // Made on every platform; its compositing signal is the translucency one because
    // blendsTranslucency() reads its compositing state under xcb.
    m_x11 = new X11Desktop(this);
    connect(m_x11, &X11Desktop::workAreaChanged, this, &Desktop::workAreaChanged);
    connect(m_x11, &X11Desktop::fullScreenChanged, this, &Desktop::fullScreenChanged);
    connect(m_x11, &X11Desktop::compositingChanged, this, &Desktop::translucencyChanged);
    connect(m_x11, &X11Desktop::stackingChanged, this, &Desktop::stackingChanged);
#ifdef Q_OS_WIN
    // Every window event refreshes the cached foreground state while full screen is watched, but
    // only a Stacking event tells of a stacking change; the callback's registration result says
    // whether stacking is told.
    m_tellsStacking = WindowsDesktop::followStacking([this](WindowsDesktop::WindowEvent event) {
        if (m_watchingFullScreen) {
            pollForeground();
        }
        if (event == WindowsDesktop::WindowEvent::Stacking) {
            emit stackingChanged();
        }
    });
#endif
    // Without a GUI application no screen is followed. Each screen already there gets the same
    // connections as one added later.
    if (qGuiApp) {
        for (QScreen* screen : QGuiApplication::screens()) {
            onScreenAdded(screen);
        }
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &Desktop::onScreenAdded);
        // Once the monitor has gone from the list, not while it goes.
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Desktop::workAreaChanged, Qt::QueuedConnection);
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Desktop::workAreaChanged);
    }
}

void Desktop::onScreenAdded(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &Desktop::workAreaChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &Desktop::workAreaChanged);
    // A new monitor is itself a change of the work areas.
    emit workAreaChanged();
}

// On X11 the panels' strips are taken from each monitor they cover. Qt's own work area is
// the whole desktop's, which on X11 is one rectangle for all monitors; it is kept where no
// window reserves a strip (a desktop whose panel is not an X window).
bool Desktop::panelsWorkArea(const QScreen* screen, QRect* pixels)
{
    QList<MonitorLayout::Strut> struts;
    QSize desktop;
    // Either failure sends the callers to their fallback.
    if (!m_x11->struts(&struts, &desktop) || struts.isEmpty()) {
        return false;
    }
    *pixels = MonitorLayout::workArea(nativeGeometry(screen), desktop, struts);
    return true;
}

QRect Desktop::workArea(const QScreen* screen)
{
    if (!screen) {
        return {};
    }
    QRect pixels;
    if (panelsWorkArea(screen, &pixels)) {
        return rectFromNative(screen, pixels);
    }
    // Qt's available geometry can be one rectangle over all monitors, so it is clipped to this
    // monitor; an empty result means the whole monitor.
    const QRect area = screen->availableGeometry() & screen->geometry();
    return area.isEmpty() ? screen->geometry() : area;
}

QRect Desktop::workAreaPixels(const QScreen* screen)
{
    if (!screen) {
        return {};
    }
    QRect pixels;
    if (panelsWorkArea(screen, &pixels)) {
        return pixels;
    }
#ifdef Q_OS_WIN
    // Windows' own work area for the monitor; an empty answer falls back to converting the
    // program's units.
    pixels = WindowsDesktop::workAreaAt(nativeGeometry(screen));
    if (!pixels.isEmpty()) {
        return pixels;
    }
#endif
    const QRect area = workArea(screen);
    // QRect's bottom-right is inclusive, so the exclusive corner is converted and one pixel taken
    // back: 100×50 units at ratio 1.5 start at the corner and end at (149,74), 150×75 pixels.
    return QRect(toNative(screen, area.topLeft()), toNative(screen, area.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
}

QRect Desktop::nativeGeometry(const QScreen* screen)
{
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    // The corner stays the same number and only the size scales: 1280×720 at ratio 1.5 gives
    // 1920×1080.
    return QRect(g.topLeft(), QSize(qRound(g.width() * ratio), qRound(g.height() * ratio)));
}

QScreen* Desktop::screenAtNative(const QPoint& point)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> monitors;
    for (const QScreen* screen : screens) {
        monitors.append(nativeGeometry(screen));
    }
    const int index = MonitorLayout::monitorAt(monitors, point);
    // monitorAt() gives -1 where no monitor lies; otherwise its index matches screens, as the list
    // was built in that order.
    return index < 0 ? nullptr : screens.at(index);
}

QPoint Desktop::toNative(const QScreen* screen, const QPoint& point)
{
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    // With the corner at (1920,0) and ratio 2, the point (2020,10) becomes (2120,20); fromNative()
    // takes it back.
    return origin + QPoint(qRound((point.x() - origin.x()) * ratio), qRound((point.y() - origin.y()) * ratio));
}

QPoint Desktop::fromNative(const QScreen* screen, const QPoint& point)
{
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    return origin + QPoint(qRound((point.x() - origin.x()) / ratio), qRound((point.y() - origin.y()) / ratio));
}

QScreen* Desktop::screenAt(const QPoint& point)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> monitors;
    for (const QScreen* screen : screens) {
        monitors.append(screen->geometry());
    }
    const int index = MonitorLayout::monitorAt(monitors, point);
    return index < 0 ? nullptr : screens.at(index);
}

bool Desktop::fullScreenOn(const QWidget* window) const
{
    if (!window || !window->screen()) {
        return false;
    }
#ifdef Q_OS_WIN
    // Compares the cached foreground monitor with the window's own, so a full-screen window on
    // another monitor does not count.
    return m_foregroundFullScreen && WindowsDesktop::monitorOf(window) == m_foregroundMonitor;
#else
    const QRect full = m_x11->fullScreenWindow();
    // The full-screen window's rectangle is tested against the window's monitor in native pixels.
    return !full.isEmpty() && MonitorLayout::coversMonitor(full, nativeGeometry(window->screen()));
#endif
}

void Desktop::watchFullScreen(bool on)
{
#ifdef Q_OS_WIN
    // Windows tells of no full-screen window: the foreground window is looked at when
    // another one comes to the foreground or it moves, while it matters.
    m_watchingFullScreen = on;
    WindowsDesktop::followForegroundMoves(on);
    if (on) {
        // Looks at once, so the cached state holds before the next window event arrives.
        pollForeground();
    }
#else
    Q_UNUSED(on); // X11 tells of every change
#endif
}

void Desktop::pollForeground()
{
#ifdef Q_OS_WIN
    const WindowsDesktop::Foreground foreground = WindowsDesktop::foreground();
    const bool fullScreen = foreground.fullScreen;
    const quintptr monitor = foreground.monitor;
    // Signals only when the full-screen flag or its monitor changes.
    if (fullScreen != m_foregroundFullScreen || monitor != m_foregroundMonitor) {
        m_foregroundFullScreen = fullScreen;
        m_foregroundMonitor = monitor;
        emit fullScreenChanged();
    }
#endif
}

void Desktop::keepOnTop(QWidget* window)
{
    if (!window || !window->isVisible()) {
        return;
    }
    // The X11 route needs the xcb platform and a working connection; the shown dialogs' ids go
    // along so the window stays below them.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && m_x11->isValid()) {
        QList<quint32> dialogs;
        for (QWidget* dialog : shownDialogs(window)) {
            dialogs.append(quint32(dialog->winId()));
        }
        m_x11->keepOnTop(quint32(window->winId()), dialogs);
        return;
    }
#ifdef Q_OS_WIN
    WindowsDesktop::keepOnTop(window);
#else
    // Other platforms have no such control, and a plain raise is all there is.
    window->raise();
#endif
}

bool Desktop::tellsStacking() const
{
    return m_tellsStacking || (QGuiApplication::platformName() == QLatin1String("xcb") && m_x11->isValid());
}

void Desktop::skipTaskbar(QWidget* window)
{
    X11Support::setSkipTaskbar(window);
}

void Desktop::markAsBanner(QWidget* window)
{
    X11Support::markAsBanner(window);
}

void Desktop::flush()
{
    X11Support::flush();
}

void Desktop::setClickThrough(QWidget* window, bool on)
{
    // Done when there is no window or X11 took the request; otherwise Qt's flag is used.
    if (!window || X11Support::setClickThrough(window, on)) {
        return;
    }
    // Elsewhere Qt's own flag: on Windows a layered window with WS_EX_TRANSPARENT, which Qt
    // keeps layered whatever its opacity; on Wayland an empty input region. The widget's
    // flags follow without hiding the window, as setWindowFlags() would.
    window->winId();
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowTransparentForInput, on);
    window->overrideWindowFlags(flags);
    window->windowHandle()->setFlags(flags);
}

bool Desktop::canHideFromCapture()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool Desktop::hideFromCapture(QWidget* window, bool on)
{
#ifdef Q_OS_WIN
    return WindowsDesktop::hideFromCapture(window, on);
#else
    Q_UNUSED(window);
    // Nothing is ever hidden here, so asking to show the window succeeds and asking to hide it
    // reports a refusal.
    return !on;
#endif
}

bool Desktop::blendsTranslucency() const
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return m_x11->compositing();
    }
    // Compositing is only in doubt under X11.
    return true;
}
