#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files.
//
// Portable, as the program has always been: the settings file is the program's own file
// name + ".ini" and the data folder is "Data" beside the program. That is the case when the
// program's folder may be written, or already holds its settings file or "Data", unless it
// is a system folder (/usr/bin, /opt/..., Program Files) or holds the mark the Windows
// installer leaves ("installed.txt"): an installed program never writes beside itself, even
// when run by root or installed into a folder of the user's own.
//
// Otherwise per user: the settings file is $XDG_CONFIG_HOME/mottobar/mottobar.ini and the
// data folder $XDG_DATA_HOME/mottobar/Data (on Windows both in %APPDATA%\mottobar).
struct ProgramPaths
{
    QString DataDir; // no trailing separator
    QString AllTxtPath; // DataDir + separator + "all.txt"
    QString IniPath;
    bool portable = true;
    // Where the sample quote files of an installed program lie, in a folder per language
    // (zh_CN, zh_TW, en), whose one its first start copies into the per-user data folder:
    // <prefix>/share/mottobar, on Windows "samples" beside the program. Empty for a portable
    // program, whose "Data" is its own.
    QString SampleDir;

    // The file the Windows installer puts beside the program.
    static const QString InstalledMark;

    // What decides the per-user folders, from the environment.
    struct Environment
    {
        QString home; // $HOME
        QString configHome; // $XDG_CONFIG_HOME
        QString dataHome; // $XDG_DATA_HOME
        QString appData; // %APPDATA% (Windows)
        QStringList systemFolders; // a program in or below one of these is installed
        bool windows = false;
    };
    static Environment currentEnvironment();

    static ProgramPaths fromProgram(const QString& applicationFilePath);
    static ProgramPaths fromProgram(const QString& applicationFilePath, const Environment& environment);
    // The two layouts, whichever applies.
    static ProgramPaths beside(const QString& applicationFilePath);
    static ProgramPaths perUser(const QString& applicationFilePath, const Environment& environment);

    // The merge tool ("Unitext.exe" on Windows, "Unitext" elsewhere): beside the program,
    // else in <prefix>/libexec/mottobar of an installed program. The first place when it is
    // in neither.
    static QString mergeTool(const QString& applicationDirPath);
};
