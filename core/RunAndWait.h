#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

// How a program run by RunAndWait ended.
enum class RunOutcome {
    Finished, // it exited by itself (its exit code is not looked at)
    Crashed, // it was ended by a signal or an exception
    TimedOut, // it ran longer than allowed and was ended
};
Q_DECLARE_METATYPE(RunOutcome)

// Runs a program with no shell, the given arguments (none unless asked), the caller's
// environment and current folder, and tells when it has ended, without ever blocking the caller: the event loop
// keeps running meanwhile. A bare name is taken from the current folder, never looked up
// along the search path. The program's output goes where ours goes; its input is empty.
// A program still running after the time limit is ended and reported as TimedOut.
class RunAndWait : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeLimitMs = 30000;

    explicit RunAndWait(QObject* parent = nullptr);
    // A running program is ended.
    ~RunAndWait() override;

    // False when the program cannot be started (nothing is reported and finished() is not
    // emitted) or one is running already.
    bool start(const QString& program, int timeLimitMs = DefaultTimeLimitMs);
    bool start(const QString& program, const QStringList& arguments, int timeLimitMs);
    bool isRunning() const { return m_running; }

signals:
    // Emitted once for every start that returned true.
    void finished(RunOutcome outcome);

private:
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onTimeLimit();

    QProcess m_process;
    QTimer m_timeLimit;
    bool m_running = false;
    bool m_timedOut = false;
};
