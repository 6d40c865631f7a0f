#include "LineHistory.h"

// Lines gone back over were shown all the same: they stay behind the new one, in order.
void LineHistory::moveOn(const QString& line)
{
    m_earlier.append(m_current);
    m_earlier.append(m_later);
    m_later.clear();
    while (m_earlier.size() > Capacity) {
        m_earlier.removeFirst();
    }
    m_current = line;
}

void LineHistory::replaceCurrent(const QString& line)
{
    m_later.clear();
    m_current = line;
}

bool LineHistory::back()
{
    if (m_earlier.isEmpty()) {
        return false;
    }
    m_later.prepend(m_current);
    m_current = m_earlier.takeLast();
    return true;
}

bool LineHistory::forward()
{
    if (m_later.isEmpty()) {
        return false;
    }
    m_earlier.append(m_current);
    m_current = m_later.takeFirst();
    return true;
}
