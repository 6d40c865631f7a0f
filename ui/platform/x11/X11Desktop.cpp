#include "X11Desktop.h"

#include "StackingRule.h"
#include "X11Support.h"

#include <QGuiApplication>
#include <QSocketNotifier>

// Built where the xcb library was found (MOTTOBAR_HAVE_XCB, set in ui/CMakeLists.txt).
#if defined(MOTTOBAR_HAVE_XCB)
#include "XcbReply.h"
#include "XcbScreen.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

template<typename T> using Reply = XcbReply<T>;

// The 32-bit values of a property, none when it is missing or of another type.
QList<quint32> values32(xcb_connection_t* c, xcb_get_property_cookie_t cookie, xcb_atom_t type)
{
    QList<quint32> values;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != type) {
        return values;
    }
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        values.append(data[i]);
    }
    return values;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return xcb_get_property(c, 0, window, property, type, 0, 1024);
}

} // namespace

struct X11Desktop::Connection
{
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t fullScreen = XCB_ATOM_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t workArea = XCB_ATOM_NONE;
    xcb_atom_t strutPartial = XCB_ATOM_NONE;
    xcb_atom_t strut = XCB_ATOM_NONE;
    xcb_atom_t compositor = XCB_ATOM_NONE;
    xcb_atom_t bannerMark = XCB_ATOM_NONE; // set on the banner of each copy of the program
    xcb_atom_t managerCheck = XCB_ATOM_NONE; // the window manager's own window, on the root
    uint32_t idMask = 0; // the part of a window's id that a client numbers its windows with
    uint8_t xfixesEvent = 0; // the first event number of XFixes, 0 without it

    ~Connection()
    {
        if (c) {
            xcb_disconnect(c);
        }
    }
};

X11Desktop::X11Desktop(QObject* parent)
    : QObject(parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c) {
            xcb_disconnect(c);
        }
        return;
    }
    auto x = std::make_unique<Connection>();
    x->c = c;
    x->idMask = xcb_get_setup(c)->resource_id_mask;
    x->root = rootOfScreen(c, screenNumber);
    if (x->root == XCB_WINDOW_NONE) {
        return;
    }
    // Every request of the set-up goes out before the first answer is awaited: a start-up
    // pays for two round trips to the server here, not a dozen.
    xcb_prefetch_extension_data(c, &xcb_xfixes_id);
    const QByteArray compositor = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    const std::array<std::pair<xcb_atom_t*, const char*>, 10> atoms {{{&x->activeWindow, "_NET_ACTIVE_WINDOW"},
                                                                      {&x->state, "_NET_WM_STATE"},
                                                                      {&x->fullScreen, "_NET_WM_STATE_FULLSCREEN"},
                                                                      {&x->clientList, "_NET_CLIENT_LIST"},
                                                                      {&x->workArea, "_NET_WORKAREA"},
                                                                      {&x->strutPartial, "_NET_WM_STRUT_PARTIAL"},
                                                                      {&x->strut, "_NET_WM_STRUT"},
                                                                      {&x->compositor, compositor.constData()},
                                                                      {&x->bannerMark, X11Support::BannerMarkName},
                                                                      {&x->managerCheck, "_NET_SUPPORTING_WM_CHECK"}}};
    std::array<xcb_intern_atom_cookie_t, atoms.size()> cookies;
    for (size_t i = 0; i < atoms.size(); ++i) {
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(atoms[i].second)), atoms[i].second);
    }
    for (size_t i = 0; i < atoms.size(); ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        *atoms[i].first = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The root's properties say which window is active and where the panels are; its
    // size changes when monitors come and go.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, x->root, XCB_CW_EVENT_MASK, &mask);
    // A compositing manager that starts or ends changes the owner of its selection.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
            c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
        if (version) {
            x->xfixesEvent = xfixes->first_event;
            xcb_xfixes_select_selection_input(c,
                                              x->root,
                                              x->compositor,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                                  | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                                  | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        }
    }
    xcb_flush(c);
    m_x = x.release();

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Desktop::onReadable);
    readActiveWindow();
    readCompositor();
}

X11Desktop::~X11Desktop()
{
    delete m_x;
}

bool X11Desktop::isValid() const
{
    return m_x != nullptr;
}

struct X11Desktop::Changes
{
    bool workArea = false;
    bool active = false;
    bool fullScreen = false;
    bool compositor = false;
    bool stacking = false;

    bool any() const { return workArea || active || fullScreen || compositor || stacking; }
};

// Takes every event the server sent, then reads what they say has changed. Reading asks
// the server, and events that arrive meanwhile wait in the connection's queue: they are
// taken in the next round, until a round finds none.
void X11Desktop::onReadable()
{
    for (;;) {
        if (xcb_connection_has_error(m_x->c)) {
            m_notifier->setEnabled(false); // the display is gone; the program ends with it
            return;
        }
        Changes changes;
        while (xcb_generic_event_t* raw = xcb_poll_for_event(m_x->c)) {
            Reply<xcb_generic_event_t> event(raw);
            handleEvent(raw, changes);
        }
        m_skipStale = false;
        if (!changes.any()) {
            return;
        }
        if (changes.workArea) {
            m_strutsRead = false;
            emit workAreaChanged();
        }
        if (changes.active) {
            readActiveWindow();
        } else if (changes.fullScreen) {
            readFullScreen();
        }
        if (changes.compositor) {
            readCompositor();
        }
        if (changes.stacking) {
            emit stackingChanged();
        }
    }
}

void X11Desktop::handleEvent(const void* raw, Changes& changes)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(raw);
    const uint8_t type = event->response_type & 0x7F;
    if (m_x->xfixesEvent != 0 && type == m_x->xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        changes.compositor = true;
        return;
    }
    if (m_tracking && handleStackEvent(raw)) {
        changes.stacking = true;
    }
    switch (type) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = static_cast<const xcb_property_notify_event_t*>(raw);
        if (e->window == m_x->root) {
            if (e->atom == m_x->activeWindow) {
                changes.active = true;
            } else if (e->atom == m_x->workArea || e->atom == m_x->clientList) {
                changes.workArea = true;
            } else if (e->atom == m_x->managerCheck && m_tracking) {
                readWindowManager();
            }
        } else if (e->window == m_active && e->atom == m_x->state) {
            changes.fullScreen = true;
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = static_cast<const xcb_configure_notify_event_t*>(raw);
        if (e->window == m_x->root) {
            changes.workArea = true;
        } else if (e->window == m_active && !m_fullScreen.isEmpty()) {
            // Only a full-screen window's place matters (a window becomes full screen
            // through its state): a window dragged about costs nothing.
            changes.fullScreen = true;
        }
        break;
    }
    case XCB_DESTROY_NOTIFY:
        if (static_cast<const xcb_destroy_notify_event_t*>(raw)->window == m_active) {
            changes.fullScreen = true;
        }
        break;
    default:
        break; // errors of requests about windows that went away meanwhile
    }
}

// What the root's structure events say of the order of its children. Returns whether the
// order, or which of them are shown, changed.
bool X11Desktop::handleStackEvent(const void* raw)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(raw);
    if (m_skipStale && int16_t(uint16_t(event->sequence - uint16_t(m_readSequence))) < 0) {
        return false; // sent before the order was read
    }
    const xcb_window_t root = m_x->root;
    switch (event->response_type & 0x7F) {
    case XCB_CREATE_NOTIFY: {
        const auto* e = static_cast<const xcb_create_notify_event_t*>(raw);
        return e->parent == root && m_stack.add(e->window, e->override_redirect);
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = static_cast<const xcb_destroy_notify_event_t*>(raw);
        m_peers.removeOne(e->window);
        return e->event == root && m_stack.remove(e->window);
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = static_cast<const xcb_configure_notify_event_t*>(raw);
        return e->event == root && e->window != root
            && m_stack.restack(e->window, e->above_sibling, e->override_redirect);
    }
    case XCB_MAP_NOTIFY: {
        const auto* e = static_cast<const xcb_map_notify_event_t*>(raw);
        if (e->event != root || !m_stack.setMapped(e->window, true, e->override_redirect)) {
            return false;
        }
        if (e->override_redirect) {
            learnUnmanaged(e->window);
        } else {
            learnManagersOwn(e->window);
        }
        return true;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* e = static_cast<const xcb_unmap_notify_event_t*>(raw);
        m_peers.removeOne(e->window);
        return e->event == root && m_stack.setMapped(e->window, false, false);
    }
    case XCB_REPARENT_NOTIFY: {
        // Taken into a window manager's frame, or given back to the root.
        const auto* e = static_cast<const xcb_reparent_notify_event_t*>(raw);
        if (e->event != root) {
            return false;
        }
        return e->parent == root ? m_stack.add(e->window, e->override_redirect) : m_stack.remove(e->window);
    }
    case XCB_CIRCULATE_NOTIFY: {
        const auto* e = static_cast<const xcb_circulate_notify_event_t*>(raw);
        if (e->event != root) {
            return false;
        }
        return e->place == XCB_PLACE_ON_TOP ? m_stack.toTop(e->window) : m_stack.toBottom(e->window);
    }
    default:
        return false;
    }
}

// From now on the root's children are heard being made, shown, hidden, restacked and
// destroyed; their order as it is now is read once, with whether each is shown and
// managed, in two round trips.
void X11Desktop::startTracking()
{
    xcb_connection_t* c = m_x->c;
    const uint32_t mask
        = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_x->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(c, m_x->root);
    readWindowManager();
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, treeCookie, nullptr));
    m_tracking = true;
    m_skipStale = true;
    m_readSequence = treeCookie.sequence;
    if (!tree) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    QList<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(count);
    for (int i = 0; i < count; ++i) {
        cookies.append(xcb_get_window_attributes(c, children[i]));
    }
    QList<WindowStack::Window> windows;
    windows.reserve(count);
    for (int i = 0; i < count; ++i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, cookies.at(i), nullptr));
        if (attributes) { // else it went away meanwhile
            windows.append({children[i],
                            attributes->map_state != XCB_MAP_STATE_UNMAPPED,
                            bool(attributes->override_redirect),
                            attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY});
        }
    }
    m_stack.reset(windows);
    m_peers.clear();
    for (const WindowStack::Window& window : windows) {
        if (window.mapped && window.overrideRedirect && isPeerBanner(window.id)) {
            m_peers.append(window.id);
        } else if (window.mapped && !window.overrideRedirect) {
            learnManagersOwn(window.id);
        }
    }
}

// Which client the window manager is: the one that made the window it names on the root.
void X11Desktop::readWindowManager()
{
    const QList<quint32> check
        = values32(m_x->c, askProperty(m_x->c, m_x->root, m_x->managerCheck, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW);
    m_managerClient = check.isEmpty() ? 0 : check.first() & ~m_x->idMask;
}

bool X11Desktop::isManagers(quint32 window) const
{
    return m_managerClient != 0 && (window & ~m_x->idMask) == m_managerClient;
}

// A managed window that the window manager shows itself, not as the frame around another
// program's window, is one of its menus, window lists or on-screen displays: it belongs
// above the banner as a menu does. A frame holds the window of another program, directly
// or in a window of the manager's own within it.
void X11Desktop::learnManagersOwn(quint32 window)
{
    if (isManagers(window)) {
        m_stack.setManagersOwn(window, !holdsOtherClients(window, 2));
    }
}

bool X11Desktop::holdsOtherClients(quint32 window, int depth)
{
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_x->c, xcb_query_tree(m_x->c, window), nullptr));
    if (!tree) {
        return false;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        if (!isManagers(children[i])) {
            return true;
        }
    }
    for (int i = 0; depth > 1 && i < count; ++i) {
        if (holdsOtherClients(children[i], depth - 1)) {
            return true;
        }
    }
    return false;
}

// Another copy of the program marks its banner as this one does, before showing it: two
// banners that each went below the other would change places forever.
bool X11Desktop::isPeerBanner(quint32 window)
{
    if (window == m_banner || m_x->bannerMark == XCB_ATOM_NONE) {
        return false;
    }
    const auto cookie = xcb_get_property(m_x->c, 0, window, m_x->bannerMark, XCB_ATOM_CARDINAL, 0, 1);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_x->c, cookie, nullptr));
    return reply && reply->type == XCB_ATOM_CARDINAL;
}

// A window shown outside the window manager's care: whether it shows anything (GNOME's
// window manager lays an input-only guard over the whole screen), and whether it is
// another copy's banner. Both questions go out before either answer is awaited.
void X11Desktop::learnUnmanaged(quint32 window)
{
    const auto attributesCookie = xcb_get_window_attributes(m_x->c, window);
    const bool peer = isPeerBanner(window);
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_x->c, attributesCookie, nullptr));
    if (attributes) {
        m_stack.setInputOnly(window, attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY);
    }
    if (peer && !m_peers.contains(window)) {
        m_peers.append(window);
    }
}

// The root's child that holds the window: the window itself, or the window manager's
// frame around it.
quint32 X11Desktop::topLevelOf(quint32 window)
{
    for (int depth = 0; depth < 8 && window != XCB_WINDOW_NONE; ++depth) {
        if (m_stack.contains(window)) {
            return window;
        }
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_x->c, xcb_query_tree(m_x->c, window), nullptr));
        if (!tree || tree->parent == m_x->root) {
            return window;
        }
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

void X11Desktop::keepOnTop(quint32 banner, const QList<quint32>& ownDialogs)
{
    if (!m_x) {
        return;
    }
    bool askedServer = false;
    if (!m_tracking) {
        startTracking();
        askedServer = true;
    }
    m_banner = banner;
    QList<quint32> dialogs;
    for (quint32 dialog : ownDialogs) {
        dialogs.append(topLevelOf(dialog));
        askedServer = askedServer || !m_stack.contains(dialog);
    }
    const StackingRule::Placement placement = StackingRule::place(m_stack.stacked(banner, dialogs, m_peers));
    if (placement.mode == StackingRule::Placement::Below) {
        const uint32_t values[] = {placement.sibling, XCB_STACK_MODE_BELOW};
        xcb_configure_window(m_x->c, banner, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else if (placement.mode == StackingRule::Placement::Top) {
        const uint32_t values[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(m_x->c, banner, XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(m_x->c);
    if (askedServer) {
        // Events that came in with the answers wait in the queue, not on the socket.
        QMetaObject::invokeMethod(this, &X11Desktop::onReadable, Qt::QueuedConnection);
    }
}

// Follows the active window: its state and geometry are heard while it is active.
void X11Desktop::readActiveWindow()
{
    const QList<quint32> active
        = values32(m_x->c, askProperty(m_x->c, m_x->root, m_x->activeWindow, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW);
    const xcb_window_t window = active.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : active.first();
    if (window != m_active) {
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        const uint32_t heard = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        if (m_active != XCB_WINDOW_NONE) {
            xcb_change_window_attributes(m_x->c, m_active, XCB_CW_EVENT_MASK, &none);
        }
        if (window != XCB_WINDOW_NONE) {
            xcb_change_window_attributes(m_x->c, window, XCB_CW_EVENT_MASK, &heard);
        }
        m_active = window;
    }
    readFullScreen();
}

void X11Desktop::readFullScreen()
{
    QRect rect;
    if (m_active != XCB_WINDOW_NONE) {
        xcb_connection_t* c = m_x->c;
        const auto stateCookie = askProperty(c, m_active, m_x->state, XCB_ATOM_ATOM);
        const auto geometryCookie = xcb_get_geometry(c, m_active);
        const auto placeCookie = xcb_translate_coordinates(c, m_active, m_x->root, 0, 0);
        const QList<quint32> states = values32(c, stateCookie, XCB_ATOM_ATOM);
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
        Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(c, placeCookie, nullptr));
        if (states.contains(m_x->fullScreen) && geometry && place) {
            rect = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        }
    }
    if (rect != m_fullScreen) {
        m_fullScreen = rect;
        emit fullScreenChanged();
    }
}

bool X11Desktop::struts(QList<MonitorLayout::Strut>* struts, QSize* desktop)
{
    if (!m_x) {
        return false;
    }
    if (!m_strutsRead) {
        xcb_connection_t* c = m_x->c;
        const auto rootCookie = xcb_get_geometry(c, m_x->root);
        const QList<quint32> clients
            = values32(c, askProperty(c, m_x->root, m_x->clientList, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW);
        QList<xcb_get_property_cookie_t> partial;
        QList<xcb_get_property_cookie_t> whole;
        for (quint32 client : clients) {
            partial.append(askProperty(c, client, m_x->strutPartial, XCB_ATOM_CARDINAL));
            whole.append(askProperty(c, client, m_x->strut, XCB_ATOM_CARDINAL));
        }
        Reply<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(c, rootCookie, nullptr));
        m_desktop = root ? QSize(root->width, root->height) : QSize();
        m_struts.clear();
        for (int i = 0; i < clients.size(); ++i) {
            QList<quint32> values = values32(c, partial.at(i), XCB_ATOM_CARDINAL);
            QList<quint32> plain = values32(c, whole.at(i), XCB_ATOM_CARDINAL);
            if (values.size() < 12) {
                values = plain;
            }
            if (values.size() >= 4) {
                m_struts.append(MonitorLayout::Strut::fromValues(values, m_desktop));
            }
        }
        m_strutsKnown = !clients.isEmpty() && root;
        m_strutsRead = true;
    }
    *struts = m_struts;
    *desktop = m_desktop;
    return m_strutsKnown;
}

void X11Desktop::readCompositor()
{
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_x->c, xcb_get_selection_owner(m_x->c, m_x->compositor), nullptr));
    const bool compositing = reply && reply->owner != XCB_WINDOW_NONE;
    if (compositing != m_compositing) {
        m_compositing = compositing;
        emit compositingChanged();
    }
}

#else

struct X11Desktop::Connection
{
};

X11Desktop::X11Desktop(QObject* parent)
    : QObject(parent)
{ }

X11Desktop::~X11Desktop() = default;

bool X11Desktop::isValid() const
{
    return false;
}

void X11Desktop::onReadable() { }

void X11Desktop::keepOnTop(quint32, const QList<quint32>&) { }

void X11Desktop::readActiveWindow() { }

void X11Desktop::readFullScreen() { }

void X11Desktop::readCompositor() { }

bool X11Desktop::struts(QList<MonitorLayout::Strut>*, QSize*)
{
    return false;
}

#endif
