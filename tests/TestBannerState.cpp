// When the banner shows and what the tray tip says above its line: the user's choices
// (the options window, hiding, a pause, "全屏时隐藏(&F)", "免打扰时隐藏(&D)") joined with
// what the desktop says (a full-screen window, do-not-disturb); and when a locked band fades.

#include "BannerState.h"

#include <QtTest>

using BannerState::Conditions;

Q_DECLARE_METATYPE(BannerState::Conditions)

class TestBannerState : public QObject
{
    Q_OBJECT

private slots:
    void shownAndTip_data();
    void shownAndTip();
    void fade_data();
    void fade();
};

namespace {

Conditions busyOnly()
{
    Conditions c;
    c.busy = true;
    return c;
}

} // namespace

void TestBannerState::shownAndTip_data()
{
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("tipHead");

    const QString busy = QStringLiteral("免打扰中，已隐藏\n");
    const QString paused = QStringLiteral("已暂停，直到继续\n");
    Conditions c;
    QTest::newRow("nothing") << c << true << QString();

    c = busyOnly();
    QTest::newRow("do-not-disturb") << c << false << busy;
    c.hideWhenBusy = false;
    QTest::newRow("do-not-disturb, not wanted") << c << true << QString();

    c = busyOnly();
    c.paused = true;
    QTest::newRow("do-not-disturb and paused") << c << false << busy + paused;
    c.busy = false;
    QTest::newRow("paused") << c << false << paused;

    c = Conditions();
    c.fullScreen = true;
    QTest::newRow("full screen, not wanted") << c << true << QString();
    c.hideInFullScreen = true;
    QTest::newRow("full screen") << c << false << QString();
    c.busy = true;
    QTest::newRow("full screen and do-not-disturb") << c << false << busy;
    c.busy = false;
    c.fullScreen = false;
    QTest::newRow("full screen wanted, none there") << c << true << QString();

    c = busyOnly();
    c.optionsShown = true;
    QTest::newRow("options window and do-not-disturb") << c << false << busy;
    c = Conditions();
    c.hiddenByUser = true;
    QTest::newRow("hidden by the user") << c << false << QString();
}

// Any one reason hides the banner; do-not-disturb counts only while the user wants it, and
// the tip says so first, then the pause.
void TestBannerState::shownAndTip()
{
    QFETCH(Conditions, conditions);
    QFETCH(bool, shown);
    QFETCH(QString, tipHead);
    QCOMPARE(BannerState::isShown(conditions), shown);
    const QString pauseTip = conditions.paused ? QStringLiteral("已暂停，直到继续") : QString();
    QCOMPARE(BannerState::tipHead(conditions, pauseTip), tipHead);
}

void TestBannerState::fade_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("pointerOver");
    QTest::addColumn<bool>("faded");
    QTest::newRow("locked, pointer on it") << true << true << true;
    QTest::newRow("locked, pointer away") << true << false << false;
    QTest::newRow("unlocked, pointer on it") << false << true << false;
}

void TestBannerState::fade()
{
    QFETCH(bool, locked);
    QFETCH(bool, pointerOver);
    QFETCH(bool, faded);
    QCOMPARE(BannerState::isFaded(locked, pointerOver), faded);
}

QTEST_GUILESS_MAIN(TestBannerState)
#include "TestBannerState.moc"
