#pragma once

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

class QAction;
class QMenu;

// Small widgets of the options window that report the events its handlers need and
// Qt's own classes do not signal.

// A label that can be clicked (the preview, the counter and "文件:"). It takes the focus
// from the keyboard, shows it with a focus frame, and Space or Enter do what a click does.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

    void click();

signals:
    // The left button was pressed and released on the label, or Space or Enter pressed.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};

// A drop-down box that announces the opening of its list before the list shows.
class DropDownComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownComboBox(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    // Emitted before the list opens, so that a handler can rebuild it.
    void droppedDown();
};

// A tool button that tells when the pointer leaves it.
class ToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ToolButton(QWidget* parent = nullptr);

signals:
    void mouseLeft();

protected:
    void leaveEvent(QEvent* event) override;
};

// Adds an item to the menu under the given object name (the name tests and tools find).
QAction* AddMenuItem(QMenu* menu, const QString& caption, const char* objectName);
