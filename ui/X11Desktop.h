#pragma once

#include "MonitorLayout.h"

#include <QObject>
#include <QRect>
#include <QSize>

class QSocketNotifier;

// What the X11 desktop says of itself, heard on a connection of our own so that nothing
// filters the program's own events: the panels' reserved strips, the active window and
// whether it is full screen, and whether a compositing manager runs. Everything is in the
// X server's pixels. Created only where the program talks to an X server.
class X11Desktop : public QObject
{
    Q_OBJECT

public:
    // Connects to the display the program uses; isValid() tells whether that worked.
    explicit X11Desktop(QObject* parent = nullptr);
    ~X11Desktop() override;

    bool isValid() const;
    // The reserved strips of the managed windows, read again after the window manager
    // announced a change; false when the window manager lists no windows.
    bool struts(QList<MonitorLayout::Strut>* struts, QSize* desktop);
    // The active window's rectangle while it is full screen, else an empty rectangle.
    QRect fullScreenWindow() const { return m_fullScreen; }
    // A compositing manager owns the screen's selection: pixels may be translucent. Kept
    // up to date through XFixes, which tells when the selection changes hands.
    bool compositing() const { return m_compositing; }

signals:
    // The work area may have changed (a panel came, went or moved).
    void workAreaChanged();
    // Another window became the active one (and may have been raised above the banner).
    void activeWindowChanged();
    // The full-screen window came, went or moved.
    void fullScreenChanged();
    // A compositing manager started or ended.
    void compositingChanged();

private:
    struct Connection;

    void onReadable();
    void readActiveWindow();
    void readFullScreen();
    void readCompositor();

    Connection* m_x = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    quint32 m_active = 0;
    QRect m_fullScreen;
    bool m_compositing = false;
    QList<MonitorLayout::Strut> m_struts;
    QSize m_desktop;
    bool m_strutsKnown = false;
    bool m_strutsRead = false;
};
