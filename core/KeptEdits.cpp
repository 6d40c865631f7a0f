/*
 * Converts kept edits to the file's bytes and back, and reads, writes, removes or moves that file.
 * decode accepts only bytes that encode could have made, so read returns Damaged for anything
 * else, and setAside can then move such a file out of the way. write always replaces the whole
 * file through FileAccess::replaceContents.
 */
#include "KeptEdits.h"

#include "FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <array>
#include <utility>

namespace {

const QByteArray Header = QByteArrayLiteral("mottobar unsaved edits 1");

// The encodings by the names the file gives them.
const std::array<std::pair<QuoteEncoding, const char*>, 5> EncodingNames {{
    {QuoteEncoding::Utf8Bom, "UTF-8 BOM"},
    {QuoteEncoding::Utf16LE, "UTF-16LE"},
    {QuoteEncoding::Utf16BE, "UTF-16BE"},
    {QuoteEncoding::System, "System"},
    {QuoteEncoding::Gb18030, "GB18030"},
}};

QByteArray nameOf(QuoteEncoding encoding)
{
    for (const auto& [value, name] : EncodingNames) {
        if (value == encoding) {
            return name;
        }
    }
    return "System";
}

bool encodingNamed(const QByteArray& name, QuoteEncoding* encoding)
{
    for (const auto& [value, text] : EncodingNames) {
        if (name == text) {
            *encoding = value;
            return true;
        }
    }
    return false;
}

} // namespace

namespace KeptEditsFile {

QString pathFor(const QString& settingsFile)
{
    return settingsFile + QStringLiteral(".unsaved");
}

QByteArray encode(const KeptEdits& edits)
{
    return Header + '\n' + QUrl::toPercentEncoding(edits.name) + '\n' + nameOf(edits.encoding) + "\n\n"
        + edits.text.toUtf8();
}

bool decode(const QByteArray& bytes, KeptEdits* edits)
{
    QList<QByteArray> head;
    qsizetype pos = 0;
    // Each of the four head lines must end in its own LF, the empty fourth one included, so a file
    // cut off inside the head is refused; everything after the fourth LF is the text.
    for (int i = 0; i < 4; ++i) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0) {
            return false;
        }
        head.append(bytes.mid(pos, end - pos));
        pos = end + 1;
    }
    KeptEdits kept;
    if (head.at(0) != Header || !head.at(3).isEmpty() || !encodingNamed(head.at(2), &kept.encoding)) {
        return false;
    }
    kept.name = QUrl::fromPercentEncoding(head.at(1));
    // An empty second line decodes to an empty name and is refused.
    if (kept.name.isEmpty()) {
        return false;
    }
    const QByteArray text = bytes.mid(pos);
    kept.text = QString::fromUtf8(text);
    // Invalid UTF-8 decodes to U+FFFD, which encodes back to other bytes, so the round trip
    // catches it.
    if (kept.text.toUtf8() != text) {
        return false; // not the UTF-8 the program writes: damaged
    }
    *edits = kept;
    return true;
}

bool write(const QString& path, const KeptEdits& edits, QString* reason)
{
    return FileAccess::replaceContents(path, encode(edits), reason);
}

ReadResult read(const QString& path, KeptEdits* edits, QString* reason)
{
    // A dangling link counts as a file here, so it comes back Damaged rather than None.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return ReadResult::None;
    }
    QFile file;
    if (!FileAccess::openForReading(path, file, reason)) {
        return ReadResult::Damaged;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError) {
        if (reason) {
            *reason = file.errorString();
        }
        return ReadResult::Damaged;
    }
    if (!decode(bytes, edits)) {
        if (reason) {
            *reason = QStringLiteral("It does not hold unsaved edits");
        }
        return ReadResult::Damaged;
    }
    return ReadResult::Read;
}

bool remove(const QString& path, QString* reason)
{
    QFile file(path);
    // A file that was already gone counts as removed.
    if (file.remove() || !QFileInfo::exists(path)) {
        return true;
    }
    if (reason) {
        *reason = file.errorString();
    }
    return false;
}

QString setAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".damaged");
    // QFile::rename does not overwrite an existing target, so any older aside file is removed
    // first.
    QFile::remove(aside);
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace KeptEditsFile
