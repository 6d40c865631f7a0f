#include "DoNotDisturb.h"

// Where the desktop's do-not-disturb is not known to the program, nothing says busy.
QList<BusySource*> createBusySources(QObject* parent)
{
    Q_UNUSED(parent);
    return {};
}
