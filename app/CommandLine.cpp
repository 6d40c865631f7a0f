/*
 * Turns the program's arguments into one of three actions and, for a command, delivers it to the
 * running copy. parse checks only the first argument against help, version and the CommandOptions
 * table; extra or unknown arguments are named on standard error with the usage and give status 64.
 * send hands the request to SingleInstance and maps its delivery result to an exit status.
 * installTranslation must run first, with the application object alive, so that text() and the
 * translate calls find the catalog. All output goes through print or printLine, which try a
 * Windows console's own write first and otherwise write UTF-8 bytes.
 */
#include "CommandLine.h"

#include "IniFile.h"
#include "SingleInstance.h"
#include "Translations.h"
#include "UiLanguage.h"

#ifdef Q_OS_WIN
#include "WindowsConsole.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <cstdio>

namespace {

using RemoteCommand::Kind;

// The texts are written in English and translated into Chinese (see translations/).
const char Context[] = "CommandLine";

const char Usage[] = QT_TRANSLATE_NOOP("CommandLine", "Usage: mottobar [--help | --version | COMMAND]");

const char Description[]
    = QT_TRANSLATE_NOOP("CommandLine", R"(Keeps one line of text floating across the screen and moves on to the next
line, or a random one, every few seconds. The lines come from the text files of
its data folder; the tray icon opens the options window.

Portable beside the program (Data and mottobar.ini there) when its folder may be
written; installed, it keeps them in $XDG_DATA_HOME/mottobar/Data and
$XDG_CONFIG_HOME/mottobar/mottobar.ini.)");

// Lists the same twelve commands as CommandOptions, but only the table decides what parse accepts;
// this text is only printed.
const char Commands[] = QT_TRANSLATE_NOOP("CommandLine", R"(Options:
  -h, --help         Show this help.
  -v, --version      Show the version.

Commands for the running copy (it must run: otherwise status 3):
  --next             Show the next line.
  --previous         Show the line shown before.
  --pause [MINUTES]  Hide the banner and stop the rotation, for MINUTES or until
                     resumed.
  --resume           End a pause.
  --toggle           Hide the banner, or show it again.
  --options          Open or close the options window, as a click on the tray icon.
  --favorite         Keep the line the banner shows in Data/收藏.txt.
  --lock             Let every click pass through the banner to the window below.
  --unlock           Let the banner take clicks again.
  --quit             End the program, as its menu's quit (it may ask first).
  --current          Print the line the banner shows.
  --follow           Print that line, then each new one as the banner changes,
                     until the program ends.

Bind a command to a key in the desktop's own shortcut settings, for example
"mottobar --toggle".)");

struct Option
{
    const char* name;
    Kind kind;
};

// Searched in order by parse with an exact, case-sensitive match on the first argument only, so a
// command placed after another argument is never looked up.
constexpr Option CommandOptions[] = {
    {"--next", Kind::Next},
    {"--previous", Kind::Previous},
    {"--pause", Kind::Pause},
    {"--resume", Kind::Resume},
    {"--toggle", Kind::Toggle},
    {"--favorite", Kind::Favorite},
    {"--lock", Kind::Lock},
    {"--unlock", Kind::Unlock},
    {"--options", Kind::Options},
    {"--quit", Kind::Quit},
    {"--current", Kind::Current},
    {"--follow", Kind::Follow},
};

CommandLine::Parsed exitWith(int status)
{
    CommandLine::Parsed parsed;
    parsed.action = CommandLine::Parsed::Action::Exit;
    parsed.status = status;
    return parsed;
}

QString text(const char* source)
{
    return QCoreApplication::translate(Context, source);
}

// Writes the text and a line break: to a Windows console as its own characters (whatever
// its code page), elsewhere as UTF-8.
void print(FILE* stream, const QString& line)
{
#ifdef Q_OS_WIN
    // Bytes already buffered in the C stream must reach the handle before the console write, or
    // the two outputs could come out of order.
    std::fflush(stream);
    const auto which = stream == stderr ? WindowsConsole::Stream::Error : WindowsConsole::Stream::Output;
    // False for a pipe or a file, which then falls through to the UTF-8 write below.
    if (WindowsConsole::writeLineToConsole(line, which)) {
        return;
    }
#endif
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

CommandLine::Parsed refuse(const QString& problem)
{
    CommandLine::complain(problem);
    print(stderr, text(Usage));
    // Every usage mistake gives 64, the status the merge tool also gives for an unknown option or
    // argument.
    return exitWith(64);
}

// The first argument after a command that takes no more, named with what it follows.
CommandLine::Parsed refuseExtra(const QStringList& arguments, qsizetype taken)
{
    // For mottobar --pause 5 x with taken 3, command is {--pause, 5}, giving "unexpected argument
    // 'x' after --pause 5".
    const QStringList command = arguments.mid(1, taken - 1);
    return refuse(QCoreApplication::translate("CommandLine", "unexpected argument '%1' after %2")
                      .arg(arguments.at(taken), command.join(QLatin1Char(' '))));
}

std::optional<int> minutesOf(const QString& text)
{
    bool ok = false;
    const int minutes = text.toInt(&ok);
    // The !ok test comes first, so text.at(0) is reached only for non-empty text that parsed. The
    // digit test then turns away a signed value such as "+5". A value of 0, or one above
    // MaxPauseMinutes, is refused as well.
    if (!ok || minutes < 1 || minutes > RemoteCommand::MaxPauseMinutes || !text.at(0).isDigit()) {
        return std::nullopt;
    }
    return minutes;
}

// The running copy's line, as it sent it.
void printLine(const QByteArray& line)
{
#ifdef Q_OS_WIN
    // A console shows UTF-8 bytes in its own code page: garbled Chinese.
    std::fflush(stdout);
    // The running copy sends UTF-8, which is decoded here only for a console.
    if (WindowsConsole::writeLineToConsole(QString::fromUtf8(line), WindowsConsole::Stream::Output)) {
        return;
    }
#endif
    // A pipe or a file gets the bytes exactly as the running copy sent them, with no re-encoding.
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

namespace CommandLine {

void installTranslation(const QString& settingsFile)
{
    // A later call, such as a warning after answer has already installed the catalog, returns
    // here. Only the first settings file's Language setting counts, and no second translator is
    // added.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // A missing Language key gives an empty string, which leaves the choice to the system's UI
    // languages.
    const QString setting
        = IniFile(settingsFile).ReadString(QStringLiteral("MainForm"), QStringLiteral("Language"), QString());
    const UiLanguage::Language language = UiLanguage::chooseForCommandLine(setting, QLocale::system().uiLanguages());
    Translations::install(language, Translations::Catalog::CommandLine, QCoreApplication::instance());
}

void complain(const QString& message)
{
    print(stderr, QStringLiteral("mottobar: ") + message);
}

Parsed parse(const QStringList& arguments)
{
    // With only the program's name, the default Parsed is returned: Action::Run with status 0.
    if (arguments.size() <= 1) {
        return {};
    }
    const QString first = arguments.at(1);
    const bool help = first == QLatin1String("--help") || first == QLatin1String("-h");
    const bool version = first == QLatin1String("--version") || first == QLatin1String("-v");
    // "--help x" is refused with taken 2, giving "unexpected argument 'x' after --help".
    if ((help || version) && arguments.size() > 2) {
        return refuseExtra(arguments, 2);
    }
    if (help) {
        QString page = text(Usage) + QStringLiteral("\n\n") + text(Description) + QStringLiteral("\n\n")
            + text(Commands) + QLatin1Char('\n');
        // With an empty home page, the help ends without the home page line.
        if (!QStringLiteral(MOTTOBAR_HOMEPAGE).isEmpty()) {
            page += QLatin1Char('\n')
                + QCoreApplication::translate("CommandLine", "Home page: %1").arg(QStringLiteral(MOTTOBAR_HOMEPAGE))
                + QLatin1Char('\n');
        }
        // Drops the final line break, because print adds one of its own.
        page.chop(1);
        print(stdout, page);
        return exitWith(0);
    }
    if (version) {
        print(stdout, QStringLiteral("mottobar " MOTTOBAR_VERSION));
        return exitWith(0);
    }
    for (const Option& option : CommandOptions) {
        if (first != QLatin1String(option.name)) {
            continue;
        }
        Parsed parsed;
        parsed.action = Parsed::Action::Send;
        parsed.request.kind = option.kind;
        // A plain "--pause" leaves request.minutes at its default. "--pause 30" sets it to 30 and
        // makes taken 3.
        qsizetype taken = 2; // the program and the command
        if (option.kind == Kind::Pause && arguments.size() > 2) {
            const std::optional<int> minutes = minutesOf(arguments.at(2));
            if (!minutes) {
                return refuse(QCoreApplication::translate("CommandLine",
                                                          "--pause takes a number of minutes from 1 to %1, not '%2'")
                                  .arg(RemoteCommand::MaxPauseMinutes)
                                  .arg(arguments.at(2)));
            }
            parsed.request.minutes = *minutes;
            taken = 3;
        }
        // "--next --toggle" is refused with "unexpected argument '--toggle' after --next": only
        // one command is sent per call.
        if (arguments.size() > taken) {
            return refuseExtra(arguments, taken);
        }
        return parsed;
    }
    // A word with a leading dash is reported as an unknown option, and any other word as a stray
    // argument.
    if (first.startsWith(QLatin1Char('-'))) {
        return refuse(QCoreApplication::translate("CommandLine", "unknown option '%1'").arg(first));
    }
    return refuse(QCoreApplication::translate("CommandLine", "unexpected argument '%1'").arg(first));
}

int send(const RemoteCommand::Request& request, const QString& settingsFile)
{
    SingleInstance instance(settingsFile);
    // For current and follow, every reply line is printed. For any other command, the replies are
    // only scanned for the cancelled reply.
    const bool prints = request.kind == Kind::Current || request.kind == Kind::Follow;
    bool cancelled = false;
    switch (instance.send(request, [prints, &cancelled](const QByteArray& line) {
        if (prints) {
            printLine(line);
        } else if (line + '\n' == RemoteCommand::cancelledReply()) {
            cancelled = true;
        }
    })) {
    case SingleInstance::Delivery::Done:
        // A delivery that completed can still fail: a cancelled quit gives status 1.
        if (cancelled) {
            complain(QCoreApplication::translate(
                "CommandLine", "the running copy did not quit: its user cancelled, and it goes on running"));
            return 1;
        }
        return 0;
    case SingleInstance::Delivery::NoCopy:
        complain(QCoreApplication::translate(
                     "CommandLine", "no copy of mottobar is running with the settings file '%1'; nothing was done")
                     .arg(QDir::toNativeSeparators(settingsFile)));
        return 3;
    case SingleInstance::Delivery::NoAnswer:
        // Leaves the switch for the shared complaint below, so NoAnswer gives status 1.
        break;
    }
    complain(
        QCoreApplication::translate("CommandLine", "the running copy of mottobar does not answer; nothing was done"));
    return 1;
}

} // namespace CommandLine
