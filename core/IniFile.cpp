#include "IniFile.h"

#include "FileAccess.h"
#include "IntParse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

// How the file is read, line by line:
// - A line ends at LF; a CR right before the LF (or a CR ending the file) belongs to the
//   line break. Any other byte, NUL included, is part of the line.
// - A UTF-8 byte order mark at the start of the file is skipped and kept.
// - After leading blanks (space, tab), "[" starts a section header when the line holds a
//   "]" (in a GB18030 file, one that is not the second byte of a character): the name
//   lies between them, blanks around it dropped, and the rest of the line is ignored. A
//   "[" without "]" does not open a section: the line is read like any other.
// - Otherwise a line with "=" holds a key (left of the first "=", blanks dropped) and its
//   value (the rest of the line). A line without "=" holds nothing: comments, blank lines
//   and stray text are kept but never read.
// - Lines before the first header belong to no section. Only the first section of a name
//   counts, and in it the first line of a key.
// The text is in the system code page. On Windows that is the ANSI code page (936, GBK, on
// a Chinese system), as the system's own profile functions read and write it; only a file
// that starts with the UTF-8 mark is read and written as UTF-8 there. Elsewhere it is
// UTF-8, and a file whose bytes are not valid UTF-8 (one written by a Chinese Windows) is
// read and written as GB18030 instead, so its values read as written and its other lines
// stay byte for byte, until a write would leave it valid UTF-8: then the file is
// rewritten in UTF-8 (see IniText::setValue). A "]" is looked for as in GB18030 in both
// cases: GBK's pairs are GB18030's.

namespace {

constexpr qsizetype maxValueLength = 2047;
constexpr char utf8Bom[] = "\xEF\xBB\xBF";

struct Line
{
    qsizetype begin = 0; // first byte
    qsizetype contentEnd = 0; // first byte of the line break
    qsizetype end = 0; // first byte after the line break
};

enum class LineKind { Other, Section, Key };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;
    qsizetype valueBegin = 0; // Key only
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlankLine(const QByteArray& file, const Line& line)
{
    for (qsizetype pos = line.begin; pos < line.contentEnd; ++pos) {
        if (!isBlank(file.at(pos)))
            return false;
    }
    return true;
}

qsizetype bodyStart(const QByteArray& file)
{
    return file.startsWith(utf8Bom) ? 3 : 0;
}

QList<Line> splitLines(const QByteArray& file)
{
    QList<Line> lines;
    qsizetype pos = bodyStart(file);
    while (pos < file.size()) {
        Line line;
        line.begin = pos;
        const qsizetype lf = file.indexOf('\n', pos);
        line.end = lf < 0 ? file.size() : lf + 1;
        line.contentEnd = lf < 0 ? file.size() : lf;
        if (line.contentEnd > line.begin && file.at(line.contentEnd - 1) == '\r')
            --line.contentEnd;
        lines.append(line);
        pos = line.end;
    }
    return lines;
}

void trimBlanks(const QByteArray& file, qsizetype& begin, qsizetype& end)
{
    while (begin < end && isBlank(file.at(begin)))
        ++begin;
    while (end > begin && isBlank(file.at(end - 1)))
        --end;
}

// The bytes of the GB18030 character that starts at pos: one, a pair or four. A lead
// byte without a fitting trail stands alone, and the next byte starts a character, as the
// decoder reads it.
qsizetype gb18030Length(QByteArrayView text, qsizetype pos)
{
    const auto at = [&](qsizetype i) {
        return i < text.size() ? uchar(text.at(i)) : uchar(0);
    };
    const auto isDigit = [](uchar c) {
        return c >= 0x30 && c <= 0x39;
    };
    const uchar lead = at(pos);
    if (lead < 0x81 || lead == 0xFF)
        return 1;
    const uchar second = at(pos + 1);
    if (isDigit(second))
        return at(pos + 2) >= 0x81 && at(pos + 2) <= 0xFE && isDigit(at(pos + 3)) ? 4 : 1;
    return (second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE) ? 2 : 1;
}

// The first "]" of the text. In GB18030 the second byte of a pair may be that byte
// (乚 is 81 5D), so there only a "]" of its own counts. No other byte that gives a line
// its shape (blanks, "[", "=", line breaks) is ever part of a longer character.
qsizetype closingBracket(QByteArrayView text, bool utf8)
{
    if (utf8)
        return text.indexOf(']');
    for (qsizetype pos = 0; pos < text.size(); pos += gb18030Length(text, pos)) {
        if (text.at(pos) == ']')
            return pos;
    }
    return -1;
}

ParsedLine parseLine(const QByteArray& file, bool utf8, const Line& line)
{
    ParsedLine parsed;
    qsizetype pos = line.begin;
    while (pos < line.contentEnd && isBlank(file.at(pos)))
        ++pos;
    const QByteArrayView text(file.constData() + pos, line.contentEnd - pos);
    if (text.startsWith('[')) {
        const qsizetype close = closingBracket(text, utf8);
        if (close >= 0) {
            parsed.kind = LineKind::Section;
            parsed.nameBegin = pos + 1;
            parsed.nameEnd = pos + close;
            trimBlanks(file, parsed.nameBegin, parsed.nameEnd);
            return parsed;
        }
    }
    const qsizetype equals = text.indexOf('=');
    if (equals >= 0) {
        parsed.kind = LineKind::Key;
        parsed.nameBegin = pos;
        parsed.nameEnd = pos + equals;
        parsed.valueBegin = pos + equals + 1;
        trimBlanks(file, parsed.nameBegin, parsed.nameEnd);
    }
    return parsed;
}

// True when the file is read as UTF-8. A sequence cut off at the end of the file counts
// as invalid too.
bool isUtf8(const QByteArray& file)
{
#ifdef Q_OS_WIN
    return file.startsWith(utf8Bom);
#else
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(file);
    return !decoder.hasError();
#endif
}

// The code page of a file that is not read as UTF-8: the ANSI code page on Windows,
// GB18030 elsewhere. Without a GB18030 converter (a Qt without ICU) UTF-8 stands in.
QStringDecoder otherDecoder()
{
#ifdef Q_OS_WIN
    return QStringDecoder(QStringConverter::System);
#else
    QStringDecoder decoder("GB18030");
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringConverter::Utf8);
#endif
}

QStringEncoder otherEncoder()
{
#ifdef Q_OS_WIN
    return QStringEncoder(QStringConverter::System);
#else
    QStringEncoder encoder("GB18030");
    return encoder.isValid() ? std::move(encoder) : QStringEncoder(QStringConverter::Utf8);
#endif
}

#ifdef Q_OS_WIN
// True when the ANSI code page writes the text and reads it back unchanged.
bool fitsCodePage(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError() && otherDecoder().decode(bytes) == text;
}
#endif

QString decode(const QByteArray& file, bool utf8, qsizetype begin, qsizetype end)
{
    const QByteArrayView bytes(file.constData() + begin, end - begin);
    if (utf8)
        return QString::fromUtf8(bytes);
    return otherDecoder().decode(bytes);
}

// A value's bytes in the file's own code page.
QByteArray encodeFor(const QByteArray& file, const QString& text)
{
    if (isUtf8(file))
        return text.toUtf8();
    return otherEncoder().encode(text);
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

// Names match without regard to case. ASCII names, the usual ones, are compared as bytes;
// any other goes through Unicode case folding.
bool nameIs(const QByteArray& file, bool utf8, const ParsedLine& parsed, const QString& name)
{
    const QByteArrayView bytes(file.constData() + parsed.nameBegin, parsed.nameEnd - parsed.nameBegin);
    if (isAscii(bytes)) {
        if (bytes.size() != name.size())
            return false;
        return QLatin1StringView(bytes.data(), bytes.size()).compare(name, Qt::CaseInsensitive) == 0;
    }
    return decode(file, utf8, parsed.nameBegin, parsed.nameEnd).compare(name, Qt::CaseInsensitive) == 0;
}

// Where section/key stands in the file. Indexes are into the line list; -1 for none.
struct Location
{
    QList<Line> lines;
    qsizetype header = -1; // the first header of the section
    qsizetype lastLine = -1; // the section's last line that is not blank, comments included
    qsizetype key = -1; // the key's first line in the section
    qsizetype keyNameBegin = 0; // the key's name as the file spells it, blanks left out
    qsizetype keyNameEnd = 0;
    qsizetype valueBegin = 0;
    bool utf8 = true; // the file's code page: UTF-8, else GB18030
};

Location locate(const QByteArray& file, const QString& section, const QString& key)
{
    Location where;
    where.lines = splitLines(file);
    where.utf8 = isUtf8(file);
    bool inSection = false;
    for (qsizetype i = 0; i < where.lines.size(); ++i) {
        const ParsedLine parsed = parseLine(file, where.utf8, where.lines.at(i));
        if (parsed.kind == LineKind::Section) {
            if (inSection)
                break;
            if (nameIs(file, where.utf8, parsed, section)) {
                inSection = true;
                where.header = i;
            }
        } else if (inSection) {
            if (!isBlankLine(file, where.lines.at(i)))
                where.lastLine = i;
            if (parsed.kind == LineKind::Key && where.key < 0 && nameIs(file, where.utf8, parsed, key)) {
                where.key = i;
                where.keyNameBegin = parsed.nameBegin;
                where.keyNameEnd = parsed.nameEnd;
                where.valueBegin = parsed.valueBegin;
            }
        }
    }
    return where;
}

// Blanks, then one pair of enclosing quotes, then the length limit (a surrogate pair
// is never split).
QString cleanValue(const QString& raw)
{
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && (raw.at(begin) == u' ' || raw.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (raw.at(end - 1) == u' ' || raw.at(end - 1) == u'\t'))
        --end;
    if (end - begin >= 2) {
        const QChar first = raw.at(begin);
        if ((first == u'"' || first == u'\'') && raw.at(end - 1) == first) {
            ++begin;
            --end;
        }
    }
    QString value = raw.mid(begin, end - begin);
    if (value.size() > maxValueLength) {
        value.truncate(maxValueLength);
        if (value.back().isHighSurrogate())
            value.chop(1);
    }
    return value;
}

// New lines take the break the file already uses: CR LF when it holds one, else LF when
// it holds one. A new or one-line file gets CR LF, the break Windows writes, so that the
// file reads the same on every system.
QByteArray lineBreakOf(const QByteArray& file)
{
    if (file.contains("\r\n") || !file.contains('\n'))
        return QByteArrayLiteral("\r\n");
    return QByteArrayLiteral("\n");
}

QByteArray oneLine(const QByteArray& file, const QString& text)
{
    QString flat = text;
    flat.replace(u'\r', u' ');
    flat.replace(u'\n', u' ');
    return encodeFor(file, flat);
}

// The bytes that end an unterminated last line: LF after a CR already there.
QByteArray completion(const QByteArray& file, const Line& line, const QByteArray& lineBreak)
{
    if (line.end > line.contentEnd && file.at(line.end - 1) == '\n')
        return {};
    return line.end > line.contentEnd ? QByteArrayLiteral("\n") : lineBreak;
}

QByteArray setValueInPlace(const QByteArray& file, const QString& section, const QString& key, const QString& value);

// A GB18030 file in UTF-8, piece by piece: the bytes that give the file its shape
// (blanks, brackets, "=", line breaks, a leading mark) stay, and each name, value and
// other text is decoded and encoded alone, exactly as a read decodes it. So every
// section, key and value stands where it stood and reads as it read.
QByteArray toUtf8(const QByteArray& file)
{
    QByteArray out = file.left(bodyStart(file));
    const auto verbatim = [&](qsizetype begin, qsizetype end) {
        out.append(file.constData() + begin, end - begin);
    };
    const auto converted = [&](qsizetype begin, qsizetype end) {
        out += decode(file, false, begin, end).toUtf8();
    };
    const QList<Line> lines = splitLines(file);
    for (const Line& line : lines) {
        const ParsedLine parsed = parseLine(file, false, line);
        switch (parsed.kind) {
        case LineKind::Section:
            verbatim(line.begin, parsed.nameBegin);
            converted(parsed.nameBegin, parsed.nameEnd);
            converted(parsed.nameEnd, line.contentEnd);
            break;
        case LineKind::Key:
            verbatim(line.begin, parsed.nameBegin);
            converted(parsed.nameBegin, parsed.nameEnd);
            verbatim(parsed.nameEnd, parsed.valueBegin);
            converted(parsed.valueBegin, line.contentEnd);
            break;
        case LineKind::Other:
            converted(line.begin, line.contentEnd);
            break;
        }
        verbatim(line.contentEnd, line.end);
    }
    return out;
}

} // namespace

namespace IniText {

bool findValue(const QByteArray& file, const QString& section, const QString& key, QString* value)
{
    const Location where = locate(file, section, key);
    if (where.key < 0)
        return false;
    if (value)
        *value = decode(file, where.utf8, where.valueBegin, where.lines.at(where.key).contentEnd);
    return true;
}

QString readString(const QByteArray& file, const QString& section, const QString& key, const QString& def)
{
    QString raw;
    if (!findValue(file, section, key, &raw))
        return def;
    return cleanValue(raw);
}

QByteArray setValue(const QByteArray& file, const QString& section, const QString& key, const QString& value)
{
#ifdef Q_OS_WIN
    // A text the ANSI code page has no letters for (Chinese on a Western Windows) would be
    // written as question marks: the file goes over to UTF-8 with a mark instead, every
    // other line keeping its text.
    if (!isUtf8(file) && !fitsCodePage(section + key + value))
        return setValueInPlace(QByteArray(utf8Bom) + toUtf8(file), section, key, value);
#endif
    QByteArray result = setValueInPlace(file, section, key, value);
    // A GB18030 file whose only bytes that are not UTF-8 were just replaced would be read
    // as UTF-8 next time, its other Chinese values turned into other characters. It is
    // rewritten in UTF-8 once instead, so that every line reads as before.
    if (!isUtf8(file) && !isAscii(result) && isUtf8(result))
        result = setValueInPlace(toUtf8(file), section, key, value);
    return result;
}

QByteArray setValues(const QByteArray& file, const QList<IniSetting>& settings)
{
    QByteArray result = file;
    for (const IniSetting& setting : settings)
        result = setValue(result, setting.section, setting.key, setting.value);
    return result;
}

QString integerText(qint32 value)
{
    return QString::number(value);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace IniText

namespace {

QByteArray setValueInPlace(const QByteArray& file, const QString& section, const QString& key, const QString& value)
{
    const Location where = locate(file, section, key);

    // A present key's line is written anew as name=value, the name spelt as the file
    // spells it and the blanks around it left out: a hand-written "  WIDTH = 800" becomes
    // "WIDTH=1024". Its line break stays.
    if (where.key >= 0) {
        const Line& line = where.lines.at(where.key);
        const QByteArray name = file.mid(where.keyNameBegin, where.keyNameEnd - where.keyNameBegin);
        QByteArray result = file;
        result.replace(line.begin, line.contentEnd - line.begin, name + '=' + oneLine(file, value));
        return result;
    }

    const QByteArray lineBreak = lineBreakOf(file);
    const QByteArray keyLine = oneLine(file, key) + '=' + oneLine(file, value);
    if (where.header >= 0) {
        const Line& after = where.lines.at(where.lastLine >= 0 ? where.lastLine : where.header);
        QByteArray insert = completion(file, after, lineBreak) + keyLine + lineBreak;
        QByteArray result = file;
        result.insert(after.end, insert);
        return result;
    }

    QByteArray result = file;
    if (!where.lines.isEmpty())
        result += completion(file, where.lines.back(), lineBreak);
    result += '[' + oneLine(file, section) + ']' + lineBreak + keyLine + lineBreak;
    return result;
}

} // namespace

IniFile::IniFile(const QString& fileName)
    : m_fileName(fileName)
{ }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    QFile file;
    if (!FileAccess::openForReading(m_fileName, file, nullptr))
        return def;
    return IniText::readString(file.readAll(), section, key, def);
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const
{
    return StrToIntDef(ReadString(section, key, QString()), def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value, QString* error)
{
    return WriteStrings({IniSetting {section, key, value}}, error);
}

bool IniFile::WriteInteger(const QString& section, const QString& key, qint32 value, QString* error)
{
    return WriteString(section, key, IniText::integerText(value), error);
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value, QString* error)
{
    return WriteString(section, key, IniText::boolText(value), error);
}

bool IniFile::WriteStrings(const QList<IniSetting>& settings, QString* error)
{
    if (settings.isEmpty())
        return true;
    QByteArray current;
    if (!readForWrite(&current) || !replaceWith(IniText::setValues(current, settings))) {
        if (error)
            *error = QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(m_fileName);
        return false;
    }
    return true;
}

// The present text, empty for a missing file. A file that exists but cannot be read is
// not written either: its other lines would be lost.
bool IniFile::readForWrite(QByteArray* bytes) const
{
    if (!QFileInfo::exists(m_fileName))
        return true; // a dangling link is refused when the file is replaced
    QFile file;
    if (!FileAccess::openForReading(m_fileName, file, nullptr))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// A file marked read-only (no write permission for its owner) is never replaced, even
// by a user whom the system would let do it, as Windows keeps a read-only file.
bool IniFile::replaceWith(const QByteArray& bytes) const
{
    const QFileInfo info(m_fileName);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return false;
    return FileAccess::replaceContents(m_fileName, bytes, nullptr);
}
