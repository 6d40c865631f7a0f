#include "Desktop.h"

#include "MonitorLayout.h"
#include "StackingRule.h"
#include "X11Desktop.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cwchar>
#endif

namespace {

// A monitor in the window system's pixels: Qt keeps each monitor's corner where it is and
// divides its size by the monitor's scale.
QRect nativeGeometry(const QScreen* screen)
{
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return QRect(g.topLeft(), QSize(qRound(g.width() * ratio), qRound(g.height() * ratio)));
}

QRect fromNative(const QScreen* screen, const QRect& native)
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
        if (widget != except && widget->isVisible() && qobject_cast<QDialog*>(widget)) {
            dialogs.append(widget);
        }
    }
    return dialogs;
}

#ifdef Q_OS_WIN
// What a window on Windows is to a window kept on top. Windows that are not topmost lie
// below every topmost one whatever is done; among the topmost, menus, tooltips, drop-down
// lists and other captionless popups, dialogs, and every window of the program's own
// stay above it. The taskbar is a captionless topmost window, but no popup.
StackingRule::Kind kindOf(HWND window, DWORD ownProcess)
{
    using StackingRule::Kind;
    if (!IsWindowVisible(window)) {
        return Kind::Ignored;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == ownProcess) {
        return Kind::Popup;
    }
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (wcscmp(className, L"Shell_TrayWnd") == 0 || wcscmp(className, L"Shell_SecondaryTrayWnd") == 0) {
        return Kind::Window;
    }
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool topMost = (exStyle & WS_EX_TOPMOST) != 0;
    const bool menuOrTip = wcscmp(className, L"#32768") == 0 || wcscmp(className, L"tooltips_class32") == 0;
    const bool dialog = wcscmp(className, L"#32770") == 0;
    const bool captionlessPopup = (style & WS_POPUP) != 0 && (style & WS_CAPTION) != WS_CAPTION;
    if (menuOrTip || (topMost && (dialog || captionlessPopup))) {
        return Kind::Popup;
    }
    return Kind::Window;
}

// Window handles have 32 significant bits, also in a 64-bit process; the upper half is
// the sign of the lower.
quint32 idOf(HWND window)
{
    return quint32(reinterpret_cast<quintptr>(window));
}

HWND handleOf(quint32 id)
{
    return reinterpret_cast<HWND>(intptr_t(qint32(id)));
}

// The top-level windows bottom first, each with its kind, from the top down to the first
// window below the banner that it stays above: what lies further down cannot change its
// place, so the walk is short.
QList<StackingRule::Stacked> stackOnWindows(HWND banner)
{
    using StackingRule::Kind;
    QList<StackingRule::Stacked> stack;
    const DWORD ownProcess = GetCurrentProcessId();
    bool passedBanner = false;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        const Kind kind = window == banner ? Kind::Banner : kindOf(window, ownProcess);
        stack.prepend({idOf(window), kind});
        passedBanner = passedBanner || kind == Kind::Banner;
        if (passedBanner && kind == Kind::Window) {
            break;
        }
    }
    return stack;
}
#endif

} // namespace

Desktop& Desktop::instance()
{
    // Owned by the application object, so it goes before the display connection does.
    static QPointer<Desktop> desktop;
    if (!desktop) {
        desktop = new Desktop(qApp);
    }
    return *desktop;
}

Desktop::Desktop(QObject* parent)
    : QObject(parent)
{
    m_x11 = new X11Desktop(this);
    connect(m_x11, &X11Desktop::workAreaChanged, this, &Desktop::workAreaChanged);
    connect(m_x11, &X11Desktop::fullScreenChanged, this, &Desktop::fullScreenChanged);
    connect(m_x11, &X11Desktop::compositingChanged, this, &Desktop::translucencyChanged);
    connect(m_x11, &X11Desktop::stackingChanged, this, &Desktop::stackingChanged);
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
    emit workAreaChanged();
}

QRect Desktop::workArea(const QScreen* screen)
{
    if (!screen) {
        return {};
    }
    // On X11 the panels' strips are taken from each monitor they cover. Qt's own work
    // area is the whole desktop's, which on X11 is one rectangle for all monitors; it is
    // kept where no window reserves a strip (a desktop whose panel is not an X window).
    QList<MonitorLayout::Strut> struts;
    QSize desktop;
    if (m_x11->struts(&struts, &desktop) && !struts.isEmpty()) {
        return fromNative(screen, MonitorLayout::workArea(nativeGeometry(screen), desktop, struts));
    }
    const QRect area = screen->availableGeometry() & screen->geometry();
    return area.isEmpty() ? screen->geometry() : area;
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
    if (!m_foregroundFullScreen) {
        return false;
    }
    const auto own = reinterpret_cast<HWND>(window->winId());
    return reinterpret_cast<quintptr>(MonitorFromWindow(own, MONITOR_DEFAULTTONEAREST)) == m_foregroundMonitor;
#else
    const QRect full = m_x11->fullScreenWindow();
    return !full.isEmpty() && MonitorLayout::coversMonitor(full, nativeGeometry(window->screen()));
#endif
}

void Desktop::watchFullScreen(bool on)
{
#ifdef Q_OS_WIN
    // Windows tells of no full-screen window: the foreground window is looked at once a
    // second while it matters.
    if (!m_foregroundTimer) {
        m_foregroundTimer = new QTimer(this);
        m_foregroundTimer->setInterval(1000);
        connect(m_foregroundTimer, &QTimer::timeout, this, &Desktop::pollForeground);
    }
    if (on) {
        m_foregroundTimer->start();
        pollForeground();
    } else {
        m_foregroundTimer->stop();
    }
#else
    Q_UNUSED(on); // X11 tells of every change
#endif
}

void Desktop::pollForeground()
{
#ifdef Q_OS_WIN
    bool fullScreen = false;
    quintptr monitor = 0;
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(foreground, &process);
    // The desktop itself covers the monitor too, and the program's own windows do not count.
    if (foreground && foreground != GetShellWindow() && process != GetCurrentProcessId()) {
        wchar_t className[64] = {};
        GetClassNameW(foreground, className, 64);
        const bool desktop = wcscmp(className, L"Progman") == 0 || wcscmp(className, L"WorkerW") == 0;
        HMONITOR handle = MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info;
        info.cbSize = sizeof(info);
        RECT rect;
        if (!desktop && handle && GetMonitorInfoW(handle, &info) && GetWindowRect(foreground, &rect)) {
            fullScreen = rect.left <= info.rcMonitor.left && rect.top <= info.rcMonitor.top
                && rect.right >= info.rcMonitor.right && rect.bottom >= info.rcMonitor.bottom;
            monitor = reinterpret_cast<quintptr>(handle);
        }
    }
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
    if (QGuiApplication::platformName() == QLatin1String("xcb") && m_x11->isValid()) {
        QList<quint32> dialogs;
        for (QWidget* dialog : shownDialogs(window)) {
            dialogs.append(quint32(dialog->winId()));
        }
        m_x11->keepOnTop(quint32(window->winId()), dialogs);
        return;
    }
#ifdef Q_OS_WIN
    const auto own = reinterpret_cast<HWND>(window->winId());
    const StackingRule::Placement placement = StackingRule::place(stackOnWindows(own));
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (placement.mode == StackingRule::Placement::Below) {
        // A window goes below the one it is inserted after.
        SetWindowPos(own, handleOf(placement.sibling), 0, 0, 0, 0, flags);
    } else if (placement.mode == StackingRule::Placement::Top) {
        SetWindowPos(own, HWND_TOPMOST, 0, 0, 0, 0, flags);
    }
#else
    window->raise();
#endif
}

bool Desktop::blendsTranslucency() const
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return m_x11->compositing();
    }
    return true;
}
