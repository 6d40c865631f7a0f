// The smallest Qt Widgets program that puts a window on the screen: one label. It is
// the yardstick for mottobar's start-up time (bench/startup.sh). It runs until it is
// killed or, given --quit, ends as soon as the label has been shown.

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello World!"));
    label.show();
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
