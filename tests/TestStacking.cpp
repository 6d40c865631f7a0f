// Where the topmost banner goes among the desktop's windows, and the stacking order kept
// from the window system's notices.

#include "StackingRule.h"
#include "WindowStack.h"

#include <QtTest>

using StackingRule::Kind;
using StackingRule::Placement;
using StackingRule::Stacked;

namespace {

// A stack written bottom first, one letter a window: B the banner, W a window of another
// program, P a popup, D one of the program's own dialogs, - a window not shown. Each
// window's id is its place in the string plus one.
QList<Stacked> stackOf(const char* letters)
{
    QList<Stacked> stack;
    for (int i = 0; letters[i] != '\0'; ++i) {
        Kind kind = Kind::Ignored;
        switch (letters[i]) {
        case 'B':
            kind = Kind::Banner;
            break;
        case 'W':
            kind = Kind::Window;
            break;
        case 'P':
            kind = Kind::Popup;
            break;
        case 'D':
            kind = Kind::OwnDialog;
            break;
        default:
            break;
        }
        stack.append({quint32(i + 1), kind});
    }
    return stack;
}

QList<quint32> idsOf(const WindowStack& stack)
{
    QList<quint32> ids;
    for (const WindowStack::Window& window : stack.windows()) {
        ids.append(window.id);
    }
    return ids;
}

} // namespace

class TestStacking : public QObject
{
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void stackFollowsNotices();
    void kindsOfWindows_data();
    void kindsOfWindows();
};

void TestStacking::place_data()
{
    QTest::addColumn<QString>("stack");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sibling"); // the id, the place in the string plus one

    QTest::newRow("on top of windows") << "WWB" << int(Placement::Stay) << 0;
    QTest::newRow("below a popup above the windows") << "WWBP" << int(Placement::Stay) << 0;
    QTest::newRow("a full-screen window raised above it") << "WBW" << int(Placement::Top) << 0;
    QTest::newRow("raised above a popup: back below it") << "WPB" << int(Placement::Below) << 2;
    QTest::newRow("below the lowest of several popups") << "WPPB" << int(Placement::Below) << 2;
    QTest::newRow("a window raised between popups") << "BPWP" << int(Placement::Below) << 4;
    QTest::newRow("a window raised above every popup") << "BPW" << int(Placement::Top) << 0;
    QTest::newRow("popups below the highest window do not count") << "PWBP" << int(Placement::Stay) << 0;
    QTest::newRow("a desktop popup at the bottom stays below") << "PWPB" << int(Placement::Below) << 3;
    QTest::newRow("windows not shown do not count") << "W-B-" << int(Placement::Stay) << 0;
    QTest::newRow("a window not shown above it") << "WB-" << int(Placement::Stay) << 0;
    QTest::newRow("alone") << "B" << int(Placement::Stay) << 0;
    QTest::newRow("only popups, above it") << "BP" << int(Placement::Stay) << 0;
    QTest::newRow("only popups, below it") << "PB" << int(Placement::Below) << 1;
    QTest::newRow("no banner") << "WPW" << int(Placement::Stay) << 0;
    QTest::newRow("below its own dialog above the windows") << "WBD" << int(Placement::Stay) << 0;
    QTest::newRow("raised above its own dialog") << "WDB" << int(Placement::Below) << 2;
    QTest::newRow("its own dialog below a panel: directly below it") << "DWB" << int(Placement::Below) << 1;
    QTest::newRow("directly below its own dialog below a panel") << "BDW" << int(Placement::Stay) << 0;
    QTest::newRow("hidden windows between it and its dialog") << "B--DW" << int(Placement::Stay) << 0;
    QTest::newRow("a window between it and its dialog") << "BWDW" << int(Placement::Below) << 3;
}

void TestStacking::place()
{
    QFETCH(QString, stack);
    QFETCH(int, mode);
    QFETCH(int, sibling);

    const Placement placement = StackingRule::place(stackOf(stack.toLatin1().constData()));
    QCOMPARE(int(placement.mode), mode);
    QCOMPARE(int(placement.sibling), sibling);
}

// The order after creation, restacking, mapping, reparenting away and destruction, as the
// window system tells of them one after another.
void TestStacking::stackFollowsNotices()
{
    WindowStack stack;
    stack.reset({{1, true, false}, {2, true, false}, {3, false, true}});

    QVERIFY(stack.add(4, true));
    QVERIFY(!stack.add(4, true)); // told twice
    QCOMPARE(idsOf(stack), (QList<quint32> {1, 2, 3, 4}));
    QVERIFY(!stack.windows().at(3).mapped);

    QVERIFY(stack.restack(1, 3, false)); // directly above 3
    QCOMPARE(idsOf(stack), (QList<quint32> {2, 3, 1, 4}));
    QVERIFY(!stack.restack(1, 3, false)); // already there
    QVERIFY(stack.restack(4, 0, true)); // to the bottom
    QCOMPARE(idsOf(stack), (QList<quint32> {4, 2, 3, 1}));
    QVERIFY(stack.restack(4, 1, true)); // to the top, above the highest
    QCOMPARE(idsOf(stack), (QList<quint32> {2, 3, 1, 4}));
    QVERIFY(!stack.restack(2, 99, false)); // a sibling not known tells nothing
    QCOMPARE(idsOf(stack), (QList<quint32> {2, 3, 1, 4}));

    QVERIFY(stack.setMapped(4, true, true));
    QVERIFY(!stack.setMapped(4, true, true));
    QVERIFY(stack.windows().at(3).mapped);
    QVERIFY(stack.toBottom(4));
    QVERIFY(stack.toTop(2));
    QCOMPARE(idsOf(stack), (QList<quint32> {4, 3, 1, 2}));

    QVERIFY(stack.remove(3)); // destroyed, or taken into a window manager's frame
    QVERIFY(!stack.remove(3));
    QVERIFY(!stack.setMapped(3, true, false));
    QCOMPARE(idsOf(stack), (QList<quint32> {4, 1, 2}));
}

// What each of the desktop's windows is to the banner, and so where the banner goes: the
// banner is window 1, a window of another program 2, and window 3 lies on top of both.
void TestStacking::kindsOfWindows_data()
{
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<bool>("overrideRedirect");
    QTest::addColumn<bool>("inputOnly");
    QTest::addColumn<bool>("managersOwn");
    QTest::addColumn<QList<quint32>>("dialogs");
    QTest::addColumn<QList<quint32>>("peers");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");

    const QList<quint32> none;
    QTest::newRow("a menu") << true << true << false << false << none << none << int(Kind::Popup)
                            << int(Placement::Stay);
    QTest::newRow("a window raised above it")
        << true << false << false << false << none << none << int(Kind::Window) << int(Placement::Top);
    QTest::newRow("a menu not shown") << false << true << false << false << none << none << int(Kind::Ignored)
                                      << int(Placement::Stay);
    // A window manager draws its menus, window lists and on-screen displays in windows of
    // its own, which it need not keep from itself with override-redirect.
    QTest::newRow("the window manager's menu")
        << true << false << false << true << none << none << int(Kind::Popup) << int(Placement::Stay);
    // GNOME's window manager keeps such a guard over the whole screen: a banner below it
    // would be seen and could never be clicked.
    QTest::newRow("an input-only guard over the screen")
        << true << true << true << false << none << none << int(Kind::Ignored) << int(Placement::Stay);
    QTest::newRow("an own dialog") << true << false << false << false << QList<quint32> {3} << none
                                   << int(Kind::OwnDialog) << int(Placement::Stay);
    QTest::newRow("another copy's banner")
        << true << true << false << false << none << QList<quint32> {3} << int(Kind::Ignored) << int(Placement::Stay);
}

void TestStacking::kindsOfWindows()
{
    QFETCH(bool, mapped);
    QFETCH(bool, overrideRedirect);
    QFETCH(bool, inputOnly);
    QFETCH(bool, managersOwn);
    QFETCH(QList<quint32>, dialogs);
    QFETCH(QList<quint32>, peers);
    QFETCH(int, kind);
    QFETCH(int, mode);

    WindowStack stack;
    stack.reset({{2, true, false}, {1, true, true}, {3, mapped, overrideRedirect}});
    stack.setInputOnly(3, inputOnly);
    stack.setManagersOwn(3, managersOwn);
    const QList<Stacked> stacked = stack.stacked(1, dialogs, peers);
    QCOMPARE(stacked.size(), 3);
    QCOMPARE(int(stacked.at(0).kind), int(Kind::Window));
    QCOMPARE(int(stacked.at(1).kind), int(Kind::Banner));
    QCOMPARE(int(stacked.at(2).kind), kind);
    QCOMPARE(int(StackingRule::place(stacked).mode), mode);
}

QTEST_GUILESS_MAIN(TestStacking)
#include "TestStacking.moc"
