/*
 * Decides where settings and data live, from the program's own path and an Environment snapshot.
 * fromProgram tests whether the program's folder counts as portable and then takes beside or
 * perUser; both build their paths through withFolders, which cleans them and gives them native
 * separators. currentEnvironment reads the home, XDG and Windows variables, so a caller can pass a
 * made-up Environment instead. mergeTool finds the helper program on its own, and nothing is kept
 * between calls.
 */
#include "ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

const QString ProgramPaths::InstalledMark = QStringLiteral("installed.txt");

namespace {

const QString ProgramName = QStringLiteral("mottobar");

QString native(const QString& path)
{
    // cleanPath collapses "..", so "/opt/x/bin/../share/p" becomes "/opt/x/share/p" before the
    // separators change.
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// A path in or below the folder, compared as the file system names them.
bool liesIn(const QString& path, const QString& folder, Qt::CaseSensitivity cs)
{
    // Without this, an empty folder would become "/" below and match every absolute path.
    if (folder.isEmpty()) {
        return false;
    }
    const QString a = QDir::cleanPath(QDir::fromNativeSeparators(path));
    QString b = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (a.compare(b, cs) == 0) {
        return true;
    }
    // The trailing slash keeps "/usr" from matching "/usrlocal"; the root "/" already ends with
    // one.
    if (!b.endsWith(QLatin1Char('/'))) {
        b += QLatin1Char('/');
    }
    return a.startsWith(b, cs);
}

// An environment variable holding a folder; XDG ignores one that is not absolute.
QString absoluteOrEmpty(const QString& path)
{
    // A relative value is treated as unset, so perUser falls back to a folder under home.
    return QDir::isAbsolutePath(path) ? path : QString();
}

bool isPortable(const QString& programDir, const QString& iniPath, const ProgramPaths::Environment& environment)
{
    // Windows folder names are compared without regard to case, so "c:\program files" matches
    // "C:\Program Files".
    const Qt::CaseSensitivity cs = environment.windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QString& system : environment.systemFolders) {
        if (liesIn(programDir, system, cs)) {
            return false;
        }
    }
    const QDir dir(programDir);
    // The installer's mark outweighs everything below, even a writable folder.
    if (QFileInfo::exists(dir.filePath(ProgramPaths::InstalledMark))) {
        return false;
    }
    // Any one of these is enough: a read-only folder that already holds "Data" stays portable.
    return QFileInfo(programDir).isWritable() || QFileInfo::exists(iniPath)
        || QFileInfo::exists(dir.filePath(QStringLiteral("Data")));
}

} // namespace

ProgramPaths::Environment ProgramPaths::currentEnvironment()
{
    Environment environment;
    environment.home = QDir::homePath();
    // These are read on every platform; perUser ignores them on Windows.
    environment.configHome = absoluteOrEmpty(qEnvironmentVariable("XDG_CONFIG_HOME"));
    environment.dataHome = absoluteOrEmpty(qEnvironmentVariable("XDG_DATA_HOME"));
#ifdef Q_OS_WIN
    environment.windows = true;
    environment.appData = qEnvironmentVariable("APPDATA");
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        const QString folder = qEnvironmentVariable(name);
        if (!folder.isEmpty()) {
            environment.systemFolders << folder;
        }
    }
#else
    // Prefixes, so "/usr" also covers /usr/local/bin.
    environment.systemFolders = {QStringLiteral("/usr"),
                                 QStringLiteral("/bin"),
                                 QStringLiteral("/sbin"),
                                 QStringLiteral("/opt"),
                                 QStringLiteral("/snap")};
#endif
    return environment;
}

ProgramPaths ProgramPaths::fromProgram(const QString& applicationFilePath)
{
    return fromProgram(applicationFilePath, currentEnvironment());
}

ProgramPaths ProgramPaths::fromProgram(const QString& applicationFilePath, const Environment& environment)
{
    const QString programDir = QFileInfo(applicationFilePath).absolutePath();
    // The settings file checked is the program's path with ".ini" appended.
    if (isPortable(programDir, applicationFilePath + QStringLiteral(".ini"), environment)) {
        return beside(applicationFilePath);
    }
    return perUser(applicationFilePath, environment);
}

namespace {

ProgramPaths withFolders(const QString& dataDir, const QString& iniPath)
{
    ProgramPaths paths;
    paths.DataDir = native(dataDir);
    paths.AllTxtPath = native(dataDir + QStringLiteral("/all.txt"));
    paths.IniPath = native(iniPath);
    return paths;
}

} // namespace

ProgramPaths ProgramPaths::beside(const QString& applicationFilePath)
{
    const QString programDir = QFileInfo(applicationFilePath).absolutePath();
    return withFolders(QDir(programDir).filePath(QStringLiteral("Data")), applicationFilePath + QStringLiteral(".ini"));
}

ProgramPaths ProgramPaths::perUser(const QString& applicationFilePath, const Environment& environment)
{
    QString configHome;
    QString dataHome;
    if (environment.windows) {
        // On Windows, settings and data share one folder.
        configHome = dataHome = environment.appData;
    } else {
        configHome
            = environment.configHome.isEmpty() ? environment.home + QStringLiteral("/.config") : environment.configHome;
        dataHome = environment.dataHome.isEmpty() ? environment.home + QStringLiteral("/.local/share")
                                                  : environment.dataHome;
    }
    // Both the folder and the settings file are named after ProgramName:
    // <configHome>/ProgramName/ProgramName.ini.
    const QString folder = QLatin1Char('/') + ProgramName + QLatin1Char('/');
    ProgramPaths paths = withFolders(dataHome + folder + QStringLiteral("Data"),
                                     configHome + folder + ProgramName + QStringLiteral(".ini"));
    // Only this layout sets SampleDir; beside leaves it empty.
    paths.portable = false;
    const QString programDir = QFileInfo(applicationFilePath).absolutePath();
    paths.SampleDir = native(environment.windows ? programDir + QStringLiteral("/samples")
                                                 : programDir + QStringLiteral("/../share/") + ProgramName);
    return paths;
}

QString ProgramPaths::mergeTool(const QString& applicationDirPath)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("Unitext.exe");
#else
    const QString name = QStringLiteral("Unitext");
#endif
    const QString beside = QDir(applicationDirPath).filePath(name);
    const QString installed
        = QDir::cleanPath(applicationDirPath + QStringLiteral("/../libexec/") + ProgramName + QLatin1Char('/') + name);
    // The installed place is taken only when nothing is beside the program and it exists; when
    // neither exists, the path beside the program is returned.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed)) {
        return QDir::toNativeSeparators(installed);
    }
    return QDir::toNativeSeparators(beside);
}
