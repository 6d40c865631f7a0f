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

bool readQuotes(const QString& path, QString& text, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    text = QuoteFile::decode(bytes).text;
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

// Collects the lines that are neither blank nor seen before. It keeps views into the
// texts it is given, so they must outlive it.
class TLineMerger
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

    QString result() const
    {
        QString merged;
        merged.reserve(m_size);
        for (const QStringView line : m_lines) {
            merged.append(line);
            merged.append(u"\r\n");
        }
        return merged;
    }

private:
    void addLine(QStringView line)
    {
        if (isBlank(line)) {
            return;
        }
        const qsizetype before = m_seen.size();
        m_seen.insert(line);
        if (m_seen.size() != before) {
            m_lines.push_back(line);
            m_size += line.size() + 2;
        }
    }

    QSet<QStringView> m_seen;
    std::vector<QStringView> m_lines;
    qsizetype m_size = 0;
};

QByteArray utf8WithMark(QStringView text)
{
    static const char mark[] = "\xEF\xBB\xBF";
    QStringEncoder encoder(QStringConverter::Utf8);
    QByteArray bytes(3 + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    std::copy(mark, mark + 3, bytes.data());
    const char* end = encoder.appendToBuffer(bytes.data() + 3, text);
    bytes.truncate(end - bytes.constData());
    return bytes;
}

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
    const QStringList names = mergeInputs(dir);
    std::vector<QString> texts; // the merger's lines point into these
    texts.reserve(names.size());
    TLineMerger merger;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        QString text;
        QString error;
        if (!readQuotes(path, text, error)) {
            err << "Unitext: skipped " << shown(path) << ": " << error << Qt::endl;
            status = MergeSkippedFiles;
            continue;
        }
        texts.push_back(std::move(text));
        merger.addText(texts.back());
    }

    const QString allTxt = dir.filePath(AllTxtName);
    const QByteArray bytes = utf8WithMark(merger.result());
    if (holdsBytes(allTxt, bytes)) {
        return status;
    }
    QString error;
    if (!replaceFile(allTxt, bytes, error)) {
        err << "Unitext: cannot write " << shown(allTxt) << ": " << error << "; the old file is kept" << Qt::endl;
        return MergeWriteFailed;
    }
    return status;
}
