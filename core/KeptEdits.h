#pragma once

#include "QuoteFile.h"

#include <QString>

// Unsaved edits of a quote file, kept in a file of their own beside the settings file
// while the editor holds them, so that a crash, a kill or a log-off loses nothing: the
// next start offers them back. The file is replaced whole at each write and removed once
// the edits are saved or dropped.
//
// Its layout, all in UTF-8: a first line "mottobar unsaved edits 1", the quote file's
// name percent-encoded, the encoding's name, an empty line, then the text as the editor
// holds it (CR LF between lines).
struct KeptEdits
{
    QString name; // the quote file's name in the data folder
    QuoteEncoding encoding = QuoteEncoding::System;
    QString text;
};

namespace KeptEditsFile {

// Where the edits are kept for a settings file: beside it, never in the data folder.
QString pathFor(const QString& settingsFile);

QByteArray encode(const KeptEdits& edits);
// False when the bytes are not kept edits of this layout (a damaged or foreign file).
bool decode(const QByteArray& bytes, KeptEdits* edits);

// Replaces the file safely; false with reason when it cannot.
bool write(const QString& path, const KeptEdits& edits, QString* reason);

enum class ReadResult {
    None, // no file: nothing was kept
    Read,
    Damaged, // a file that cannot be read or is not kept edits
};
ReadResult read(const QString& path, KeptEdits* edits, QString* reason);

// Removes the file; true when none is left, else false with reason.
bool remove(const QString& path, QString* reason = nullptr);
// Moves a damaged file aside (path + ".damaged", replacing an older one) so that it is
// kept for the user to look at and never offered again; returns the new path, or an
// empty string when it could not be moved.
QString setAside(const QString& path);

} // namespace KeptEditsFile
