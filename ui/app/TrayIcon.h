#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QSystemTrayIcon>

class QMenu;
class QTimer;

// The tray icon ("TrayIcon1"): shown as soon as there is a tray (a panel that comes up
// after the program still gets it), its tip, its short messages, and its clicks.
class TrayIcon : public QSystemTrayIcon
{
    Q_OBJECT

public:
    // The tip's longest text, as the system tray keeps it.
    static constexpr int TipLength = 127;

    TrayIcon(QMenu* menu, QObject* parent = nullptr);

    // Shows the icon now, or tries again every second until a tray takes it.
    void showWhenPossible();
    // The tip: the lines of head, then line cut at TipLength (never half a surrogate
    // pair); nothing is sent when it is what the tray has already.
    void setTip(const QString& head, const QString& line);
    // Whether a short message from the icon reaches the user: the icon is in a tray that
    // shows messages and, on Linux, a notification server runs to show them.
    bool showsMessages() const;
    // A short message from the icon, where the desktop shows them; false when it shows none.
    bool notify(const QString& text);

signals:
    // A click, or a double click: once either way.
    void clicked();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QTimer* m_retry = nullptr;
    QElapsedTimer m_lastClick;
    QString m_tip;
    bool m_tipSet = false;
};
