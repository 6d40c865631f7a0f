#pragma once

#include "MonitorLayout.h"
#include "WindowStack.h"

#include <QObject>
#include <QRect>
#include <QSize>

class QSocketNotifier;

// What the X11 desktop says of itself, heard on a connection of our own so that nothing
// filters the program's own events: the panels' reserved strips, the active window and
// whether it is full screen, whether a compositing manager runs, and the stacking order of
// the top-level windows. Everything is in the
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
    // Puts the banner, a window outside the window manager's care, above every window the
    // window manager keeps (full-screen ones included) and below every other window it
    // does not keep (menus, tooltips, input-method candidates, screen lockers, of any
    // program) and below the program's own dialogs, given by their window ids. The first
    // call starts following the stacking order; from then on stackingChanged() tells when
    // it changed. A banner already in its place costs no request to the server.
    void keepOnTop(quint32 banner, const QList<quint32>& ownDialogs);

signals:
    // The work area may have changed (a panel came, went or moved).
    void workAreaChanged();
    // The full-screen window came, went or moved.
    void fullScreenChanged();
    // A compositing manager started or ended.
    void compositingChanged();
    // The stacking order changed, or a window was shown or hidden (once keepOnTop() ran).
    void stackingChanged();

private:
    struct Connection;

    struct Changes;

    void onReadable();
    void handleEvent(const void* event, Changes& changes);
    bool handleStackEvent(const void* event);
    void startTracking();
    bool isPeerBanner(quint32 window);
    void learnUnmanaged(quint32 window);
    void readWindowManager();
    bool isManagers(quint32 window) const;
    void learnManagersOwn(quint32 window);
    bool holdsOtherClients(quint32 window, int depth);
    quint32 topLevelOf(quint32 window);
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
    // The root's children bottom first, followed from the first keepOnTop() on.
    WindowStack m_stack;
    bool m_tracking = false;
    // Events sent before the order was read are already part of it: they are passed over
    // until the queue has been emptied once.
    bool m_skipStale = false;
    quint32 m_readSequence = 0;
    quint32 m_banner = 0; // the program's own, as keepOnTop() last had it
    quint32 m_managerClient = 0; // the window manager's windows' common part of their ids
    QList<quint32> m_peers; // mapped banners of other copies of the program
};
