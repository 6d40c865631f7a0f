// Unitext, the merge tool started by mottobar: gathers the lines of every text file of
// the data folder into all.txt.

#include "Merge.h"
#include "Translations.h"
#include "UiLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTextStream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The texts are written in English and translated into Chinese (see translations/).
const char Description[] = QT_TRANSLATE_NOOP("Unitext", R"(Merges the text files of mottobar's data folder into all.txt.

Without options the folder "Data" beside this program is merged.

The lines all.txt already holds come first and are kept. Then every file directly in
the folder whose name ends in ".txt" is read, hidden ones too, except all.txt itself (names compared without regard to case); subfolders are not
entered. The files are taken in name order: without regard to case, names that differ
only in case by their character codes. A file is read as mottobar reads it: a mark picks
UTF-8, UTF-16 LE or UTF-16 BE; without a mark the bytes are UTF-8, or GB18030 when they
are not valid UTF-8 (on Windows: the system's ANSI code page).
Blank lines (nothing but spaces and control characters) are dropped, and so is every
line that appeared before, compared exactly as read. The remaining lines, in order, are
written to all.txt as UTF-8 with its mark, each followed by CR LF (nothing at all when no
line is left). The file is replaced in one step, and left untouched when its content
would not change. Special files (FIFOs, sockets, devices), dangling links and names
that are not valid UTF-8 are never opened: they are named and skipped.

Exit status:
  0   all.txt holds the merge of every file
  1   a file could not be read, or was a special file or an undecodable name; it was
      named, skipped, and the rest merged
  2   the data folder is missing, or all.txt could not be read or written, a full disk
      included (the old one is kept)
  64  unknown option or argument)");

// Qt's own texts that the help and the complaints about the options hold, translated in the
// same catalog: Qt's translations of them may be missing.
[[maybe_unused]] const char* const ParserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

// Each file's bytes and text are allocated and freed in turn, a few megabytes at a time.
// By default the C library hands such blocks back to the system and maps fresh ones for
// the next file, a page fault for every 4 KiB; keeping them spares nearly all of those.
void keepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

// The user's language: the system's; English, the tool's own, when the user names none.
void installTranslation(QCoreApplication& app)
{
    const UiLanguage::Language language = UiLanguage::chooseForCommandLine({}, QLocale::system().uiLanguages());
    Translations::install(language, Translations::Catalog::CommandLine, &app);
}

QString defaultDataDir()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data"));
}

} // namespace

int main(int argc, char* argv[])
{
    keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Unitext"));
    installTranslation(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("Unitext", Description));
    const QCommandLineOption helpOption(QStringList {QStringLiteral("h"), QStringLiteral("help")},
                                        QCoreApplication::translate("Unitext", "Show this help and exit."));
    const QCommandLineOption dataOption(
        QStringLiteral("data"),
        QCoreApplication::translate("Unitext", "Merge the folder <dir> instead of \"Data\" beside the program."),
        QStringLiteral("dir"));
    parser.addOption(helpOption);
    parser.addOption(dataOption);

    QTextStream err(stderr);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    const bool emptyData = parsed && parser.isSet(dataOption) && parser.value(dataOption).isEmpty();
    if (!parsed || !parser.positionalArguments().isEmpty() || emptyData) {
        QString problem = parser.errorText();
        if (problem.isEmpty()) {
            problem = emptyData ? QCoreApplication::translate("Unitext", "The option --data needs a folder.")
                                : QCoreApplication::translate("Unitext", "Unexpected argument '%1'.")
                                      .arg(parser.positionalArguments().constFirst());
        }
        err << "Unitext: " << problem << Qt::endl
            << QCoreApplication::translate("Unitext", "Usage: Unitext [--data <dir>] | --help") << Qt::endl;
        return MergeUsageError;
    }
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        return MergeOk;
    }
    const QString dataDir = parser.isSet(dataOption) ? parser.value(dataOption) : defaultDataDir();
    return MergeDataFolder(dataDir, err);
}
