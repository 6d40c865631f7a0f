#pragma once

#include "DoNotDisturb.h"

class QTimer;

// What Windows says of the user's state: busy, in presentation mode, a full-screen
// Direct3D program or quiet time mean not to be disturbed. Windows tells no change of it,
// so it is asked every 2 seconds while it is followed.
class WindowsBusySource : public BusySource
{
    Q_OBJECT

public:
    explicit WindowsBusySource(QObject* parent = nullptr);

    bool isBusy() const override { return m_busy; }

private:
    void ask();

    QTimer* m_timer = nullptr;
    bool m_busy = false;
};
