#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QMenu;

// While one of the program's menus is open the band keeps its line: the rotation waits,
// and what the user chooses from the menu (复制, 收藏这一条) acts on the line the band showed
// when the menu opened, however long the menu stayed open.
//
// Only menus that really show on the screen hold: a menu the desktop draws itself (a tray
// menu sent over D-Bus) may never tell that it closed.
class MenuHold : public QObject
{
    Q_OBJECT

public:
    explicit MenuHold(QObject* parent = nullptr);

    // Follows the menu's showing and hiding.
    void watch(QMenu* menu);
    bool isHolding() const { return !m_open.isEmpty(); }

    // The line the band showed when the first open menu opened. It is kept after the menus
    // close, for the command chosen from them, until the band shows another line.
    QString line() const { return m_line; }
    // The band shows this line now: once no menu is open, a new line ends the kept one.
    void lineShown(const QString& line);

signals:
    // A menu opened while none was open (true), or the last open one closed (false).
    void holdingChanged(bool holding);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void opened(QObject* menu);
    void closed(QObject* menu);

    QSet<QObject*> m_open;
    QString m_shown;
    QString m_line;
};
