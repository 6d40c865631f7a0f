#include "RunAndWait.h"

#include <QFileInfo>

namespace {

// Starting a program takes a fork and an exec; this only bounds the wait for them.
constexpr int StartTimeLimitMs = 5000;
// After a kill, the process is reaped within moments.
constexpr int KillTimeLimitMs = 2000;

// A bare name would be looked up along the search path; the program is meant to be taken
// relative to the current folder instead.
QString withFolder(const QString& program)
{
    if (QFileInfo(program).fileName() == program) {
        return QStringLiteral("./") + program;
    }
    return program;
}

} // namespace

RunAndWait::RunAndWait(QObject* parent)
    : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_timeLimit.setSingleShot(true);
    connect(&m_process, &QProcess::finished, this, &RunAndWait::onFinished);
    connect(&m_timeLimit, &QTimer::timeout, this, &RunAndWait::onTimeLimit);
}

RunAndWait::~RunAndWait()
{
    if (m_running) {
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished(KillTimeLimitMs);
    }
}

bool RunAndWait::start(const QString& program, int timeLimitMs)
{
    return start(program, {}, timeLimitMs);
}

bool RunAndWait::start(const QString& program, const QStringList& arguments, int timeLimitMs)
{
    if (program.isEmpty() || m_running) {
        return false;
    }
    m_process.setProgram(withFolder(program));
    m_process.setArguments(arguments);
    m_process.start();
    if (!m_process.waitForStarted(StartTimeLimitMs)) {
        m_process.kill();
        return false;
    }
    m_running = true;
    m_timedOut = false;
    m_timeLimit.start(timeLimitMs);
    return true;
}

void RunAndWait::onFinished(int, QProcess::ExitStatus status)
{
    if (!m_running) {
        return;
    }
    m_running = false;
    m_timeLimit.stop();
    RunOutcome outcome = RunOutcome::Finished;
    if (m_timedOut) {
        outcome = RunOutcome::TimedOut;
    } else if (status == QProcess::CrashExit) {
        outcome = RunOutcome::Crashed;
    }
    emit finished(outcome);
}

void RunAndWait::onTimeLimit()
{
    m_timedOut = true;
    m_process.kill(); // finished() follows
}
