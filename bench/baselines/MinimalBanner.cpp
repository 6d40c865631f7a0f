// The least a floating banner needs: a frameless, topmost, screen-wide label drawn at
// 180/255 opacity in large bold letters, a tray icon whose tip follows the text, and a
// one-second timer that moves to the next of ten lines. It is the yardstick for
// mottobar's idle CPU time and memory (bench/idle.sh). It runs until it is killed.

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

QStringList tenLines()
{
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QStringLiteral(" 第%1条：天行健，君子以自强不息。 ").arg(i);
    return lines;
}

QIcon trayIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkBlue);
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList lines = tenLines();

    QLabel banner(lines.first());
    banner.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    banner.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    banner.setWordWrap(true);
    QFont font = banner.font();
    font.setPointSize(18);
    font.setBold(true);
    banner.setFont(font);
    banner.setWindowOpacity(180.0 / 255);
    banner.setFixedWidth(QGuiApplication::primaryScreen()->geometry().width());
    banner.move(0, 0);

    QSystemTrayIcon tray(trayIcon());
    tray.setToolTip(banner.text());
    tray.show();

    int next = 1;
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        banner.setText(lines.at(next));
        tray.setToolTip(banner.text());
        next = (next + 1) % lines.size();
    });

    banner.show();
    timer.start();
    return app.exec();
}
