// The global shortcuts: the dialog that sets them (offscreen, on a platform whose answers
// the test sets), the platform that binds nothing, and the X11 platform on an Xvfb of the
// test's own, its keys pressed with xdotool as a user's keyboard would press them.

#include "Dialogs.h"
#include "GlobalShortcuts.h"
#include "Platform.h"
#include "ProgramUnderTest.h"
#include "ShortcutsDialog.h"
#include "UnavailableShortcuts.h"

#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

#ifdef MOTTOBAR_HAVE_XCB
#include "KeyRepeatFilter.h"
#include "VirtualDisplay.h"
#include "X11Shortcuts.h"

#include <QStandardPaths>

#include <cstdlib>
#include <xcb/xcb.h>
#endif

using Action = GlobalShortcuts::Action;

namespace {

QKeySequence keys(const QString& text)
{
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

QString heldText(const QKeySequence& sequence)
{
    return sequence.toString(QKeySequence::NativeText) + QStringLiteral(" 已被其他程序占用");
}

// A platform whose answers the test sets: the combinations other programs hold, whether
// anything can be bound and why not. Like the real ones it gives a combination to one
// action only and keeps the earlier combination when a new one fails.
class FakeShortcuts : public GlobalShortcuts
{
public:
    bool grabbable = true;
    QString note;
    QStringList held; // in portable text
    std::array<QKeySequence, ActionCount> bound;
    int binds = 0;

    bool canGrab() const override { return grabbable; }
    QString whyNot() const override { return note; }
    QKeySequence boundTo(Action action) const override { return bound[size_t(action)]; }

    QString bind(Action action, const QKeySequence& sequence) override
    {
        ++binds;
        const QKeySequence first = sequence.isEmpty() ? QKeySequence() : QKeySequence(sequence[0]);
        if (!first.isEmpty()) {
            if (!grabbable) {
                return note;
            }
            if (held.contains(first.toString())) {
                return heldText(first);
            }
            for (const QKeySequence& other : bound) {
                if (other == first && other != bound[size_t(action)]) {
                    return QStringLiteral("bound twice");
                }
            }
        }
        bound[size_t(action)] = first;
        return {};
    }

    ShortcutTexts texts() const
    {
        ShortcutTexts texts;
        for (size_t i = 0; i < bound.size(); ++i) {
            texts[i] = bound[i].toString();
        }
        return texts;
    }
};

QString key(Action action)
{
    return GlobalShortcuts::settingsKey(action);
}

QKeySequenceEdit* fieldOf(const QDialog& dialog, Action action)
{
    return dialog.findChild<QKeySequenceEdit*>(QStringLiteral("edt_") + key(action));
}

QLabel* problemOf(const QDialog& dialog, Action action)
{
    return dialog.findChild<QLabel*>(QStringLiteral("lbl_") + key(action) + QStringLiteral("Problem"));
}

QPushButton* clearButtonOf(const QDialog& dialog, Action action)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("btn_") + key(action) + QStringLiteral("Clear"));
}

void leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

// Presses the combinations of the text in the field, one after the other.
void type(QKeySequenceEdit* field, const QString& text)
{
    const QKeySequence sequence = keys(text);
    for (int i = 0; i < sequence.count(); ++i) {
        QTest::keyClick(field, sequence[i].key(), sequence[i].keyboardModifiers());
    }
}

// Types the combinations and leaves the field, as a user who tabs on.
void enter(const QDialog& dialog, Action action, const QString& text)
{
    QKeySequenceEdit* field = fieldOf(dialog, action);
    QVERIFY(field);
    type(field, text);
    leave(field);
}

QStringList listOf(const ShortcutTexts& texts)
{
    return QStringList(texts.begin(), texts.end());
}

// The X modifier masks of CapsLock, NumLock (Mod2 in Xvfb) and ScrollLock (Mod3, once the
// test has put it there).
constexpr quint16 CapsLockMask = 0x02;
constexpr quint16 NumLockMask = 0x10;
constexpr quint16 ScrollLockMask = 0x20;
constexpr quint16 Mod5Mask = 0x80;

#ifdef MOTTOBAR_HAVE_XCB
template<typename T> struct FreeReply
{
    void operator()(T* reply) const { std::free(reply); }
};
template<typename T> using Reply = std::unique_ptr<T, FreeReply<T>>;

constexpr quint16 ControlAlt = 0x04 | 0x08;

// Another X program: a plain connection that grabs keys of its own and reads the
// keyboard's state.
class XClient
{
public:
    explicit XClient(const QString& display)
        : m_c(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (!xcb_connection_has_error(m_c)) {
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        }
    }
    ~XClient() { xcb_disconnect(m_c); }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool isValid() const { return m_root != XCB_WINDOW_NONE; }

    // The key that carries the symbol on its first level.
    xcb_keycode_t keycodeOf(xcb_keysym_t sym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        const auto cookie
            = xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1));
        Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(m_c, cookie, nullptr));
        if (!mapping) {
            return 0;
        }
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int count = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
        for (int i = 0; i < count; i += mapping->keysyms_per_keycode) {
            if (syms[i] == sym) {
                return xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
            }
        }
        return 0;
    }

    // True when the server lets this program have the combination.
    bool grab(xcb_keycode_t keycode, quint16 modifiers) const
    {
        const auto cookie
            = xcb_grab_key_checked(m_c, 1, m_root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        Reply<xcb_generic_error_t> error(xcb_request_check(m_c, cookie));
        return !error;
    }

    // True when the combination is free: the probe's grab is let go before it returns.
    bool isFree(xcb_keycode_t keycode, quint16 modifiers) const
    {
        if (!grab(keycode, modifiers)) {
            return false;
        }
        Reply<xcb_generic_error_t> error(
            xcb_request_check(m_c, xcb_ungrab_key_checked(m_c, keycode, m_root, modifiers)));
        return true;
    }

    // The modifiers in effect, locks included.
    quint16 modifierState() const
    {
        Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(m_c, xcb_query_pointer(m_c, m_root), nullptr));
        return pointer ? quint16(pointer->mask & 0xFF) : 0;
    }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

// The modifiers with every choice of the three locks.
QList<quint16> withEveryLock(quint16 modifiers)
{
    QList<quint16> variants;
    for (int choice = 0; choice < 8; ++choice) {
        variants.append(quint16(modifiers | ((choice & 1) ? CapsLockMask : 0) | ((choice & 2) ? NumLockMask : 0)
                                | ((choice & 4) ? ScrollLockMask : 0)));
    }
    return variants;
}
#endif

} // namespace

class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void dialogRows_data();
    void dialogRows();
    void bindsAtOnce_data();
    void bindsAtOnce();
    void anotherCommandsRefused_data();
    void anotherCommandsRefused();
    void onlyFirstCombinationKept_data();
    void onlyFirstCombinationKept();
    void cancelBindsBack_data();
    void cancelBindsBack();
    void okGivesTextsToSave();
    void savedButNotBound_data();
    void savedButNotBound();
    void noteAndCommands_data();
    void noteAndCommands();
    void linesNeverCutOff_data();
    void linesNeverCutOff();
    void startUpWarning();
    void elsewhereNothingIsBound();

    void keyRepeat_data();
    void keyRepeat();
    void x11Activates_data();
    void x11Activates();
    void x11HeldByAnotherProgram_data();
    void x11HeldByAnotherProgram();
    void x11Releases_data();
    void x11Releases();
    void x11FollowsKeyboardChanges();
    void x11KeysItCannotBind_data();
    void x11KeysItCannotBind();
    void x11WaylandNote_data();
    void x11WaylandNote();

private:
    bool needX11();
    bool xdotool(const QStringList& args) const;
    void releaseLocks();

    QString m_noX11; // why the X11 tests cannot run
#ifdef MOTTOBAR_HAVE_XCB
    VirtualDisplay m_display;
    std::unique_ptr<XClient> m_observer;
#endif
};

void TestShortcuts::initTestCase()
{
#ifdef MOTTOBAR_HAVE_XCB
    for (const char* tool : {"Xvfb", "xdotool", "xdpyinfo", "xmodmap"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_noX11 = QStringLiteral("%1 is not installed (scripts/deps test installs it)").arg(QLatin1String(tool));
            return;
        }
    }
    if (!m_display.start(&m_noX11)) {
        return;
    }
    // Xvfb's keyboard puts ScrollLock on no modifier; some keyboard layouts put it on Mod3.
    if (!m_display.run(QStringLiteral("xmodmap"), {QStringLiteral("-e"), QStringLiteral("add mod3 = Scroll_Lock")})) {
        m_noX11 = QStringLiteral("xmodmap cannot put ScrollLock on Mod3");
        return;
    }
    m_observer = std::make_unique<XClient>(m_display.name());
    if (!m_observer->isValid()) {
        m_noX11 = QStringLiteral("no connection to Xvfb on %1").arg(m_display.name());
    }
#else
    m_noX11 = QStringLiteral("the X11 shortcuts are built only where xcb is found");
#endif
}

void TestShortcuts::cleanup()
{
    releaseLocks();
}

// Whether the X11 tests can run; a missing tool skips them on a developer's machine and
// fails them on CI, so that CI never passes without them.
bool TestShortcuts::needX11()
{
    if (m_noX11.isEmpty()) {
        return true;
    }
    if (qgetenv("CI") == "true") {
        QTest::qFail(qPrintable(m_noX11), __FILE__, __LINE__);
    } else {
        QTest::qSkip(qPrintable(m_noX11), __FILE__, __LINE__);
    }
    return false;
}

bool TestShortcuts::xdotool(const QStringList& args) const
{
#ifdef MOTTOBAR_HAVE_XCB
    return m_display.run(QStringLiteral("xdotool"), args);
#else
    Q_UNUSED(args);
    return false;
#endif
}

// Turns off every lock a test turned on.
void TestShortcuts::releaseLocks()
{
#ifdef MOTTOBAR_HAVE_XCB
    if (!m_observer || !m_observer->isValid()) {
        return;
    }
    const std::pair<quint16, const char*> locks[]
        = {{CapsLockMask, "Caps_Lock"}, {NumLockMask, "Num_Lock"}, {ScrollLockMask, "Scroll_Lock"}};
    for (const auto& [mask, name] : locks) {
        if (m_observer->modifierState() & mask) {
            QVERIFY(xdotool({QStringLiteral("key"), QString::fromLatin1(name)}));
            QTRY_COMPARE(m_observer->modifierState() & mask, 0);
        }
    }
#endif
}

void TestShortcuts::dialogRows_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("label");

    QTest::newRow("ToggleBanner") << Action::ToggleBanner << QStringLiteral("显示/隐藏横幅");
    QTest::newRow("NextLine") << Action::NextLine << QStringLiteral("下一条");
    QTest::newRow("PreviousLine") << Action::PreviousLine << QStringLiteral("上一条");
    QTest::newRow("Pause") << Action::Pause << QStringLiteral("暂停/继续");
    QTest::newRow("CopyLine") << Action::CopyLine << QStringLiteral("复制当前这一条");
    QTest::newRow("Favorite") << Action::Favorite << QStringLiteral("收藏这一条");
    QTest::newRow("Lock") << Action::Lock << QStringLiteral("锁定/解锁横幅");
}

// Each command has its row: its name on the field's label, the field with what is bound,
// "清除", and a problem line that stays hidden while there is none.
void TestShortcuts::dialogRows()
{
    QFETCH(Action, action);
    QFETCH(QString, label);

    FakeShortcuts shortcuts;
    shortcuts.bound[size_t(action)] = keys(QStringLiteral("Ctrl+Alt+M"));
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("ShortcutsDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("快捷键"));

    QKeySequenceEdit* field = fieldOf(dialog, action);
    QVERIFY(field);
    QCOMPARE(field->keySequence(), keys(QStringLiteral("Ctrl+Alt+M")));
    QLabel* name = nullptr;
    for (QLabel* each : dialog.findChildren<QLabel*>()) {
        if (each->buddy() == field) {
            name = each;
        }
    }
    QVERIFY(name);
    QCOMPARE(name->text(), label);
    QVERIFY(clearButtonOf(dialog, action));
    QCOMPARE(clearButtonOf(dialog, action)->text(), QStringLiteral("清除"));
    QVERIFY(problemOf(dialog, action));
    QVERIFY(!problemOf(dialog, action)->isVisible());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btn_OK"))->text(), QStringLiteral("确定"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("btn_Cancel"))->text(), QStringLiteral("取消"));
}

void TestShortcuts::bindsAtOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("asked"); // whether the platform was asked

    // "显示/隐藏横幅" starts with Ctrl+Alt+B, "下一条" with Ctrl+Alt+N.
    QTest::newRow("free") << QStringLiteral("Ctrl+Alt+M") << QStringList() << QStringLiteral("Ctrl+Alt+M") << QString()
                          << true;
    QTest::newRow("held by another program")
        << QStringLiteral("Ctrl+Alt+M") << QStringList {QStringLiteral("Ctrl+Alt+M")} << QStringLiteral("Ctrl+Alt+B")
        << heldText(keys(QStringLiteral("Ctrl+Alt+M"))) << true;
    QTest::newRow("another command's") << QStringLiteral("Ctrl+Alt+N") << QStringList() << QStringLiteral("Ctrl+Alt+B")
                                       << QStringLiteral("Ctrl+Alt+N 已用于“下一条”") << false;
    QTest::newRow("a letter alone") << QStringLiteral("M") << QStringList() << QStringLiteral("Ctrl+Alt+B")
                                    << QStringLiteral("单独的 M 会妨碍打字：请和 Ctrl 或 Alt 一起按") << false;
    QTest::newRow("a function key alone")
        << QStringLiteral("F12") << QStringList() << QStringLiteral("F12") << QString() << true;
}

// A combination set in a field is bound at once; what went wrong shows in its row, and
// the field goes back to what is bound.
void TestShortcuts::bindsAtOnce()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, held);
    QFETCH(QString, bound);
    QFETCH(QString, problem);
    QFETCH(bool, asked);

    FakeShortcuts shortcuts;
    shortcuts.held = held;
    shortcuts.bound[size_t(Action::ToggleBanner)] = keys(QStringLiteral("Ctrl+Alt+B"));
    shortcuts.bound[size_t(Action::NextLine)] = keys(QStringLiteral("Ctrl+Alt+N"));
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    dialog.show();

    enter(dialog, Action::ToggleBanner, typed);
    QCOMPARE(shortcuts.boundTo(Action::ToggleBanner), keys(bound));
    QCOMPARE(shortcuts.binds, asked ? 1 : 0);
    QCOMPARE(fieldOf(dialog, Action::ToggleBanner)->keySequence(), keys(bound));
    QCOMPARE(problemOf(dialog, Action::ToggleBanner)->text(), problem);
    QCOMPARE(problemOf(dialog, Action::ToggleBanner)->isVisible(), !problem.isEmpty());
    QCOMPARE(shortcuts.boundTo(Action::NextLine), keys(QStringLiteral("Ctrl+Alt+N")));
}

void TestShortcuts::anotherCommandsRefused_data()
{
    QTest::addColumn<Action>("action"); // the row edited
    QTest::addColumn<int>("clearedFirst"); // the command whose 清除 is clicked first, or -1
    QTest::addColumn<QStringList>("typed"); // one combination after the other, leaving the field each time
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("saved"); // what "确定" gives to save

    // "显示/隐藏横幅" starts with Ctrl+Alt+B, "下一条" with Ctrl+Alt+N, "锁定/解锁横幅" with
    // Ctrl+Alt+L.
    const QString b = QStringLiteral("Ctrl+Alt+B");
    const QString n = QStringLiteral("Ctrl+Alt+N");
    const QString l = QStringLiteral("Ctrl+Alt+L");
    const QString m = QStringLiteral("Ctrl+Alt+M");
    const QStringList opening {b, n, QString(), QString(), QString(), QString(), l};
    const auto usedBy = [](const QString& combination, const QString& label) {
        return QStringLiteral("%1 已用于“%2”").arg(keys(combination).toString(QKeySequence::NativeText), label);
    };

    QTest::newRow("下一条's") << Action::ToggleBanner << -1 << QStringList {n} << b
                              << usedBy(n, QStringLiteral("下一条")) << opening;
    QTest::newRow("锁定/解锁横幅's, in a row without one")
        << Action::Pause << -1 << QStringList {l} << QString() << usedBy(l, QStringLiteral("锁定/解锁横幅")) << opening;
    QTest::newRow("refused, then its own again")
        << Action::ToggleBanner << -1 << QStringList {n, b} << b << QString() << opening;
    QTest::newRow("refused, then a free one") << Action::ToggleBanner << -1 << QStringList {n, m} << m << QString()
                                              << QStringList {m, n, QString(), QString(), QString(), QString(), l};
    QTest::newRow("freed by 清除") << Action::ToggleBanner << int(Action::NextLine) << QStringList {n} << n << QString()
                                   << QStringList {n, QString(), QString(), QString(), QString(), QString(), l};
}

// A combination another command holds is refused in the row being edited, naming that
// command; the field goes back to what it held, nothing is bound or saved for it, and the
// other command's row is left as it was. 清除 lets a combination go for another command.
void TestShortcuts::anotherCommandsRefused()
{
    QFETCH(Action, action);
    QFETCH(int, clearedFirst);
    QFETCH(QStringList, typed);
    QFETCH(QString, bound);
    QFETCH(QString, problem);
    QFETCH(QStringList, saved);

    FakeShortcuts shortcuts;
    shortcuts.bound[size_t(Action::ToggleBanner)] = keys(QStringLiteral("Ctrl+Alt+B"));
    shortcuts.bound[size_t(Action::NextLine)] = keys(QStringLiteral("Ctrl+Alt+N"));
    shortcuts.bound[size_t(Action::Lock)] = keys(QStringLiteral("Ctrl+Alt+L"));
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    dialog.show();

    if (clearedFirst >= 0) {
        QTest::mouseClick(clearButtonOf(dialog, Action(clearedFirst)), Qt::LeftButton);
    }
    for (const QString& combination : typed) {
        enter(dialog, action, combination);
    }
    QCOMPARE(shortcuts.boundTo(action), keys(bound));
    QCOMPARE(fieldOf(dialog, action)->keySequence(), keys(bound));
    QCOMPARE(problemOf(dialog, action)->text(), problem);
    QCOMPARE(problemOf(dialog, action)->isVisible(), !problem.isEmpty());
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        if (Action(i) == action) {
            continue;
        }
        const QKeySequence own = keys(saved.at(i));
        QCOMPARE(shortcuts.boundTo(Action(i)), own);
        QCOMPARE(fieldOf(dialog, Action(i))->keySequence(), own);
        QVERIFY(!problemOf(dialog, Action(i))->isVisible());
    }

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_OK")), Qt::LeftButton);
    QCOMPARE(listOf(dialog.chosenTexts()), saved);
}

void TestShortcuts::onlyFirstCombinationKept_data()
{
    QTest::addColumn<bool>("waits");

    QTest::newRow("leaving the field") << false;
    QTest::newRow("waiting") << true;
}

// The field takes up to four combinations; the first is the shortcut, whether the user
// leaves the field or waits until it stops listening.
void TestShortcuts::onlyFirstCombinationKept()
{
    QFETCH(bool, waits);

    FakeShortcuts shortcuts;
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    dialog.show();
    QKeySequenceEdit* field = fieldOf(dialog, Action::Pause);
    type(field, QStringLiteral("Ctrl+Alt+M, Ctrl+Alt+N"));
    if (!waits) {
        leave(field);
    }
    QTRY_COMPARE(shortcuts.boundTo(Action::Pause), keys(QStringLiteral("Ctrl+Alt+M")));
    QCOMPARE(field->keySequence(), keys(QStringLiteral("Ctrl+Alt+M")));
    QCOMPARE(shortcuts.binds, 1);
}

void TestShortcuts::cancelBindsBack_data()
{
    QTest::addColumn<bool>("closeBox");

    QTest::newRow("取消") << false;
    QTest::newRow("close box") << true;
}

// Two commands swap their combinations and a third gets one; cancelling binds back what
// was bound when the dialog opened.
void TestShortcuts::cancelBindsBack()
{
    QFETCH(bool, closeBox);

    FakeShortcuts shortcuts;
    shortcuts.bound[size_t(Action::ToggleBanner)] = keys(QStringLiteral("Ctrl+Alt+B"));
    shortcuts.bound[size_t(Action::NextLine)] = keys(QStringLiteral("Ctrl+Alt+N"));
    const auto opening = shortcuts.bound;
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    dialog.show();

    QTest::mouseClick(clearButtonOf(dialog, Action::ToggleBanner), Qt::LeftButton);
    enter(dialog, Action::NextLine, QStringLiteral("Ctrl+Alt+B"));
    enter(dialog, Action::ToggleBanner, QStringLiteral("Ctrl+Alt+N"));
    enter(dialog, Action::PreviousLine, QStringLiteral("Ctrl+Alt+P"));
    QCOMPARE(shortcuts.boundTo(Action::ToggleBanner), keys(QStringLiteral("Ctrl+Alt+N")));
    QCOMPARE(shortcuts.boundTo(Action::NextLine), keys(QStringLiteral("Ctrl+Alt+B")));

    if (closeBox) {
        dialog.close();
    } else {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_Cancel")), Qt::LeftButton);
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(shortcuts.bound, opening);
}

// "确定" keeps what is bound and gives the texts to save: those the user set or cleared,
// and the saved ones of the commands left alone.
void TestShortcuts::okGivesTextsToSave()
{
    FakeShortcuts shortcuts;
    shortcuts.bound[size_t(Action::ToggleBanner)] = keys(QStringLiteral("Ctrl+Alt+B"));
    shortcuts.bound[size_t(Action::NextLine)] = keys(QStringLiteral("Ctrl+Alt+N"));
    shortcuts.bound[size_t(Action::CopyLine)] = keys(QStringLiteral("Ctrl+Alt+C"));
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    QList<ShortcutTexts> chosen;
    connect(&dialog, &ShortcutsDialog::chosen, this, [&](const ShortcutTexts& texts) { chosen.append(texts); });
    dialog.show();

    enter(dialog, Action::PreviousLine, QStringLiteral("Meta+Left"));
    QTest::mouseClick(clearButtonOf(dialog, Action::NextLine), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_OK")), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList expected {QStringLiteral("Ctrl+Alt+B"),
                                QString(),
                                QStringLiteral("Meta+Left"),
                                QString(),
                                QStringLiteral("Ctrl+Alt+C"),
                                QString(),
                                QString()};
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(listOf(chosen.first()), expected);
    QCOMPARE(listOf(dialog.chosenTexts()), expected);
    QCOMPARE(listOf(shortcuts.texts()), expected);
}

void TestShortcuts::savedButNotBound_data()
{
    QTest::addColumn<bool>("stillHeld");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("toSave");

    const QString m = QStringLiteral("Ctrl+Alt+M");
    const QString held = heldText(keys(m));
    QTest::newRow("still held, left alone") << true << false << held << QString() << m;
    QTest::newRow("still held, cleared") << true << true << QString() << QString() << QString();
    QTest::newRow("free again") << false << false << QString() << m << m;
}

// A saved combination another program held when the program started is tried again
// when the dialog opens. Still held, its row says so, and it stays in the settings
// unless the user clears it.
void TestShortcuts::savedButNotBound()
{
    QFETCH(bool, stillHeld);
    QFETCH(bool, cleared);
    QFETCH(QString, problem);
    QFETCH(QString, bound);
    QFETCH(QString, toSave);

    FakeShortcuts shortcuts;
    if (stillHeld) {
        shortcuts.held << QStringLiteral("Ctrl+Alt+M");
    }
    ShortcutTexts saved;
    saved[size_t(Action::ToggleBanner)] = QStringLiteral("Ctrl+Alt+M");
    ShortcutsDialog dialog(shortcuts, saved);
    dialog.show();
    if (cleared) {
        QCOMPARE(problemOf(dialog, Action::ToggleBanner)->text(), heldText(keys(QStringLiteral("Ctrl+Alt+M"))));
        QTest::mouseClick(clearButtonOf(dialog, Action::ToggleBanner), Qt::LeftButton);
    }

    QCOMPARE(problemOf(dialog, Action::ToggleBanner)->text(), problem);
    QCOMPARE(shortcuts.boundTo(Action::ToggleBanner), keys(bound));
    QCOMPARE(fieldOf(dialog, Action::ToggleBanner)->keySequence(), keys(bound));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_OK")), Qt::LeftButton);
    QCOMPARE(dialog.chosenTexts()[size_t(Action::ToggleBanner)], toSave);
}

void TestShortcuts::noteAndCommands_data()
{
    QTest::addColumn<bool>("grabbable");
    QTest::addColumn<QString>("note");

    QTest::newRow("X11") << true << QString();
    QTest::newRow("XWayland") << true << QStringLiteral("只在 X 程序的窗口有焦点时才起作用");
    QTest::newRow("Wayland") << false << QStringLiteral("这里不能设置全局快捷键");
}

// Where the platform has something to say, the dialog shows it above the fields with the
// commands to bind in the desktop's own settings; where nothing can be bound, the fields
// are off.
void TestShortcuts::noteAndCommands()
{
    QFETCH(bool, grabbable);
    QFETCH(QString, note);

    FakeShortcuts shortcuts;
    shortcuts.grabbable = grabbable;
    shortcuts.note = note;
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    dialog.show();

    auto* noteLabel = dialog.findChild<QLabel*>(QStringLiteral("lbl_ShortcutsNote"));
    auto* commands = dialog.findChild<QLabel*>(QStringLiteral("lbl_ShortcutsCommands"));
    QCOMPARE(noteLabel && noteLabel->isVisible(), !note.isEmpty());
    QCOMPARE(commands && commands->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) {
        QCOMPARE(noteLabel->text(), note);
        QStringList lines {QStringLiteral("mottobar --toggle"),
                           QStringLiteral("mottobar --next"),
                           QStringLiteral("mottobar --previous"),
                           QStringLiteral("mottobar --pause"),
                           QStringLiteral("mottobar --resume")};
        if (!OnWindows) {
            lines << QStringLiteral("mottobar --current | wl-copy");
        }
        for (const QString& line : lines) {
            QVERIFY2(commands->text().contains(line), qPrintable(line));
        }
    }
    for (int i = 0; i < GlobalShortcuts::ActionCount; ++i) {
        QCOMPARE(fieldOf(dialog, Action(i))->isEnabled(), grabbable);
        QCOMPARE(clearButtonOf(dialog, Action(i))->isEnabled(), grabbable);
    }
}

void TestShortcuts::linesNeverCutOff_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<qreal>("fontScale");
    QTest::addColumn<bool>("problemShown");

    const QString waylandNote = UnavailableShortcuts().whyNot();
    const QString xwaylandNote = QStringLiteral(
        "这是 Wayland 会话，本程序经由 XWayland 运行：这里设的快捷键只在 X 程序的窗口有焦点时才起作用。"
        "要让它们处处可用，请在桌面环境自己的键盘快捷键设置中，把下面的命令绑定到组合键上。");
    QTest::newRow("Wayland note") << waylandNote << 1.0 << false;
    QTest::newRow("XWayland note, a large font") << xwaylandNote << 2.5 << false;
    QTest::newRow("XWayland note and a problem, a large font") << xwaylandNote << 2.5 << true;
}

// The note above the rows and the problem lines wrap, and at every width the dialog can
// be given, at a large font too, the dialog is tall enough for all their lines: each
// label has its height for its width, and none runs into the next.
void TestShortcuts::linesNeverCutOff()
{
    QFETCH(QString, note);
    QFETCH(qreal, fontScale);
    QFETCH(bool, problemShown);

    FakeShortcuts shortcuts;
    shortcuts.note = note;
    ShortcutsDialog dialog(shortcuts, shortcuts.texts());
    QFont font = dialog.font();
    font.setPointSizeF(font.pointSizeF() * fontScale);
    dialog.setFont(font);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (problemShown) {
        enter(dialog, Action::ToggleBanner, QStringLiteral("M"));
        QVERIFY(problemOf(dialog, Action::ToggleBanner)->isVisible());
    }

    QList<QLabel*> lines {dialog.findChild<QLabel*>(QStringLiteral("lbl_ShortcutsNote"))};
    QVERIFY(lines.first());
    QVERIFY(lines.first()->wordWrap());
    if (problemShown) {
        lines << problemOf(dialog, Action::ToggleBanner);
    }
    // What lies below each line in the dialog.
    const auto below = [&dialog](const QLabel* label) {
        int top = dialog.height();
        for (const QWidget* other : dialog.findChildren<QWidget*>()) {
            if (other != label && other->isVisible() && !other->isWindow() && other->parentWidget() == &dialog
                && other->geometry().top() > label->geometry().top()
                && other->geometry().left() < label->geometry().right()
                && other->geometry().right() > label->geometry().left()) {
                top = std::min(top, other->geometry().top());
            }
        }
        return top;
    };
    const auto cutOff = [&]() {
        QStringList faults;
        for (const QLabel* label : std::as_const(lines)) {
            const int needed = label->heightForWidth(label->width());
            if (label->height() < needed || label->geometry().bottom() >= below(label)) {
                faults << QStringLiteral("%1 is %2 high for %3, %4 at %5 wide, above %6 at %7")
                              .arg(label->objectName())
                              .arg(label->height())
                              .arg(needed)
                              .arg(label->geometry().bottom())
                              .arg(label->width())
                              .arg(below(label))
                              .arg(dialog.width());
            }
        }
        return faults.join(QLatin1String("; "));
    };

    const int narrowest = dialog.minimumWidth();
    for (int width = narrowest; width <= 2 * narrowest; width += narrowest / 4) {
        // As short as the user can make it at this width.
        dialog.resize(width, 1);
        QTRY_COMPARE(dialog.width(), width);
        QTRY_COMPARE(cutOff(), QString());
    }
}

// A saved combination that cannot be bound at start-up is told once start-up is over, in
// a warning that names the dialog as the tray menu shows it, in one kind of quotes.
void TestShortcuts::startUpWarning()
{
    if (OnWindows) {
        QSKIP("Windows binds the combination: there is nothing to tell");
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    QFile settings(dir.filePath(QStringLiteral("mottobar.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[ReadPosition]\r\nCombobox1.Text=q.txt\r\n[MainForm]\r\nAutoMerge=0\r\n"
                   "[Shortcuts]\r\nNextLine=Ctrl+Alt+N\r\nFavorite=Ctrl+Alt+V\r\n");
    settings.close();
    QFile quotes(dir.filePath(QStringLiteral("Data/q.txt")));
    QVERIFY(quotes.open(QIODevice::WriteOnly));
    quotes.write("a\r\nb\r\n");
    quotes.close();

    QStringList boxes;
    QList<QMessageBox::Icon> icons;
    Dialogs::setAnswerer([&](const QString& text, QMessageBox::Icon icon) {
        boxes << text;
        icons << icon;
        return QMessageBox::Ok;
    });
    const std::unique_ptr<void, void (*)(void*)> answerBack(this, [](void*) { Dialogs::setAnswerer(nullptr); });
    int endings = 0;
    ProgramUnderTest program(dir.filePath(QStringLiteral("mottobar")), &endings);
    QVERIFY(program.app->isStarted());
    QTRY_COMPARE(boxes.size(), 1);

    // Where nothing can be bound, the platform's reason once, for the first combination.
    const QString expected = QStringLiteral("以下快捷键未能启用：\n“%1”（下一条）：%2\n可在托盘菜单的“快捷键”中另设。")
                                 .arg(keys(QStringLiteral("Ctrl+Alt+N")).toString(QKeySequence::NativeText),
                                      UnavailableShortcuts().whyNot());
    QCOMPARE(boxes.first(), expected);
    QCOMPARE(icons.first(), QMessageBox::Warning);
    QVERIFY(program.mni_Shortcuts);
    QCOMPARE(program.mni_Shortcuts->text(), QStringLiteral("快捷键(&K)..."));
    QCOMPARE(endings, 0);
}

// Off X11 and Windows (Wayland; here the offscreen platform) nothing is bound, and the
// platform says why.
void TestShortcuts::elsewhereNothingIsBound()
{
    const std::unique_ptr<GlobalShortcuts> shortcuts
        = OnWindows ? std::make_unique<UnavailableShortcuts>() : GlobalShortcuts::create();
    QVERIFY(!shortcuts->canGrab());
    QVERIFY(shortcuts->whyNot().contains(QLatin1String("Wayland")));
    QCOMPARE(shortcuts->bind(Action::NextLine, keys(QStringLiteral("Ctrl+Alt+N"))), shortcuts->whyNot());
    QCOMPARE(shortcuts->bind(Action::NextLine, QKeySequence()), QString());
    QCOMPARE(shortcuts->boundTo(Action::NextLine), QKeySequence());
}

void TestShortcuts::keyRepeat_data()
{
    QTest::addColumn<QString>("events"); // P or R, key code @ time
    QTest::addColumn<int>("presses"); // presses of their own

    QTest::newRow("one press") << QStringLiteral("P58@100 R58@180") << 1;
    QTest::newRow("held down") << QStringLiteral("P58@100 R58@600 P58@600 R58@633 P58@633 R58@700") << 1;
    QTest::newRow("pressed twice") << QStringLiteral("P58@100 R58@180 P58@300 R58@380") << 2;
    QTest::newRow("another key as one is let go") << QStringLiteral("P58@100 R58@200 P59@200 R59@260") << 2;
}

// The X server repeats a held key as a release and a press at the same moment.
void TestShortcuts::keyRepeat()
{
#ifdef MOTTOBAR_HAVE_XCB
    QFETCH(QString, events);
    QFETCH(int, presses);

    KeyRepeatFilter filter;
    int own = 0;
    for (const QString& event : events.split(QLatin1Char(' '))) {
        const quint8 keycode = quint8(event.mid(1, event.indexOf(QLatin1Char('@')) - 1).toUInt());
        const quint32 time = event.mid(event.indexOf(QLatin1Char('@')) + 1).toUInt();
        if (event.startsWith(QLatin1Char('P'))) {
            own += filter.pressed(keycode, time) ? 1 : 0;
        } else {
            filter.released(keycode, time);
        }
    }
    QCOMPARE(own, presses);
#else
    QSKIP("X11 only");
#endif
}

void TestShortcuts::x11Activates_data()
{
    QTest::addColumn<QString>("combination");
    QTest::addColumn<QString>("pressed"); // as xdotool names the keys
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<int>("lockMask");

    const QString m = QStringLiteral("Ctrl+Alt+M");
    const QString ctrlAltM = QStringLiteral("ctrl+alt+m");
    QTest::newRow("Ctrl+Alt+M") << m << ctrlAltM << QStringList() << 0;
    QTest::newRow("NumLock on") << m << ctrlAltM << QStringList {QStringLiteral("Num_Lock")} << int(NumLockMask);
    QTest::newRow("CapsLock on") << m << ctrlAltM << QStringList {QStringLiteral("Caps_Lock")} << int(CapsLockMask);
    QTest::newRow("ScrollLock on") << m << ctrlAltM << QStringList {QStringLiteral("Scroll_Lock")}
                                   << int(ScrollLockMask);
    QTest::newRow("all three locks on") << m << ctrlAltM
                                        << QStringList {QStringLiteral("Num_Lock"),
                                                        QStringLiteral("Caps_Lock"),
                                                        QStringLiteral("Scroll_Lock")}
                                        << int(NumLockMask | CapsLockMask | ScrollLockMask);
    QTest::newRow("Meta+F12") << QStringLiteral("Meta+F12") << QStringLiteral("super+F12") << QStringList() << 0;
    QTest::newRow("Ctrl+Shift+Home") << QStringLiteral("Ctrl+Shift+Home") << QStringLiteral("ctrl+shift+Home")
                                     << QStringList() << 0;
    QTest::newRow("keypad 5") << QStringLiteral("Alt+Num+5") << QStringLiteral("alt+KP_Begin") << QStringList() << 0;
    QTest::newRow("comma") << QStringLiteral("Ctrl+Alt+,") << QStringLiteral("ctrl+alt+comma") << QStringList() << 0;
    QTest::newRow("shifted symbol") << QStringLiteral("Ctrl+!") << QStringLiteral("ctrl+exclam") << QStringList() << 0;
    QTest::newRow("Print alone") << QStringLiteral("Print") << QStringLiteral("Print") << QStringList() << 0;
}

// A bound combination pressed on the keyboard activates its command once, whichever of
// the locks is on. A second combination pressed after it shows that no more came.
void TestShortcuts::x11Activates()
{
#ifdef MOTTOBAR_HAVE_XCB
    if (!needX11()) {
        return;
    }
    QFETCH(QString, combination);
    QFETCH(QString, pressed);
    QFETCH(QStringList, locks);
    QFETCH(int, lockMask);

    X11Shortcuts shortcuts(m_display.name().toLatin1());
    QVERIFY(shortcuts.canGrab());
    QList<Action> activated;
    connect(&shortcuts, &GlobalShortcuts::activated, this, [&](Action action) { activated.append(action); });
    QCOMPARE(shortcuts.bind(Action::ToggleBanner, keys(combination)), QString());
    QCOMPARE(shortcuts.bind(Action::NextLine, keys(QStringLiteral("Ctrl+Alt+Z"))), QString());
    QCOMPARE(shortcuts.boundTo(Action::ToggleBanner), keys(combination));

    for (const QString& lock : locks) {
        QVERIFY(xdotool({QStringLiteral("key"), lock}));
    }
    QTRY_COMPARE(m_observer->modifierState() & lockMask, lockMask);
    // --clearmodifiers would turn CapsLock off while the keys are pressed.
    QVERIFY(xdotool(locks.isEmpty() ? QStringList {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), pressed}
                                    : QStringList {QStringLiteral("key"), pressed}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+z")}));
    QTRY_VERIFY(activated.contains(Action::NextLine));
    QCOMPARE(activated, QList<Action>({Action::ToggleBanner, Action::NextLine}));
#else
    QSKIP("X11 only");
#endif
}

void TestShortcuts::x11HeldByAnotherProgram_data()
{
    QTest::addColumn<int>("locks"); // the locks the other program's grab has

    QTest::newRow("plain") << 0;
    QTest::newRow("with NumLock") << int(NumLockMask);
    QTest::newRow("with CapsLock and ScrollLock") << int(CapsLockMask | ScrollLockMask);
}

// A combination another program holds, even in one state of the locks, is told; the
// earlier combination stays bound, and nothing of the new one stays grabbed.
void TestShortcuts::x11HeldByAnotherProgram()
{
#ifdef MOTTOBAR_HAVE_XCB
    if (!needX11()) {
        return;
    }
    QFETCH(int, locks);

    XClient other(m_display.name());
    const xcb_keycode_t h = other.keycodeOf('h');
    QVERIFY(h != 0);
    QVERIFY(other.grab(h, quint16(ControlAlt | locks)));

    X11Shortcuts shortcuts(m_display.name().toLatin1());
    QList<Action> activated;
    connect(&shortcuts, &GlobalShortcuts::activated, this, [&](Action action) { activated.append(action); });
    QCOMPARE(shortcuts.bind(Action::ToggleBanner, keys(QStringLiteral("Ctrl+Alt+J"))), QString());
    QCOMPARE(shortcuts.bind(Action::ToggleBanner, keys(QStringLiteral("Ctrl+Alt+H"))),
             QStringLiteral("Ctrl+Alt+H 已被其他程序占用"));
    QCOMPARE(shortcuts.boundTo(Action::ToggleBanner), keys(QStringLiteral("Ctrl+Alt+J")));

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+alt+j")}));
    QTRY_COMPARE(activated, QList<Action>({Action::ToggleBanner}));
    XClient third(m_display.name());
    for (quint16 variant : withEveryLock(ControlAlt)) {
        if (variant != (ControlAlt | locks)) {
            QVERIFY2(third.grab(h, variant), qPrintable(QString::number(variant, 16)));
        }
    }
#else
    QSKIP("X11 only");
#endif
}

void TestShortcuts::x11Releases_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("cleared") << QStringLiteral("cleared");
    QTest::newRow("bound to another combination") << QStringLiteral("rebound");
    QTest::newRow("destroyed") << QStringLiteral("destroyed");
}

// A combination cleared, replaced, or given up as the program ends activates nothing
// more, and every state of the locks is free for other programs again.
void TestShortcuts::x11Releases()
{
#ifdef MOTTOBAR_HAVE_XCB
    if (!needX11()) {
        return;
    }
    QFETCH(QString, how);

    auto shortcuts = std::make_unique<X11Shortcuts>(m_display.name().toLatin1());
    QList<Action> activated;
    connect(shortcuts.get(), &GlobalShortcuts::activated, this, [&](Action action) { activated.append(action); });
    QCOMPARE(shortcuts->bind(Action::ToggleBanner, keys(QStringLiteral("Ctrl+Alt+M"))), QString());
    QCOMPARE(shortcuts->bind(Action::NextLine, keys(QStringLiteral("Ctrl+Alt+Z"))), QString());
    if (how == QLatin1String("cleared")) {
        QCOMPARE(shortcuts->bind(Action::ToggleBanner, QKeySequence()), QString());
        QCOMPARE(shortcuts->boundTo(Action::ToggleBanner), QKeySequence());
    } else if (how == QLatin1String("rebound")) {
        QCOMPARE(shortcuts->bind(Action::ToggleBanner, keys(QStringLiteral("Ctrl+Alt+K"))), QString());
    } else {
        shortcuts.reset();
    }

    if (shortcuts) {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+alt+m")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+alt+k")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+alt+z")}));
        QTRY_VERIFY(activated.contains(Action::NextLine));
        QCOMPARE(activated,
                 how == QLatin1String("rebound") ? QList<Action>({Action::ToggleBanner, Action::NextLine})
                                                 : QList<Action>({Action::NextLine}));
    }
    XClient other(m_display.name());
    const xcb_keycode_t m = other.keycodeOf('m');
    for (quint16 variant : withEveryLock(ControlAlt)) {
        QVERIFY2(other.grab(m, variant), qPrintable(QString::number(variant, 16)));
    }
#else
    QSKIP("X11 only");
#endif
}

// The keyboard's modifiers change while the program runs (xmodmap, another layout): the
// combination is grabbed again with the locks' new modifiers. Here ScrollLock moves from
// Mod3 to Mod5.
void TestShortcuts::x11FollowsKeyboardChanges()
{
#ifdef MOTTOBAR_HAVE_XCB
    if (!needX11()) {
        return;
    }
    X11Shortcuts shortcuts(m_display.name().toLatin1());
    QList<Action> activated;
    connect(&shortcuts, &GlobalShortcuts::activated, this, [&](Action action) { activated.append(action); });
    QCOMPARE(shortcuts.bind(Action::ToggleBanner, keys(QStringLiteral("Ctrl+Alt+M"))), QString());
    QCOMPARE(shortcuts.bind(Action::NextLine, keys(QStringLiteral("Ctrl+Alt+Z"))), QString());

    const auto moveScrollLock = [this](const char* from, const char* to) {
        return m_display.run(QStringLiteral("xmodmap"),
                             {QStringLiteral("-e"),
                              QStringLiteral("remove %1 = Scroll_Lock").arg(QLatin1String(from)),
                              QStringLiteral("-e"),
                              QStringLiteral("add %1 = Scroll_Lock").arg(QLatin1String(to))});
    };
    // Put back as the other tests expect it, however this one ends.
    const auto putBack = [&](void*) {
        if (m_observer->modifierState() & Mod5Mask) {
            xdotool({QStringLiteral("key"), QStringLiteral("Scroll_Lock")});
        }
        moveScrollLock("mod5", "mod3");
    };
    const std::unique_ptr<void, decltype(putBack)> restore(this, putBack);
    QVERIFY(moveScrollLock("mod3", "mod5"));

    XClient other(m_display.name());
    const xcb_keycode_t m = other.keycodeOf('m');
    QTRY_VERIFY(!other.isFree(m, ControlAlt | Mod5Mask));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Scroll_Lock")}));
    QTRY_COMPARE(m_observer->modifierState() & Mod5Mask, Mod5Mask);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+m")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+z")}));
    QTRY_VERIFY(activated.contains(Action::NextLine));
    QCOMPARE(activated, QList<Action>({Action::ToggleBanner, Action::NextLine}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Scroll_Lock")}));
    QTRY_COMPARE(m_observer->modifierState() & Mod5Mask, 0);
#else
    QSKIP("X11 only");
#endif
}

void TestShortcuts::x11KeysItCannotBind_data()
{
    QTest::addColumn<QString>("combination");
    QTest::addColumn<QString>("problem");

    QTest::newRow("not on this keyboard") << QStringLiteral("Ctrl+F35") << QStringLiteral("这个键盘上没有 F35 键");
    QTest::newRow("not a key to bind")
        << QStringLiteral("Ctrl+Volume Up")
        << QStringLiteral("%1 不能用作全局快捷键")
               .arg(keys(QStringLiteral("Ctrl+Volume Up")).toString(QKeySequence::NativeText));
}

void TestShortcuts::x11KeysItCannotBind()
{
#ifdef MOTTOBAR_HAVE_XCB
    if (!needX11()) {
        return;
    }
    QFETCH(QString, combination);
    QFETCH(QString, problem);

    X11Shortcuts shortcuts(m_display.name().toLatin1());
    QCOMPARE(shortcuts.bind(Action::CopyLine, keys(combination)), problem);
    QCOMPARE(shortcuts.boundTo(Action::CopyLine), QKeySequence());
#else
    QSKIP("X11 only");
#endif
}

void TestShortcuts::x11WaylandNote_data()
{
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<bool>("noted");

    QTest::newRow("X11 session") << QByteArray() << QByteArrayLiteral("x11") << false;
    QTest::newRow("Wayland display") << QByteArrayLiteral("wayland-0") << QByteArray() << true;
    QTest::newRow("Wayland session") << QByteArray() << QByteArrayLiteral("wayland") << true;
}

// Through XWayland the grabs hold only while an X window has the focus: binding goes on,
// and a note says so.
void TestShortcuts::x11WaylandNote()
{
#ifdef MOTTOBAR_HAVE_XCB
    if (!needX11()) {
        return;
    }
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(bool, noted);

    const QByteArray oldDisplay = qgetenv("WAYLAND_DISPLAY");
    const QByteArray oldSession = qgetenv("XDG_SESSION_TYPE");
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    };
    set("WAYLAND_DISPLAY", waylandDisplay);
    set("XDG_SESSION_TYPE", sessionType);
    X11Shortcuts shortcuts(m_display.name().toLatin1());
    set("WAYLAND_DISPLAY", oldDisplay);
    set("XDG_SESSION_TYPE", oldSession);

    QVERIFY(shortcuts.canGrab());
    QCOMPARE(!shortcuts.whyNot().isEmpty(), noted);
    if (noted) {
        QVERIFY(shortcuts.whyNot().contains(QLatin1String("XWayland")));
    }
#else
    QSKIP("X11 only");
#endif
}

QTEST_MAIN(TestShortcuts)
#include "TestShortcuts.moc"
