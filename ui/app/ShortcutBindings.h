#pragma once

#include "GlobalShortcuts.h"

#include <QObject>
#include <QPointer>

#include <memory>

class IniFile;
class QWidget;

// The global shortcuts of the settings file's [Shortcuts]: bound at start, changed in the
// "快捷键" dialog (saved at once), each press told as activated(). A combination that
// cannot be bound (another program holds it) is told in words, never left silently dead:
// the program runs on without it.
class ShortcutBindings : public QObject
{
    Q_OBJECT

public:
    ShortcutBindings(IniFile& settingsFile, QObject* parent = nullptr);
    ~ShortcutBindings() override;

    // Binds what the settings file holds; the text of what could not be bound, empty when
    // everything was.
    QString bindSaved();
    // Shows the dialog (not modal), or brings it to the front.
    void showDialog();

signals:
    void activated(GlobalShortcuts::Action action);
    // The dialog's choice could not be written.
    void saveFailed(const QString& error);

private:
    IniFile& m_settingsFile;
    std::unique_ptr<GlobalShortcuts> m_shortcuts;
    QPointer<QWidget> m_dialog;
};
