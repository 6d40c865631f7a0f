#pragma once

#include "GlobalShortcuts.h"

// The shortcuts of a display that lets no program grab keys (Wayland, and any platform
// the program has no code for): nothing is bound, and whyNot() points the user to the
// desktop's own keyboard settings.
class UnavailableShortcuts : public GlobalShortcuts
{
    Q_OBJECT

public:
    explicit UnavailableShortcuts(QObject* parent = nullptr);

    bool canGrab() const override { return false; }
    QString whyNot() const override;
    // Clearing succeeds; any combination is refused with whyNot().
    QString bind(Action action, const QKeySequence& keys) override;
    QKeySequence boundTo(Action) const override { return {}; }
};
