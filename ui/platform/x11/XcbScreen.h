#pragma once

#include <xcb/xcb.h>

// The root window of the screen xcb_connect() named, or XCB_WINDOW_NONE when the display
// has no such screen.
inline xcb_window_t rootOfScreen(xcb_connection_t* c, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i) {
        xcb_screen_next(&screens);
    }
    return screens.rem ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}
