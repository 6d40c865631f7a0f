/*
 * Forwards the lock to the banner and runs the pointer fade, a Qt child it creates, from the two
 * flags it keeps.
 */
#include "BannerLock.h"

#include "BannerWindow.h"
#include "PointerFade.h"

BannerLock::BannerLock(BannerWindow& banner, QObject* parent)
    : QObject(parent)
    , m_banner(banner)
    , m_fade(new PointerFade(banner, this))
{ }

void BannerLock::setLocked(bool on)
{
    // A repeated value sends no signal.
    if (on == m_locked) {
        return;
    }
    m_locked = on;
    m_banner.setLocked(on);
    updateFade();
    emit lockedChanged(on);
}

void BannerLock::setBannerShown(bool shown)
{
    m_shown = shown;
    updateFade();
}

void BannerLock::updateFade()
{
    m_fade->setActive(m_locked && m_shown);
}
