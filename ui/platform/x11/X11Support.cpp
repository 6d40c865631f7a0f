#include "X11Support.h"

#include <QGuiApplication>
#include <QWidget>

// The xcb calls need Qt's xcb platform and the xcb library the build links (MOTTOBAR_HAVE_XCB,
// set in ui/CMakeLists.txt where it is found).
#if QT_CONFIG(xcb) && defined(MOTTOBAR_HAVE_XCB)
#define MOTTOBAR_X11 1
#else
#define MOTTOBAR_X11 0
#endif

#if MOTTOBAR_X11
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#endif

namespace X11Support {

#if MOTTOBAR_X11
namespace {

// The connection Qt talks to the X server through, or nullptr on any other platform
// (offscreen in the tests, Wayland, Windows).
xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!reply) {
        return XCB_WINDOW_NONE;
    }
    const xcb_window_t root = reply->root;
    std::free(reply);
    return root;
}

// Before the window is mapped the window manager reads _NET_WM_STATE from the window's
// property. Qt keeps atoms it did not set itself when it writes its own states on show().
void addStatesToProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, const QList<xcb_atom_t>& add)
{
    QList<xcb_atom_t> atoms;
    auto cookie = xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < n; ++i) {
                atoms.append(data[i]);
            }
        }
        std::free(reply);
    }
    for (xcb_atom_t atom : add) {
        if (!atoms.contains(atom)) {
            atoms.append(atom);
        }
    }
    xcb_change_property(c,
                        XCB_PROP_MODE_REPLACE,
                        window,
                        state,
                        XCB_ATOM_ATOM,
                        32,
                        static_cast<uint32_t>(atoms.size()),
                        atoms.constData());
}

// A mapped window asks the window manager through a client message to the root window.
void sendStateMessage(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, xcb_atom_t first, xcb_atom_t second)
{
    const xcb_window_t root = rootOf(c, window);
    if (root == XCB_WINDOW_NONE) {
        return;
    }
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = 1; // _NET_WM_STATE_ADD
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1; // source: a normal application
    xcb_send_event(c,
                   0,
                   root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// The three atoms, asked of the server once per connection.
struct StateAtoms
{
    xcb_connection_t* connection = nullptr;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;

    bool valid() const { return state != XCB_ATOM_NONE && skipTaskbar != XCB_ATOM_NONE && skipPager != XCB_ATOM_NONE; }
};

const StateAtoms& stateAtoms(xcb_connection_t* c)
{
    static StateAtoms atoms;
    if (atoms.connection != c || !atoms.valid()) {
        atoms.connection = c;
        atoms.state = internAtom(c, "_NET_WM_STATE");
        atoms.skipTaskbar = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
        atoms.skipPager = internAtom(c, "_NET_WM_STATE_SKIP_PAGER");
    }
    return atoms;
}

} // namespace

void setSkipTaskbar(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const StateAtoms& atoms = stateAtoms(c);
    if (!atoms.valid()) {
        return;
    }
    if (window->isVisible()) {
        sendStateMessage(c, id, atoms.state, atoms.skipTaskbar, atoms.skipPager);
    } else {
        addStatesToProperty(c, id, atoms.state, {atoms.skipTaskbar, atoms.skipPager});
    }
    xcb_flush(c);
}

void markAsBanner(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window) {
        return;
    }
    static xcb_connection_t* asked = nullptr;
    static xcb_atom_t mark = XCB_ATOM_NONE;
    if (asked != c || mark == XCB_ATOM_NONE) {
        asked = c;
        mark = internAtom(c, BannerMarkName);
    }
    const uint32_t one = 1;
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), mark, XCB_ATOM_CARDINAL, 32, 1, &one);
}

void flush()
{
    if (xcb_connection_t* c = connection()) {
        xcb_flush(c);
    }
}

bool setClickThrough(QWidget* window, bool on)
{
    xcb_connection_t* c = connection();
    if (!c || !window) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (on) {
        // An empty input shape: every pointer event goes to what lies below.
        const xcb_xfixes_region_t empty = xcb_generate_id(c);
        xcb_xfixes_create_region(c, empty, 0, nullptr);
        xcb_xfixes_set_window_shape_region(c, id, XCB_SHAPE_SK_INPUT, 0, 0, empty);
        xcb_xfixes_destroy_region(c, empty);
    } else {
        // No input shape at all, rather than one of today's size: the band grows and shrinks.
        xcb_xfixes_set_window_shape_region(c, id, XCB_SHAPE_SK_INPUT, 0, 0, XCB_NONE);
    }
    xcb_flush(c);
    return true;
}

#else

bool setClickThrough(QWidget*, bool)
{
    return false;
}

void markAsBanner(QWidget*) { }

void setSkipTaskbar(QWidget*) { }

void flush() { }

#endif

} // namespace X11Support
