#pragma once

#include "GlobalShortcuts.h"
#include "KeyRepeatFilter.h"

#include <QByteArray>
#include <QList>

#include <array>

class QSocketNotifier;

// Global shortcuts on X11: each combination is grabbed on the root window, through a
// connection of the program's own that a socket notifier listens on (nothing runs while
// no key is pressed). A combination is grabbed once for every state of CapsLock, NumLock
// and ScrollLock, so that it works whichever of them is on. Built where the xcb library
// was found (MOTTOBAR_HAVE_XCB).
class X11Shortcuts : public GlobalShortcuts
{
    Q_OBJECT

public:
    // Connects to the display (empty: $DISPLAY, the one Qt uses).
    explicit X11Shortcuts(const QByteArray& display = QByteArray(), QObject* parent = nullptr);
    ~X11Shortcuts() override;

    // False when the display cannot be reached. In a Wayland session (through XWayland)
    // grabs work only while a window of an X program has the focus: canGrab() holds, and
    // whyNot() says so.
    bool canGrab() const override;
    QString whyNot() const override;
    // The earlier combination stays bound when the new one cannot be grabbed.
    QString bind(Action action, const QKeySequence& keys) override;
    QKeySequence boundTo(Action action) const override;

private:
    struct Connection;

    // One combination as the server sees it, and the modifier masks it was grabbed with.
    struct Grab
    {
        quint8 keycode = 0; // 0: nothing grabbed
        quint16 modifiers = 0;
        QList<quint16> variants;
    };

    QString resolve(QKeyCombination combination, Grab* wanted) const;
    QString grab(QKeyCombination combination, Grab* wanted);
    void ungrab(Grab* grab);
    QList<quint16> lockVariants(quint16 modifiers) const;
    void onReadable();
    void handleKey(const void* event, QList<Action>* pressed);
    void followKeyboard();

    Connection* m_x = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    std::array<QKeySequence, ActionCount> m_keys;
    std::array<Grab, ActionCount> m_grabs;
    KeyRepeatFilter m_repeats;
    const char* m_whyNot = nullptr; // untranslated: told in the language of the moment
};
