/*
 * Watches pointer motion through a separate X connection: the constructor checks for XInput 2 and
 * prepares a disabled socket notifier, start() selects raw motion on the root and enables the
 * notifier, and stop() undoes both. onReadable() drains the event queue and calls sawMotion() at
 * most once per wake-up, however many motion events arrived.
 */
#include "X11PointerWatch.h"

#include "XcbReply.h"
#include "XcbScreen.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

// The extension's major opcode is kept so that onReadable() can tell XInput's generic events from
// other extensions'.
struct X11PointerWatch::Connection
{
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    uint8_t xinputOpcode = 0;
    bool hasXInput2 = false;
};

X11PointerWatch::X11PointerWatch(QObject* parent)
    : PointerWatch(parent)
    , m_x(new Connection)
{
    int screen = 0;
    m_x->c = xcb_connect(nullptr, &screen);
    // Each early return leaves hasXInput2 false, so isValid() is false and start() and stop() do
    // nothing.
    if (xcb_connection_has_error(m_x->c)) {
        return;
    }
    m_x->root = rootOfScreen(m_x->c, screen);
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_x->c, &xcb_input_id);
    if (!extension || !extension->present || m_x->root == XCB_WINDOW_NONE) {
        return;
    }
    m_x->xinputOpcode = extension->major_opcode;
    XcbReply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(m_x->c, xcb_input_xi_query_version(m_x->c, 2, 0), nullptr));
    // Version 2.0 is requested; a missing reply or an older server leaves the watch invalid.
    m_x->hasXInput2 = version && version->major_version >= 2;
    if (!m_x->hasXInput2) {
        return;
    }
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_x->c), QSocketNotifier::Read, this);
    // Disabled until start() has selected the events.
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11PointerWatch::onReadable);
}

X11PointerWatch::~X11PointerWatch()
{
    if (m_x->c) {
        xcb_disconnect(m_x->c);
    }
    delete m_x;
}

bool X11PointerWatch::isValid() const
{
    return m_x->hasXInput2 && m_notifier;
}

void X11PointerWatch::start()
{
    if (isValid()) {
        select(true);
        m_notifier->setEnabled(true);
    }
}

void X11PointerWatch::stop()
{
    if (isValid()) {
        select(false);
        m_notifier->setEnabled(false);
        // What came before the request was read is dropped.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x->c)) {
            std::free(event);
        }
    }
}

// Raw motion of every device (the XTEST device included), on the root window only.
void X11PointerWatch::select(bool on)
{
    // One 32-bit mask word follows the header directly, matching mask_len = 1.
    struct
    {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } mask {};
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL;
    mask.head.mask_len = 1;
    mask.mask = on ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION : 0;
    xcb_input_xi_select_events(m_x->c, m_x->root, 1, &mask.head);
    xcb_flush(m_x->c);
}

void X11PointerWatch::onReadable()
{
    bool motion = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x->c)) {
        // The high bit marks events sent with SendEvent; masking it lets those match too.
        if ((event->response_type & 0x7F) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            motion = motion || (generic->extension == m_x->xinputOpcode && generic->event_type == XCB_INPUT_RAW_MOTION);
        }
        std::free(event);
    }
    // A broken connection would keep the socket readable, so the notifier is switched off.
    if (xcb_connection_has_error(m_x->c)) {
        m_notifier->setEnabled(false);
        return;
    }
    if (motion) {
        sawMotion();
    }
}
