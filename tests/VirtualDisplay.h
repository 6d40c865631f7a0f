#pragma once

// An X server of the test's own: Xvfb on a free display, which it names through
// -displayfd once it is ready, ended with the test (also when the test process dies).

#include <QElapsedTimer>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

class VirtualDisplay
{
public:
    ~VirtualDisplay() { stop(); }

    // Starts the server and waits until it takes clients; false, with why, when it does
    // not within timeoutMs.
    bool start(QString* why, int timeoutMs = 10000, const QSize& size = QSize(640, 480))
    {
        m_xvfb = std::make_unique<QProcess>();
#ifdef Q_OS_LINUX
        m_xvfb->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
        // -noreset: the server would otherwise reset whenever its last client leaves.
        m_xvfb->start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"),
                       QStringLiteral("1"),
                       QStringLiteral("-screen"),
                       QStringLiteral("0"),
                       QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                       QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"),
                       QStringLiteral("-noreset")});
        QElapsedTimer timer;
        timer.start();
        while (!m_xvfb->canReadLine() && m_xvfb->state() != QProcess::NotRunning && timer.elapsed() < timeoutMs) {
            m_xvfb->waitForReadyRead(int(qMax<qint64>(1, timeoutMs - timer.elapsed())));
        }
        bool ok = false;
        const int number = m_xvfb->canReadLine() ? m_xvfb->readLine().trimmed().toInt(&ok) : -1;
        if (!ok) {
            *why = QStringLiteral("Xvfb did not name its display: %1")
                       .arg(QString::fromLocal8Bit(m_xvfb->readAllStandardError()));
            return false;
        }
        m_name = QStringLiteral(":%1").arg(number);
        // Clients may still be turned away for a moment after the display is named.
        while (!run(QStringLiteral("xdpyinfo"), {})) {
            if (timer.elapsed() > timeoutMs) {
                *why = QStringLiteral("Xvfb on %1 takes no clients").arg(m_name);
                return false;
            }
            QTest::qWait(50);
        }
        return true;
    }

    void stop()
    {
        if (m_xvfb && m_xvfb->state() != QProcess::NotRunning) {
            m_xvfb->terminate();
            if (!m_xvfb->waitForFinished(5000)) {
                m_xvfb->kill();
                m_xvfb->waitForFinished(5000);
            }
        }
        m_xvfb.reset();
    }

    // ":N"
    QString name() const
    {
        return m_name;
    }

    // Runs an X client on the display to its end; true when it ended with status 0.
    bool run(const QString& program, const QStringList& args, QString* output = nullptr) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(env);
        process.start(program, args);
        const bool finished = process.waitForFinished(30000);
        if (output) {
            *output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
        }
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

private:
    std::unique_ptr<QProcess> m_xvfb;
    QString m_name;
};
