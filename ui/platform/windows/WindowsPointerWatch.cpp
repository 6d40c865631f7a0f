/*
 * Watches pointer motion with a low-level mouse hook that start() sets and stop() or the
 * destructor removes; the hook procedure finds the watch through the static s_started, which names
 * the last watch started successfully.
 */
#include "WindowsPointerWatch.h"

#include <windows.h>

WindowsPointerWatch* WindowsPointerWatch::s_started = nullptr;

struct WindowsPointerHook
{
    static LRESULT CALLBACK procedure(int code, WPARAM message, LPARAM data)
    {
        if (code == HC_ACTION && message == WM_MOUSEMOVE && WindowsPointerWatch::s_started) {
            WindowsPointerWatch::s_started->sawMotion();
        }
        return CallNextHookEx(nullptr, code, message, data);
    }
};

WindowsPointerWatch::WindowsPointerWatch(QObject* parent)
    : PointerWatch(parent)
{ }

WindowsPointerWatch::~WindowsPointerWatch()
{
    stop();
}

void WindowsPointerWatch::start()
{
    if (m_hook) {
        return;
    }
    m_hook = SetWindowsHookExW(WH_MOUSE_LL, &WindowsPointerHook::procedure, GetModuleHandleW(nullptr), 0);
    if (m_hook) {
        s_started = this;
    }
}

void WindowsPointerWatch::stop()
{
    if (!m_hook) {
        return;
    }
    UnhookWindowsHookEx(static_cast<HHOOK>(m_hook));
    m_hook = nullptr;
    // Cleared only while it names this watch, so stopping an older watch leaves a newer one heard.
    if (s_started == this) {
        s_started = nullptr;
    }
}
