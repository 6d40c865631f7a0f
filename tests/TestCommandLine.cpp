// The program's command line: --help and --version answer without a display; a command
// for the running copy says when none runs (status 3); anything else is refused in one
// line with the usage and status 64.

#include <QProcess>
#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("errLines");

    const char* noCopy = "mottobar: no copy of mottobar is running";
    QTest::newRow("--version") << QStringList {"--version"} << 0 << "mottobar " MOTTOBAR_VERSION "\n"
                               << "" << 0;
    QTest::newRow("--help") << QStringList {"--help"} << 0 << "Usage: mottobar"
                            << "" << 0;
    QTest::newRow("-h") << QStringList {"-h"} << 0 << "Usage: mottobar"
                        << "" << 0;
    // A mistake: its line names what the user typed, in quotes, then comes the usage.
    QTest::newRow("unknown option") << QStringList {"--bogus"} << 64 << ""
                                    << "mottobar: unknown option '--bogus'" << 2;
    QTest::newRow("unknown option with a value") << QStringList {"--bogus=3"} << 64 << ""
                                                 << "mottobar: unknown option '--bogus=3'" << 2;
    QTest::newRow("unknown short option") << QStringList {"-x"} << 64 << ""
                                          << "mottobar: unknown option '-x'" << 2;
    QTest::newRow("stray argument") << QStringList {"quotes.txt"} << 64 << ""
                                    << "mottobar: unexpected argument 'quotes.txt'" << 2;
    QTest::newRow("argument after --next") << QStringList {"--next", "3"} << 64 << ""
                                           << "mottobar: unexpected argument '3' after --next" << 2;
    QTest::newRow("two commands") << QStringList {"--next", "--previous"} << 64 << ""
                                  << "mottobar: unexpected argument '--previous' after --next" << 2;
    QTest::newRow("argument after --pause 5") << QStringList {"--pause", "5", "6"} << 64 << ""
                                              << "mottobar: unexpected argument '6' after --pause 5" << 2;
    QTest::newRow("argument after --help") << QStringList {"--help", "pause"} << 64 << ""
                                           << "mottobar: unexpected argument 'pause' after --help" << 2;
    QTest::newRow("argument after -v") << QStringList {"-v", "2"} << 64 << ""
                                       << "mottobar: unexpected argument '2' after -v" << 2;
    const char* minutes = "mottobar: --pause takes a number of minutes from 1 to 10080, not ";
    QTest::newRow("--pause abc") << QStringList {"--pause", "abc"} << 64 << "" << QString::fromLatin1(minutes) + "'abc'"
                                 << 2;
    QTest::newRow("--pause 0") << QStringList {"--pause", "0"} << 64 << "" << QString::fromLatin1(minutes) + "'0'" << 2;
    QTest::newRow("--pause 10081") << QStringList {"--pause", "10081"} << 64 << ""
                                   << QString::fromLatin1(minutes) + "'10081'" << 2;
    QTest::newRow("--pause -5") << QStringList {"--pause", "-5"} << 64 << "" << QString::fromLatin1(minutes) + "'-5'"
                                << 2;
    QTest::newRow("--pause of nothing") << QStringList {"--pause", ""} << 64 << ""
                                        << QString::fromLatin1(minutes) + "''" << 2;
    QTest::newRow("--current, none running") << QStringList {"--current"} << 3 << "" << noCopy << 1;
    QTest::newRow("--pause 15, none running") << QStringList {"--pause", "15"} << 3 << "" << noCopy << 1;
    QTest::newRow("--follow, none running") << QStringList {"--follow"} << 3 << "" << noCopy << 1;
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, errLines);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY")); // no window is needed for these
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MOTTOBAR_PATH), arguments);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    // A Windows program writes its lines with CR LF.
    const auto lines = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    };
    const QString printed = lines(program.readAllStandardOutput());
    const QString complaint = lines(program.readAllStandardError());
    QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
    QVERIFY2(err.isEmpty() ? complaint.isEmpty() : complaint.startsWith(err), qPrintable(complaint));
    QCOMPARE(complaint.count(QLatin1Char('\n')), errLines); // the complaint, and the usage for a mistake
    if (status == 64) {
        QCOMPARE(complaint.section(QLatin1Char('\n'), 0, 0), err);
        QCOMPARE(complaint.section(QLatin1Char('\n'), 1, 1),
                 QStringLiteral("Usage: mottobar [--help | --version | COMMAND]"));
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
