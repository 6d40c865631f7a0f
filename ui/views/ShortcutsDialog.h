#pragma once

#include "GlobalShortcuts.h"
#include "ShortcutSettings.h"

#include <QDialog>

#include <array>

class QGridLayout;
class QKeySequenceEdit;
class QLabel;
class QPushButton;

// "快捷键": one row for each command, with its key combination, a button that clears it
// and a line that says what went wrong. A combination is bound as soon as it is set, so
// that one held by another program is told while the user is still choosing; the same
// combination for two commands, or a key that would get in the way of typing, is refused
// before. "取消" binds back what was bound when the dialog opened; "确定" keeps what is
// bound, and chosenTexts() is what the settings file should hold. Where combinations
// cannot be bound the fields are off, and the dialog lists the program's commands to bind
// in the desktop's own keyboard settings.
//
// A view: it binds through the GlobalShortcuts it is given and reads no file. One dialog
// serves one opening: once closed it binds nothing more.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    // saved: the combinations the settings file holds. One that is not bound (another
    // program held it at start-up) is tried again, and its row says why when it fails.
    ShortcutsDialog(GlobalShortcuts& shortcuts, const ShortcutTexts& saved, QWidget* parent = nullptr);
    ~ShortcutsDialog() override;

    // The combinations to save, in Qt's portable text: what is bound for each command the
    // user set or cleared here, the saved text for the others.
    ShortcutTexts chosenTexts() const;

    // The command's name in the dialog: "显示/隐藏横幅", "下一条", ...
    static QString actionLabel(GlobalShortcuts::Action action);

    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

signals:
    // "确定", with chosenTexts().
    void chosen(const ShortcutTexts& texts);

private:
    struct Row
    {
        QKeySequenceEdit* edit = nullptr;
        QPushButton* clear = nullptr;
        QLabel* problem = nullptr;
        QLabel* label = nullptr;
    };

    void retranslate();
    void addRow(GlobalShortcuts::Action action, QGridLayout* grid);
    void retrySaved(GlobalShortcuts::Action action);
    void onEditingFinished(GlobalShortcuts::Action action);
    void setBinding(GlobalShortcuts::Action action, const QKeySequence& keys);
    QString refusal(GlobalShortcuts::Action action, const QKeySequence& keys) const;
    void showProblem(GlobalShortcuts::Action action, const QString& problem);
    void restoreOpening();
    void fitHeightToWidth();

    GlobalShortcuts& m_shortcuts;
    ShortcutTexts m_saved;
    std::array<QKeySequence, GlobalShortcuts::ActionCount> m_opening; // bound when the dialog opened
    std::array<bool, GlobalShortcuts::ActionCount> m_changed {};
    std::array<Row, GlobalShortcuts::ActionCount> m_rows;
    QLabel* m_noteLabel = nullptr; // where the desktop lets no shortcut be set: why, and the commands
    QLabel* m_commandsLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_closed = false;
};
