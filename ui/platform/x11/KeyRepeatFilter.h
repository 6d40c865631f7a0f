#pragma once

#include <QtGlobal>

// Tells the auto-repeat of a held key from a press of its own. An X server repeats a
// held key as a release and a press at the same moment: the press that follows the
// release of its key with the release's timestamp is a repeat.
class KeyRepeatFilter
{
public:
    // A press; true when it is one of its own, false for a repeat.
    bool pressed(quint8 keycode, quint32 time);
    void released(quint8 keycode, quint32 time);

private:
    bool m_hasRelease = false;
    quint8 m_releasedKey = 0;
    quint32 m_releaseTime = 0;
};
