// The program's command line: --help and --version answer without a display; anything
// else is refused in one line with status 64.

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

    QTest::newRow("--version") << QStringList {"--version"} << 0 << "mottobar " MOTTOBAR_VERSION "\n"
                               << "";
    QTest::newRow("--help") << QStringList {"--help"} << 0 << "Usage: mottobar"
                            << "";
    QTest::newRow("-h") << QStringList {"-h"} << 0 << "Usage: mottobar"
                        << "";
    QTest::newRow("unknown option") << QStringList {"--bogus"} << 64 << ""
                                    << "mottobar: Unknown option 'bogus'.";
    QTest::newRow("stray argument") << QStringList {"quotes.txt"} << 64 << ""
                                    << "mottobar: Unexpected argument 'quotes.txt'.";
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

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
    QVERIFY2(err.isEmpty() ? complaint.isEmpty() : complaint.startsWith(err + QLatin1Char('\n')),
             qPrintable(complaint));
    if (!err.isEmpty()) {
        QCOMPARE(complaint.count(QLatin1Char('\n')), 2); // the complaint and the usage
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
