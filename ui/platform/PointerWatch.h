#pragma once

#include <QObject>

#include <memory>

class QTimer;

// Tells that the pointer moved, anywhere on the screen, while it is started: from the
// window system's own events where it has them (XInput 2 raw motion on X11's root window,
// a low-level mouse hook on Windows), elsewhere from a look at the pointer every 100 ms.
// Nothing runs while it is stopped. A burst of motion is told at most every 30 ms.
class PointerWatch : public QObject
{
    Q_OBJECT

public:
    static std::unique_ptr<PointerWatch> create(QObject* parent = nullptr);
    ~PointerWatch() override;

    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void moved();

protected:
    explicit PointerWatch(QObject* parent);
    // The platform saw motion: moved() follows once the burst's 30 ms are over.
    void sawMotion();

private:
    QTimer* m_burst = nullptr;
};
