#pragma once

#include <QString>
#include <QStringList>

// The banner's lines as the user went through them, for "上一条" and "下一条": going
// back shows the lines shown before, one at a time; going forward again shows them in
// the same order until the newest, after which the rotation takes the next step.
class LineHistory
{
public:
    // How many earlier lines are kept.
    static constexpr int Capacity = 100;

    // The line shown now.
    const QString& current() const { return m_current; }
    // The rotation gave a new line: it is shown now, and the lines gone back over are
    // forgotten.
    void moveOn(const QString& line);
    // The banner shows another line without a step of the rotation (an edit, a random
    // jump): it replaces the current one.
    void replaceCurrent(const QString& line);
    // Back to the line shown before; false (nothing changes) when there is none.
    bool back();
    // Forward to the line gone back from; false when the current one is the newest.
    bool forward();
    bool isAtNewest() const { return m_later.isEmpty(); }

private:
    QString m_current;
    QStringList m_earlier; // oldest first
    QStringList m_later; // the newest last
};
