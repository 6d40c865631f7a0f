#include "CommandLine.h"
#include "Dialogs.h"
#include "ImageList.h"
#include "MottoBar.h"
#include "ProgramFile.h"
#include "ProgramPaths.h"
#include "SingleInstance.h"

#include <QApplication>

#include <memory>

#ifdef Q_OS_WIN
#include "WindowsConsole.h"
#endif

namespace {

// A warning on standard error, in the command line's language.
void warn(const QString& settingsFile, const char* text)
{
    CommandLine::installTranslation(settingsFile);
    CommandLine::complain(QCoreApplication::translate("CommandLine", text));
}

// A second start with the same settings file shows the running copy's options window and
// ends; a copy that is starting is waited for. When that copy does not answer, the user
// decides whether this one runs.
bool mayRun(SingleInstance& instance, bool locked, const QString& settingsFile)
{
    if (locked) {
        return true;
    }
    switch (instance.askRunningCopy()) {
    case SingleInstance::Claim::Alone:
        return true;
    case SingleInstance::Claim::Shown:
        return false;
    case SingleInstance::Claim::Silent:
        break;
    }
    if (!Dialogs::askToStartAnyway()) {
        return false;
    }
    if (!instance.takeOver()) {
        warn(settingsFile,
             QT_TRANSLATE_NOOP("CommandLine",
                               "the lock of the copy that does not answer could not be taken; running without it."));
    }
    return true;
}

// --help, --version, a command for the running copy or a mistake: answered without a
// display, in the command line's language.
int answer(int argc, char* argv[], const QString& settingsFile)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    CommandLine::installTranslation(settingsFile);
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    if (parsed.action == CommandLine::Parsed::Action::Send) {
        return CommandLine::send(parsed.request, settingsFile);
    }
    return parsed.status;
}

} // namespace

// Without arguments the program starts; --help, --version and the commands for the running
// copy are answered without starting it. Qt's own options are not passed on: only the
// program's name reaches Qt.
int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // Only a start with arguments prints; a plain start stays off the console, whose
    // closing would end it.
    if (argc > 1) {
        WindowsConsole::attachToParent();
    }
#endif
    const QString programFile = ProgramFile::path(argc > 0 ? argv[0] : nullptr);
    const ProgramPaths paths = ProgramPaths::fromProgram(programFile);
    if (argc > 1) {
        return answer(argc, argv, paths.IniPath);
    }
    // The settings file's lock is taken first thing, before the display: a command sent
    // while this copy starts finds it there and waits for it. The channel opens once the
    // program can carry out what it is asked (see below).
    auto instance = std::make_unique<SingleInstance>(paths.IniPath);
    const bool locked = instance->lock();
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
        warn(paths.IniPath,
             QT_TRANSLATE_NOOP("CommandLine",
                               "running on Wayland without XWayland: the banner cannot keep its place or stay on "
                               "top of other windows. Start it with QT_QPA_PLATFORM=xcb where XWayland is "
                               "available."));
    }
    InitResources();
    MottoBar program(paths, programFile);
    program.prepareLanguage();
    if (!mayRun(*instance, locked, paths.IniPath)) {
        return 0;
    }
    SingleInstance* channel = instance.get();
    QObject::connect(channel, &SingleInstance::activationRequested, &program, &MottoBar::showOptions);
    QObject::connect(channel, &SingleInstance::commandReceived, &program, &MottoBar::runCommand);
    QObject::connect(&program, &MottoBar::bannerLineChanged, channel, &SingleInstance::setCurrentLine);
    QObject::connect(&program, &MottoBar::quitCancelled, channel, &SingleInstance::tellQuitCancelled);
    // "current" and "follow" get the banner's first line, never the empty one of a program
    // still starting (the data folder is read once the merge tool has ended).
    channel->holdLinesUntilReady();
    const auto lineReady = [channel, &program] {
        channel->setCurrentLine(program.currentLine());
        channel->setLineReady();
    };
    QObject::connect(&program, &MottoBar::started, channel, lineReady);
    program.start(); // the banner and the tray icon; the options window stays hidden
    if (program.isStarted()) {
        lineReady();
    }
    // Start-up runs the event loop for a moment (the banner's first paint): a command taken
    // then would find the program half made. Until now later starts and commands waited.
    channel->listen();
    const int status = app.exec();
    instance.reset(); // the channel goes while the event loop it used is still there
    return status;
}
