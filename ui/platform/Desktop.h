#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QScreen;
class QWidget;
class X11Desktop;

// The monitors as the program's windows see them: each monitor's work area (the panels
// on it left out), the monitor a window belongs to, whether a full-screen window is active
// on it, and whether translucent pixels blend with what lies beneath. Positions are the
// program's own (device-independent) ones. One per program: instance().
class Desktop : public QObject
{
    Q_OBJECT

public:
    static Desktop& instance();

    // The monitor less the panels that reserve a strip of it.
    QRect workArea(const QScreen* screen);
    // The same in the monitor's own pixels (the window system's): exact where the panels
    // tell their strips (X11) and on Windows, else the program's units taken back to pixels.
    QRect workAreaPixels(const QScreen* screen);
    // The monitor that holds the point, or one straight above or below it; nullptr when
    // no monitor lies there (the one a window was on is gone).
    static QScreen* screenAt(const QPoint& point);
    // A monitor in its own pixels (the window system's), and points between those and the
    // program's units: Qt keeps each monitor's corner where it is and divides what lies
    // beyond it by the monitor's scale.
    static QRect nativeGeometry(const QScreen* screen);
    static QScreen* screenAtNative(const QPoint& point);
    static QPoint toNative(const QScreen* screen, const QPoint& point);
    static QPoint fromNative(const QScreen* screen, const QPoint& point);
    // Whether the active window fills the monitor the window is on.
    bool fullScreenOn(const QWidget* window) const;
    // The full-screen check is needed (on Windows it follows the foreground window's events
    // while it is).
    void watchFullScreen(bool on);
    // Whether a window's translucent pixels blend with what lies beneath: true on Windows
    // and Wayland, on X11 while a compositing manager runs.
    bool blendsTranslucency() const;
    // Puts a topmost window above every other program's window, full-screen ones included,
    // and below every menu, tooltip and other popup of any program and below the
    // program's own dialogs. Left where it is when that is its place already.
    void keepOnTop(QWidget* window);
    // Whether stackingChanged() tells every change that may put a window above one kept on
    // top (after its first keepOnTop()); where it does not, it must be raised by time.
    bool tellsStacking() const;
    // No taskbar or pager button for the window; call after winId(), before show().
    static void skipTaskbar(QWidget* window);
    // Marks the window as a banner of this program, so that the banners of two copies let
    // each other be; call after winId(), before show().
    static void markAsBanner(QWidget* window);
    // Sends requests still buffered for the display server (a raise from a timer) at once.
    static void flush();
    // Lets every mouse event over the window (buttons and wheel) go to the window below
    // it, or takes them again.
    static void setClickThrough(QWidget* window, bool on);
    // Whether the system can leave a window out of screen captures and sharing.
    static bool canHideFromCapture();
    // Leaves the window out of screen captures, or puts it back; false when the system
    // refused.
    static bool hideFromCapture(QWidget* window, bool on);

signals:
    // A panel or a monitor came, went, moved or changed its size.
    void workAreaChanged();
    // A full-screen window came or went.
    void fullScreenChanged();
    // What blendsTranslucency() says has changed.
    void translucencyChanged();
    // The windows' stacking order changed (on X11, once keepOnTop() has run): a window
    // kept on top may have to go back to its place.
    void stackingChanged();

private:
    explicit Desktop(QObject* parent);
    // The work area in pixels from the panels' strips; false where no window reserves one.
    bool panelsWorkArea(const QScreen* screen, QRect* pixels);
    void onScreenAdded(QScreen* screen);
    void pollForeground();

    X11Desktop* m_x11 = nullptr;
    bool m_watchingFullScreen = false;
    bool m_tellsStacking = false;
    bool m_foregroundFullScreen = false;
    quintptr m_foregroundMonitor = 0;
};
