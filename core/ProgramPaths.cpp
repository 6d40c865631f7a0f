#include "ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

ProgramPaths ProgramPaths::fromProgram(const QString& applicationFilePath)
{
    const QDir programDir = QFileInfo(applicationFilePath).absoluteDir();
    const QString dataDir = programDir.filePath(QStringLiteral("Data"));

    ProgramPaths paths;
    paths.DataDir = QDir::toNativeSeparators(dataDir);
    paths.AllTxtPath = QDir::toNativeSeparators(dataDir + QStringLiteral("/all.txt"));
    paths.IniPath = QDir::toNativeSeparators(applicationFilePath + QStringLiteral(".ini"));
    return paths;
}

QString ProgramPaths::mergeTool(const QString& applicationDirPath)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Unitext.exe");
#else
    const QString name = QStringLiteral("Unitext");
#endif
    return QDir::toNativeSeparators(QDir(applicationDirPath).filePath(name));
}
