// End to end: the built program on a private X display with a window manager (openbox),
// started in a given locale (LANG and LC_ALL, no LANGUAGE), its options window opened from
// the command line (mottobar --options) and read as a screen reader reads it, through
// AT-SPI on the test's own session bus (tests/atspi-texts.py). The window speaks the
// locale's language: English for English and for a language the program does not have,
// Traditional characters for Taiwan, the program's own texts for mainland China. The data
// the user gives it (its file names) is ASCII, so that every Chinese character read is one
// of the program's.

#include "PrivateBus.h"
#include "ProcessGuard.h"
#include "VirtualDisplay.h"
#include "WaitUntil.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The display, the buses and the program may start slowly on a busy machine.
constexpr int kStartMs = 10000;
// Reading a window's tree node by node over the bus.
constexpr int kReadMs = 30000;
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
// The user's quote file, as the options window's file list shows it.
const QString kQuoteFile = QStringLiteral("lines.txt");

// What atspi-texts.py read of one window: its name and every name, description and text
// under it, each with its node's role.
struct WindowTexts
{
    QString name;
    QStringList roles;
    QStringList texts; // "role: text"
    QStringList plain; // the texts alone
};

QList<WindowTexts> parseTree(const QString& output)
{
    QList<WindowTexts> windows;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("window")) {
            windows.append({fields.value(2), {}, {}, {}});
            windows.last().plain.append(fields.value(2));
            windows.last().texts.append(fields.value(1) + QStringLiteral(": ") + fields.value(2));
        } else if (fields.value(0) == QLatin1String("node") && !windows.isEmpty()) {
            windows.last().roles.append(fields.value(1));
            for (int field = 2; field < fields.size(); ++field) {
                if (!fields.at(field).isEmpty()) {
                    windows.last().plain.append(fields.at(field));
                    windows.last().texts.append(fields.value(1) + QStringLiteral(": ") + fields.at(field));
                }
            }
        }
    }
    return windows;
}

} // namespace

class TestLanguageEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void optionsWindowSpeaksTheLocalesLanguage_data();
    void optionsWindowSpeaksTheLocalesLanguage();

private:
    QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env, bool* ok) const;
    bool readTree(qint64 pid, const QProcessEnvironment& env, QString* output) const;
    void startAccessibilityBus();

    VirtualDisplay m_display;
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    ProcessGuard m_guard;
};

QString TestLanguageEndToEnd::run(const QString& program,
                                  const QStringList& args,
                                  const QProcessEnvironment& env,
                                  bool* ok) const
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    const bool finished = process.waitForStarted(kStartMs) && process.waitForFinished(kReadMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The program's windows as atspi-texts.py prints them; false while the program is not
// in the accessibility tree.
bool TestLanguageEndToEnd::readTree(qint64 pid, const QProcessEnvironment& env, QString* output) const
{
    bool ok = false;
    *output = run(kPython, {QStringLiteral(MOTTOBAR_ATSPI_TEXTS), QString::number(pid)}, env, &ok);
    return ok;
}

// The accessibility bus and its registry, found through the session bus as Qt's bridge
// and the screen reader find them.
void TestLanguageEndToEnd::startAccessibilityBus()
{
    QProcess* launcher = m_guard.start(kBusLauncher, {QStringLiteral("--launch-immediately")}, m_env);
    QVERIFY2(launcher->waitForStarted(kStartMs), qPrintable(launcher->errorString()));
    const bool answers = waitUntil(
        [&] {
            bool ok = false;
            run(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"),
                 QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=org.a11y.Bus"),
                 QStringLiteral("/org/a11y/bus"),
                 QStringLiteral("org.a11y.Bus.GetAddress")},
                m_env,
                &ok);
            return ok || launcher->state() == QProcess::NotRunning;
        },
        kStartMs);
    QVERIFY2(answers && launcher->state() == QProcess::Running,
             qPrintable(QStringLiteral("the accessibility bus did not come up: ")
                        + QString::fromLocal8Bit(launcher->readAll())));
}

void TestLanguageEndToEnd::initTestCase()
{
    // A missing tool skips the test on a developer's machine; on CI it fails, so that CI
    // never passes without running it.
    const bool onCi = qgetenv("CI") == "true";
    QStringList missing;
    for (const char* tool : {"Xvfb", "xdpyinfo", "xprop", "openbox", "dbus-daemon", "dbus-send"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing.append(QString::fromLatin1(tool));
    }
    if (!QFileInfo(kBusLauncher).isExecutable())
        missing.append(kBusLauncher);
    if (QProcess::execute(kPython,
                          {QStringLiteral("-c"),
                           QStringLiteral("import gi; gi.require_version('Atspi', '2.0'); "
                                          "from gi.repository import Atspi")})
        != 0)
        missing.append(QStringLiteral("python3's Atspi module"));
    if (!missing.isEmpty()) {
        const QString why = QStringLiteral("%1 not installed (scripts/deps test installs them)")
                                .arg(missing.join(QLatin1String(", ")));
        if (onCi)
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }
    QVERIFY2(m_dir.isValid(), "cannot create a temporary folder");
    QString why;
    QVERIFY2(m_display.start(&why, kStartMs, QSize(1024, 600)), qPrintable(why));

    m_env = QProcessEnvironment::systemEnvironment();
    m_env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_env.insert(QStringLiteral("DISPLAY"), m_display.name());
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    QProcess* openbox = m_guard.start(QStringLiteral("openbox"), {}, m_env);
    QVERIFY2(openbox->waitForStarted(kStartMs), qPrintable(openbox->errorString()));
    QVERIFY2(
        waitUntil(
            [&] {
                bool ok = false;
                const QString root = run(QStringLiteral("xprop"),
                                         {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                                         m_env,
                                         &ok);
                return openbox->state() == QProcess::NotRunning || root.contains(QLatin1String("window id"));
            },
            kStartMs)
            && openbox->state() == QProcess::Running,
        qPrintable(QStringLiteral("openbox did not announce itself: ") + QString::fromLocal8Bit(openbox->readAll())));

    const QString address = PrivateBus::start(m_guard, m_env, m_dir.path(), &why);
    QVERIFY2(!address.isEmpty(), qPrintable(why));
    m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    startAccessibilityBus();
}

void TestLanguageEndToEnd::cleanupTestCase()
{
    m_guard.stopAll();
}

void TestLanguageEndToEnd::optionsWindowSpeaksTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    // Characters no text of the window may hold, and texts it must hold.
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<QStringList>("required");

    const QString anyChinese = QStringLiteral("[\\x{3000}-\\x{9FFF}]");
    QTest::newRow("English") << QStringLiteral("en_US.UTF-8") << anyChinese << QStringList();
    // A language the program does not have: English.
    QTest::newRow("German") << QStringLiteral("de_DE.UTF-8") << anyChinese << QStringList();
    QTest::newRow("Traditional Chinese") << QStringLiteral("zh_TW.UTF-8")
                                         << QStringLiteral("[选项确认删设锁横随条继续暂导检显隐键间读编辑动并览时]")
                                         << QStringList();
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN.UTF-8") << QString()
                                        << QStringList {QStringLiteral("确定"),
                                                        QStringLiteral("取消"),
                                                        QStringLiteral("自动合并文件")};
}

void TestLanguageEndToEnd::optionsWindowSpeaksTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, forbidden);
    QFETCH(QStringList, required);

    // A portable copy of the program in a folder of its own, with one quote file of ASCII
    // lines under an ASCII name.
    const QString folder = m_dir.filePath(QString(locale).replace(QLatin1Char('.'), QLatin1Char('-')));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Data")));
    const QString program = folder + QStringLiteral("/mottobar");
    QVERIFY(QFile::copy(QStringLiteral(MOTTOBAR_PATH), program));
    QVERIFY(QFile::copy(QStringLiteral(UNITEXT_PATH), folder + QStringLiteral("/Unitext")));
    QFile quotes(folder + QStringLiteral("/Data/") + kQuoteFile);
    const QByteArray lines = "A journey of a thousand miles begins with a single step.\n"
                             "Knowing others is wisdom; knowing yourself is enlightenment.\n";
    QVERIFY(quotes.open(QIODevice::WriteOnly) && quotes.write(lines) == lines.size());
    quotes.close();

    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));

    QProcess* app = m_guard.start(program, {}, env);
    const auto stop = qScopeGuard([app] {
        app->kill();
        app->waitForFinished(kStartMs);
    });
    QVERIFY2(app->waitForStarted(kStartMs), "the program did not start");
    QString tree;
    QVERIFY2(
        waitUntil([&] { return app->state() != QProcess::Running || readTree(app->processId(), env, &tree); }, kStartMs)
            && app->state() == QProcess::Running,
        qPrintable(QStringLiteral("the program did not appear in the accessibility tree within 10 s: ")
                   + QString::fromLocal8Bit(app->readAll())));

    bool sent = false;
    run(program, {QStringLiteral("--options")}, env, &sent);
    QVERIFY2(sent, "mottobar --options did not reach the running program");

    // The options window: the program's window with buttons (the banner has none), once its
    // file list shows the user's quote file.
    WindowTexts options;
    const bool shown = waitUntil(
        [&] {
            if (!readTree(app->processId(), env, &tree))
                return false;
            for (const WindowTexts& window : parseTree(tree)) {
                if (window.roles.contains(QLatin1String("push button")) && window.plain.contains(kQuoteFile)) {
                    options = window;
                    return true;
                }
            }
            return false;
        },
        kStartMs);
    QVERIFY2(shown,
             qPrintable(QStringLiteral("no options window listing %1 in the accessibility tree within 10 s; read:\n%2")
                            .arg(kQuoteFile, tree)));

    if (!forbidden.isEmpty()) {
        const QRegularExpression characters(forbidden);
        QVERIFY(characters.isValid());
        const QStringList found = options.texts.filter(characters);
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("the options window (%1) in %2 reads as\n  %3")
                                .arg(options.name, locale, found.join(QLatin1String("\n  ")))));
    }
    for (const QString& text : required) {
        QVERIFY2(options.plain.contains(text),
                 qPrintable(QStringLiteral("the options window in %1 has no \"%2\"; it reads as\n  %3")
                                .arg(locale, text, options.texts.join(QLatin1String("\n  ")))));
    }
}

QTEST_GUILESS_MAIN(TestLanguageEndToEnd)
#include "TestLanguageEndToEnd.moc"
