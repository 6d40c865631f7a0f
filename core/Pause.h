#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;

// A pause of the banner: for a while or until it is ended. Its timer runs only while a
// pause with an end runs, so nothing wakes the program otherwise. A pause does not outlive
// the program.
class Pause : public QObject
{
    Q_OBJECT

public:
    explicit Pause(QObject* parent = nullptr);

    // Starts a pause of ms milliseconds (0: until ended), replacing one that runs.
    void start(qint64 ms);
    // Ends the pause; no signal.
    void stop();
    bool isActive() const { return m_active; }
    // When it ends by itself; invalid for a pause until ended.
    QDateTime until() const { return m_until; }

    // What the tray tip says of it: "已暂停至 15:30" (with the day when it is not today)
    // or "已暂停，直到继续"; empty when no pause runs.
    QString tipText(const QDateTime& now = QDateTime::currentDateTime()) const;

signals:
    // The pause has reached its end.
    void ended();

private:
    void onTimeout();
    void armTimer();

    QTimer* m_timer = nullptr;
    QDateTime m_until;
    bool m_active = false;
};
