// The program's command line: --help and --version answer without a display; a command
// for the running copy says when none runs (status 3); anything else is refused in one
// line with the usage and status 64. It speaks English, its texts' own language, unless
// the settings file's Language or the user's locale asks for Chinese.

#include "Platform.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Drives the built program as a child process and checks its exit status, standard output and
// standard error; every run uses the copy in m_dir, so the settings file beside that copy belongs
// to the test alone.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void helpLayout_data();
    void helpLayout();

private:
    // The outcome of one run; status stays -1 when the settings file could not be written, the
    // program did not finish in time or did not exit normally, so any expected status fails to
    // compare.
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    // The program's copy run with the arguments in the locale, the settings file holding
    // the Language setting (none when empty).
    Run run(const QStringList& arguments, const QString& locale, const QString& setting);

    // Holds the program's copy and its settings file, and is removed with the test object;
    // initTestCase must fill m_program before any run.
    QTemporaryDir m_dir;
    QString m_program;
};

namespace {

// The codes a row names in its language column; the two Chinese ones are also Language values the
// settings file takes.
const char English[] = "en";
const char Simplified[] = "zh_CN";
const char Traditional[] = "zh_TW";

// The usage line the program must print as the second line of standard error after a mistake; any
// other code, English included, gives the English line.
QString usageIn(const QString& language)
{
    if (language == QLatin1String(Simplified)) {
        return QStringLiteral("用法：mottobar [--help | --version | 命令]");
    }
    if (language == QLatin1String(Traditional)) {
        return QStringLiteral("用法：mottobar [--help | --version | 指令]");
    }
    return QStringLiteral("Usage: mottobar [--help | --version | COMMAND]");
}

// The columns a terminal gives the text: two for a Han character, a full-width sign or
// a curly quote (narrow in some terminals, wide in others).
int columns(const QString& text)
{
    // Counts UTF-16 units, not characters: "用法：mottobar" gives three wide units (6) and eight
    // narrow ones (8), 14 in all; a character outside the basic plane counts as two narrow
    // surrogates.
    int count = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F)
            || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6) || (u >= 0x2018 && u <= 0x201D);
        count += wide ? 2 : 1;
    }
    return count;
}

} // namespace

// The program keeps its settings file beside itself: a copy in a folder of the test's own,
// whose settings file no other program sees.
void TestCommandLine::initTestCase()
{
    // The temporary folder is new, so the copy's target does not exist yet and QFile::copy can
    // succeed.
    QVERIFY(m_dir.isValid());
    m_program = m_dir.filePath(QFileInfo(QStringLiteral(MOTTOBAR_PATH)).fileName());
    QVERIFY(QFile::copy(QStringLiteral(MOTTOBAR_PATH), m_program));
}

TestCommandLine::Run TestCommandLine::run(const QStringList& arguments, const QString& locale, const QString& setting)
{
    const QString ini = m_program + QStringLiteral(".ini");
    // Removed before every run so one row's Language never carries over to the next; with an empty
    // setting the program runs with no settings file at all.
    QFile::remove(ini);
    if (!setting.isEmpty()) {
        QFile file(ini);
        const QByteArray text = "[MainForm]\r\nLanguage=" + setting.toUtf8() + "\r\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            // A default Run, whose status of -1 makes the row fail rather than run with the wrong
            // language.
            return {};
        }
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With neither display variable set, the program must answer without opening a window.
    environment.remove(QStringLiteral("DISPLAY")); // no window is needed for these
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // LC_ALL overrides LANG, and the variables removed below could otherwise bring the user's own
    // languages into the choice.
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.remove(QStringLiteral("LC_MESSAGES"));
    environment.remove(QStringLiteral("LANGUAGE"));
    program.setProcessEnvironment(environment);
    program.start(m_program, arguments);
    Run result;
    // Waits at most 10000 ms; a hang or a crash leaves the status at -1 and the texts empty.
    if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit) {
        return result;
    }
    // A Windows program writes its lines with CR LF.
    const auto lines = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    };
    result.status = program.exitCode();
    result.out = lines(program.readAllStandardOutput());
    result.err = lines(program.readAllStandardError());
    return result;
}

void TestCommandLine::answers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("setting"); // the settings file's Language, none when empty
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("errLines");
    QTest::addColumn<QString>("language"); // the usage's for a mistake

    // In English by the setting, on every system.
    const auto row = [](const char* name,
                        const QStringList& arguments,
                        int status,
                        const QString& out,
                        const QString& err,
                        int errLines) {
        // Every row of this helper runs in the C locale with Language=en, so English is expected
        // whatever the system's locale.
        QTest::newRow(name) << "C"
                            << "en" << arguments << status << out << err << errLines << English;
    };
    const QString noCopy = QStringLiteral("mottobar: no copy of mottobar is running");
    // MOTTOBAR_VERSION is a string literal joined to the others at compile time, so the version
    // printed must match the build's.
    row("--version", {"--version"}, 0, "mottobar " MOTTOBAR_VERSION "\n", {}, 0);
    // Standard output is compared by its beginning only, so the rest of the help may change
    // without failing these rows.
    row("--help", {"--help"}, 0, "Usage: mottobar", {}, 0);
    row("-h", {"-h"}, 0, "Usage: mottobar", {}, 0);
    // A mistake: its line names what the user typed, in quotes, then comes the usage.
    row("unknown option", {"--bogus"}, 64, {}, "mottobar: unknown option '--bogus'", 2);
    row("unknown option with a value", {"--bogus=3"}, 64, {}, "mottobar: unknown option '--bogus=3'", 2);
    row("unknown short option", {"-x"}, 64, {}, "mottobar: unknown option '-x'", 2);
    row("stray argument", {"quotes.txt"}, 64, {}, "mottobar: unexpected argument 'quotes.txt'", 2);
    row("argument after --next", {"--next", "3"}, 64, {}, "mottobar: unexpected argument '3' after --next", 2);
    row("two commands", {"--next", "--previous"}, 64, {}, "mottobar: unexpected argument '--previous' after --next", 2);
    row("argument after --pause 5",
        {"--pause", "5", "6"},
        64,
        {},
        "mottobar: unexpected argument '6' after --pause 5",
        2);
    row("argument after --help", {"--help", "pause"}, 64, {}, "mottobar: unexpected argument 'pause' after --help", 2);
    row("argument after -v", {"-v", "2"}, 64, {}, "mottobar: unexpected argument '2' after -v", 2);
    const QString minutes = QStringLiteral("mottobar: --pause takes a number of minutes from 1 to 10080, not ");
    row("--pause abc", {"--pause", "abc"}, 64, {}, minutes + "'abc'", 2);
    row("--pause 0", {"--pause", "0"}, 64, {}, minutes + "'0'", 2);
    row("--pause 10081", {"--pause", "10081"}, 64, {}, minutes + "'10081'", 2);
    row("--pause -5", {"--pause", "-5"}, 64, {}, minutes + "'-5'", 2);
    row("--pause of nothing", {"--pause", ""}, 64, {}, minutes + "''", 2);
    // A command for the running copy gives status 3 and one line, with no usage after it.
    row("--current, none running", {"--current"}, 3, {}, noCopy, 1);
    row("--pause 15, none running", {"--pause", "15"}, 3, {}, noCopy, 1);
    row("--follow, none running", {"--follow"}, 3, {}, noCopy, 1);

    // The language: the setting's, else the locale's; English where the locale names none.
    const auto in = [](const char* name,
                       const char* locale,
                       const char* setting,
                       const QStringList& arguments,
                       int status,
                       const QString& out,
                       const QString& err,
                       int errLines,
                       const char* language) {
        QTest::newRow(name) << locale << setting << arguments << status << out << err << errLines << language;
    };
    // Each help's beginning runs past the blank line after the usage into the first words of the
    // description.
    const QString englishHelp = QStringLiteral("Usage: mottobar [--help | --version | COMMAND]\n\nKeeps one line");
    const QString simplifiedHelp = QStringLiteral("用法：mottobar [--help | --version | 命令]\n\n让一行文字");
    const QString traditionalHelp = QStringLiteral("用法：mottobar [--help | --version | 指令]\n\n讓一行文字");
    in("--help in C", "C", "", {"--help"}, 0, englishHelp, {}, 0, English);
    in("--help in en_US", "en_US.UTF-8", "", {"--help"}, 0, englishHelp, {}, 0, English);
    in("--help in POSIX", "POSIX", "", {"--help"}, 0, englishHelp, {}, 0, English);
    in("--help in zh_CN", "zh_CN.UTF-8", "", {"--help"}, 0, simplifiedHelp, {}, 0, Simplified);
    in("--help in zh_SG", "zh_SG.UTF-8", "", {"--help"}, 0, simplifiedHelp, {}, 0, Simplified);
    in("--help in zh_TW", "zh_TW.UTF-8", "", {"--help"}, 0, traditionalHelp, {}, 0, Traditional);
    in("--help in zh_HK", "zh_HK.UTF-8", "", {"--help"}, 0, traditionalHelp, {}, 0, Traditional);
    in("--help in de_DE", "de_DE.UTF-8", "", {"--help"}, 0, englishHelp, {}, 0, English);
    in("--bogus in C", "C", "", {"--bogus"}, 64, {}, "mottobar: unknown option '--bogus'", 2, English);
    in("--current, none running, in C", "C", "", {"--current"}, 3, {}, noCopy, 1, English);
    in("--bogus in zh_CN", "zh_CN.UTF-8", "", {"--bogus"}, 64, {}, "mottobar: 未知选项“--bogus”", 2, Simplified);
    in("--bogus in zh_TW", "zh_TW.UTF-8", "", {"--bogus"}, 64, {}, "mottobar: 不明的選項「--bogus」", 2, Traditional);
    in("--pause abc in zh_CN",
       "zh_CN.UTF-8",
       "",
       {"--pause", "abc"},
       64,
       {},
       "mottobar: --pause 需要 1 到 10080 之间的分钟数，而不是“abc”",
       2,
       Simplified);
    in("argument after --next in zh_TW",
       "zh_TW.UTF-8",
       "",
       {"--next", "3"},
       64,
       {},
       "mottobar: --next 之後有多餘的引數「3」",
       2,
       Traditional);
    // Only the beginning of this line is checked; it goes on past the quote mark.
    in("--current, none running, in zh_CN",
       "zh_CN.UTF-8",
       "",
       {"--current"},
       3,
       {},
       "mottobar: 没有使用设置文件“",
       1,
       Simplified);
    in("Language=en over zh_CN: --help", "zh_CN.UTF-8", "en", {"--help"}, 0, englishHelp, {}, 0, English);
    in("Language=en over zh_TW: --bogus",
       "zh_TW.UTF-8",
       "en",
       {"--bogus"},
       64,
       {},
       "mottobar: unknown option '--bogus'",
       2,
       English);
    in("Language=zh_TW over C", "C", "zh_TW", {"--help"}, 0, traditionalHelp, {}, 0, Traditional);
    in("Language=zh_CN over en_US",
       "en_US.UTF-8",
       "zh_CN",
       {"--bogus"},
       64,
       {},
       "mottobar: 未知选项“--bogus”",
       2,
       Simplified);
    // Neither value is one the program knows: "EN" differs from "en" only by case and still leaves
    // the language to the locale, as the expected Traditional help shows.
    in("unknown Language over C", "C", "klingon", {"--help"}, 0, englishHelp, {}, 0, English);
    in("unknown Language over zh_TW", "zh_TW.UTF-8", "EN", {"--help"}, 0, traditionalHelp, {}, 0, Traditional);
}

void TestCommandLine::answers()
{
    QFETCH(QString, locale);
    QFETCH(QString, setting);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, errLines);
    QFETCH(QString, language);
    // Without a setting the program knows, the locale decides.
    const bool byLocale
        = !QStringList {QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")}.contains(setting);
    // Only rows whose language comes from the locale depend on it reaching the child process; rows
    // with a known setting run everywhere.
    if (byLocale && !localeReachesPrograms(locale)) {
        QSKIP("the program takes the user's languages from another locale here");
    }

    const Run answer = run(arguments, locale, setting);
    QCOMPARE(answer.status, status);
    // An empty expected text means nothing at all may be written on that stream.
    QVERIFY2(out.isEmpty() ? answer.out.isEmpty() : answer.out.startsWith(out), qPrintable(answer.out));
    QVERIFY2(err.isEmpty() ? answer.err.isEmpty() : answer.err.startsWith(err), qPrintable(answer.err));
    // Counts newlines, so every line must end in one: 2 for a mistake, 1 for status 3, 0 when
    // standard error stays empty.
    QCOMPARE(answer.err.count(QLatin1Char('\n')), errLines); // the complaint, and the usage for a mistake
    if (status == 64) {
        // For a mistake the first line must equal the expected complaint exactly, not only begin
        // with it.
        QCOMPARE(answer.err.section(QLatin1Char('\n'), 0, 0), err);
        QCOMPARE(answer.err.section(QLatin1Char('\n'), 1, 1), usageIn(language));
    }
}

// The options' texts of the help start in one column, their second lines too; the
// translations fit a terminal of 80 columns.
void TestCommandLine::helpLayout_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("translated");
    QTest::newRow("English") << "en" << false;
    QTest::newRow("Simplified Chinese") << "zh_CN" << true;
    QTest::newRow("Traditional Chinese") << "zh_TW" << true;
}

void TestCommandLine::helpLayout()
{
    QFETCH(QString, setting);
    QFETCH(bool, translated);

    // The C locale with each known setting, so the Language value alone picks the help's language.
    const Run answer = run({QStringLiteral("--help")}, QStringLiteral("C"), setting);
    QCOMPARE(answer.status, 0);
    // Takes from "  -" lazily up to the first run of two or more spaces before text; for "
    // --follow" followed by 11 spaces the match is 21 columns wide.
    const QRegularExpression option(QStringLiteral("^  -\\S.*?  +(?=\\S)"));
    const QRegularExpression continued(QStringLiteral("^ +(?=\\S)"));
    for (const QString& line : answer.out.split(QLatin1Char('\n'))) {
        // Only the translations are held to fewer than 80 columns; English lines are not measured.
        QVERIFY2(!translated || columns(line) < 80, qPrintable(line));
        // The usage, blank lines and unindented headings are not options and are skipped.
        if (!line.startsWith(QLatin1String("  "))) {
            continue;
        }
        const QRegularExpressionMatch indent
            = line.startsWith(QLatin1String("  -")) ? option.match(line) : continued.match(line);
        // Both option lines and their continuation lines must put their text in column 22, after
        // 21 columns of indent.
        QVERIFY2(indent.hasMatch() && columns(indent.captured()) == 21, qPrintable(line));
    }
    // Makes sure the help listed its options, so a help cut short cannot pass by having no
    // indented line to check.
    QVERIFY2(answer.out.contains(QLatin1String("\n  --follow ")), qPrintable(answer.out));
}

// Runs the tests without a GUI application object, as the program under test runs in its own
// process.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
