#pragma once

#include <QObject>

class BannerWindow;
class PointerFade;

// "锁定横幅(&L)": while locked every click passes through the band to the window below,
// and the band fades while the pointer rests on it. The fade runs only while the band is
// locked and shown.
class BannerLock : public QObject
{
    Q_OBJECT

public:
    explicit BannerLock(BannerWindow& banner, QObject* parent = nullptr);

    void setLocked(bool on);
    bool isLocked() const { return m_locked; }
    // The band was shown or hidden.
    void setBannerShown(bool shown);

signals:
    void lockedChanged(bool locked);

private:
    void updateFade();

    BannerWindow& m_banner;
    PointerFade* m_fade = nullptr;
    bool m_locked = false;
    bool m_shown = false;
};
