/*
 * Fades or unfades the banner according to whether the pointer is over it. The pointer watch is
 * made on first activation, and each of its moves, like each activation change, runs check().
 */
#include "PointerFade.h"

#include "BannerState.h"
#include "BannerWindow.h"
#include "PointerWatch.h"

#include <QCursor>

PointerFade::PointerFade(BannerWindow& banner, QObject* parent)
    : QObject(parent)
    , m_banner(banner)
{ }

PointerFade::~PointerFade() = default;

void PointerFade::setActive(bool on)
{
    if (on == m_active) {
        return;
    }
    m_active = on;
    if (on) {
        if (!m_watch) {
            m_watch = PointerWatch::create();
            connect(m_watch.get(), &PointerWatch::moved, this, &PointerFade::check);
        }
        m_watch->start();
    } else if (m_watch) {
        m_watch->stop();
    }
    check();
}

void PointerFade::check()
{
    // Off, or with the band hidden, the pointer counts as not over it, so the band ends unfaded
    // unless BannerState says otherwise for a locked band.
    const bool over = m_active && m_banner.isVisible() && m_banner.frameGeometry().contains(QCursor::pos());
    m_banner.setFaded(BannerState::isFaded(m_banner.isLocked(), over));
}
