#pragma once

#include <QObject>
#include <QStringList>

class QComboBox;

// Completes what the user types into an editable drop-down box from the box's own list,
// and reports the entries the user chooses.
//
// After each typed character, the first entry in list order that begins with the text
// (letters compared without regard to case) is completed into the box: the typed letters
// stay as typed, the rest of the entry is selected so that the next character replaces
// it, and the entry becomes the selected one. A text that no entry begins with stays as
// typed and leaves no entry selected. Every other edit (Backspace, Delete, cutting,
// pasting, a character typed before the end of the text) completes nothing and leaves no
// entry selected either.
//
// Qt's own completer is switched off, and so is the box's habit of choosing the entry
// equal to its text when it loses the focus: only the user chooses.
class ComboCompleter : public QObject
{
    Q_OBJECT

public:
    // Becomes a child of the box; the box must be editable.
    explicit ComboCompleter(QComboBox* combo);

signals:
    // An entry was chosen: clicked in the opened list, reached with a key or the wheel on
    // the closed box, or completed while typing when it was not the selected entry yet.
    void entryChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textEdited(const QString& text);

    QComboBox* m_combo;
    // The edit under way comes from a typed character (a key or an input method).
    bool m_typing = false;
};

// Changes the program makes to a drop-down box's list and selection. The box's text (and
// its caret and selection) stay as they are, and no choice is reported.
namespace ComboList {

// Replaces the list; the entry that names the text (see entryNaming) becomes the
// selected one, or none.
void setEntries(QComboBox* combo, const QStringList& names);
void appendEntry(QComboBox* combo, const QString& name);
// Removes the selected entry and leaves none selected; false when none was selected.
bool removeSelectedEntry(QComboBox* combo);
// Selects the first entry, whose text the box then shows; false when the list is empty.
bool selectFirstEntry(QComboBox* combo);
// The first entry equal to the text, else the first equal to it without regard to case;
// -1 when there is none.
int entryNaming(const QComboBox* combo, const QString& text);
// The name the box's text stands for: the selected entry's own name when the text is that
// entry's with letters in another case (completion keeps the letters as typed), else the
// text itself.
QString currentName(const QComboBox* combo);

} // namespace ComboList
