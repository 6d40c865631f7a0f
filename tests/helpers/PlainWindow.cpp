// Another program's window for the tests on real desktops: a maximized window of one
// colour, native on Wayland or an X client, as the platform chosen (QT_QPA_PLATFORM) says.
//   PlainWindow <colour> [<x> <y> <width> <height> <popup colour>]
// It prints "active" each time its window gets the keyboard focus. With a rectangle, it
// also opens a popup of the second colour there, as a menu opens, once its window is
// active the first time, and prints "popup" when the popup has been drawn.

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QTextStream>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

class Filled : public QWidget
{
public:
    Filled(const QColor& colour, Qt::WindowFlags flags)
        : QWidget(nullptr, flags)
        , m_colour(colour)
    { }

    std::function<void()> onShown;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), m_colour);
        if (onShown) {
            QMetaObject::invokeMethod(this, onShown, Qt::QueuedConnection);
            onShown = nullptr;
        }
    }

private:
    QColor m_colour;
};

void say(const char* what)
{
    QTextStream(stdout) << what << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2 && arguments.size() != 7) {
        QTextStream(stderr) << "usage: PlainWindow <colour> [<x> <y> <width> <height> <popup colour>]" << Qt::endl;
        return 64;
    }
    Filled window(QColor(arguments.at(1)), Qt::Window);
    window.setWindowTitle(QStringLiteral("PlainWindow"));
    Filled popup(arguments.size() == 7 ? QColor(arguments.at(6)) : QColor(), Qt::Popup);
    if (arguments.size() == 7) {
        popup.setGeometry(
            arguments.at(2).toInt(), arguments.at(3).toInt(), arguments.at(4).toInt(), arguments.at(5).toInt());
    }
    bool popupOpened = arguments.size() != 7;
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&](QWindow* focused) {
        if (focused && focused == window.windowHandle()) {
            say("active");
            if (!popupOpened) {
                popupOpened = true;
                popup.onShown = [] {
                    say("popup");
                };
                popup.show();
            }
        }
    });
    window.showMaximized();
    return app.exec();
}
