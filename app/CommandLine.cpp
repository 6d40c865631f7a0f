#include "CommandLine.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

const char Description[] = R"(Keeps one line of text floating across the screen and moves on to the next
line, or a random one, every few seconds. The lines come from the text files of
its data folder; the tray icon opens the options window.

Portable beside the program (Data and mottobar.ini there) when its folder may be
written; installed, it keeps them in $XDG_DATA_HOME/mottobar/Data and
$XDG_CONFIG_HOME/mottobar/mottobar.ini.)";

} // namespace

namespace CommandLine {

std::optional<int> handle(const QStringList& arguments)
{
    if (arguments.size() <= 1) {
        return std::nullopt;
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(Description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    parser.addOption(help);
    parser.addOption(version);

    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString problem = parser.errorText().isEmpty()
            ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())
            : parser.errorText();
        QTextStream(stderr) << "mottobar: " << problem << Qt::endl
                            << "Usage: mottobar [--help | --version]" << Qt::endl;
        return 64;
    }
    QTextStream out(stdout);
    if (parser.isSet(help)) {
        out << "Usage: mottobar [--help | --version]" << Qt::endl
            << Qt::endl
            << QString::fromUtf8(Description) << Qt::endl
            << Qt::endl
            << "Options:" << Qt::endl
            << "  -h, --help     Show this help." << Qt::endl
            << "  -v, --version  Show the version." << Qt::endl;
        return 0;
    }
    out << "mottobar " << MOTTOBAR_VERSION << Qt::endl;
    return 0;
}

} // namespace CommandLine
