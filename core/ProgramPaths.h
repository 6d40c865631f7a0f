#pragma once

#include <QString>

// Where the program keeps its files, derived from its own file name.
struct ProgramPaths
{
    QString DataDir; // program folder + "Data", no trailing separator
    QString AllTxtPath; // DataDir + separator + "all.txt"
    QString IniPath; // the program's full file name + ".ini"

    static ProgramPaths fromProgram(const QString& applicationFilePath);
    // The merge tool beside the program: "Unitext.exe" on Windows, "Unitext" elsewhere.
    static QString mergeTool(const QString& applicationDirPath);
};
