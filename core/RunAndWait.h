#pragma once

#include <QProcess>
#include <QString>

// A program started with no shell, no arguments, the caller's environment and current
// folder. A bare name is taken from the current folder, never looked up along the search
// path. The program's output goes where ours goes; its input is empty.
class StartedProgram
{
public:
    // False when the program cannot be started; nothing is reported.
    bool start(const QString& program);
    // Waits, without a time limit, until a started program has ended; the exit code is
    // not read. Returns at once when nothing was started.
    void wait();

private:
    QProcess m_process;
    bool m_started = false;
};

// Starts the program and waits for it to end. False when it cannot be started.
bool RunAndWait(const QString& program);
