#pragma once

#include "FileWatch.h"
#include "ProgramPaths.h"
#include "QuoteFile.h"

#include <QObject>
#include <functional>

class OptionsWindow;
class QuoteRotation;

// The commands on the data folder's quote files: the file box's list, choosing, creating,
// deleting and saving a file, and opening the folder. The file is always named by the
// file box's text and must lie directly in the data folder: a name that could reach
// outside it ("..", "a/b", an empty name) is refused before any file is touched.
class QuoteFileCommands : public QObject
{
    Q_OBJECT

public:
    using ErrorReport = std::function<void(const QString& text)>;

    QuoteFileCommands(OptionsWindow& window,
                      QuoteRotation& rotation,
                      const ProgramPaths& paths,
                      ErrorReport reportError,
                      QObject* parent = nullptr);

    // The encoding of the file read last; a save writes it back in that encoding.
    QuoteEncoding currentEncoding() const { return m_encoding; }

    // Fills the file box's list with the data folder's entries; its text stays.
    void RefreshFileList();
    // Start-up: reads the file the box names, if it is there. The read position stays.
    void readCurrentFile();
    // Start-up could not make all.txt and has said so: it is not read (and reported) again.
    void skipAllTxt() { m_skipAllTxt = true; }

    // Whether the editor holds edits that its file does not: changed by the user since the
    // file was read, made or saved.
    bool isModified() const { return m_modified; }
    // The name of the file whose text the editor holds.
    QString editedName() const { return m_editedName; }
    // Before the editor's text is replaced or the program ends: while it holds edits, asks
    // whether to save them to their file. True to go on (saved, or dropped by the user);
    // false when the user cancelled or the save failed, and the edits stay.
    bool askToSaveEdits();
    // Puts a text into the editor as unsaved edits of the named file (kept edits offered
    // back at start-up); nothing is written until "保存".
    void restoreEdits(const QString& name, const QString& text, QuoteEncoding encoding);
    // At each tick where the system tells nothing of the edited file's changes: its size
    // and times are compared instead.
    void checkFile();
    // Looks at the shown file at once, watched or not: another program is known to have
    // ended writing it.
    void checkFileNow();
    // The edited file as followed on disk.
    const FileWatch& fileWatch() const { return m_watch; }

signals:
    // The read position or the counter changed; the labels are to follow.
    void rotationChanged();
    // The editor came to hold edits, or holds none any more.
    void modifiedChanged(bool modified);
    // The user's edits were saved or dropped: no copy of them is needed any more.
    void editsSettled();

private:
    void onFileChosen();
    void onNewFile();
    void onDeleteFile();
    void onSaveFile();
    // Writes the editor's text into the named file, which must exist; says why it cannot.
    bool saveEditsTo(const QString& name);
    void onDataFolder();
    // Reads the file into the editor and remembers its encoding; on failure reports why
    // and leaves the editor as it was.
    bool loadQuoteFile(const QString& path);
    // Sets the editor's whole text, which the rotation then counts anew.
    void replaceText(const QString& text);
    QString currentName() const;
    void setModified(bool modified);
    // The file box names the edited file again, its list entry selected.
    void showEditedName();
    // Another program changed, replaced or deleted the edited file.
    void onFileChangedOnDisk();
    // Reads the changed file again into an editor without edits: the rotation keeps its
    // place, the editor its scroll position where the text allows.
    void reloadKeepingPlace();
    void onEdited();
    // Read, written or made: the editor holds what the file holds.
    void settle(const QString& path);

    OptionsWindow& m_window;
    QuoteRotation& m_rotation;
    const ProgramPaths& m_paths;
    ErrorReport m_reportError;
    QuoteEncoding m_encoding = QuoteEncoding::System;
    bool m_skipAllTxt = false;
    QString m_editedName;
    bool m_modified = false;
    // The editor's text came from the file (read, saved or made), so that undoing back to
    // it takes every edit back; not so for edits offered back at start-up.
    bool m_fromFile = false;
    FileWatch m_watch;
};
