#include "CommandLine.h"
#include "Dialogs.h"
#include "ImageList.h"
#include "MottoBar.h"
#include "SingleInstance.h"

#include <QApplication>

#include <cstdio>

// Only --help and --version are understood; without arguments the program starts. Qt's
// own options are not passed on: only the program's name reaches Qt.
int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (const std::optional<int> status = CommandLine::handle(arguments)) {
        return *status;
    }
#ifdef Q_OS_LINUX
    // Wayland lets no client place or raise its own window, so a Wayland session runs the
    // program through XWayland unless the user chose a platform. Windows and macOS have
    // one platform each: nothing to choose there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
#endif
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // No X server answered (or the user asked for Wayland): the program runs, but the
        // banner can neither keep its place nor stay above other windows.
        std::fputs("mottobar: running on Wayland without XWayland: the banner cannot keep its place or stay on "
                   "top of other windows. Start it with QT_QPA_PLATFORM=xcb where XWayland is available.\n",
                   stderr);
    }
    InitResources();
    Dialogs::InstallChineseTranslation();
    MottoBar program;
    // A second start with the same settings file shows the running copy's options window.
    SingleInstance instance(program.paths().IniPath);
    if (!instance.claim()) {
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &program, &MottoBar::showOptions);
    program.start(); // the banner and the tray icon; the options window stays hidden
    return app.exec();
}
