#include "WindowsShortcuts.h"

#include <windows.h>

namespace {

const wchar_t WindowClass[] = L"MottoBarHotKeys";

QString textOf(QKeyCombination combination)
{
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

// The key alone, without Ctrl, Alt, Shift or Meta.
QString keyNameOf(QKeyCombination combination)
{
    return textOf(QKeyCombination(combination.keyboardModifiers() & Qt::KeypadModifier, combination.key()));
}

// Hot key ids are the program's own from 1 on; 0 is none.
int idOf(GlobalShortcuts::Action action)
{
    return int(action) + 1;
}

struct NamedKey
{
    Qt::Key key;
    UINT virtualKey;
};

constexpr NamedKey NamedKeys[] = {
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_End, VK_END},       {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},     {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_SysReq, VK_SNAPSHOT}, {Qt::Key_Pause, VK_PAUSE},   {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Menu, VK_APPS},
};

// The keys of the numeric keypad that have codes of their own; its Enter, arrows and the
// like are the same keys as the others to a hot key.
UINT keypadKey(Qt::Key key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return VK_NUMPAD0 + UINT(key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

// The virtual-key code of a key every keyboard has in the same place of its layout; 0 for
// any other.
UINT fixedKey(Qt::Key key, bool keypad)
{
    if (keypad) {
        if (const UINT code = keypadKey(key)) {
            return code;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return 'A' + UINT(key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return '0' + UINT(key - Qt::Key_0);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + UINT(key - Qt::Key_F1);
    }
    for (const NamedKey& named : NamedKeys) {
        if (named.key == key) {
            return named.virtualKey;
        }
    }
    return 0;
}

UINT modifiersOf(Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        flags |= MOD_CONTROL;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        flags |= MOD_ALT;
    }
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        flags |= MOD_SHIFT;
    }
    if (modifiers.testFlag(Qt::MetaModifier)) {
        flags |= MOD_WIN;
    }
    return flags;
}

} // namespace

// The message-only window that the hot keys are registered for: its window procedure hands
// WM_HOTKEY to the shortcuts.
struct WindowsShortcuts::Window
{
    explicit Window(WindowsShortcuts* owner)
    {
        if (!registerClass()) {
            return;
        }
        handle = CreateWindowExW(
            0, WindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (handle) {
            SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        }
    }
    ~Window()
    {
        if (handle) {
            DestroyWindow(handle);
        }
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static bool registerClass()
    {
        static const bool registered = [] {
            WNDCLASSEXW windowClass {};
            windowClass.cbSize = sizeof(windowClass);
            windowClass.lpfnWndProc = &Window::procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = WindowClass;
            return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        }();
        return registered;
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_HOTKEY) {
            if (auto* owner = reinterpret_cast<WindowsShortcuts*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                owner->onHotKey(int(wParam));
                return 0;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND handle = nullptr;
};

WindowsShortcuts::WindowsShortcuts(QObject* parent)
    : GlobalShortcuts(parent)
    , m_window(std::make_unique<Window>(this))
{ }

WindowsShortcuts::~WindowsShortcuts()
{
    for (int index = 0; index < ActionCount; ++index) {
        release(Action(index));
    }
}

bool WindowsShortcuts::canGrab() const
{
    return m_window->handle != nullptr;
}

QString WindowsShortcuts::whyNot() const
{
    if (canGrab()) {
        return {};
    }
    return tr("无法创建接收全局快捷键的窗口，不能设置全局快捷键。");
}

QKeySequence WindowsShortcuts::boundTo(Action action) const
{
    return m_keys[size_t(action)];
}

QString WindowsShortcuts::bind(Action action, const QKeySequence& keys)
{
    const auto index = size_t(action);
    const QKeySequence first = keys.isEmpty() ? QKeySequence() : QKeySequence(keys[0]);
    if (first.isEmpty() || !canGrab()) {
        release(action);
        return first.isEmpty() ? QString() : whyNot();
    }
    HotKey wanted;
    const QString problem = resolve(first[0], &wanted);
    const HotKey& current = m_hotKeys[index];
    // Another text of the same keys ("Ctrl+!" and "Ctrl+Shift+1" on a US keyboard) is the
    // hot key registered already.
    if (problem.isEmpty() && current.key == wanted.key && current.modifiers == wanted.modifiers) {
        m_keys[index] = first;
        return {};
    }
    release(action);
    if (!problem.isEmpty()) {
        return problem;
    }
    for (const HotKey& other : m_hotKeys) {
        if (other.key == wanted.key && other.modifiers == wanted.modifiers) {
            return tr("%1 已用于另一个命令").arg(textOf(first[0]));
        }
    }
    // Fails as well for a combination the system keeps for itself (ERROR_HOTKEY_ALREADY_REGISTERED
    // either way, or another error).
    if (!RegisterHotKey(m_window->handle, idOf(action), wanted.modifiers | MOD_NOREPEAT, wanted.key)) {
        return tr("%1 已被其他程序或系统占用").arg(textOf(first[0]));
    }
    m_hotKeys[index] = wanted;
    m_keys[index] = first;
    return {};
}

// The virtual-key code and the modifiers of the combination on this keyboard; what is
// wrong with it.
QString WindowsShortcuts::resolve(QKeyCombination combination, HotKey* wanted) const
{
    const Qt::Key key = combination.key();
    const bool keypad = combination.keyboardModifiers().testFlag(Qt::KeypadModifier);
    wanted->modifiers = modifiersOf(combination.keyboardModifiers());
    wanted->key = fixedKey(key, keypad);
    if (wanted->key != 0) {
        return {};
    }
    // Punctuation and letters beyond A to Z lie where the keyboard layout puts them.
    if (key < Qt::Key_Space || key > 0xffff) {
        return tr("%1 不能用作全局快捷键").arg(textOf(combination));
    }
    const SHORT scan = VkKeyScanW(wchar_t(QChar(char16_t(key)).toLower().unicode()));
    if (scan == -1 || LOBYTE(scan) == 0) {
        return tr("这个键盘上没有 %1 键").arg(keyNameOf(combination));
    }
    wanted->key = LOBYTE(scan);
    const BYTE shiftState = HIBYTE(scan);
    if (shiftState & 1) {
        wanted->modifiers |= MOD_SHIFT;
    }
    if (shiftState & 2) {
        wanted->modifiers |= MOD_CONTROL;
    }
    if (shiftState & 4) {
        wanted->modifiers |= MOD_ALT;
    }
    return {};
}

void WindowsShortcuts::release(Action action)
{
    const auto index = size_t(action);
    if (m_hotKeys[index].key != 0) {
        UnregisterHotKey(m_window->handle, idOf(action));
    }
    m_hotKeys[index] = HotKey();
    m_keys[index] = QKeySequence();
}

void WindowsShortcuts::onHotKey(int id)
{
    if (id < 1 || id > ActionCount || m_hotKeys[size_t(id - 1)].key == 0) {
        return;
    }
    emit activated(Action(id - 1));
}
