// Do-not-disturb: the combiner of the sources' say, and each Linux source against a service
// of the test's own on a session bus of the test's own (a notification server with its
// Inhibited property, dunst's paused, xfconf's /do-not-disturb), and GNOME's show-banners in
// GSettings' memory backend.

#include "DoNotDisturb.h"
#include "DunstPausedSource.h"
#include "NotificationsInhibitedSource.h"
#include "PrivateBus.h"
#include "XfceDoNotDisturbSource.h"
#ifdef MOTTOBAR_HAVE_GIO
#include "GnomeShowBannersSource.h"
// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#endif

#include <QtTest>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kXfconfService = QStringLiteral("org.xfce.Xfconf");
const QString kXfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The fakes answer a call of this interface after everything they sent before.
const QString kSettleInterface = QStringLiteral("io.github.mottobar.Test");

// A source the test sets.
class SetSource : public BusySource
{
public:
    // Starts with a given say and emits nothing, so a source handed to the combiner already busy
    // shows whether the combiner reads each source's isBusy() when it starts watching.
    explicit SetSource(bool busy = false)
        : m_busy(busy)
    { }

    bool isBusy() const override { return m_busy; }
    // Emits changed() on every call, even when the value stays the same, so the combiner must work
    // out for itself whether the combined say moved; in the sequence of
    // followsTheSourcesWhileWatching, setting the first source to false while the second is busy
    // must emit nothing.
    void set(bool busy)
    {
        m_busy = busy;
        emit changed();
    }

private:
    bool m_busy;
};

// Chooses which well-known name, object path, interface or channel and property one fake serves,
// and which of the three Linux sources is built against it.
enum class Kind { Inhibited, DunstPaused, Xfconf };

enum class Step {
    Nothing,
    Appear, // the service takes its name, answering with the value
    Vanish, // the service gives its name up
    Announce, // the service tells the value by itself
    Withdraw, // properties: tells that the value changed without it; xfconf: the property is removed
    AnnounceElsewhere, // the service tells the value of something else of the same name
};

// A service of the test's own on a connection of its own: the notification server with one
// property (Plasma's Inhibited, or dunst's paused) or the xfconf daemon with one property
// of one channel.
class FakeService : public QDBusVirtualObject
{
public:
    // Each fake gets its own connection, named fake-1, fake-2 and so on from s_count, so two fakes
    // never share one; the object is registered at its path before any name is taken, so the first
    // read after appear() is already answered.
    FakeService(const QString& address, Kind kind)
        : m_kind(kind)
        , m_name(QStringLiteral("fake-%1").arg(++s_count))
        , m_bus(QDBusConnection::connectToBus(address, m_name))
    {
        m_bus.registerVirtualObject(path(), this);
    }

    // Once the connection is closed the bus releases any name it held, so the next data row starts
    // with the service absent.
    ~FakeService() override
    {
        m_bus.unregisterObject(path());
        QDBusConnection::disconnectFromBus(m_name);
    }

    QString path() const { return m_kind == Kind::Xfconf ? kXfconfPath : kNotificationsPath; }
    bool appear() { return m_bus.registerService(service()); }
    bool vanish() { return m_bus.unregisterService(service()); }
    // The connection's unique name, which still reaches this fake after vanish() has given up the
    // well-known name.
    QString uniqueName() const { return m_bus.baseService(); }
    int reads() const { return m_reads; }
    // What a read is answered with; nothing: an error.
    void setValue(const QVariant& value) { m_value = value; }

    // The value is stored before the name is taken or the signal is sent, so a read that the
    // source makes in answer gets the new value. Withdraw clears the xfconf value, so a read after
    // the removal gets an error, but it keeps a property's value, which the source has to read
    // again.
    void step(Step step, const QVariant& value)
    {
        switch (step) {
        case Step::Nothing:
            break;
        case Step::Appear:
            m_value = value;
            QVERIFY(appear());
            break;
        case Step::Vanish:
            QVERIFY(vanish());
            break;
        case Step::Announce:
            m_value = value;
            announce(interfaceName(), propertyName(), value);
            break;
        case Step::Withdraw:
            m_value = m_kind == Kind::Xfconf ? QVariant() : value;
            withdraw();
            break;
        // Xfconf gets two signals, one for another property in the same channel and one for the
        // same property in another channel; the others get the same property name under another
        // interface. None of them should change the source.
        case Step::AnnounceElsewhere:
            if (m_kind == Kind::Xfconf) {
                announce(QStringLiteral("xfce4-notifyd"), QStringLiteral("/other"), value);
                announce(QStringLiteral("xfce4-panel"), propertyName(), value);
            } else {
                announce(QStringLiteral("org.example.Other"), propertyName(), value);
            }
            break;
        }
    }

    QString introspect(const QString& path) const override
    {
        Q_UNUSED(path);
        return {};
    }

    // Settle calls are answered before anything else is checked. Every read is counted, even one
    // answered with an error. A read gets a value only when its two arguments name exactly this
    // fake's interface (or channel) and property and a value is set: the dunst fake holding true
    // answers Get("org.dunstproject.cmd0", "paused") with a variant true, but answers
    // Get("org.freedesktop.Notifications", "paused") with the error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == kSettleInterface) {
            return connection.send(message.createReply());
        }
        if (!isRead(message)) {
            return false;
        }
        ++m_reads;
        // Missing arguments become empty strings, so a call with too few arguments gets the error
        // reply rather than failing here.
        const QStringList args {message.arguments().value(0).toString(), message.arguments().value(1).toString()};
        const bool known = args == QStringList {interfaceName(), propertyName()} && m_value.isValid();
        // The value goes wrapped in a variant, as Get and GetProperty return it, so a string or a
        // number reaches the source with its own type, and the source must not take it as busy.
        return connection.send(known ? message.createReply(QVariant::fromValue(QDBusVariant(m_value)))
                                     : message.createErrorReply(QStringLiteral("org.example.Error.UnknownProperty"),
                                                                QStringLiteral("no such property")));
    }

private:
    // Both notification kinds take the same name, so at most one of them can hold it on the bus at
    // a time.
    QString service() const { return m_kind == Kind::Xfconf ? kXfconfService : kNotificationsService; }
    // The property's interface, or the xfconf channel.
    QString interfaceName() const
    {
        switch (m_kind) {
        case Kind::Inhibited:
            return QStringLiteral("org.freedesktop.Notifications");
        case Kind::DunstPaused:
            return QStringLiteral("org.dunstproject.cmd0");
        case Kind::Xfconf:
            return QStringLiteral("xfce4-notifyd");
        }
        return {};
    }
    QString propertyName() const
    {
        switch (m_kind) {
        case Kind::Inhibited:
            return QStringLiteral("Inhibited");
        case Kind::DunstPaused:
            return QStringLiteral("paused");
        case Kind::Xfconf:
            return QStringLiteral("/do-not-disturb");
        }
        return {};
    }

    // An xfconf read is GetProperty(channel, property) on xfconf's own interface; a read of the
    // other kinds is the standard Properties.Get(interface, property).
    bool isRead(const QDBusMessage& message) const
    {
        return m_kind == Kind::Xfconf
            ? message.interface() == QLatin1String("org.xfce.Xfconf")
                && message.member() == QLatin1String("GetProperty")
            : message.interface() == kPropertiesInterface && message.member() == QLatin1String("Get");
    }

    // Xfconf's PropertyChanged carries the channel, the property and the value as a variant;
    // PropertiesChanged carries the interface, a map of changed values and an empty list of
    // invalidated names.
    void announce(const QString& where, const QString& name, const QVariant& value)
    {
        if (m_kind == Kind::Xfconf) {
            QDBusMessage signal = QDBusMessage::createSignal(
                path(), QStringLiteral("org.xfce.Xfconf"), QStringLiteral("PropertyChanged"));
            signal << where << name << QVariant::fromValue(QDBusVariant(value));
            QVERIFY(m_bus.send(signal));
        } else {
            QDBusMessage signal
                = QDBusMessage::createSignal(path(), kPropertiesInterface, QStringLiteral("PropertiesChanged"));
            signal << where << QVariantMap {{name, value}} << QStringList();
            QVERIFY(m_bus.send(signal));
        }
    }

    // For properties the name is sent only in the invalidated list with an empty map, so the
    // source learns of the change without its value and must read it again.
    void withdraw()
    {
        if (m_kind == Kind::Xfconf) {
            QDBusMessage signal = QDBusMessage::createSignal(
                path(), QStringLiteral("org.xfce.Xfconf"), QStringLiteral("PropertyRemoved"));
            signal << interfaceName() << propertyName();
            QVERIFY(m_bus.send(signal));
        } else {
            QDBusMessage signal
                = QDBusMessage::createSignal(path(), kPropertiesInterface, QStringLiteral("PropertiesChanged"));
            signal << interfaceName() << QVariantMap() << QStringList {propertyName()};
            QVERIFY(m_bus.send(signal));
        }
    }

    // Shared by every fake in the process and never reset, so connection names stay distinct
    // across all data rows.
    static inline int s_count = 0;
    Kind m_kind;
    QString m_name;
    // Declared after m_name because its initializer uses that name, and members are initialized in
    // declaration order.
    QDBusConnection m_bus;
    // Invalid until set; while it is invalid, every read is answered with the error.
    QVariant m_value;
    int m_reads = 0;
};

} // namespace

// Lets the data columns in QTest hold Kind and Step values.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Step)

class TestDoNotDisturb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void combinesTheSources_data();
    void combinesTheSources();
    void followsTheSourcesWhileWatching();
    void keepsGivenSourcesWhenStopped();
    void forgetsADeletedSource();
    void serviceSources_data();
    void serviceSources();
    void platformSourcesOnTheSessionBus();
    void gnomeShowBanners_data();
    void gnomeShowBanners();
    void noGnomeSourceWithoutItsSchema();
    void noSessionBusAsksNothing();

private:
    std::unique_ptr<BusySource> makeSource(Kind kind) const;
    void settle(const FakeService& fake);

    QTemporaryDir m_dir;
    ProcessGuard m_guard;
    QString m_address;
    // Starts as a connection that is not connected, until initTestCase connects it. Every source
    // under test talks through this single connection, which is separate from each fake's.
    QDBusConnection m_client {QString()};
};

// The environment is set here, before any source is made, so the platform's own sources reach the
// private bus and GNOME's settings stay in memory for this process.
void TestDoNotDisturb::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString why;
    m_address = PrivateBus::start(m_guard, QProcessEnvironment::systemEnvironment(), m_dir.path(), &why);
    QVERIFY2(!m_address.isEmpty(), qPrintable(why));
    // The platform's own sources find this bus, and GNOME's settings are the process's own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    qputenv("GSETTINGS_BACKEND", "memory");
    m_client = QDBusConnection::connectToBus(m_address, QStringLiteral("client"));
    QVERIFY2(m_client.isConnected(), qPrintable(m_client.lastError().message()));
}

void TestDoNotDisturb::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    // Ends the private bus, which is kept running by m_guard.
    m_guard.stopAll();
}

// The combiner is busy only while it is watching and at least one source is busy: false, true,
// false while watching gives busy; two busy sources while not watching give not busy.
void TestDoNotDisturb::combinesTheSources_data()
{
    QTest::addColumn<QList<bool>>("sources");
    QTest::addColumn<bool>("watching");
    QTest::addColumn<bool>("busy");

    QTest::newRow("no source") << QList<bool>() << true << false;
    QTest::newRow("one not busy") << QList<bool> {false} << true << false;
    QTest::newRow("one busy") << QList<bool> {true} << true << true;
    QTest::newRow("one of three busy") << QList<bool> {false, true, false} << true << true;
    QTest::newRow("all busy") << QList<bool> {true, true} << true << true;
    QTest::newRow("busy, not watching") << QList<bool> {true, true} << false << false;
}

void TestDoNotDisturb::combinesTheSources()
{
    QFETCH(QList<bool>, sources);
    QFETCH(bool, watching);
    QFETCH(bool, busy);

    DoNotDisturb dnd;
    QSignalSpy changes(&dnd, &DoNotDisturb::busyChanged);
    QList<BusySource*> given;
    for (bool on : sources) {
        given << new SetSource(on);
    }
    dnd.setSources(given);
    dnd.setWatching(watching);
    QCOMPARE(dnd.isBusy(), busy);
    // Exactly one busyChanged when the result is busy, and none when it is not, so the combiner
    // starts from not busy.
    QCOMPARE(changes.count(), busy ? 1 : 0);
}

// The spy begins after setSources, so changes made before watching starts are counted only through
// the single signal that setWatching(true) emits.
void TestDoNotDisturb::followsTheSourcesWhileWatching()
{
    DoNotDisturb dnd;
    auto* first = new SetSource;
    auto* second = new SetSource;
    dnd.setSources({first, second});
    QSignalSpy changes(&dnd, &DoNotDisturb::busyChanged);

    first->set(true); // not watching yet: nothing is said
    QCOMPARE(changes.count(), 0);
    dnd.setWatching(true);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().value(0).toBool(), true);

    second->set(true);
    first->set(false); // the second still says busy
    QCOMPARE(changes.count(), 0);
    second->set(false);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().value(0).toBool(), false);

    first->set(true);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().value(0).toBool(), true);
    // Stopping reports not busy with one signal, even though the first source still says busy.
    dnd.setWatching(false); // a busy desktop no longer hides anything
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().value(0).toBool(), false);
    QVERIFY(!dnd.isBusy());
}

// Stopping leaves the sources it was given alive, and starting again reads them again, so a source
// that was busy before is busy again without a new changed().
void TestDoNotDisturb::keepsGivenSourcesWhenStopped()
{
    DoNotDisturb dnd;
    auto* source = new SetSource(true);
    QPointer<BusySource> kept(source);
    dnd.setSources({source});
    dnd.setWatching(true);
    QVERIFY(dnd.isBusy());
    dnd.setWatching(false);
    QVERIFY(kept);
    QVERIFY(!dnd.isBusy());
    dnd.setWatching(true);
    QVERIFY(dnd.isBusy());
    source->set(false);
    QVERIFY(!dnd.isBusy());
}

// Deleting the only busy source emits a single busyChanged and leaves the combiner not busy, so it
// must drop a destroyed source rather than keep that source's last say.
void TestDoNotDisturb::forgetsADeletedSource()
{
    DoNotDisturb dnd;
    auto* busy = new SetSource(true);
    dnd.setSources({busy, new SetSource(false)});
    dnd.setWatching(true);
    QSignalSpy changes(&dnd, &DoNotDisturb::busyChanged);
    delete busy;
    QCOMPARE(changes.count(), 1);
    QVERIFY(!dnd.isBusy());
}

// Present tells whether the fake holds its name before the source is made; an invalid QVariant as
// the start value makes the fake answer with the error. Only a boolean true counts as busy: the
// string "true" and the number 1 both give not busy.
void TestDoNotDisturb::serviceSources_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<bool>("busyAtStart");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("busyAfter");

    const QVariant error;
    const QList<std::pair<Kind, const char*>> kinds {
        {Kind::Inhibited, "Inhibited"}, {Kind::DunstPaused, "dunst paused"}, {Kind::Xfconf, "xfconf"}};
    for (const auto& [kind, name] : kinds) {
        // The name is copied into the lambda's capture because a structured binding cannot be
        // captured before C++20.
        const auto row = [name = name](const char* what) -> QTestData& {
            return QTest::addRow("%s: %s", name, what);
        };
        row("busy") << kind << true << QVariant(true) << true << Step::Nothing << error << true;
        row("not busy") << kind << true << QVariant(false) << false << Step::Nothing << error << false;
        row("absent") << kind << false << error << false << Step::Nothing << error << false;
        row("a string") << kind << true << QVariant(QStringLiteral("true")) << false << Step::Nothing << error << false;
        row("a number") << kind << true << QVariant(1) << false << Step::Nothing << error << false;
        row("an error") << kind << true << error << false << Step::Nothing << error << false;
        row("appearing busy") << kind << false << error << false << Step::Appear << QVariant(true) << true;
        row("appearing not busy") << kind << false << error << false << Step::Appear << QVariant(false) << false;
        row("vanishing") << kind << true << QVariant(true) << true << Step::Vanish << error << false;
        row("turned on") << kind << true << QVariant(false) << false << Step::Announce << QVariant(true) << true;
        row("turned off") << kind << true << QVariant(true) << true << Step::Announce << QVariant(false) << false;
        row("turned to nonsense") << kind << true << QVariant(true) << true << Step::Announce
                                  << QVariant(QStringLiteral("on")) << false;
        row("turned on elsewhere") << kind << true << QVariant(false) << false << Step::AnnounceElsewhere
                                   << QVariant(true) << false;
    }
    // A changed property told without its value is read again; a removed xfconf property is off.
    QTest::newRow("Inhibited: changed, value not told")
        << Kind::Inhibited << true << QVariant(false) << false << Step::Withdraw << QVariant(true) << true;
    QTest::newRow("dunst paused: changed, value not told")
        << Kind::DunstPaused << true << QVariant(true) << true << Step::Withdraw << QVariant(false) << false;
    QTest::newRow("xfconf: removed") << Kind::Xfconf << true << QVariant(true) << true << Step::Withdraw << error
                                     << false;
}

// Every source uses the test's client connection and has no parent, so the unique_ptr is its only
// owner.
std::unique_ptr<BusySource> TestDoNotDisturb::makeSource(Kind kind) const
{
    switch (kind) {
    case Kind::Inhibited:
        return std::make_unique<NotificationsInhibitedSource>(m_client, nullptr);
    case Kind::DunstPaused:
        return std::make_unique<DunstPausedSource>(m_client, nullptr);
    case Kind::Xfconf:
        return std::make_unique<XfceDoNotDisturbSource>(m_client, nullptr);
    }
    return {};
}

// Waits until the source has had every answer and signal sent to it so far: calls to the
// bus (which answers for a service that is absent) and to the fake answered after them.
void TestDoNotDisturb::settle(const FakeService& fake)
{
    // GetId asks the bus daemon itself, whose reply follows whatever the daemon sent before, such
    // as an error for a call to an absent name. Settle goes to the fake's unique name, so it still
    // arrives after vanish().
    const QList<QDBusMessage> calls {
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                       QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"),
                                       QStringLiteral("GetId")),
        QDBusMessage::createMethodCall(fake.uniqueName(), fake.path(), kSettleInterface, QStringLiteral("Settle"))};
    for (const QDBusMessage& call : calls) {
        // An error reply also finishes the watcher; only a missing reply within 5 s fails the
        // test.
        QDBusPendingCallWatcher answer(m_client.asyncCall(call));
        QSignalSpy finished(&answer, &QDBusPendingCallWatcher::finished);
        QVERIFY(finished.wait(5000));
    }
}

void TestDoNotDisturb::serviceSources()
{
    QFETCH(Kind, kind);
    QFETCH(bool, present);
    QFETCH(QVariant, start);
    QFETCH(bool, busyAtStart);
    QFETCH(Step, step);
    QFETCH(QVariant, value);
    QFETCH(bool, busyAfter);

    // The fake is set up before the source exists, so the source's first read meets the start
    // state.
    FakeService fake(m_address, kind);
    fake.setValue(start);
    if (present) {
        QVERIFY(fake.appear());
    }
    const std::unique_ptr<BusySource> source = makeSource(kind);
    if (present) {
        // An absent service is never read, so the test waits for a read only when the fake holds
        // its name.
        QTRY_VERIFY(fake.reads() > 0);
    }
    settle(fake);
    QCOMPARE(source->isBusy(), busyAtStart);

    QSignalSpy changes(source.get(), &BusySource::changed);
    // Reads are counted from here, so an Appear step waits for the source's fresh read and does
    // not pass on the first one.
    const int reads = fake.reads();
    fake.step(step, value);
    if (step == Step::Appear) {
        QTRY_VERIFY(fake.reads() > reads);
    }
    settle(fake);
    QCOMPARE(source->isBusy(), busyAfter);
    // The combiner learns of a change only through changed().
    QCOMPARE(changes.isEmpty(), busyAfter == busyAtStart);
}

// The platform's sources, made by the combiner on the session bus: a notification server
// that inhibits notifications makes it busy; stopped, none of them is left.
void TestDoNotDisturb::platformSourcesOnTheSessionBus()
{
    // The combiner makes its platform sources itself on the session bus set in initTestCase; a
    // fake notification server with Inhibited set to true is all it finds.
    FakeService plasma(m_address, Kind::Inhibited);
    plasma.setValue(true);
    QVERIFY(plasma.appear());
    DoNotDisturb dnd;
    QSignalSpy changes(&dnd, &DoNotDisturb::busyChanged);
    dnd.setWatching(true);
    QTRY_VERIFY(dnd.isBusy());
    QCOMPARE(changes.count(), 1);

    dnd.setWatching(false);
    QVERIFY(!dnd.isBusy());
    // Unlike sources handed in through setSources, the platform sources are the combiner's
    // children and are deleted when it stops.
    QVERIFY(dnd.findChildren<BusySource*>().isEmpty());

    // Started again, it makes them again; the server, gone meanwhile, is noticed coming back.
    QVERIFY(plasma.vanish());
    dnd.setWatching(true);
    // Sources are made even while no notification server holds the name, so they must notice it
    // when it appears later.
    QVERIFY(!dnd.findChildren<BusySource*>().isEmpty());
    QVERIFY(plasma.appear());
    QTRY_VERIFY(dnd.isBusy());
}

// Busy is the opposite of show-banners: banners switched off mean do-not-disturb.
void TestDoNotDisturb::gnomeShowBanners_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("busyAtStart");
    QTest::addColumn<bool>("shownLater");
    QTest::addColumn<bool>("busyAfter");

    QTest::newRow("banners shown") << true << false << true << false;
    QTest::newRow("banners off") << false << true << false << true;
    QTest::newRow("turned off") << true << false << false << true;
    QTest::newRow("turned on") << false << true << true << false;
}

void TestDoNotDisturb::gnomeShowBanners()
{
#ifdef MOTTOBAR_HAVE_GIO
    QFETCH(bool, shown);
    QFETCH(bool, busyAtStart);
    QFETCH(bool, shownLater);
    QFETCH(bool, busyAfter);

    const char* schemaId = "org.gnome.desktop.notifications";
    // The lookup also searches parent sources, because the last argument is TRUE. Without the
    // schema, g_settings_new would end the program, so the test is skipped instead.
    GSettingsSchema* schema = g_settings_schema_source_lookup(g_settings_schema_source_get_default(), schemaId, TRUE);
    if (!schema) {
        QSKIP("GNOME's notification settings schema is not installed (gsettings-desktop-schemas)");
    }
    g_settings_schema_unref(schema);
    GSettings* settings = g_settings_new(schemaId);
    // Resets the key on every exit path, including a failed check, so the next row starts from the
    // schema's default in the memory backend.
    const auto cleanup = qScopeGuard([settings] {
        g_settings_reset(settings, "show-banners");
        g_object_unref(settings);
    });
    QVERIFY(g_settings_set_boolean(settings, "show-banners", shown));

    const std::unique_ptr<GnomeShowBannersSource> source(GnomeShowBannersSource::create(nullptr));
    QVERIFY(source);
    QCOMPARE(source->isBusy(), busyAtStart);
    QSignalSpy changes(source.get(), &BusySource::changed);
    QVERIFY(g_settings_set_boolean(settings, "show-banners", shownLater));
    // The test waits only when a change is expected and has not arrived yet; when no change is
    // expected, the source is compared at once.
    if (busyAfter != busyAtStart && changes.isEmpty()) {
        QVERIFY(changes.wait(5000));
    }
    QCOMPARE(source->isBusy(), busyAfter);
#else
    QSKIP("built without gio: GNOME's setting is not followed");
#endif
}

// GSettings ends the program on a schema that is not installed: there is no source instead.
void TestDoNotDisturb::noGnomeSourceWithoutItsSchema()
{
#ifdef MOTTOBAR_HAVE_GIO
    // The schema id given here is not installed, so create must return null rather than let
    // GSettings end the program.
    QVERIFY(!GnomeShowBannersSource::create(nullptr, "io.github.mottobar.no-such-schema"));
#else
    QSKIP("built without gio: GNOME's setting is not followed");
#endif
}

// Without a session bus of the login's (no address, no bus in the runtime folder) there
// are no sources: asking would have D-Bus start a bus of the program's own, on which no
// desktop service runs, and leave it running.
void TestDoNotDisturb::noSessionBusAsksNothing()
{
    // The guard puts back both saved variables on every exit path, so later tests still find the
    // private bus.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("XDG_RUNTIME_DIR", runtime);
    });
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir emptyRuntime;
    QVERIFY(emptyRuntime.isValid());
    qputenv("XDG_RUNTIME_DIR", emptyRuntime.path().toUtf8());
    // Set to GNOME so that the creation of GNOME's source is attempted too, and must still give
    // nothing without a session bus.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    QObject parent;
    QVERIFY(createBusySources(&parent).isEmpty());
    qunsetenv("XDG_CURRENT_DESKTOP");
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDoNotDisturb)
#include "TestDoNotDisturb.moc"
