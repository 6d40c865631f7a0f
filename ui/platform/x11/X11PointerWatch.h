#pragma once

#include "PointerWatch.h"

class QSocketNotifier;

// The pointer's motion on X11: XInput 2 raw motion events, selected on the root window of
// a connection of the program's own while started. They come whatever window the pointer
// is over, also one that lets the pointer pass through. Built where the xcb-xinput library
// was found (MOTTOBAR_HAVE_XINPUT).
class X11PointerWatch : public PointerWatch
{
    Q_OBJECT

public:
    explicit X11PointerWatch(QObject* parent = nullptr);
    ~X11PointerWatch() override;

    // The display was reached and has XInput 2.
    bool isValid() const;
    void start() override;
    void stop() override;

private:
    struct Connection;

    void select(bool on);
    void onReadable();

    Connection* m_x = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
