#include "Merge.h"

#include "FortuneText.h"

#include "FileAccess.h"
#include "QuoteFile.h"
#include "QuoteText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Special files (FIFOs, sockets, devices) and dangling links are listed as well, so that
// reading them is refused and reported rather than passed over in silence.
QStringList mergeInputs(const QDir& dir)
{
    QStringList names;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : entries) {
        if (isMergeInput(name)) {
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end(), precedes);
    return names;
}

// Entries whose names cannot be decoded, which Qt leaves out of its listings: the names
// of those that would be merged, their bytes escaped where they are not printable ASCII.
QStringList undecodableInputs(const QString& dataDir)
{
    QStringList names;
#ifdef Q_OS_UNIX
    DIR* dir = ::opendir(QFile::encodeName(dataDir).constData());
    if (!dir) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8(name);
        if (!utf8.hasError() || !name.toLower().endsWith(".txt")) {
            continue;
        }
        QString shown;
        for (const char c : name) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
                shown += QLatin1Char(c);
            } else {
                shown += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
            }
        }
        names.append(shown);
    }
    ::closedir(dir);
#else
    Q_UNUSED(dataDir);
#endif
    return names;
}

// Reads the whole file into bytes, whose memory is reused from one file to the next.
bool readBytes(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file;
    if (!FileAccess::openForReading(path, file, &error)) {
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

// A line of a text that is not blank, with its hash (taken where the file is decoded, off
// the thread that merges).
struct TextLine
{
    qsizetype start = 0;
    qsizetype size = 0;
    size_t hash = 0;
};

// Any seed but 0, with which Qt takes a slower hash function.
constexpr size_t LineHashSeed = 0x9E3779B9;

// Index of the first CR or LF at or after from, or size when there is none.
qsizetype nextBreak(const char16_t* text, qsizetype size, qsizetype from)
{
    qsizetype at = from;
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; at + 8 <= size; at += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(chars, cr), _mm_cmpeq_epi16(chars, lf));
        const int mask = _mm_movemask_epi8(found);
        if (mask != 0) {
            return at + __builtin_ctz(unsigned(mask)) / 2;
        }
    }
#endif
    while (at < size && text[at] != u'\n' && text[at] != u'\r') {
        ++at;
    }
    return at;
}

// The lines of the text that are not blank. It is split at CR LF, at a lone CR and at a
// lone LF, so LF CR gives two breaks: the lines QuoteText::normalizeLineBreaks makes.
std::vector<TextLine> nonBlankLines(QStringView text)
{
    std::vector<TextLine> lines;
    lines.reserve(size_t(text.size() / 16 + 16)); // a guess that spares most regrowth
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype start = 0; start < n;) {
        const qsizetype end = nextBreak(p, n, start);
        if (!QuoteText::isBlank(text.sliced(start, end - start))) {
            lines.push_back({start, end - start, qHash(text.sliced(start, end - start), LineHashSeed)});
        }
        start = end + (end + 1 < n && p[end] == u'\r' && p[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

// What reading one file gave: its text (line breaks as they were) and lines, or why it
// failed.
struct ReadResult
{
    bool ok = false;
    QString error;
    QString text;
    std::vector<TextLine> lines;
};

ReadResult readFile(const QString& path, QByteArray& bytes)
{
    ReadResult file;
    file.ok = readBytes(path, bytes, file.error);
    if (file.ok) {
        file.text = QuoteFile::decodeKeepingBreaks(bytes).text;
        file.lines = nonBlankLines(file.text);
    }
    return file;
}

// Reads and decodes files on worker threads, one per processor, ahead of the thread that
// takes them in their order; at most MaxAhead files wait decoded, so memory stays bounded
// whatever the number of files. Without threads, take reads the file itself.
class ReadAhead
{
public:
    explicit ReadAhead(std::vector<QString> paths)
        : m_paths(std::move(paths))
        , m_files(m_paths.size())
    {
        const qsizetype wanted = std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, MaxWorkers);
        const qsizetype workers = std::min<qsizetype>(wanted, qsizetype(m_paths.size()));
        try {
            for (qsizetype i = 0; i < workers; ++i) {
                m_workers.emplace_back([this] { work(); });
            }
        } catch (const std::system_error&) {
            // Fewer threads than wanted (perhaps none): the rest is read by take.
        }
    }

    ~ReadAhead()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread& worker : m_workers) {
            worker.join();
        }
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // File i, waited for; files are taken in order, each once. A file no worker has
    // started yet is read here rather than waited for.
    ReadResult take(qsizetype i)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken = i + 1;
        if (m_next == i) {
            ++m_next;
            lock.unlock();
            m_changed.notify_all();
            return readFile(m_paths[size_t(i)], m_bytes);
        }
        m_changed.notify_all(); // a worker may go on to a further file
        m_changed.wait(lock, [&] { return m_files[size_t(i)].done; });
        ReadResult file = std::move(m_files[size_t(i)].file);
        m_files[size_t(i)] = {};
        return file;
    }

private:
    static constexpr qsizetype MaxWorkers = 4;
    static constexpr qsizetype MaxAhead = 2;

    struct Slot
    {
        bool done = false;
        ReadResult file;
    };

    void work()
    {
        QByteArray bytes; // reused from one file to the next
        for (;;) {
            qsizetype i = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopping || m_next < m_taken + MaxAhead; });
                if (m_stopping || m_next >= qsizetype(m_paths.size())) {
                    return;
                }
                i = m_next++;
            }
            ReadResult file = readFile(m_paths[size_t(i)], bytes);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_files[size_t(i)].file = std::move(file);
                m_files[size_t(i)].done = true;
            }
            m_changed.notify_all();
        }
    }

    const std::vector<QString> m_paths;
    std::vector<Slot> m_files;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qsizetype m_next = 0; // the first file no one has started on
    qsizetype m_taken = 0; // files taken so far
    bool m_stopping = false;
    QByteArray m_bytes; // for the files take reads itself
};

// A line the merge has seen: where its characters are, and their hash.
struct LineKey
{
    const char16_t* chars = nullptr;
    qsizetype size = 0;
    size_t hash = 0;
};

bool operator==(const LineKey& a, const LineKey& b)
{
    return a.hash == b.hash && a.size == b.size
        && std::memcmp(a.chars, b.chars, size_t(a.size) * sizeof(char16_t)) == 0;
}

size_t qHash(const LineKey& key, size_t seed)
{
    return key.hash ^ seed;
}

// The merged text: every line that is neither blank nor seen before, each followed by
// CR LF. Lines are copied into chunks that never move, so the set of lines seen points
// into them and a file's text can be dropped as soon as its lines are taken.
class MergedLines
{
public:
    void addLines(const ReadResult& file)
    {
        const auto* text = reinterpret_cast<const char16_t*>(file.text.utf16());
        for (const TextLine& line : file.lines) {
            const LineKey key {text + line.start, line.size, line.hash};
            if (!m_seen.contains(key)) {
                m_seen.insert(keep(key));
            }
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

    // Appends the line and CR LF to the last chunk; a chunk never grows beyond what it
    // reserved, so keys into it stay valid.
    LineKey keep(const LineKey& line)
    {
        const qsizetype needed = line.size + 2;
        if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < needed) {
            m_chunks.emplace_back();
            m_chunks.back().reserve(std::max(ChunkSize, needed));
        }
        QString& chunk = m_chunks.back();
        const qsizetype at = chunk.size();
        chunk.append(QStringView(line.chars, line.size));
        chunk.append(u"\r\n");
        return {reinterpret_cast<const char16_t*>(chunk.utf16()) + at, line.size, line.hash};
    }

    std::vector<QString> m_chunks;
    QSet<LineKey> m_seen;
};

// The merge of files of which one at least is in fortune form: all.txt in fortune form,
// every entry whole (its lines as they were), every plain line an entry of its own, each
// entry followed by a "%" line; an entry seen before is dropped. The files are read again
// here: fortune collections are small, and a folder of plain files never comes here.
QByteArray fortuneMerge(const std::vector<QString>& paths)
{
    QSet<QString> seen;
    QString merged;
    const auto add = [&](const QString& entry) {
        if (!seen.contains(entry)) {
            seen.insert(entry);
            merged += entry;
            merged += QStringLiteral("\r\n%\r\n");
        }
    };
    QByteArray bytes;
    for (const QString& path : paths) {
        const ReadResult file = readFile(path, bytes);
        if (!file.ok) {
            continue; // told already
        }
        if (!FortuneText::isFortuneForm(file.text)) {
            for (const TextLine& line : file.lines) {
                add(file.text.mid(line.start, line.size));
            }
            continue;
        }
        const QStringList lines = FortuneText::linesOf(file.text);
        const QList<FortuneText::Entry> entries = FortuneText::entries(lines);
        for (const FortuneText::Entry& entry : entries) {
            add(lines.mid(entry.first, entry.count).join(QStringLiteral("\r\n")));
        }
    }
    if (merged.isEmpty()) {
        return {};
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + merged.toUtf8();
}

bool holdsBytes(const QString& path, const QByteArray& bytes)
{
    QFile file;
    if (!FileAccess::openForReading(path, file, nullptr) || file.size() != bytes.size()) {
        return false;
    }
    return file.readAll() == bytes;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

namespace {

// What the merge tool tells on standard error, in the user's language where it has one.
QString said(const char* text)
{
    return QCoreApplication::translate("Unitext", text);
}

} // namespace

int MergeDataFolder(const QString& dataDir, QTextStream& err)
{
    const QDir dir(dataDir);
    if (!QFileInfo(dataDir).isDir()) {
        err << said(QT_TRANSLATE_NOOP("Unitext", "Unitext: no data folder %1")).arg(shown(dir.absolutePath()))
            << Qt::endl;
        return MergeWriteFailed;
    }

    // The lines all.txt already holds come first and stay: the user may have typed them
    // there, and merging never loses a line. A file that cannot be read is not replaced.
    const QString allTxt = dir.filePath(AllTxtName);
    const QString refused = FileAccess::refusal(allTxt);
    if (!refused.isEmpty()) {
        err << said(QT_TRANSLATE_NOOP("Unitext", "Unitext: cannot read %1: %2; it is left as it is"))
                   .arg(shown(allTxt), refused)
            << Qt::endl;
        return MergeWriteFailed;
    }
    const bool hasAllTxt = QFileInfo(allTxt).isFile();
    std::vector<QString> paths;
    if (hasAllTxt) {
        paths.push_back(allTxt);
    }
    const QStringList names = mergeInputs(dir);
    for (const QString& name : names) {
        paths.push_back(dir.filePath(name));
    }

    int status = MergeOk;
    const QStringList undecodable = undecodableInputs(dataDir);
    for (const QString& name : undecodable) {
        err << said(QT_TRANSLATE_NOOP("Unitext", "Unitext: skipped %1: the name is not valid UTF-8"))
                   .arg(shown(dir.absolutePath()) + QDir::separator() + name)
            << Qt::endl;
        status = MergeSkippedFiles;
    }
    MergedLines merged;
    bool fortune = false;
    ReadAhead reader(paths);
    for (qsizetype i = 0; i < qsizetype(paths.size()); ++i) {
        const QString& path = paths[size_t(i)];
        const ReadResult file = reader.take(i);
        if (!file.ok && hasAllTxt && i == 0) {
            err << said(QT_TRANSLATE_NOOP("Unitext", "Unitext: cannot read %1: %2; it is left as it is"))
                       .arg(shown(path), file.error)
                << Qt::endl;
            return MergeWriteFailed;
        }
        if (!file.ok) {
            err << said(QT_TRANSLATE_NOOP("Unitext", "Unitext: skipped %1: %2")).arg(shown(path), file.error)
                << Qt::endl;
            status = MergeSkippedFiles;
            continue;
        }
        merged.addLines(file);
        fortune = fortune || FortuneText::isFortuneForm(file.text);
    }

    const QByteArray output = fortune ? fortuneMerge(paths) : merged.toUtf8WithMark();
    if (holdsBytes(allTxt, output)) {
        return status;
    }
    QString error;
    if (!FileAccess::replaceContents(allTxt, output, &error)) {
        err << said(QT_TRANSLATE_NOOP("Unitext", "Unitext: cannot write %1: %2; the old file is kept"))
                   .arg(shown(allTxt), error)
            << Qt::endl;
        return MergeWriteFailed;
    }
    return status;
}
