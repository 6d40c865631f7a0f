#pragma once

// Starts a test's helper processes and ends them all, newest first, however the test ends:
// each one, and every process it started in turn (a desktop's servers and the services
// they launch), by process id. A helper also dies with the test process itself
// (parent-death signal).

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#endif

class ProcessGuard
{
public:
    ~ProcessGuard() { stopAll(); }

    QProcess* start(const QString& program,
                    const QStringList& args,
                    const QProcessEnvironment& env,
                    QProcess::ProcessChannelMode mode = QProcess::MergedChannels)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(mode);
#ifdef Q_OS_LINUX
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
        process->start(program, args);
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    void stopAll()
    {
        while (!m_processes.empty()) {
            std::unique_ptr<QProcess> process = std::move(m_processes.back());
            m_processes.pop_back();
            if (process->state() == QProcess::NotRunning)
                continue;
            const QList<qint64> descendants = descendantsOf(process->processId());
            process->terminate();
            if (!process->waitForFinished(2000)) {
                process->kill();
                process->waitForFinished(2000);
            }
            endAll(descendants);
        }
    }

private:
    // The processes started by pid, by the processes they started, and so on; read
    // before pid ends, while they are still its descendants.
    static QList<qint64> descendantsOf(qint64 pid)
    {
        QList<qint64> found;
#ifdef Q_OS_LINUX
        QHash<qint64, QList<qint64>> children;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            bool isPid = false;
            const qint64 child = entry.toLongLong(&isPid);
            if (!isPid)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state ppid ...": the name may hold spaces and parentheses.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1)
                children[fields.at(1).toLongLong()].append(child);
        }
        QList<qint64> pending {pid};
        while (!pending.isEmpty()) {
            const QList<qint64> next = children.value(pending.takeFirst());
            found += next;
            pending += next;
        }
#else
        Q_UNUSED(pid);
#endif
        return found;
    }

    static void endAll(const QList<qint64>& pids)
    {
#ifdef Q_OS_LINUX
        for (qint64 pid : pids)
            ::kill(pid_t(pid), SIGTERM);
        for (int round = 0; round < 40 && anyAlive(pids); ++round)
            QThread::msleep(50);
        for (qint64 pid : pids)
            ::kill(pid_t(pid), SIGKILL);
#else
        Q_UNUSED(pids);
#endif
    }

    static bool anyAlive(const QList<qint64>& pids)
    {
#ifdef Q_OS_LINUX
        for (qint64 pid : pids) {
            // A process that ended but was not yet reaped by its parent is a zombie: gone.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (stat.open(QIODevice::ReadOnly)) {
                const QByteArray line = stat.readAll();
                if (line.mid(line.lastIndexOf(')') + 2, 1) != "Z")
                    return true;
            }
        }
#else
        Q_UNUSED(pids);
#endif
        return false;
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};
