#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class OptionsWindow;
class QuoteFileCommands;

// Keeps the editor's unsaved edits in a file beside the settings file (see KeptEdits), so
// that nothing typed is lost to a crash, a kill, a log-off or the banner's "退出": written
// a moment after typing stops, at most once per pause, and removed once the edits are
// saved or dropped. At the next start they are offered back.
class EditsKeeper : public QObject
{
    Q_OBJECT

public:
    // How long typing must pause before the edits are written.
    static constexpr int PauseMs = 1000;

    EditsKeeper(QuoteFileCommands& commands, OptionsWindow& window, const QString& path, QObject* parent = nullptr);

    // Start-up: edits kept by an earlier run are offered back (是: the editor holds them,
    // unsaved; 否: they are removed). A file that cannot be read is reported and moved aside.
    // True when the editor took them back.
    bool offerKeptEdits();
    // Writes edits still waiting for the pause now: the program ends without asking.
    void keepNow();

private:
    void onTextChanged();
    void onSettled();
    void write();
    // Removes the kept edits; a file left behind is told, since the next start would offer
    // edits that were already saved or dropped.
    void removeKept();

    QuoteFileCommands& m_commands;
    OptionsWindow& m_window;
    QString m_path;
    QTimer m_pause;
    bool m_failureReported = false;
};
