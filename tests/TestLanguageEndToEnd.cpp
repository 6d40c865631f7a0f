// End to end: the built program on a private X display with a window manager (openbox)
// and a tray (trayer), started in a given locale (LANG and LC_ALL, no LANGUAGE), and read
// as a screen reader reads it, through AT-SPI on the test's own session bus: its windows
// from the accessibility tree (tests/atspi-texts.py), its menus, which are not in the tree,
// from the events that announce them (tests/atspi-events.py). Its tray menu and its
// banner's menu, opened with right clicks, its options window (mottobar --options), the
// question of the options window's "删除文件" (pressed as a screen reader presses it,
// tests/atspi-press.py) and the "快捷键" dialog speak the locale's language: English for
// English and for a language the program does not have, Traditional characters for
// Taiwan, the program's own texts for mainland China. The data the user gives it (its file
// names and lines) is ASCII, so that every Chinese character read is one of the program's.
// A language chosen in the tray menu takes over the open window at once and is written to
// the settings file. The banner is a label named after the line it shows.

#include "PrivateBus.h"
#include "ProcessGuard.h"
#include "ProgramEnvironment.h"
#include "VirtualDisplay.h"
#include "WaitUntil.h"
#include "XdotoolShell.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <utility>

namespace {

// The display, the buses and the program may start slowly on a busy machine.
constexpr int kStartMs = 10000;
// Reading a window's tree node by node over the bus.
constexpr int kReadMs = 30000;
const QSize kScreen(1024, 600);
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
// The user's quote file, as the options window's file list shows it.
const QString kQuoteFile = QStringLiteral("lines.txt");
// The languages of "语言(&G)", each named in itself in every language.
const QStringList kLanguageNames {QStringLiteral("简体中文"), QStringLiteral("繁體中文"), QStringLiteral("English")};
// The keys of "快捷键(&K)..." and "语言(&G)", alike in the three languages ("快速鍵(&K)...",
// "&Keyboard Shortcuts..."; "語言(&G)", "Lan&guage").
const QString kShortcutsKey = QStringLiteral("k");
const QString kLanguageKey = QStringLiteral("g");
const QString kAnyChinese = QStringLiteral("[\\x{3000}-\\x{9FFF}]");

// What atspi-texts.py read of one window: its role, name and states, and every name,
// description and text under it, each with its node's role.
struct WindowTexts
{
    QString role;
    QString name;
    bool showing = false;
    bool active = false;
    QStringList roles;
    QStringList texts; // "role: text"
    QStringList plain; // the texts alone
    QString comboBox; // the first combo box's name
};

QList<WindowTexts> parseTree(const QString& output)
{
    QList<WindowTexts> windows;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("window")) {
            const QStringList states = fields.value(3).split(QLatin1Char(','));
            WindowTexts window;
            window.role = fields.value(1);
            window.name = fields.value(2);
            window.showing = states.contains(QLatin1String("showing"));
            window.active = states.contains(QLatin1String("active"));
            window.plain.append(window.name);
            window.texts.append(window.role + QStringLiteral(": ") + window.name);
            windows.append(window);
        } else if (fields.value(0) == QLatin1String("node") && !windows.isEmpty()) {
            WindowTexts& window = windows.last();
            window.roles.append(fields.value(1));
            if (fields.value(1) == QLatin1String("combo box") && window.comboBox.isEmpty())
                window.comboBox = fields.value(2);
            for (int field = 2; field < fields.size(); ++field) {
                if (!fields.at(field).isEmpty()) {
                    window.plain.append(fields.at(field));
                    window.texts.append(fields.value(1) + QStringLiteral(": ") + fields.at(field));
                }
            }
        }
    }
    return windows;
}

// The options window: the program's window with buttons (the banner has none) whose file
// list shows the user's quote file.
bool isOptionsWindow(const WindowTexts& window)
{
    return window.showing && window.roles.contains(QLatin1String("push button")) && window.plain.contains(kQuoteFile);
}

// A popup menu as atspi-events.py heard it show: its items', its submenus' included.
struct HeardMenu
{
    QStringList names; // the named items
    QStringList texts; // "role: name" of each item, for the messages
};

// The texts that hold a character of forbidden, the languages' own names left out.
QStringList foreignTexts(const QStringList& texts, const QString& forbidden)
{
    if (forbidden.isEmpty())
        return {};
    const QRegularExpression characters(forbidden);
    QStringList found;
    for (const QString& text : texts) {
        QString rest = text;
        for (const QString& name : kLanguageNames)
            rest.remove(name);
        if (rest.contains(characters))
            found.append(text);
    }
    return found;
}

// The settings file's values, "Section/Key" to value, as its lines hold them.
QMap<QString, QString> iniValues(const QString& path)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QString section;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
        } else if (const int equals = line.indexOf(QLatin1Char('=')); equals > 0) {
            values.insert(section + QLatin1Char('/') + line.left(equals), line.mid(equals + 1));
        }
    }
    return values;
}

} // namespace

class TestLanguageEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsAndMenusSpeakTheLocalesLanguage_data();
    void windowsAndMenusSpeakTheLocalesLanguage();
    void languageChosenInTheTrayMenuTakesOverAtOnce();
    void bannerReadsItsLine();

private:
    QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env, bool* ok) const;
    bool readTree(qint64 pid, const QProcessEnvironment& env, QString* output) const;
    bool findWindow(qint64 pid,
                    const QProcessEnvironment& env,
                    const std::function<bool(const WindowTexts&)>& wanted,
                    WindowTexts* found,
                    QString* tree = nullptr) const;
    void startAccessibilityBus();
    void startTray();
    void listenToScreenReaderEvents();
    QString makeCopy(const QString& name) const;
    void startProgram(const QString& folder, const QString& locale, QProcessEnvironment* env, QProcess** app);
    void openOptionsWindow(QProcess* app, const QString& folder, const QProcessEnvironment& env, WindowTexts* options);
    bool xdotool(const QStringList& args) const;
    QRect geometry(const QString& id) const;
    QList<QRect> visibleWindows(qint64 pid) const;
    QRect trayIcon(qint64 pid) const;
    bool waitForTrayIcon(qint64 pid, QRect* icon) const;
    QRect banner(qint64 pid) const;
    void readEvents();
    QList<HeardMenu> menusHeard(qint64 pid);
    int menusClosed(qint64 pid);
    QStringList focusHeard(qint64 pid);
    bool openMenu(qint64 pid, const QRect& target, HeardMenu* menu);
    bool closeMenu(qint64 pid);
    void checkMenu(const QString& what, const HeardMenu& menu, const QString& forbidden, const QStringList& required);
    void
    checkTexts(const QString& what, const WindowTexts& window, const QString& forbidden, const QStringList& required);
    void checkDeleteQuestion(QProcess* app, const QString& folder, const QProcessEnvironment& env);
    void checkShortcutsDialog(QProcess* app, const QProcessEnvironment& env);

    VirtualDisplay m_display;
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    ProcessGuard m_guard;
    QProcess* m_events = nullptr;
    QStringList m_heard; // atspi-events.py's lines so far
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

// Reads the tree once; true, with the window, when one of the program's windows is wanted.
bool TestLanguageEndToEnd::findWindow(qint64 pid,
                                      const QProcessEnvironment& env,
                                      const std::function<bool(const WindowTexts&)>& wanted,
                                      WindowTexts* found,
                                      QString* tree) const
{
    QString output;
    if (!readTree(pid, env, &output))
        return false;
    if (tree)
        *tree = output;
    for (const WindowTexts& window : parseTree(output)) {
        if (wanted(window)) {
            *found = window;
            return true;
        }
    }
    return false;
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

// trayer docks the program's tray icon through XEmbed (the session bus has no
// StatusNotifier host), so the menu the icon opens is Qt's own.
void TestLanguageEndToEnd::startTray()
{
    QProcess* trayer = m_guard.start(QStringLiteral("trayer"),
                                     {QStringLiteral("--edge"),
                                      QStringLiteral("bottom"),
                                      QStringLiteral("--align"),
                                      QStringLiteral("right"),
                                      QStringLiteral("--widthtype"),
                                      QStringLiteral("pixel"),
                                      QStringLiteral("--width"),
                                      QStringLiteral("150"),
                                      QStringLiteral("--height"),
                                      QStringLiteral("28"),
                                      QStringLiteral("--SetDockType"),
                                      QStringLiteral("true"),
                                      QStringLiteral("--transparent"),
                                      QStringLiteral("false")},
                                     m_env);
    bool ok = false;
    QVERIFY2(waitUntil(
                 [&] {
                     run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"),
                          QStringLiteral("--onlyvisible"),
                          QStringLiteral("--class"),
                          QStringLiteral("trayer")},
                         m_env,
                         &ok);
                     return ok || trayer->state() == QProcess::NotRunning;
                 },
                 kStartMs)
                 && trayer->state() == QProcess::Running,
             qPrintable(QStringLiteral("trayer did not show its panel: ") + QString::fromLocal8Bit(trayer->readAll())));
}

// The events of the menus: listened to before any program starts, so that Qt's bridge
// knows at its start that a screen reader listens and sends them.
void TestLanguageEndToEnd::listenToScreenReaderEvents()
{
    m_events = m_guard.start(kPython, {QStringLiteral(MOTTOBAR_ATSPI_EVENTS)}, m_env, QProcess::SeparateChannels);
    QVERIFY2(waitUntil(
                 [&] {
                     readEvents();
                     return m_heard.contains(QLatin1String("ready")) || m_events->state() == QProcess::NotRunning;
                 },
                 kStartMs)
                 && m_events->state() == QProcess::Running,
             qPrintable(QStringLiteral("atspi-events.py did not start listening: ")
                        + QString::fromLocal8Bit(m_events->readAllStandardError())));
}

void TestLanguageEndToEnd::initTestCase()
{
    // A missing tool skips the test on a developer's machine; on CI it fails, so that CI
    // never passes without running it.
    const bool onCi = qgetenv("CI") == "true";
    QStringList missing;
    for (const char* tool : {"Xvfb", "xdpyinfo", "xprop", "openbox", "trayer", "xdotool", "dbus-daemon", "dbus-send"}) {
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
    QVERIFY2(m_display.start(&why, kStartMs, kScreen), qPrintable(why));

    m_env = x11Environment();
    // No session bus until the test's own.
    m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_env.insert(QStringLiteral("DISPLAY"), m_display.name());
    m_env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    QVERIFY(useOwnRuntime(m_env, m_dir.filePath(QStringLiteral("runtime"))));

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
    startTray();
    if (QTest::currentTestFailed())
        return;

    const QString address = PrivateBus::start(m_guard, m_env, m_dir.path(), &why);
    QVERIFY2(!address.isEmpty(), qPrintable(why));
    m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    startAccessibilityBus();
    if (QTest::currentTestFailed())
        return;
    listenToScreenReaderEvents();
}

void TestLanguageEndToEnd::cleanupTestCase()
{
    m_guard.stopAll();
}

// A portable copy of the program in a folder of its own, with one quote file of ASCII
// lines under an ASCII name; the folder.
QString TestLanguageEndToEnd::makeCopy(const QString& name) const
{
    const QString folder = m_dir.filePath(name);
    if (!QDir().mkpath(folder + QStringLiteral("/Data"))
        || !QFile::copy(QStringLiteral(MOTTOBAR_PATH), folder + QStringLiteral("/mottobar"))
        || !QFile::copy(QStringLiteral(UNITEXT_PATH), folder + QStringLiteral("/Unitext")))
        return {};
    QFile quotes(folder + QStringLiteral("/Data/") + kQuoteFile);
    const QByteArray lines = "A journey of a thousand miles begins with a single step.\n"
                             "Knowing others is wisdom; knowing yourself is enlightenment.\n";
    if (!quotes.open(QIODevice::WriteOnly) || quotes.write(lines) != lines.size())
        return {};
    return folder;
}

// Starts the copy in folder in the locale, and waits until it is in the accessibility
// tree; the program's environment in env.
void TestLanguageEndToEnd::startProgram(const QString& folder,
                                        const QString& locale,
                                        QProcessEnvironment* env,
                                        QProcess** app)
{
    *env = m_env;
    env->insert(QStringLiteral("LANG"), locale);
    env->insert(QStringLiteral("LC_ALL"), locale);
    env->remove(QStringLiteral("LANGUAGE"));
    env->insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));

    QProcess* process = *app = m_guard.start(folder + QStringLiteral("/mottobar"), {}, *env);
    QVERIFY2(process->waitForStarted(kStartMs), "the program did not start");
    QString tree;
    QVERIFY2(
        waitUntil([&] { return process->state() != QProcess::Running || readTree(process->processId(), *env, &tree); },
                  kStartMs)
            && process->state() == QProcess::Running,
        qPrintable(QStringLiteral("the program did not appear in the accessibility tree within 10 s: ")
                   + QString::fromLocal8Bit(process->readAll())));
}

// Opens the options window from the command line, as a click on the tray icon would, and
// waits until it shows in the tree.
void TestLanguageEndToEnd::openOptionsWindow(QProcess* app,
                                             const QString& folder,
                                             const QProcessEnvironment& env,
                                             WindowTexts* options)
{
    bool sent = false;
    run(folder + QStringLiteral("/mottobar"), {QStringLiteral("--options")}, env, &sent);
    QVERIFY2(sent, "mottobar --options did not reach the running program");
    QString tree;
    const bool shown
        = waitUntil([&] { return findWindow(app->processId(), env, isOptionsWindow, options, &tree); }, kStartMs);
    QVERIFY2(shown,
             qPrintable(QStringLiteral("no options window listing %1 in the accessibility tree within 10 s; read:\n%2")
                            .arg(kQuoteFile, tree)));
}

bool TestLanguageEndToEnd::xdotool(const QStringList& args) const
{
    bool ok = false;
    run(QStringLiteral("xdotool"), args, m_env, &ok);
    return ok;
}

// A window's rectangle on the screen; empty when it is gone.
QRect TestLanguageEndToEnd::geometry(const QString& id) const
{
    bool ok = false;
    const QString shell = run(
        QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, m_env, &ok);
    return ok ? xdotoolShellRect(shell) : QRect();
}

// The rectangles of the program's windows on the screen.
QList<QRect> TestLanguageEndToEnd::visibleWindows(qint64 pid) const
{
    bool ok = false;
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"),
                                 QStringLiteral("--all"),
                                 QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"),
                                 QString::number(pid)},
                                m_env,
                                &ok)
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<QRect> rects;
    for (const QString& id : ids)
        rects.append(geometry(id));
    return rects;
}

// The tray icon: the program's window docked inside trayer's panel.
QRect TestLanguageEndToEnd::trayIcon(qint64 pid) const
{
    bool ok = false;
    const QStringList panels = run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"),
                                    QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--class"),
                                    QStringLiteral("trayer")},
                                   m_env,
                                   &ok)
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRect panel = panels.isEmpty() ? QRect() : geometry(panels.first());
    for (const QRect& rect : visibleWindows(pid)) {
        if (!rect.isEmpty() && panel.contains(rect))
            return rect;
    }
    return {};
}

bool TestLanguageEndToEnd::waitForTrayIcon(qint64 pid, QRect* icon) const
{
    return waitUntil([&] { return !(*icon = trayIcon(pid)).isEmpty(); }, kStartMs);
}

// The banner: the program's window that spans most of the screen's width.
QRect TestLanguageEndToEnd::banner(qint64 pid) const
{
    for (const QRect& rect : visibleWindows(pid)) {
        if (rect.width() >= kScreen.width() / 2)
            return rect;
    }
    return {};
}

void TestLanguageEndToEnd::readEvents()
{
    while (m_events && m_events->canReadLine())
        m_heard.append(QString::fromUtf8(m_events->readLine()).chopped(1));
}

QList<HeardMenu> TestLanguageEndToEnd::menusHeard(qint64 pid)
{
    readEvents();
    QList<HeardMenu> menus;
    bool inMenu = false;
    for (const QString& line : std::as_const(m_heard)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("menu")) {
            inMenu = fields.value(1).toLongLong() == pid;
            if (inMenu)
                menus.append(HeardMenu());
        } else if (fields.value(0) == QLatin1String("item") && inMenu) {
            if (!fields.value(3).isEmpty())
                menus.last().names.append(fields.value(3));
            menus.last().texts.append(fields.value(2) + QStringLiteral(": ") + fields.value(3));
        } else {
            inMenu = false;
        }
    }
    return menus;
}

int TestLanguageEndToEnd::menusClosed(qint64 pid)
{
    readEvents();
    return int(m_heard.count(QStringLiteral("closed\t%1").arg(pid)));
}

// The names of the objects that took the focus, in turn.
QStringList TestLanguageEndToEnd::focusHeard(qint64 pid)
{
    readEvents();
    const QString prefix = QStringLiteral("focus\t%1\t").arg(pid);
    QStringList names;
    for (const QString& line : std::as_const(m_heard)) {
        if (line.startsWith(prefix))
            names.append(line.section(QLatin1Char('\t'), 3));
    }
    return names;
}

// Opens a menu with a right click on target, once every menu before it has closed, and
// waits until the screen reader hears it show. The menu then has the keyboard: Qt grabs
// it before it announces the menu.
bool TestLanguageEndToEnd::openMenu(qint64 pid, const QRect& target, HeardMenu* menu)
{
    const int before = int(menusHeard(pid).size());
    if (!waitUntil([&] { return menusClosed(pid) == before; }, kStartMs))
        return false;
    const QPoint centre = target.center();
    if (!xdotool({QStringLiteral("mousemove"),
                  QString::number(centre.x()),
                  QString::number(centre.y()),
                  QStringLiteral("click"),
                  QStringLiteral("3")}))
        return false;
    return waitUntil(
        [&] {
            const QList<HeardMenu> menus = menusHeard(pid);
            if (menus.size() <= before)
                return false;
            *menu = menus.at(before);
            return true;
        },
        kStartMs);
}

bool TestLanguageEndToEnd::closeMenu(qint64 pid)
{
    const int opened = int(menusHeard(pid).size());
    return xdotool({QStringLiteral("key"), QStringLiteral("Escape")})
        && waitUntil([&] { return menusClosed(pid) == opened; }, kStartMs);
}

void TestLanguageEndToEnd::checkMenu(const QString& what,
                                     const HeardMenu& menu,
                                     const QString& forbidden,
                                     const QStringList& required)
{
    const QString reads = menu.texts.join(QLatin1String("\n  "));
    const QStringList found = foreignTexts(menu.names, forbidden);
    QVERIFY2(
        found.isEmpty(),
        qPrintable(QStringLiteral("%1 holds %2; it reads as\n  %3").arg(what, found.join(QLatin1String(", ")), reads)));
    for (const QString& text : required) {
        QVERIFY2(menu.names.contains(text),
                 qPrintable(QStringLiteral("%1 has no \"%2\"; it reads as\n  %3").arg(what, text, reads)));
    }
}

void TestLanguageEndToEnd::checkTexts(const QString& what,
                                      const WindowTexts& window,
                                      const QString& forbidden,
                                      const QStringList& required)
{
    const QString reads = window.texts.join(QLatin1String("\n  "));
    const QStringList found = foreignTexts(window.texts, forbidden);
    QVERIFY2(
        found.isEmpty(),
        qPrintable(QStringLiteral("%1 (%2) reads as\n  %3").arg(what, window.name, found.join(QLatin1String("\n  ")))));
    for (const QString& text : required) {
        QVERIFY2(window.plain.contains(text),
                 qPrintable(QStringLiteral("%1 has no \"%2\"; it reads as\n  %3").arg(what, text, reads)));
    }
}

void TestLanguageEndToEnd::windowsAndMenusSpeakTheLocalesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    // Characters no text may hold (the languages' own names aside), and texts the options
    // window, the tray menu and the banner's menu must hold (a menu item's name is its
    // text without the '&' of its key).
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<QStringList>("optionsTexts");
    QTest::addColumn<QStringList>("trayTexts");
    QTest::addColumn<QStringList>("bannerTexts");
    // "删除文件": the tool button's description (its tooltip), its question with the file's
    // name for %1, and the question box's buttons, Qt's own (qtbase_*.qm).
    QTest::addColumn<QString>("deleteButton");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    // Texts of the "快捷键" dialog, its title first and its cancel button last.
    QTest::addColumn<QStringList>("shortcutsTexts");

    const QStringList englishTray {QStringLiteral("Hide in Full Screen"), QStringLiteral("Quit")};
    const QStringList englishBanner {QStringLiteral("Pin to Desktop"), QStringLiteral("Copy"), QStringLiteral("Quit")};
    const QStringList englishShortcuts {QStringLiteral("Keyboard Shortcuts"),
                                        QStringLiteral("Show/Hide Banner"),
                                        QStringLiteral("OK"),
                                        QStringLiteral("Cancel")};
    QTest::newRow("English") << QStringLiteral("en_US.UTF-8") << kAnyChinese << QStringList() << englishTray
                             << englishBanner << QStringLiteral("Delete file")
                             << QStringLiteral("Delete the file \"%1\"?") << QStringLiteral("Yes")
                             << QStringLiteral("No") << englishShortcuts;
    // A language the program does not have: English, Qt's buttons included.
    QTest::newRow("German") << QStringLiteral("de_DE.UTF-8") << kAnyChinese << QStringList() << englishTray
                            << englishBanner << QStringLiteral("Delete file")
                            << QStringLiteral("Delete the file \"%1\"?") << QStringLiteral("Yes")
                            << QStringLiteral("No") << englishShortcuts;
    // The forms mainland China writes and Taiwan does not.
    QTest::newRow("Traditional Chinese")
        << QStringLiteral("zh_TW.UTF-8")
        << QStringLiteral("[选项确认删设锁横随条继续暂导检时启动开机显隐换键间读编辑览并]") << QStringList()
        << QStringList {QStringLiteral("全螢幕時隱藏(F)"), QStringLiteral("結束(E)")}
        << QStringList {QStringLiteral("嵌入桌面"), QStringLiteral("複製"), QStringLiteral("結束")}
        << QStringLiteral("刪除檔案") << QStringLiteral("刪除檔案「%1」？") << QStringLiteral("是(Y)")
        << QStringLiteral("否(N)")
        << QStringList {QStringLiteral("快速鍵"),
                        QStringLiteral("顯示/隱藏橫幅"),
                        QStringLiteral("確定"),
                        QStringLiteral("取消")};
    QTest::newRow("Simplified Chinese")
        << QStringLiteral("zh_CN.UTF-8") << QString()
        << QStringList {QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("自动合并文件")}
        << QStringList {QStringLiteral("全屏时隐藏(F)"), QStringLiteral("退出(E)")}
        << QStringList {QStringLiteral("嵌入桌面"), QStringLiteral("复制"), QStringLiteral("退出")}
        << QStringLiteral("删除文件") << QStringLiteral("删除文件:\"%1\"") << QStringLiteral("是(Y)")
        << QStringLiteral("否(N)")
        << QStringList {QStringLiteral("快捷键"),
                        QStringLiteral("显示/隐藏横幅"),
                        QStringLiteral("确定"),
                        QStringLiteral("取消")};
}

void TestLanguageEndToEnd::windowsAndMenusSpeakTheLocalesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, forbidden);
    QFETCH(QStringList, optionsTexts);
    QFETCH(QStringList, trayTexts);
    QFETCH(QStringList, bannerTexts);

    const QString folder = makeCopy(QString(locale).replace(QLatin1Char('.'), QLatin1Char('-')));
    QVERIFY2(!folder.isEmpty(), "cannot make a copy of the program");
    QProcessEnvironment env;
    QProcess* app = nullptr;
    const auto stop = qScopeGuard([&app] {
        if (app) {
            app->kill();
            app->waitForFinished(kStartMs);
        }
    });
    startProgram(folder, locale, &env, &app);
    if (QTest::currentTestFailed())
        return;
    const qint64 pid = app->processId();

    // The menus, each with the languages' own names in "语言(&G)".
    QRect icon;
    QVERIFY2(waitForTrayIcon(pid, &icon), "the tray icon did not dock in trayer's panel within 10 s");
    HeardMenu menu;
    QVERIFY2(openMenu(pid, icon, &menu), "a right click on the tray icon opened no menu the screen reader heard");
    QVERIFY(closeMenu(pid));
    checkMenu(QStringLiteral("the tray menu in %1").arg(locale), menu, forbidden, trayTexts + kLanguageNames);
    if (QTest::currentTestFailed())
        return;
    QRect band;
    QVERIFY2(waitUntil([&] { return !(band = banner(pid)).isEmpty(); }, kStartMs), "the banner did not show");
    QVERIFY2(openMenu(pid, band, &menu), "a right click on the banner opened no menu the screen reader heard");
    QVERIFY(closeMenu(pid));
    checkMenu(QStringLiteral("the banner's menu in %1").arg(locale), menu, forbidden, bannerTexts);
    if (QTest::currentTestFailed())
        return;

    WindowTexts options;
    openOptionsWindow(app, folder, env, &options);
    if (QTest::currentTestFailed())
        return;
    checkTexts(QStringLiteral("the options window in %1").arg(locale), options, forbidden, optionsTexts);
    if (QTest::currentTestFailed())
        return;

    checkDeleteQuestion(app, folder, env);
    if (QTest::currentTestFailed())
        return;
    checkShortcutsDialog(app, env);
}

// "删除文件" pressed as a screen reader presses it asks first, in the locale's language; "No"
// keeps the file.
void TestLanguageEndToEnd::checkDeleteQuestion(QProcess* app, const QString& folder, const QProcessEnvironment& env)
{
    QFETCH(QString, locale);
    QFETCH(QString, forbidden);
    QFETCH(QString, deleteButton);
    QFETCH(QString, question);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    const qint64 pid = app->processId();
    // The file the question names: the file box's, once it is in the Data folder (the box
    // names the merged file at first, which the merge at start writes).
    WindowTexts options;
    const auto file = [&] {
        return folder + QStringLiteral("/Data/") + options.comboBox;
    };
    QVERIFY2(waitUntil(
                 [&] {
                     return findWindow(pid, env, isOptionsWindow, &options) && !options.comboBox.isEmpty()
                         && QFileInfo(file()).isFile();
                 },
                 kStartMs),
             qPrintable(QStringLiteral("the file box names no file of the Data folder: \"%1\"").arg(options.comboBox)));

    bool pressed = false;
    run(kPython,
        {QStringLiteral(MOTTOBAR_ATSPI_PRESS), QString::number(pid), QStringLiteral("push button"), deleteButton},
        env,
        &pressed);
    QVERIFY2(pressed, qPrintable(QStringLiteral("no button \"%1\" to press").arg(deleteButton)));
    WindowTexts box;
    QString tree;
    const auto boxShown = [&] {
        return findWindow(
            pid,
            env,
            [](const WindowTexts& window) { return window.showing && window.role == QLatin1String("alert"); },
            &box,
            &tree);
    };
    QVERIFY2(waitUntil(boxShown, kStartMs),
             qPrintable(QStringLiteral("\"%1\" asked nothing within 10 s; read:\n%2").arg(deleteButton, tree)));
    checkTexts(QStringLiteral("the question of \"%1\" in %2").arg(deleteButton, locale),
               box,
               forbidden,
               {question.arg(options.comboBox), yes, no});
    if (QTest::currentTestFailed())
        return;

    run(kPython,
        {QStringLiteral(MOTTOBAR_ATSPI_PRESS), QString::number(pid), QStringLiteral("push button"), no},
        env,
        &pressed);
    QVERIFY2(pressed, qPrintable(QStringLiteral("no button \"%1\" to press").arg(no)));
    QVERIFY2(waitUntil([&] { return !boxShown(); }, kStartMs),
             qPrintable(QStringLiteral("\"%1\" did not close the question").arg(no)));
    QVERIFY2(QFileInfo(file()).isFile(), qPrintable(QStringLiteral("\"%1\" deleted %2").arg(no, file())));
}

// "快捷键(&K)..." chosen from the tray menu with its key opens the dialog in the locale's
// language. Its first key field has the keyboard and takes Escape as a key to bind, so the
// dialog is closed with its cancel button.
void TestLanguageEndToEnd::checkShortcutsDialog(QProcess* app, const QProcessEnvironment& env)
{
    QFETCH(QString, locale);
    QFETCH(QString, forbidden);
    QFETCH(QStringList, shortcutsTexts);
    const qint64 pid = app->processId();
    QRect icon;
    QVERIFY2(waitForTrayIcon(pid, &icon), "the tray icon is gone");
    HeardMenu menu;
    QVERIFY2(openMenu(pid, icon, &menu), "a right click on the tray icon opened no menu the screen reader heard");
    QVERIFY(xdotool({QStringLiteral("key"), kShortcutsKey}));
    WindowTexts dialog;
    QString tree;
    const auto dialogShown = [&](bool active) {
        return findWindow(
            pid,
            env,
            [active](const WindowTexts& window) {
                return window.showing && (window.active || !active) && window.role == QLatin1String("dialog");
            },
            &dialog,
            &tree);
    };
    QVERIFY2(waitUntil([&] { return dialogShown(true); }, kStartMs),
             qPrintable(QStringLiteral("the key \"%1\" in the tray menu opened no active dialog within 10 s; read:\n%2")
                            .arg(kShortcutsKey, tree)));
    checkTexts(QStringLiteral("the shortcuts dialog in %1").arg(locale), dialog, forbidden, shortcutsTexts);
    QVERIFY2(dialog.name == shortcutsTexts.value(0),
             qPrintable(QStringLiteral("the shortcuts dialog is titled \"%1\"").arg(dialog.name)));
    if (QTest::currentTestFailed())
        return;
    const QString cancel = shortcutsTexts.constLast();
    bool pressed = false;
    run(kPython,
        {QStringLiteral(MOTTOBAR_ATSPI_PRESS),
         QString::number(pid),
         QStringLiteral("push button"),
         cancel,
         dialog.name},
        env,
        &pressed);
    QVERIFY2(pressed, qPrintable(QStringLiteral("no button \"%1\" to press").arg(cancel)));
    QVERIFY2(waitUntil([&] { return !dialogShown(false); }, kStartMs),
             qPrintable(QStringLiteral("\"%1\" did not close the shortcuts dialog").arg(cancel)));
}

// "English" chosen in the tray menu's "语言(&G)" while the options window is open: the
// window speaks English at once, the tray menu when it opens again, and the settings file
// holds the choice, its keys as they were and no other value changed.
void TestLanguageEndToEnd::languageChosenInTheTrayMenuTakesOverAtOnce()
{
    const QString locale = QStringLiteral("zh_CN.UTF-8");
    const QString folder = makeCopy(QStringLiteral("chosen"));
    QVERIFY2(!folder.isEmpty(), "cannot make a copy of the program");
    const QString ini = folder + QStringLiteral("/mottobar.ini");
    QProcessEnvironment env;
    QProcess* app = nullptr;
    const auto stop = qScopeGuard([&app] {
        if (app) {
            app->kill();
            app->waitForFinished(kStartMs);
        }
    });

    // The settings file of a user who ran the program before: as its quitting writes it.
    // The banner moves on once an hour, so that its place in the lines stays as it was.
    {
        QFile seed(ini);
        const QByteArray interval = "[SpinEdit]\nValue=3600\n";
        QVERIFY(seed.open(QIODevice::WriteOnly) && seed.write(interval) == interval.size());
    }
    startProgram(folder, locale, &env, &app);
    if (QTest::currentTestFailed())
        return;
    bool ok = false;
    run(folder + QStringLiteral("/mottobar"), {QStringLiteral("--quit")}, env, &ok);
    QVERIFY2(ok, "mottobar --quit did not reach the running program");
    QVERIFY2(app->waitForFinished(kStartMs), "mottobar --quit did not end the program");
    const QMap<QString, QString> before = iniValues(ini);
    QVERIFY2(before.value(QStringLiteral("SpinEdit/Value")) == QLatin1String("3600"),
             qPrintable(QStringLiteral("quitting wrote no settings file to %1").arg(ini)));

    startProgram(folder, locale, &env, &app);
    if (QTest::currentTestFailed())
        return;
    const qint64 pid = app->processId();
    WindowTexts options;
    openOptionsWindow(app, folder, env, &options);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(options.plain.contains(QStringLiteral("确定")), "the options window does not speak Chinese to begin with");

    // "语言(&G)" by its key, then down its items to "English", which has no key of its own.
    QRect icon;
    QVERIFY2(waitForTrayIcon(pid, &icon), "the tray icon did not dock in trayer's panel within 10 s");
    HeardMenu menu;
    QVERIFY2(openMenu(pid, icon, &menu), "a right click on the tray icon opened no menu the screen reader heard");
    const int menusBefore = int(menusHeard(pid).size());
    QVERIFY(xdotool({QStringLiteral("key"), kLanguageKey}));
    // The submenu opened from the keyboard shows with its first item focused.
    HeardMenu languages;
    const auto focusedLanguage = [&] {
        const QStringList focused = focusHeard(pid);
        return focused.isEmpty() ? QString() : focused.constLast();
    };
    QVERIFY2(waitUntil(
                 [&] {
                     const QList<HeardMenu> menus = menusHeard(pid);
                     languages = menus.value(menusBefore);
                     return menus.size() > menusBefore && languages.names.contains(focusedLanguage());
                 },
                 kStartMs),
             qPrintable(QStringLiteral("the key \"%1\" opened no submenu with a focused item; heard:\n  %2")
                            .arg(kLanguageKey, m_heard.mid(m_heard.size() - 10).join(QLatin1String("\n  ")))));
    for (int step = 0; step < languages.names.size() && focusedLanguage() != QLatin1String("English"); ++step) {
        const int focused = int(focusHeard(pid).size());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
        QVERIFY2(waitUntil([&] { return focusHeard(pid).size() > focused; }, kStartMs),
                 "Down in the language menu moved the focus nowhere");
    }
    QVERIFY2(focusedLanguage() == QLatin1String("English"),
             qPrintable(QStringLiteral("Down never reached \"English\" in the language menu: ")
                        + languages.texts.join(QLatin1String(", "))));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    QString tree;
    const auto english = [](const WindowTexts& window) {
        return window.showing && window.plain.contains(kQuoteFile) && window.plain.contains(QLatin1String("OK"))
            && foreignTexts(window.texts, kAnyChinese).isEmpty();
    };
    QVERIFY2(waitUntil([&] { return findWindow(pid, env, english, &options, &tree); }, kStartMs),
             qPrintable(QStringLiteral("the options window does not speak English within 10 s; read:\n") + tree));

    // Written at once.
    QMap<QString, QString> after;
    QVERIFY2(waitUntil(
                 [&] {
                     after = iniValues(ini);
                     return after.value(QStringLiteral("MainForm/Language")) == QLatin1String("en");
                 },
                 kStartMs),
             qPrintable(QStringLiteral("%1 does not hold Language=en").arg(ini)));
    QCOMPARE(after.keys(), before.keys());
    QStringList changed;
    for (auto value = before.cbegin(); value != before.cend(); ++value) {
        if (value.key() != QLatin1String("MainForm/Language") && after.value(value.key()) != value.value())
            changed.append(QStringLiteral("%1: %2 -> %3").arg(value.key(), value.value(), after.value(value.key())));
    }
    QVERIFY2(changed.isEmpty(),
             qPrintable(QStringLiteral("choosing the language changed\n  ") + changed.join(QLatin1String("\n  "))));

    QVERIFY2(openMenu(pid, icon, &menu), "a right click on the tray icon opened no menu the screen reader heard");
    QVERIFY(closeMenu(pid));
    checkMenu(QStringLiteral("the tray menu after choosing English"),
              menu,
              kAnyChinese,
              QStringList {QStringLiteral("Hide in Full Screen"), QStringLiteral("Quit")} + kLanguageNames);
}

// The banner is in the tree as a label whose name is the line "mottobar --current" prints,
// and the new one after "mottobar --next".
void TestLanguageEndToEnd::bannerReadsItsLine()
{
    const QString locale = QStringLiteral("zh_CN.UTF-8");
    const QString folder = makeCopy(QStringLiteral("read"));
    QVERIFY2(!folder.isEmpty(), "cannot make a copy of the program");
    QProcessEnvironment env;
    QProcess* app = nullptr;
    const auto stop = qScopeGuard([&app] {
        if (app) {
            app->kill();
            app->waitForFinished(kStartMs);
        }
    });
    // The settings file as quitting left it, on the first of the user's lines; the banner
    // moves on once an hour, so that only "--next" changes its line here.
    {
        QFile seed(folder + QStringLiteral("/mottobar.ini"));
        const QByteArray settings
            = "[SpinEdit]\r\nValue=3600\r\n[ReadPosition]\r\nPosition=1\r\nCombobox1.Text=" + kQuoteFile.toUtf8()
            + "\r\nText= A journey of a thousand miles begins with a single step. \r\n"
              "[MainForm]\r\nAutoMerge=0\r\n";
        QVERIFY(seed.open(QIODevice::WriteOnly) && seed.write(settings) == settings.size());
    }
    startProgram(folder, locale, &env, &app);
    if (QTest::currentTestFailed())
        return;
    const qint64 pid = app->processId();
    const QString mottobar = folder + QStringLiteral("/mottobar");
    const auto current = [&] {
        bool ok = false;
        const QString line = run(mottobar, {QStringLiteral("--current")}, env, &ok).trimmed();
        return ok ? line : QString();
    };
    const auto bannerNamed = [&](const QString& line, QString* tree) {
        WindowTexts found;
        return findWindow(
            pid,
            env,
            [&](const WindowTexts& window) { return window.role == QLatin1String("label") && window.name == line; },
            &found,
            tree);
    };

    // The first step shows the line the options window's preview held, the one the banner
    // started with; each step after it brings the next line.
    bool ok = false;
    run(mottobar, {QStringLiteral("--next")}, env, &ok);
    QVERIFY2(ok, "mottobar --next did not reach the running program");
    const QString first = current();
    QVERIFY2(!first.isEmpty(), "mottobar --current printed no line");
    QString tree;
    QVERIFY2(waitUntil([&] { return bannerNamed(first, &tree); }, kReadMs),
             qPrintable(QStringLiteral("no label named \"%1\" in the accessibility tree; read:\n%2").arg(first, tree)));

    run(mottobar, {QStringLiteral("--next")}, env, &ok);
    QVERIFY2(ok, "mottobar --next did not reach the running program");
    QString second;
    QVERIFY2(waitUntil(
                 [&] {
                     second = current();
                     return !second.isEmpty() && second != first;
                 },
                 kStartMs),
             qPrintable(QStringLiteral("mottobar --next left the line \"%1\" (now \"%2\")").arg(first, second)));
    QVERIFY2(
        waitUntil([&] { return bannerNamed(second, &tree); }, kReadMs),
        qPrintable(QStringLiteral("no label named \"%1\" in the accessibility tree; read:\n%2").arg(second, tree)));
    // A screen reader hears that the name changed, to read it when asked; nothing takes the
    // focus to have it read out by itself.
    const QString changed = QStringLiteral("name\t%1\tlabel\t%2").arg(pid).arg(second);
    QVERIFY2(waitUntil(
                 [&] {
                     readEvents();
                     return m_heard.contains(changed);
                 },
                 kStartMs),
             qPrintable(QStringLiteral("the screen reader heard no new name \"%1\"; heard:\n%2")
                            .arg(second, m_heard.join(QLatin1Char('\n')))));
    const QStringList focused = focusHeard(pid);
    QVERIFY2(!focused.contains(first) && !focused.contains(second), qPrintable(focused.join(QLatin1Char('|'))));
}

QTEST_GUILESS_MAIN(TestLanguageEndToEnd)
#include "TestLanguageEndToEnd.moc"
