/*
 * Keeps its own xcb connection to the X server and turns what it hears into four signals. The
 * constructor interns the EWMH atoms, selects property and structure events on the root and, where
 * XFixes is present, asks to hear when the compositing selection changes owner. onReadable drains
 * each batch of events into flags and re-reads only what they touched: the active window, its
 * full-screen rectangle and the compositing flag are read at once, the struts lazily on the next
 * struts() call. Without xcb every method is a stub and the object is never valid.
 */
#include "X11Desktop.h"

#include <QGuiApplication>
#include <QSocketNotifier>

// Built where the xcb library was found (MOTTOBAR_HAVE_XCB, set in ui/CMakeLists.txt).
#if defined(MOTTOBAR_HAVE_XCB)
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// xcb replies and events are allocated with malloc and must be released with free; Reply does that
// when it leaves scope.
template<typename T> struct FreeReply
{
    void operator()(T* reply) const { std::free(reply); }
};
template<typename T> using Reply = std::unique_ptr<T, FreeReply<T>>;

// The 32-bit values of a property, none when it is missing or of another type.
QList<quint32> values32(xcb_connection_t* c, xcb_get_property_cookie_t cookie, xcb_atom_t type)
{
    QList<quint32> values;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    // A missing property comes back with format 0 and type none, so it yields no values, as does a
    // property of another type.
    if (!reply || reply->format != 32 || reply->type != type) {
        return values;
    }
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: a 12-value _NET_WM_STRUT_PARTIAL arrives as 48 bytes, giving n = 12.
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    values.reserve(n);
    for (int i = 0; i < n; ++i) {
        values.append(data[i]);
    }
    return values;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // Reads at most 1024 32-bit values, and the delete flag 0 leaves the property on the window.
    return xcb_get_property(c, 0, window, property, type, 0, 1024);
}

} // namespace

// Owns the xcb connection, which its destructor disconnects, along with the root window and the
// interned atoms.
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
    // Under any other Qt platform m_x stays null, so isValid() is false and no events are heard.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    int screenNumber = 0;
    // A null display name connects to the display named by DISPLAY and returns its screen number.
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c) {
            xcb_disconnect(c);
        }
        return;
    }
    auto x = std::make_unique<Connection>();
    x->c = c;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i) {
        xcb_screen_next(&screens);
    }
    if (!screens.rem) {
        return;
    }
    x->root = screens.data->root;
    // Every request of the set-up goes out before the first answer is awaited: a start-up
    // pays for two round trips to the server here, not a dozen.
    xcb_prefetch_extension_data(c, &xcb_xfixes_id);
    // EWMH names the compositing selection per screen: screen 0 gives _NET_WM_CM_S0.
    const QByteArray compositor = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    const std::array<std::pair<xcb_atom_t*, const char*>, 8> atoms {{{&x->activeWindow, "_NET_ACTIVE_WINDOW"},
                                                                     {&x->state, "_NET_WM_STATE"},
                                                                     {&x->fullScreen, "_NET_WM_STATE_FULLSCREEN"},
                                                                     {&x->clientList, "_NET_CLIENT_LIST"},
                                                                     {&x->workArea, "_NET_WORKAREA"},
                                                                     {&x->strutPartial, "_NET_WM_STRUT_PARTIAL"},
                                                                     {&x->strut, "_NET_WM_STRUT"},
                                                                     {&x->compositor, compositor.constData()}}};
    std::array<xcb_intern_atom_cookie_t, atoms.size()> cookies;
    // All eight intern requests go out before any reply is read; only_if_exists 0 makes the server
    // create an atom that does not exist yet.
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
    // Event masks are kept per client, so this sets only this connection's mask on the root and
    // leaves other programs' masks alone.
    xcb_change_window_attributes(c, x->root, XCB_CW_EVENT_MASK, &mask);
    // A compositing manager that starts or ends changes the owner of its selection.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        // XFixes ignores a client until a version has been negotiated, so this query must be
        // answered before selection events are asked for.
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
    // Ownership passes to m_x only here; each earlier return lets x's destructor disconnect, and
    // isValid() stays false.
    m_x = x.release();

    // onReadable runs only through this notifier, which exists only once m_x is set, so it needs
    // no null check.
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Desktop::onReadable);
    // These first reads fill the caches; any signal emitted now reaches no one, because nothing
    // can connect before the constructor returns.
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

void X11Desktop::onReadable()
{
    if (xcb_connection_has_error(m_x->c)) {
        // A broken connection's socket stays readable, so an enabled notifier would call
        // onReadable over and over.
        m_notifier->setEnabled(false); // the display is gone; the program ends with it
        return;
    }
    bool workArea = false;
    bool active = false;
    bool fullScreen = false;
    bool compositor = false;
    // Every queued event is drained and only noted, so a burst of notifications leads to each read
    // at most once.
    while (xcb_generic_event_t* raw = xcb_poll_for_event(m_x->c)) {
        Reply<xcb_generic_event_t> event(raw);
        // The high bit marks an event another client sent with SendEvent; masking it treats such
        // events like the server's own.
        const uint8_t type = event->response_type & 0x7F;
        // Response type 0 is an error, never an extension event, so 0 can mark XFixes as absent.
        if (m_x->xfixesEvent != 0 && type == m_x->xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            compositor = true;
            continue;
        }
        switch (type) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(raw);
            if (e->window == m_x->root) {
                if (e->atom == m_x->activeWindow) {
                    active = true;
                } else if (e->atom == m_x->workArea || e->atom == m_x->clientList) {
                    workArea = true;
                }
            } else if (e->window == m_active && e->atom == m_x->state) {
                fullScreen = true;
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(raw);
            if (e->window == m_x->root) {
                workArea = true;
            } else if (e->window == m_active && !m_fullScreen.isEmpty()) {
                // Only a full-screen window's place matters (a window becomes full screen
                // through its state): a window dragged about costs nothing.
                fullScreen = true;
            }
            break;
        }
        // Apart from the root, only the active window has structure events selected; once it is
        // destroyed its queries fail and the full-screen rectangle becomes empty.
        case XCB_DESTROY_NOTIFY:
            fullScreen = true;
            break;
        default:
            break; // errors of requests about windows that went away meanwhile
        }
    }
    if (workArea) {
        // Marks the cached struts stale; struts() reads them again on its next call.
        m_strutsRead = false;
        emit workAreaChanged();
    }
    if (active) {
        // readActiveWindow also re-reads the full-screen state, so the separate read runs only
        // when the active window did not change.
        readActiveWindow();
        emit activeWindowChanged();
    } else if (fullScreen) {
        readFullScreen();
    }
    if (compositor) {
        readCompositor();
    }
}

// Follows the active window: its state and geometry are heard while it is active.
void X11Desktop::readActiveWindow()
{
    const QList<quint32> active
        = values32(m_x->c, askProperty(m_x->c, m_x->root, m_x->activeWindow, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW);
    const xcb_window_t window = active.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : active.first();
    // Moving the selection keeps events coming from one client window at a time; clearing the old
    // mask affects only this connection.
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
        // All three requests go out before the first reply is awaited, which costs one round trip
        // instead of three.
        const auto stateCookie = askProperty(c, m_active, m_x->state, XCB_ATOM_ATOM);
        const auto geometryCookie = xcb_get_geometry(c, m_active);
        // Translating the window's origin to the root gives its place on the screen;
        // get_geometry's x and y are relative to its parent, often the window manager's frame.
        const auto placeCookie = xcb_translate_coordinates(c, m_active, m_x->root, 0, 0);
        const QList<quint32> states = values32(c, stateCookie, XCB_ATOM_ATOM);
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
        Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(c, placeCookie, nullptr));
        // Any missing answer, for example from a window destroyed meanwhile, leaves the rectangle
        // empty.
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
    // Cached until onReadable marks a work-area change; the first call after start always reads.
    if (!m_strutsRead) {
        xcb_connection_t* c = m_x->c;
        const auto rootCookie = xcb_get_geometry(c, m_x->root);
        const QList<quint32> clients
            = values32(c, askProperty(c, m_x->root, m_x->clientList, XCB_ATOM_WINDOW), XCB_ATOM_WINDOW);
        QList<xcb_get_property_cookie_t> partial;
        QList<xcb_get_property_cookie_t> whole;
        for (quint32 client : clients) {
            // Both strut properties are requested for every client before any reply is awaited, so
            // the scan costs about one round trip.
            partial.append(askProperty(c, client, m_x->strutPartial, XCB_ATOM_CARDINAL));
            whole.append(askProperty(c, client, m_x->strut, XCB_ATOM_CARDINAL));
        }
        Reply<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(c, rootCookie, nullptr));
        m_desktop = root ? QSize(root->width, root->height) : QSize();
        m_struts.clear();
        for (int i = 0; i < clients.size(); ++i) {
            QList<quint32> values = values32(c, partial.at(i), XCB_ATOM_CARDINAL);
            QList<quint32> plain = values32(c, whole.at(i), XCB_ATOM_CARDINAL);
            // _NET_WM_STRUT_PARTIAL holds 12 values; a shorter or missing one falls back to
            // _NET_WM_STRUT with its 4 values (left, right, top, bottom), which the check below
            // still accepts.
            if (values.size() < 12) {
                values = plain;
            }
            if (values.size() >= 4) {
                m_struts.append(MonitorLayout::Strut::fromValues(values, m_desktop));
            }
        }
        // Without a client list or a root size the result is reported as unknown, though the
        // caller still gets whatever was read.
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
    // A selection with no owner means no compositing manager runs; a failed query counts the same
    // way.
    const bool compositing = reply && reply->owner != XCB_WINDOW_NONE;
    if (compositing != m_compositing) {
        m_compositing = compositing;
        emit compositingChanged();
    }
}

#else

// Without xcb the connection is empty, the object is never valid, and it reports no struts, no
// full-screen window and no compositing.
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

void X11Desktop::readActiveWindow() { }

void X11Desktop::readFullScreen() { }

void X11Desktop::readCompositor() { }

bool X11Desktop::struts(QList<MonitorLayout::Strut>*, QSize*)
{
    return false;
}

#endif
