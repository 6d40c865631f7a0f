#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <memory>

// Key combinations that reach the program whichever program has the focus. Each action
// has at most one combination; none is bound until the user sets one. The platform's
// part lies in platform/<name>: X11 grabs the keys on the root window, Windows registers
// hot keys; where neither can be done (Wayland, a display without X) nothing is bound and
// canGrab() says why.
class GlobalShortcuts : public QObject
{
    Q_OBJECT

public:
    enum class Action { ToggleBanner, NextLine, PreviousLine, Pause, CopyLine, Favorite, Lock };
    static constexpr int ActionCount = 7;

    // The platform's shortcuts for this display.
    static std::unique_ptr<GlobalShortcuts> create(QObject* parent = nullptr);

    // The key in the settings file's [Shortcuts] section: "ToggleBanner", "NextLine", ...
    static QString settingsKey(Action action);

    // Whether combinations can be bound here; when not, why, in words for the user.
    virtual bool canGrab() const = 0;
    virtual QString whyNot() const = 0;
    // Binds the combination (the first of the sequence) to the action in place of its
    // earlier one; an empty sequence only releases the earlier one. Empty when bound,
    // otherwise what went wrong, in words for the user (another program holds it, the
    // system keeps it, a key this keyboard does not have); boundTo() then tells what stays
    // bound.
    virtual QString bind(Action action, const QKeySequence& keys) = 0;
    // The combination bound to the action (empty when none).
    virtual QKeySequence boundTo(Action action) const = 0;

signals:
    // A bound combination was pressed (once per press, not for its auto-repeat).
    void activated(GlobalShortcuts::Action action);

protected:
    using QObject::QObject;
};
