/*
 * Turns starting at login on and off and checks whether it is on. On Windows the setting is a
 * value in the user's Run registry key, written through QSettings, holding the quoted native
 * program path, and the folder argument is not used. Elsewhere it is a desktop entry file in the
 * given folder. isEnabled rebuilds the Exec line with execLineFor and looks for it among the
 * file's trimmed lines, so the quoting used for writing and for checking must stay identical.
 * disable counts an entry that is already gone as success.
 */
#include "Autostart.h"

#include "FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace {

const QString EntryName = QStringLiteral("mottobar.desktop");

#ifdef Q_OS_WIN
const QString RunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString ValueName = QStringLiteral("mottobar");

QString commandOf(const QString& programPath)
{
    // The quotes keep a path with spaces together as one command. isEnabled compares against this
    // same string.
    return QLatin1Char('"') + QDir::toNativeSeparators(programPath) + QLatin1Char('"');
}
#else
// An argument of a desktop entry's Exec key: "%" doubled (it starts field codes), in
// double quotes with ", `, $ and \ escaped; then the whole value is escaped once more as a
// string value (\ doubled).
QString execArgument(const QString& path)
{
    QString percents = path;
    // Percent signs are doubled before any backslashes are added, so the later steps leave "%%" as
    // it is; for example, /a%b becomes /a%%b.
    percents.replace(QLatin1String("%"), QLatin1String("%%"));
    QString quoted;
    for (const QChar c : std::as_const(percents)) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // This runs after the quoting, so it also doubles the backslashes the loop added. For example,
    // /x$y becomes "/x\$y" after quoting and "/x\\$y" after this step.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return quoted;
}

QByteArray execLineFor(const QString& programPath)
{
    return QByteArrayLiteral("Exec=") + execArgument(programPath).toUtf8();
}

QByteArray entryFor(const QString& programPath)
{
    // The Exec line comes from execLineFor, so the written entry holds byte for byte the line that
    // isEnabled searches for.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=mottobar\n"
                                        "Comment=Keeps a motto floating on the screen\n"
                                        "%1\n"
                                        "Icon=mottobar\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(QString::fromUtf8(execLineFor(programPath)));
    return text.toUtf8();
}
#endif

} // namespace

namespace Autostart {

QString defaultFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset, empty or relative XDG_CONFIG_HOME is not an absolute path, so the folder falls
    // back to .config under the home folder.
    if (!QDir::isAbsolutePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return QDir::cleanPath(config + QStringLiteral("/autostart"));
}

#ifdef Q_OS_WIN

bool isEnabled(const QString&, const QString& programPath)
{
    const QSettings run(RunKey, QSettings::NativeFormat);
    // The comparison ignores case, so the same path written in other letter case still counts as
    // enabled.
    return run.value(ValueName).toString().compare(commandOf(programPath), Qt::CaseInsensitive) == 0;
}

bool enable(const QString&, const QString& programPath, QString* error)
{
    QSettings run(RunKey, QSettings::NativeFormat);
    run.setValue(ValueName, commandOf(programPath));
    // sync writes the change now and sets status, so a failure is reported here rather than lost
    // when the object is destroyed.
    run.sync();
    if (run.status() != QSettings::NoError) {
        if (error) {
            *error = QStringLiteral("Unable to write to %1\\%2").arg(RunKey, ValueName);
        }
        return false;
    }
    return true;
}

bool disable(const QString&, QString* error)
{
    QSettings run(RunKey, QSettings::NativeFormat);
    run.remove(ValueName);
    run.sync();
    if (run.status() != QSettings::NoError) {
        if (error) {
            *error = QStringLiteral("Unable to write to %1\\%2").arg(RunKey, ValueName);
        }
        return false;
    }
    return true;
}

#else

bool isEnabled(const QString& folder, const QString& programPath)
{
    QFile file;
    // A missing or unreadable entry counts as disabled; no error text is wanted here.
    if (!FileAccess::openForReading(QDir(folder).filePath(EntryName), file, nullptr)) {
        return false;
    }
    const QByteArray execLine = execLineFor(programPath);
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool runsThis = false;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        // An entry switched off by Hidden or by the GNOME key reads as disabled even when its Exec
        // line matches, wherever that line stands in the file.
        if (trimmed == "Hidden=true" || trimmed == "X-GNOME-Autostart-enabled=false") {
            return false;
        }
        // Only an exact match of the line that enable writes counts, so an entry for another path
        // or with other quoting reads as not enabled.
        runsThis = runsThis || trimmed == execLine;
    }
    return runsThis;
}

bool enable(const QString& folder, const QString& programPath, QString* error)
{
    const QString path = QDir(folder).filePath(EntryName);
    QString reason;
    if (!QDir().mkpath(folder)) {
        reason = QStringLiteral("Cannot create the folder.");
    } else if (FileAccess::replaceContents(path, entryFor(programPath), &reason)) {
        return true;
    }
    if (error) {
        *error = QStringLiteral("Unable to write to \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
    }
    return false;
}

bool disable(const QString& folder, QString* error)
{
    const QString path = QDir(folder).filePath(EntryName);
    QFileInfo info(path);
    // A dangling symbolic link reports exists() as false, yet it still occupies the name; the
    // isSymLink check lets it be deleted instead of being taken as absent.
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    QFile file(path);
    if (file.remove()) {
        return true;
    }
    if (error) {
        *error = QStringLiteral("Cannot delete \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return false;
}

#endif

} // namespace Autostart
