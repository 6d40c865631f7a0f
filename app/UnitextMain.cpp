#include "Merge.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    return MergeDataFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data")), err);
}
