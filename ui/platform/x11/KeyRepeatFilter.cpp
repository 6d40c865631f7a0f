/*
 * Keeps only the latest release; a press matching its key and timestamp is taken as auto-repeat.
 */
#include "KeyRepeatFilter.h"

bool KeyRepeatFilter::pressed(quint8 keycode, quint32 time)
{
    const bool repeat = m_hasRelease && keycode == m_releasedKey && time == m_releaseTime;
    // Only the press right after a release may match it.
    m_hasRelease = false;
    return !repeat;
}

void KeyRepeatFilter::released(quint8 keycode, quint32 time)
{
    m_hasRelease = true;
    m_releasedKey = keycode;
    m_releaseTime = time;
}
