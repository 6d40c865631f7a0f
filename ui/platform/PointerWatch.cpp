/*
 * Picks the pointer watcher for the platform and paces its moved() signal. Windows always gets its
 * hook, xcb gets XInput when that is valid, and anything else gets a 100 ms poll of
 * QCursor::pos(). Platform watchers report motion through sawMotion(), which a single-shot timer
 * coalesces.
 */
#include "PointerWatch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QTimer>

#ifdef Q_OS_WIN
#include "WindowsPointerWatch.h"
#endif
#ifdef MOTTOBAR_HAVE_XINPUT
#include "X11PointerWatch.h"
#endif

namespace {

constexpr int BurstMs = 30;
constexpr int LookMs = 100;

// Where the window system tells nothing: the pointer's place, looked at every 100 ms.
class PolledPointerWatch : public PointerWatch
{
public:
    explicit PolledPointerWatch(QObject* parent)
        : PointerWatch(parent)
        , m_timer(new QTimer(this))
    {
        m_timer->setInterval(LookMs);
        connect(m_timer, &QTimer::timeout, this, [this] {
            const QPoint now = QCursor::pos();
            if (now != m_last) {
                m_last = now;
                emit moved();
            }
        });
    }

    void start() override
    {
        // Seeding with the current position keeps the first tick from reporting motion that
        // happened while stopped.
        m_last = QCursor::pos();
        m_timer->start();
    }
    void stop() override { m_timer->stop(); }

private:
    QTimer* m_timer;
    QPoint m_last;
};

} // namespace

PointerWatch::PointerWatch(QObject* parent)
    : QObject(parent)
    , m_burst(new QTimer(this))
{
    m_burst->setSingleShot(true);
    m_burst->setInterval(BurstMs);
    connect(m_burst, &QTimer::timeout, this, &PointerWatch::moved);
}

PointerWatch::~PointerWatch() = default;

void PointerWatch::sawMotion()
{
    // A running timer is not restarted, so steady motion cannot put moved() off forever: motion at
    // 0, 10 and 20 ms gives one signal at 30 ms.
    if (!m_burst->isActive()) {
        m_burst->start();
    }
}

std::unique_ptr<PointerWatch> PointerWatch::create(QObject* parent)
{
#ifdef Q_OS_WIN
    return std::make_unique<WindowsPointerWatch>(parent);
#else
#ifdef MOTTOBAR_HAVE_XINPUT
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto watch = std::make_unique<X11PointerWatch>(parent);
        if (watch->isValid()) {
            return watch;
        }
    }
#endif
    return std::make_unique<PolledPointerWatch>(parent);
#endif
}
