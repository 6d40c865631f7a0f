#pragma once

class QWidget;

// What X11 needs beyond Qt's own window flags. Each call does nothing off X11.
namespace X11Support {

// The property that marks a banner window of this program.
constexpr char BannerMarkName[] = "_MOTTOBAR_BANNER";

// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER; call after winId(), before show().
void setSkipTaskbar(QWidget* window);
// Marks the window as a banner of this program, so that the banners of two copies (two
// settings files) let each other be; call after winId(), before show().
void markAsBanner(QWidget* window);
// Sends buffered requests (a raise from a timer) to the display at once.
void flush();
// Lets every pointer event over the window pass to the windows below it (an empty input
// shape), or takes them again (no input shape). False off X11: nothing was done.
bool setClickThrough(QWidget* window, bool on);

} // namespace X11Support
