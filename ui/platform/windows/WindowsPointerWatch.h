#pragma once

#include "PointerWatch.h"

// The pointer's motion on Windows: a low-level mouse hook, set while started. Its
// procedure runs on the program's thread between messages; it only notes the motion.
class WindowsPointerWatch : public PointerWatch
{
    Q_OBJECT

public:
    explicit WindowsPointerWatch(QObject* parent = nullptr);
    ~WindowsPointerWatch() override;

    void start() override;
    void stop() override;

private:
    static WindowsPointerWatch* s_started;
    void* m_hook = nullptr;
    friend struct WindowsPointerHook;
};
