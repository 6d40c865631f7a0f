#include "RunAndWait.h"

#include <QFileInfo>
#include <QProcess>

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

bool RunAndWait(const QString& program)
{
    if (program.isEmpty()) {
        return false;
    }
    QProcess process;
    process.setProgram(withFolder(program));
    process.setArguments({});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        return false;
    }
    process.waitForFinished(-1);
    return true;
}
