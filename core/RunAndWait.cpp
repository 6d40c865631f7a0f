#include "RunAndWait.h"

#include <QFileInfo>

namespace {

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

bool StartedProgram::start(const QString& program)
{
    if (program.isEmpty() || m_started) {
        return false;
    }
    m_process.setProgram(withFolder(program));
    m_process.setArguments({});
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start();
    m_started = m_process.waitForStarted(-1);
    return m_started;
}

void StartedProgram::wait()
{
    if (m_started) {
        m_process.waitForFinished(-1);
        m_started = false;
    }
}

bool RunAndWait(const QString& program)
{
    StartedProgram started;
    if (!started.start(program)) {
        return false;
    }
    started.wait();
    return true;
}
