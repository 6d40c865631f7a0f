#pragma once

#include "GlobalShortcuts.h"

#include <array>
#include <memory>

// Global shortcuts on Windows: each combination is a hot key (RegisterHotKey, without
// auto-repeat) of a message-only window of its own, whose window procedure hears
// WM_HOTKEY; nothing looks at the program's other messages.
class WindowsShortcuts : public GlobalShortcuts
{
    Q_OBJECT

public:
    explicit WindowsShortcuts(QObject* parent = nullptr);
    ~WindowsShortcuts() override;

    // False only when the window for the hot keys cannot be made.
    bool canGrab() const override;
    QString whyNot() const override;
    // When the combination cannot be registered, the action keeps none.
    QString bind(Action action, const QKeySequence& keys) override;
    QKeySequence boundTo(Action action) const override;

private:
    struct Window;

    // A combination as Windows sees it: virtual-key code and MOD_* flags.
    struct HotKey
    {
        unsigned key = 0; // 0: none registered
        unsigned modifiers = 0;
    };

    QString resolve(QKeyCombination combination, HotKey* wanted) const;
    void release(Action action);
    void onHotKey(int id);

    std::unique_ptr<Window> m_window;
    std::array<QKeySequence, ActionCount> m_keys;
    std::array<HotKey, ActionCount> m_hotKeys;
};
