#pragma once

#include <QObject>

#include <memory>

class BannerWindow;
class PointerWatch;

// Fades the locked band while the pointer rests on it. The band lets the pointer pass, so
// it gets no mouse events: the pointer's motion is followed from the window system's
// events, and only while the fade is on.
class PointerFade : public QObject
{
    Q_OBJECT

public:
    explicit PointerFade(BannerWindow& banner, QObject* parent = nullptr);
    ~PointerFade() override;

    // On while the band is locked and shown; off, nothing runs and the band is not faded.
    void setActive(bool on);
    bool isActive() const { return m_active; }
    // Looks where the pointer is now (after the band moved or changed its size, say).
    void check();

private:
    BannerWindow& m_banner;
    std::unique_ptr<PointerWatch> m_watch;
    bool m_active = false;
};
