#include "Merge.h"

#include "QuoteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <vector>

namespace {

const QLatin1String AllTxtName("all.txt");

bool isMergeInput(const QString& name)
{
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
        && name.compare(AllTxtName, Qt::CaseInsensitive) != 0;
}

// Without regard to case first, so that the order does not depend on how names were typed;
// names that differ only in case follow their UTF-16 code units, so the order is total.
bool precedes(const QString& a, const QString& b)
{
    const int byFold = a.compare(b, Qt::CaseInsensitive);
    return byFold != 0 ? byFold < 0 : a.compare(b, Qt::CaseSensitive) < 0;
}

QStringList mergeInputs(const QDir& dir)
{
    QStringList names;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : entries) {
        if (isMergeInput(name)) {
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end(), precedes);
    return names;
}

// Reads the whole file into bytes, whose memory is reused from one file to the next.
bool readBytes(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    bytes.resize(file.size());
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0) {
        error = file.errorString();
        return false;
    }
    bytes.truncate(read);
    return true;
}

bool isBlank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
}

// Index of the next CR LF at or after from, or the text's size when there is none.
qsizetype nextLineBreak(QStringView text, qsizetype from)
{
    for (qsizetype at = from;;) {
        const qsizetype lf = text.indexOf(u'\n', at);
        if (lf < 0) {
            return text.size();
        }
        if (lf > from && text[lf - 1] == u'\r') {
            return lf - 1;
        }
        at = lf + 1;
    }
}

// The merged text: every line that is neither blank nor seen before, each followed by
// CR LF. Lines are copied into chunks that never move, so the set of lines seen points
// into them and a file's text can be dropped as soon as its lines are taken.
class TMergedLines
{
public:
    void addText(QStringView text)
    {
        for (qsizetype start = 0; start < text.size();) {
            const qsizetype end = nextLineBreak(text, start);
            addLine(text.sliced(start, end - start));
            start = end + 2;
        }
    }

    // Nothing at all when there is no line: an empty all.txt stays 0 bytes.
    QByteArray toUtf8WithMark() const
    {
        if (m_seen.isEmpty()) {
            return {};
        }
        static const char mark[] = "\xEF\xBB\xBF";
        QStringEncoder encoder(QStringConverter::Utf8);
        qsizetype space = 3;
        for (const QString& chunk : m_chunks) {
            space += encoder.requiredSpace(chunk.size());
        }
        QByteArray bytes(space, Qt::Uninitialized);
        char* end = std::copy(mark, mark + 3, bytes.data());
        for (const QString& chunk : m_chunks) {
            end = encoder.appendToBuffer(end, chunk);
        }
        bytes.truncate(end - bytes.constData());
        return bytes;
    }

private:
    static constexpr qsizetype ChunkSize = 256 * 1024; // characters

    void addLine(QStringView line)
    {
        if (!isBlank(line) && !m_seen.contains(line)) {
            m_seen.insert(keep(line));
        }
    }

    // Appends the line and CR LF to the last chunk; a chunk never grows beyond what it
    // reserved, so views into it stay valid.
    QStringView keep(QStringView line)
    {
        const qsizetype needed = line.size() + 2;
        if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < needed) {
            m_chunks.emplace_back();
            m_chunks.back().reserve(std::max(ChunkSize, needed));
        }
        QString& chunk = m_chunks.back();
        const qsizetype at = chunk.size();
        chunk.append(line);
        chunk.append(u"\r\n");
        return QStringView(chunk).sliced(at, line.size());
    }

    std::vector<QString> m_chunks;
    QSet<QStringView> m_seen;
};

bool holdsBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size()) {
        return false;
    }
    return file.readAll() == bytes;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

int MergeDataFolder(const QString& dataDir, QTextStream& err)
{
    const QDir dir(dataDir);
    if (!QFileInfo(dataDir).isDir()) {
        err << "Unitext: no data folder " << shown(dir.absolutePath()) << Qt::endl;
        return MergeWriteFailed;
    }

    int status = MergeOk;
    TMergedLines merged;
    QByteArray bytes;
    // The lines all.txt already holds come first and stay: the user may have typed them
    // there, and merging never loses a line. A file that cannot be read is not replaced.
    const QString allTxt = dir.filePath(AllTxtName);
    if (QFileInfo(allTxt).isFile()) {
        QString error;
        if (!readBytes(allTxt, bytes, error)) {
            err << "Unitext: cannot read " << shown(allTxt) << ": " << error << "; it is left as it is" << Qt::endl;
            return MergeWriteFailed;
        }
        merged.addText(QuoteFile::decode(bytes).text);
    }
    const QStringList names = mergeInputs(dir);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        QString error;
        if (!readBytes(path, bytes, error)) {
            err << "Unitext: skipped " << shown(path) << ": " << error << Qt::endl;
            status = MergeSkippedFiles;
            continue;
        }
        merged.addText(QuoteFile::decode(bytes).text);
    }

    const QByteArray output = merged.toUtf8WithMark();
    if (holdsBytes(allTxt, output)) {
        return status;
    }
    QString error;
    if (!replaceFile(allTxt, output, error)) {
        err << "Unitext: cannot write " << shown(allTxt) << ": " << error << "; the old file is kept" << Qt::endl;
        return MergeWriteFailed;
    }
    return status;
}
