#pragma once

#include <QString>

// Where the program keeps its files, derived from its own file name.
struct TProgramPaths
{
    QString DataDir; // program folder + "Data", no trailing separator
    QString AllTxtPath; // DataDir + separator + "all.txt"
    QString IniPath; // the program's full file name + ".ini"

    static TProgramPaths fromProgram(const QString& applicationFilePath);
};

namespace ProgramPaths {
// The merge tool beside the program: "Unitext.exe" on Windows, "Unitext" elsewhere.
QString mergeTool(const QString& applicationDirPath);
} // namespace ProgramPaths
