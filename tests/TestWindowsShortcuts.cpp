// The global shortcuts on Windows: a combination becomes a hot key, pressing it reports
// its action, and one that another program holds is refused in words for the user and
// leaves the action without any. Another program is played by this test's own thread,
// which registers hot keys of its own; the keys are pressed with SendInput, as a keyboard
// would press them.

#include "WindowsShortcuts.h"

#include <QSignalSpy>
#include <QtTest>

#include <windows.h>

#include <initializer_list>
#include <vector>

using Action = GlobalShortcuts::Action;

Q_DECLARE_METATYPE(GlobalShortcuts::Action)

namespace {

// Long enough for a key press to go through the system on a busy machine.
constexpr int GenerousMs = 30000;
// The id of the hot keys this test holds as "another program".
constexpr int OtherProgramsId = 0x7000;

QKeySequence keys(const char* text)
{
    return QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText);
}

// Presses the keys one after the other and lets them go in the other order.
bool press(std::initializer_list<WORD> virtualKeys)
{
    std::vector<INPUT> inputs;
    for (const WORD key : virtualKeys) {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = virtualKeys.end(); key != virtualKeys.begin();) {
        --key;
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    return SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Whether another program could register the combination now; it is released at once.
bool isFree(UINT modifiers, UINT key)
{
    if (!RegisterHotKey(nullptr, OtherProgramsId, modifiers, key)) {
        return false;
    }
    UnregisterHotKey(nullptr, OtherProgramsId);
    return true;
}

} // namespace

class TestWindowsShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void pressedCombinationIsReported();
    void combinationOfAnotherProgramIsRefused();
    void failedBindLeavesNone();
    void oneCombinationPerCommand();
    void emptySequenceReleases();
    void keysOfEveryKind_data();
    void keysOfEveryKind();
    void destructionReleasesAll();
};

void TestWindowsShortcuts::pressedCombinationIsReported()
{
    WindowsShortcuts shortcuts;
    QVERIFY(shortcuts.canGrab());
    QCOMPARE(shortcuts.whyNot(), QString());
    QSignalSpy activated(&shortcuts, &GlobalShortcuts::activated);
    QCOMPARE(shortcuts.bind(Action::NextLine, keys("Ctrl+Alt+F9")), QString());
    QCOMPARE(shortcuts.boundTo(Action::NextLine), keys("Ctrl+Alt+F9"));

    QVERIFY(press({VK_CONTROL, VK_MENU, VK_F9}));
    QVERIFY2(activated.wait(GenerousMs), "the hot key was not reported");
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.constFirst().constFirst().value<Action>(), Action::NextLine);
}

void TestWindowsShortcuts::combinationOfAnotherProgramIsRefused()
{
    QVERIFY(RegisterHotKey(nullptr, OtherProgramsId, MOD_CONTROL | MOD_ALT, 'M'));
    WindowsShortcuts shortcuts;
    QCOMPARE(shortcuts.bind(Action::ToggleBanner, keys("Ctrl+Alt+M")),
             QStringLiteral("Ctrl+Alt+M 已被其他程序或系统占用"));
    QCOMPARE(shortcuts.boundTo(Action::ToggleBanner), QKeySequence());

    UnregisterHotKey(nullptr, OtherProgramsId);
    QCOMPARE(shortcuts.bind(Action::ToggleBanner, keys("Ctrl+Alt+M")), QString());
    QCOMPARE(shortcuts.boundTo(Action::ToggleBanner), keys("Ctrl+Alt+M"));
    QVERIFY(!isFree(MOD_CONTROL | MOD_ALT, 'M'));
}

// The action's earlier combination is released as well: it has none.
void TestWindowsShortcuts::failedBindLeavesNone()
{
    WindowsShortcuts shortcuts;
    QCOMPARE(shortcuts.bind(Action::Pause, keys("Ctrl+Alt+P")), QString());
    QVERIFY(RegisterHotKey(nullptr, OtherProgramsId, MOD_CONTROL | MOD_SHIFT, 'P'));
    const QString problem = shortcuts.bind(Action::Pause, keys("Ctrl+Shift+P"));
    UnregisterHotKey(nullptr, OtherProgramsId);
    QCOMPARE(problem, QStringLiteral("Ctrl+Shift+P 已被其他程序或系统占用"));
    QCOMPARE(shortcuts.boundTo(Action::Pause), QKeySequence());
    QVERIFY(isFree(MOD_CONTROL | MOD_ALT, 'P'));
}

void TestWindowsShortcuts::oneCombinationPerCommand()
{
    WindowsShortcuts shortcuts;
    QCOMPARE(shortcuts.bind(Action::CopyLine, keys("Ctrl+Alt+C")), QString());
    QCOMPARE(shortcuts.bind(Action::NextLine, keys("Ctrl+Alt+C")), QStringLiteral("Ctrl+Alt+C 已用于另一个命令"));
    QCOMPARE(shortcuts.boundTo(Action::NextLine), QKeySequence());
    QCOMPARE(shortcuts.boundTo(Action::CopyLine), keys("Ctrl+Alt+C"));
    // Bound again to the same action, it stays.
    QCOMPARE(shortcuts.bind(Action::CopyLine, keys("Ctrl+Alt+C")), QString());
    QCOMPARE(shortcuts.boundTo(Action::CopyLine), keys("Ctrl+Alt+C"));
}

void TestWindowsShortcuts::emptySequenceReleases()
{
    WindowsShortcuts shortcuts;
    QCOMPARE(shortcuts.bind(Action::PreviousLine, keys("Ctrl+Alt+Left")), QString());
    QVERIFY(!isFree(MOD_CONTROL | MOD_ALT, VK_LEFT));
    QCOMPARE(shortcuts.bind(Action::PreviousLine, QKeySequence()), QString());
    QCOMPARE(shortcuts.boundTo(Action::PreviousLine), QKeySequence());
    QVERIFY(isFree(MOD_CONTROL | MOD_ALT, VK_LEFT));
}

void TestWindowsShortcuts::keysOfEveryKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("modifiers");
    QTest::addColumn<uint>("key");
    QTest::newRow("letter") << "Ctrl+Alt+Q" << uint(MOD_CONTROL | MOD_ALT) << uint('Q');
    QTest::newRow("digit") << "Ctrl+Alt+7" << uint(MOD_CONTROL | MOD_ALT) << uint('7');
    QTest::newRow("F24") << "Ctrl+F24" << uint(MOD_CONTROL) << uint(VK_F24);
    QTest::newRow("space") << "Ctrl+Shift+Space" << uint(MOD_CONTROL | MOD_SHIFT) << uint(VK_SPACE);
    QTest::newRow("page down") << "Ctrl+Alt+PgDown" << uint(MOD_CONTROL | MOD_ALT) << uint(VK_NEXT);
    QTest::newRow("pause") << "Ctrl+Pause" << uint(MOD_CONTROL) << uint(VK_PAUSE);
    QTest::newRow("keypad digit") << "Ctrl+Alt+Num+5" << uint(MOD_CONTROL | MOD_ALT) << uint(VK_NUMPAD5);
    QTest::newRow("keypad plus") << "Ctrl+Alt+Num++" << uint(MOD_CONTROL | MOD_ALT) << uint(VK_ADD);
    QTest::newRow("Windows key") << "Meta+Alt+B" << uint(MOD_WIN | MOD_ALT) << uint('B');
    QTest::newRow("punctuation") << "Ctrl+Alt+;" << uint(MOD_CONTROL | MOD_ALT) << uint(LOBYTE(VkKeyScanW(L';')));
}

// Each combination is registered with the key and modifiers Windows knows it by: another
// program can no longer have it.
void TestWindowsShortcuts::keysOfEveryKind()
{
    QFETCH(QString, text);
    QFETCH(uint, modifiers);
    QFETCH(uint, key);
    QVERIFY(isFree(modifiers, key));
    WindowsShortcuts shortcuts;
    const QKeySequence sequence(text, QKeySequence::PortableText);
    QCOMPARE(shortcuts.bind(Action::NextLine, sequence), QString());
    QCOMPARE(shortcuts.boundTo(Action::NextLine), sequence);
    QVERIFY(!isFree(modifiers, key));
}

void TestWindowsShortcuts::destructionReleasesAll()
{
    {
        WindowsShortcuts shortcuts;
        QCOMPARE(shortcuts.bind(Action::ToggleBanner, keys("Ctrl+Alt+T")), QString());
        QCOMPARE(shortcuts.bind(Action::CopyLine, keys("Ctrl+Alt+Y")), QString());
        QVERIFY(!isFree(MOD_CONTROL | MOD_ALT, 'T'));
    }
    QVERIFY(isFree(MOD_CONTROL | MOD_ALT, 'T'));
    QVERIFY(isFree(MOD_CONTROL | MOD_ALT, 'Y'));
}

QTEST_MAIN(TestWindowsShortcuts)
#include "TestWindowsShortcuts.moc"
