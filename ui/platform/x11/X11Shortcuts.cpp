#include "X11Shortcuts.h"

#include "X11KeySyms.h"
#include "XcbReply.h"
#include "XcbScreen.h"

#include <QPointer>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template<typename T> using Reply = XcbReply<T>;

constexpr uint8_t BadAccess = 10; // the combination is grabbed by another client

bool inWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

QString textOf(QKeyCombination combination)
{
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

// The key alone, without Ctrl, Alt, Shift or Meta.
QString keyNameOf(QKeyCombination combination)
{
    return textOf(QKeyCombination(combination.keyboardModifiers() & Qt::KeypadModifier, combination.key()));
}

} // namespace

// The connection, and the keyboard as the server lays it out: the symbols on each key,
// and the modifiers that NumLock and ScrollLock set.
struct X11Shortcuts::Connection
{
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_keycode_t minKeycode = 0;
    int symsPerKey = 0;
    QList<xcb_keysym_t> syms; // symsPerKey symbols for each key from minKeycode on
    quint16 numLock = 0;
    quint16 scrollLock = 0;

    ~Connection()
    {
        if (c) {
            xcb_disconnect(c);
        }
    }

    quint16 locks() const { return X11KeySyms::LockMask | numLock | scrollLock; }
    void readKeyboard();
    xcb_keycode_t keycodeOf(xcb_keysym_t sym, bool* shifted) const;
    bool carries(xcb_keycode_t keycode, xcb_keysym_t sym) const;
    quint16 modifierOf(xcb_keysym_t sym, const xcb_get_modifier_mapping_reply_t* mapping) const;
};

void X11Shortcuts::Connection::readKeyboard()
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    minKeycode = setup->min_keycode;
    const auto count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    const auto keysCookie = xcb_get_keyboard_mapping(c, setup->min_keycode, count);
    const auto modifiersCookie = xcb_get_modifier_mapping(c);
    Reply<xcb_get_keyboard_mapping_reply_t> keys(xcb_get_keyboard_mapping_reply(c, keysCookie, nullptr));
    Reply<xcb_get_modifier_mapping_reply_t> modifiers(xcb_get_modifier_mapping_reply(c, modifiersCookie, nullptr));
    syms.clear();
    symsPerKey = 0;
    if (keys) {
        const xcb_keysym_t* data = xcb_get_keyboard_mapping_keysyms(keys.get());
        syms = QList<xcb_keysym_t>(data, data + xcb_get_keyboard_mapping_keysyms_length(keys.get()));
        symsPerKey = keys->keysyms_per_keycode;
    }
    numLock = modifiers ? modifierOf(X11KeySyms::NumLock, modifiers.get()) : 0;
    scrollLock = modifiers ? modifierOf(X11KeySyms::ScrollLock, modifiers.get()) : 0;
}

// The key that carries the symbol, 0 when none does. The first level of every key is
// looked at before the second, and the first group before the second; *shifted tells
// that the symbol lies on a second level, which Shift reaches.
xcb_keycode_t X11Shortcuts::Connection::keycodeOf(xcb_keysym_t sym, bool* shifted) const
{
    if (symsPerKey <= 0) {
        return 0;
    }
    const int keyCount = int(syms.size()) / symsPerKey;
    for (int column = 0; column < qMin(symsPerKey, 4); ++column) {
        for (int key = 0; key < keyCount; ++key) {
            if (syms.at(key * symsPerKey + column) == sym) {
                *shifted = column % 2 == 1;
                return xcb_keycode_t(minKeycode + key);
            }
        }
    }
    return 0;
}

bool X11Shortcuts::Connection::carries(xcb_keycode_t keycode, xcb_keysym_t sym) const
{
    const int key = int(keycode) - int(minKeycode);
    if (symsPerKey <= 0 || key < 0 || (key + 1) * symsPerKey > syms.size()) {
        return false;
    }
    for (int column = 0; column < symsPerKey; ++column) {
        if (syms.at(key * symsPerKey + column) == sym) {
            return true;
        }
    }
    return false;
}

// The modifier mask a key with the symbol sets (NumLock is mostly Mod2), 0 when no
// modifier key carries it.
quint16 X11Shortcuts::Connection::modifierOf(xcb_keysym_t sym, const xcb_get_modifier_mapping_reply_t* mapping) const
{
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
            if (keycode != 0 && carries(keycode, sym)) {
                return quint16(1U << modifier);
            }
        }
    }
    return 0;
}

X11Shortcuts::X11Shortcuts(const QByteArray& display, QObject* parent)
    : GlobalShortcuts(parent)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        m_whyNot = QT_TR_NOOP("无法连接到 X 显示服务器，不能设置全局快捷键。");
        return;
    }
    auto x = std::make_unique<Connection>();
    x->c = c;
    x->root = rootOfScreen(c, screenNumber);
    if (x->root == XCB_WINDOW_NONE) {
        m_whyNot = QT_TR_NOOP("X 显示服务器没有这个屏幕，不能设置全局快捷键。");
        return;
    }
    x->readKeyboard();
    m_x = x.release();

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Shortcuts::onReadable);
    if (inWaylandSession()) {
        m_whyNot = QT_TR_NOOP(
            "这是 Wayland 会话，本程序经由 XWayland 运行：这里设的快捷键只在 X 程序的窗口有焦点时才起作用。"
            "要让它们处处可用，请在桌面环境自己的键盘快捷键设置中，把下面的命令绑定到组合键上。");
    }
}

X11Shortcuts::~X11Shortcuts()
{
    delete m_notifier;
    if (m_x) {
        for (Grab& grab : m_grabs) {
            ungrab(&grab);
        }
        xcb_flush(m_x->c);
    }
    delete m_x;
}

bool X11Shortcuts::canGrab() const
{
    return m_x != nullptr;
}

QString X11Shortcuts::whyNot() const
{
    return m_whyNot ? tr(m_whyNot) : QString();
}

QKeySequence X11Shortcuts::boundTo(Action action) const
{
    return m_keys[size_t(action)];
}

QString X11Shortcuts::bind(Action action, const QKeySequence& keys)
{
    const auto index = size_t(action);
    const QKeySequence first = keys.isEmpty() ? QKeySequence() : QKeySequence(keys[0]);
    if (first.isEmpty()) {
        if (m_x) {
            ungrab(&m_grabs[index]);
            xcb_flush(m_x->c);
        }
        m_keys[index] = first;
        return {};
    }
    if (!m_x) {
        return whyNot();
    }
    Grab wanted;
    QString problem = resolve(first[0], &wanted);
    const Grab& current = m_grabs[index];
    // Another text of the same keys ("Ctrl+!" and "Ctrl+Shift+1" on a US keyboard) is
    // the grab already made.
    if (problem.isEmpty() && (wanted.keycode != current.keycode || wanted.modifiers != current.modifiers)) {
        problem = grab(first[0], &wanted);
        if (problem.isEmpty()) {
            ungrab(&m_grabs[index]);
            xcb_flush(m_x->c);
            m_grabs[index] = wanted;
        }
    }
    if (!problem.isEmpty()) {
        return problem;
    }
    m_keys[index] = first;
    // Events that came in while the grabs were answered wait in the connection's queue,
    // not on its socket.
    QMetaObject::invokeMethod(this, &X11Shortcuts::onReadable, Qt::QueuedConnection);
    return {};
}

// The key and modifiers of the combination on this keyboard; what is wrong with it.
QString X11Shortcuts::resolve(QKeyCombination combination, Grab* wanted) const
{
    const quint32 sym = X11KeySyms::keySym(combination);
    if (sym == 0) {
        return tr("%1 不能用作全局快捷键").arg(textOf(combination));
    }
    bool shifted = false;
    wanted->keycode = m_x->keycodeOf(sym, &shifted);
    if (wanted->keycode == 0) {
        return tr("这个键盘上没有 %1 键").arg(keyNameOf(combination));
    }
    wanted->modifiers = X11KeySyms::modifierMask(combination.keyboardModifiers());
    if (shifted && !X11KeySyms::isKeypad(sym)) {
        wanted->modifiers |= X11KeySyms::ShiftMask;
    }
    return {};
}

// Grabs the key with every state of the lock modifiers. Either all of them are grabbed,
// or none: a part grabbed is released again.
QString X11Shortcuts::grab(QKeyCombination combination, Grab* wanted)
{
    for (const Grab& other : m_grabs) {
        if (other.keycode == wanted->keycode && other.modifiers == wanted->modifiers) {
            return tr("%1 已用于另一个命令").arg(textOf(combination));
        }
    }
    wanted->variants = lockVariants(wanted->modifiers);
    QList<xcb_void_cookie_t> cookies;
    for (quint16 variant : std::as_const(wanted->variants)) {
        cookies.append(xcb_grab_key_checked(
            m_x->c, 1, m_x->root, variant, wanted->keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool held = false;
    bool failed = false;
    for (const xcb_void_cookie_t& cookie : std::as_const(cookies)) {
        Reply<xcb_generic_error_t> error(xcb_request_check(m_x->c, cookie));
        if (error) {
            (error->error_code == BadAccess ? held : failed) = true;
        }
    }
    if (!held && !failed) {
        return {};
    }
    ungrab(wanted);
    xcb_flush(m_x->c);
    if (held) {
        return tr("%1 已被其他程序占用").arg(textOf(combination));
    }
    return tr("%1 不能用作全局快捷键").arg(textOf(combination));
}

// Releasing a combination another client holds does nothing: every variant is released,
// grabbed or not.
void X11Shortcuts::ungrab(Grab* grab)
{
    for (quint16 variant : std::as_const(grab->variants)) {
        xcb_ungrab_key(m_x->c, grab->keycode, m_x->root, variant);
    }
    *grab = Grab();
}

// The modifiers with every choice of CapsLock, NumLock and ScrollLock added: 8 masks
// where all three are modifiers of this keyboard. A lock that is one of the
// combination's own modifiers is not varied.
QList<quint16> X11Shortcuts::lockVariants(quint16 modifiers) const
{
    QList<quint16> locks;
    for (quint16 lock : {X11KeySyms::LockMask, m_x->numLock, m_x->scrollLock}) {
        if (lock != 0 && !(lock & modifiers) && !locks.contains(lock)) {
            locks.append(lock);
        }
    }
    QList<quint16> variants;
    for (int choice = 0; choice < (1 << locks.size()); ++choice) {
        quint16 mask = modifiers;
        for (int i = 0; i < locks.size(); ++i) {
            if (choice & (1 << i)) {
                mask |= locks.at(i);
            }
        }
        variants.append(mask);
    }
    return variants;
}

void X11Shortcuts::onReadable()
{
    if (!m_x) {
        return;
    }
    if (xcb_connection_has_error(m_x->c)) {
        m_notifier->setEnabled(false); // the display is gone; the program ends with it
        return;
    }
    QList<Action> pressed;
    bool keyboardChanged = false;
    while (xcb_generic_event_t* raw = xcb_poll_for_event(m_x->c)) {
        Reply<xcb_generic_event_t> event(raw);
        switch (raw->response_type & 0x7F) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            handleKey(raw, &pressed);
            break;
        case XCB_MAPPING_NOTIFY:
            keyboardChanged = keyboardChanged
                || reinterpret_cast<const xcb_mapping_notify_event_t*>(raw)->request != XCB_MAPPING_POINTER;
            break;
        default:
            break; // errors of releases, which need no answer
        }
    }
    if (keyboardChanged) {
        followKeyboard();
    }
    const QPointer<X11Shortcuts> alive(this);
    for (Action action : std::as_const(pressed)) {
        if (!alive) {
            return;
        }
        emit activated(action);
    }
}

// Only grabbed keys reach this connection. A press counts when its key and modifiers
// are those of a combination, whatever the lock modifiers, and it is not a repeat.
void X11Shortcuts::handleKey(const void* raw, QList<Action>* pressed)
{
    // A release has the layout of a press.
    const auto* event = static_cast<const xcb_key_press_event_t*>(raw);
    if ((event->response_type & 0x7F) == XCB_KEY_RELEASE) {
        m_repeats.released(event->detail, event->time);
        return;
    }
    if (!m_repeats.pressed(event->detail, event->time)) {
        return;
    }
    for (int i = 0; i < ActionCount; ++i) {
        const Grab& grab = m_grabs[size_t(i)];
        const quint16 ignored = m_x->locks() & ~grab.modifiers;
        if (grab.keycode != 0 && grab.keycode == event->detail
            && (event->state & X11KeySyms::AllModifiers & ~ignored) == grab.modifiers) {
            pressed->append(Action(i));
        }
    }
}

// The keyboard's layout or its modifiers changed (another layout, xmodmap): every
// combination is grabbed anew, on the key and with the lock modifiers it has now. One
// that can no longer be grabbed stays unbound until it is bound again.
void X11Shortcuts::followKeyboard()
{
    for (Grab& grab : m_grabs) {
        ungrab(&grab);
    }
    m_x->readKeyboard();
    for (size_t i = 0; i < m_keys.size(); ++i) {
        Grab wanted;
        if (!m_keys[i].isEmpty() && resolve(m_keys[i][0], &wanted).isEmpty() && grab(m_keys[i][0], &wanted).isEmpty()) {
            m_grabs[i] = wanted;
        }
    }
    xcb_flush(m_x->c);
    QMetaObject::invokeMethod(this, &X11Shortcuts::onReadable, Qt::QueuedConnection);
}
