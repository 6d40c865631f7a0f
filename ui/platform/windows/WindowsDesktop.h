#pragma once

#include <QRect>
#include <QtGlobal>

#include <functional>

class QWidget;

// What Desktop asks of Windows: the stacking of a window kept on top, and the foreground
// window's monitor when that window fills it.
namespace WindowsDesktop {

// Puts the window above every other program's window and below every menu, tooltip and
// other popup, and below the program's own windows; left where it is when that is its
// place already.
void keepOnTop(QWidget* window);

// The foreground window, when it is another program's and covers its whole monitor.
struct Foreground
{
    bool fullScreen = false;
    quintptr monitor = 0; // its monitor's handle
};
Foreground foreground();
// The handle of the monitor the window is on.
quintptr monitorOf(const QWidget* window);
// The work area, in pixels, of the monitor at the middle of the rectangle (pixels too);
// empty where no monitor lies.
QRect workAreaAt(const QRect& pixels);
// What Windows tells of other programs' windows, from WinEvent hooks of the program's
// thread: another window came to the foreground or was shown (the stacking may have
// changed), or the foreground window moved or changed its size.
enum class WindowEvent { Stacking, ForegroundMoved };
// Starts telling handler of the stacking; true when Windows took the hooks.
bool followStacking(std::function<void(WindowEvent)> handler);
// Also tells of the foreground window's moves while on (a full-screen window may come).
void followForegroundMoves(bool on);

// Leaves the window out of screen captures (WDA_EXCLUDEFROMCAPTURE), or puts it back;
// nothing in a remote session. False when the system refused.
bool hideFromCapture(QWidget* window, bool on);

} // namespace WindowsDesktop
