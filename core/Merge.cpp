#include "Merge.h"

int MergeDataFolder(const QString& dataDir, QTextStream& err)
{
    Q_UNUSED(dataDir);
    Q_UNUSED(err);
    return MergeOk;
}
