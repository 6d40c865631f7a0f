#pragma once

#include <QList>
#include <QString>

// One key to set, its value as the file holds it (see IniText::integerText, boolText).
struct IniSetting
{
    QString section;
    QString key;
    QString value;
};

// The settings file: sections in square brackets, key=value lines. Every read goes to
// the file; every write replaces it atomically, once, and changes only the lines it sets
// (a present key's line becomes name=value, the name as the file spells it, a missing
// key goes after the last line of its section that is not blank, a missing section to the end of the file); every other
// line stays byte for byte. Text is UTF-8, or GB18030 when the file's bytes are not valid
// UTF-8; on Windows it is the ANSI code page, or UTF-8 after a UTF-8 mark (a file turns
// UTF-8 when a value has no form in the code page). An invalid byte reads as U+FFFD.
class IniFile
{
public:
    explicit IniFile(const QString& fileName);

    QString fileName() const { return m_fileName; }

    // Names match without regard to case; the first of a repeated section or key wins.
    // The value is cut at 2047 characters, its surrounding blanks are dropped, and so is
    // one pair of enclosing single or double quotes.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // StrToIntDef of the value.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    // An integer: 0 is false, any other number true; anything else the default.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Each returns false and sets error to "Unable to write to <file>" when the file
    // cannot be replaced; the file is then left as it was.
    bool WriteString(const QString& section, const QString& key, const QString& value, QString* error);
    bool WriteInteger(const QString& section, const QString& key, qint32 value, QString* error);
    bool WriteBool(const QString& section, const QString& key, bool value, QString* error);
    // Sets every key in order, as one WriteString each would, but reads the file once and
    // replaces it once: either all of them are written or none is. An empty list leaves
    // the file alone.
    bool WriteStrings(const QList<IniSetting>& settings, QString* error);

private:
    bool readForWrite(QByteArray* bytes) const;
    bool replaceWith(const QByteArray& bytes) const;

    QString m_fileName;
};

namespace IniText {
// The value of section/key in the file's bytes, before trimming; false when absent.
bool findValue(const QByteArray& file, const QString& section, const QString& key, QString* value);
// The value as IniFile::ReadString gives it: trimmed, unquoted and cut; def when absent.
QString readString(const QByteArray& file, const QString& section, const QString& key, const QString& def);
// The file's bytes with section/key set to value. Line breaks inside the value become
// blanks, so that a value can never add lines. Section and key are the program's own
// names: no line breaks, no "=", "[" or "]", no surrounding blanks. A present key's line
// becomes the name as the file spells it (its case kept, the blanks around it left out),
// "=" and the value. A new key goes after the last line of its section that is not
// blank (comments count), so that blank lines closing the section stay after it. A
// GB18030 file that would come out valid UTF-8, and so be read as UTF-8 next time, is
// converted to UTF-8 as a whole, every other line keeping its text; so is, on Windows, a
// file in the ANSI code page that has no letters for the section, key or value (it gets
// the UTF-8 mark).
QByteArray setValue(const QByteArray& file, const QString& section, const QString& key, const QString& value);
// The file's bytes with each setting made in order, exactly as setValue would one after
// the other: a later setting of the same key wins.
QByteArray setValues(const QByteArray& file, const QList<IniSetting>& settings);
// The text WriteInteger and WriteBool write: decimal; 1 or 0.
QString integerText(qint32 value);
QString boolText(bool value);
} // namespace IniText
