// The stacking and the foreground window on Windows.

#include "WindowsDesktop.h"

#include "StackingRule.h"

#include <QWidget>

#include <windows.h>

#include <cwchar>

namespace {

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
} // namespace

namespace WindowsDesktop {

namespace {

std::function<void(WindowEvent)>& eventHandler()
{
    static std::function<void(WindowEvent)> handler;
    return handler;
}

HWINEVENTHOOK movesHook = nullptr;

bool isTopLevelWindow(HWND window, LONG object, LONG child)
{
    return window && object == OBJID_WINDOW && child == CHILDID_SELF && GetAncestor(window, GA_ROOT) == window;
}

void CALLBACK onWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    const auto& handler = eventHandler();
    if (!handler) {
        return;
    }
    switch (event) {
    case EVENT_OBJECT_LOCATIONCHANGE:
        if (isTopLevelWindow(window, object, child) && window == GetForegroundWindow()) {
            handler(WindowEvent::ForegroundMoved);
        }
        break;
    case EVENT_OBJECT_SHOW:
    case EVENT_OBJECT_REORDER:
        if (isTopLevelWindow(window, object, child) || event == EVENT_OBJECT_REORDER) {
            handler(WindowEvent::Stacking);
        }
        break;
    default: // the foreground, a window restored
        handler(WindowEvent::Stacking);
        break;
    }
}

HWINEVENTHOOK hook(DWORD first, DWORD last)
{
    // Out of context: called on this thread between its messages; the program's own
    // windows are left out.
    return SetWinEventHook(first, last, nullptr, onWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

} // namespace

bool followStacking(std::function<void(WindowEvent)> handler)
{
    eventHandler() = std::move(handler);
    const bool foreground = hook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND) != nullptr;
    const bool restored = hook(EVENT_SYSTEM_MINIMIZEEND, EVENT_SYSTEM_MINIMIZEEND) != nullptr;
    const bool shown = hook(EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW) != nullptr;
    const bool reordered = hook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER) != nullptr;
    return foreground && restored && shown && reordered;
}

void followForegroundMoves(bool on)
{
    if (on && !movesHook) {
        movesHook = hook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE);
    } else if (!on && movesHook) {
        UnhookWinEvent(movesHook);
        movesHook = nullptr;
    }
}

void keepOnTop(QWidget* window)
{
    const auto own = reinterpret_cast<HWND>(window->winId());
    const StackingRule::Placement placement = StackingRule::place(stackOnWindows(own));
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (placement.mode == StackingRule::Placement::Below) {
        // A window goes below the one it is inserted after.
        SetWindowPos(own, handleOf(placement.sibling), 0, 0, 0, 0, flags);
    } else if (placement.mode == StackingRule::Placement::Top) {
        SetWindowPos(own, HWND_TOPMOST, 0, 0, 0, 0, flags);
    }
}

Foreground foreground()
{
    Foreground result;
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
            result.fullScreen = rect.left <= info.rcMonitor.left && rect.top <= info.rcMonitor.top
                && rect.right >= info.rcMonitor.right && rect.bottom >= info.rcMonitor.bottom;
            result.monitor = reinterpret_cast<quintptr>(handle);
        }
    }
    return result;
}

quintptr monitorOf(const QWidget* window)
{
    const auto own = reinterpret_cast<HWND>(window->winId());
    return reinterpret_cast<quintptr>(MonitorFromWindow(own, MONITOR_DEFAULTTONEAREST));
}

QRect workAreaAt(const QRect& pixels)
{
    const QPoint middle = pixels.center();
    HMONITOR handle = MonitorFromPoint(POINT {middle.x(), middle.y()}, MONITOR_DEFAULTTONULL);
    MONITORINFO info;
    info.cbSize = sizeof(info);
    if (!handle || !GetMonitorInfoW(handle, &info)) {
        return {};
    }
    const RECT& work = info.rcWork;
    return QRect(int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top));
}

bool hideFromCapture(QWidget* window, bool on)
{
    if (GetSystemMetrics(SM_REMOTESESSION)) {
        return true; // a remote session's screen is a capture of its own: left alone
    }
    // WDA_EXCLUDEFROMCAPTURE, from Windows 10 2004 on; older systems refuse it.
    constexpr DWORD ExcludeFromCapture = 0x11;
    const auto own = reinterpret_cast<HWND>(window->winId());
    const DWORD wanted = on ? ExcludeFromCapture : WDA_NONE;
    DWORD now = WDA_NONE;
    return SetWindowDisplayAffinity(own, wanted) && GetWindowDisplayAffinity(own, &now) && now == wanted;
}

} // namespace WindowsDesktop
