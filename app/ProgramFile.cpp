/*
 * Finds the running program's own file before any application object exists. Windows asks the
 * system for the module's file name, growing the buffer until the name fits. Linux resolves
 * /proc/self/exe. Otherwise argv0 is taken as an absolute path, a path relative to the current
 * folder, or a name looked up in PATH. An empty string means the file was not found.
 */
#include "ProgramFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>

#include <vector>
#endif

namespace ProgramFile {

QString path(const char* argv0)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argv0);
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A length equal to the buffer size means the name was cut short, so the buffer is doubled
        // (260, then 520) and the call repeated.
        if (length < buffer.size()) {
            return QFileInfo(QString::fromWCharArray(buffer.data(), int(length))).filePath();
        }
        buffer.resize(buffer.size() * 2);
    }
#else
#ifdef Q_OS_LINUX
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists() && self.isSymLink()) {
        // The link is resolved to the real file, as on the fallback path below.
        return self.canonicalFilePath();
    }
#endif
    // As the shell found it: a path, or a name looked up in PATH.
    const QString name = argv0 ? QFile::decodeName(argv0) : QString();
    QString file;
    if (name.startsWith(QLatin1Char('/'))) {
        file = name;
    } else if (name.contains(QLatin1Char('/'))) {
        file = QDir::current().absoluteFilePath(name);
    } else if (!name.isEmpty()) {
        file = QStandardPaths::findExecutable(name);
    }
    const QFileInfo info(QDir::cleanPath(file));
    // A name that leads to no existing file gives an empty string rather than a guessed path.
    return !file.isEmpty() && info.exists() ? info.canonicalFilePath() : QString();
#endif
}

} // namespace ProgramFile
