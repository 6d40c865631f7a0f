#pragma once

#include "RemoteCommand.h"

#include <QStringList>

#include <optional>

namespace CommandLine {

// What the command line asks for.
struct Parsed
{
    enum class Action {
        Run, // no arguments: the program starts
        Exit, // answered here (--help, --version, a mistake): end with status
        Send, // a command for the running copy
    };
    Action action = Action::Run;
    int status = 0;
    RemoteCommand::Request request;
};

// Installs, once, the translation of the command line's texts: the language the settings
// file's Language setting names, else the user's; English for a user who names none (see
// UiLanguage::chooseForCommandLine). The application object must exist: it keeps the
// translation.
void installTranslation(const QString& settingsFile);

// Says on standard error, after the program's name, what went wrong.
void complain(const QString& message);

// The program's command line. With no arguments the program starts. --help and --version
// print on standard output and give 0. One command for the running copy (--next,
// --previous, --pause [MINUTES], --resume, --toggle, --options, --quit, --current,
// --follow) is to be sent. Anything else is named in one line on standard error with the
// usage, and gives 64, as the merge tool does.
Parsed parse(const QStringList& arguments);

// Sends the command to the copy running with the settings file and prints what it
// answers; the status: 0 when it took the command, 3 when no copy runs (said on standard
// error), 1 when the copy does not answer. A copy that holds the settings file's lock but
// does not answer yet is starting: it is waited for, 10 seconds at most.
int send(const RemoteCommand::Request& request, const QString& settingsFile);

} // namespace CommandLine
