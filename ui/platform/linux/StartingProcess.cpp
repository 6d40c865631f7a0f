#include "StartingProcess.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace StartingProcess {

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 ticksPerSecond()
{
    return qint64(::sysconf(_SC_CLK_TCK));
}

// When the process began, in ticks since boot: the 22nd field of its stat line, counted
// after its name, which may hold blanks and brackets of its own.
qint64 startTicks(const QString& procFolder)
{
    const QByteArray stat = contents(procFolder + QStringLiteral("/stat"));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0) {
        return -1;
    }
    const QByteArrayList fields = stat.mid(nameEnd + 2).split(' ');
    constexpr int StartTimeAfterName = 22 - 3;
    bool ok = false;
    const qint64 ticks = fields.size() > StartTimeAfterName ? fields.at(StartTimeAfterName).toLongLong(&ok) : -1;
    return ok ? ticks : -1;
}

} // namespace

qint64 ticksSinceBoot()
{
    const QByteArray uptime = contents(QStringLiteral("/proc/uptime"));
    bool ok = false;
    const double seconds = uptime.left(uptime.indexOf(' ')).toDouble(&ok);
    return ok && ticksPerSecond() > 0 ? qint64(seconds * double(ticksPerSecond())) : -1;
}

bool isPlainStartOf(const QString& procFolder, const QString& programFile, qint64 now)
{
    if (programFile.isEmpty() || QFile::symLinkTarget(procFolder + QStringLiteral("/exe")) != programFile) {
        return false;
    }
    // The arguments, each ended by a null byte: a plain start has its program's name only.
    const QByteArray arguments = contents(procFolder + QStringLiteral("/cmdline"));
    if (arguments.isEmpty() || arguments.count('\0') != 1 || !arguments.endsWith('\0')) {
        return false;
    }
    const qint64 started = startTicks(procFolder);
    return now >= 0 && started >= 0 && (now - started) * 1000 < MaxAgeMs * ticksPerSecond();
}

bool otherPlainStartRuns()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QString own = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const qint64 now = ticksSinceBoot();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        if (pid.front().isDigit() && pid != self && isPlainStartOf(QStringLiteral("/proc/") + pid, own, now)) {
            return true;
        }
    }
    return false;
}

} // namespace StartingProcess
