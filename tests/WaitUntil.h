#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <functional>

// Repeats check every 50 ms, with the event loop running, until it holds; false after
// timeoutMs. The tests wait this way for what a user would see, never for a fixed time.
inline bool waitUntil(const std::function<bool()>& check, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!check()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}
