// Reading and writing a 50 MB quote file in UTF-8 with mark, UTF-16 LE and GB18030
// without mark, each beside the bare conversion of the same bytes (or text) already
// in memory. Reading a file should cost at most twice its bare decode.

#include "QuoteFile.h"
#include "RatioReporter.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>

namespace {

// Stop point for building the text, counted in UTF-8 bytes of the rows rather than in QString
// units; the finished text passes it by at most one row.
constexpr qsizetype TargetUtf8Bytes = 50 * 1000 * 1000;

struct Sample
{
    QuoteEncoding encoding;
    const char* name;
    const char* decoderName; // for the bare conversion
    // Bytes of the mark at the start of the written file; BM_BareDecode skips them so the bare
    // decoder sees only the text, and GB18030 is written without one.
    qsizetype markSize;
};

// The benchmark argument enc indexes this array, so its order must match the enc numbers named in
// main's ratio list.
const Sample Samples[] = {
    {QuoteEncoding::Utf8Bom, "Utf8Bom", "UTF-8", 3},
    {QuoteEncoding::Utf16LE, "Utf16LE", "UTF-16LE", 2},
    {QuoteEncoding::Gb18030, "Gb18030", "GB18030", 0},
};

// Chinese and ASCII lines with CR LF, about 50 MB as UTF-8.
const QString& quoteText()
{
    // Built on first use and kept for the run, so the 50 MB text is made once and shared by every
    // benchmark.
    static const QString text = [] {
        const QString rows[] = {
            QStringLiteral("第%1条：早起的鸟儿有虫吃。The early bird catches the worm.\r\n"),
            QStringLiteral("第%1条：千里之行，始于足下。\r\n"),
            QStringLiteral("No. %1: Practice makes perfect 熟能生巧\r\n"),
        };
        QString out;
        out.reserve(TargetUtf8Bytes / 2);
        qsizetype utf8Bytes = 0;
        for (int i = 0; utf8Bytes < TargetUtf8Bytes; ++i) {
            // Row i uses template i % 3 numbered with i, e.g. i = 4 gives the second template with
            // 4, so no two rows are the same.
            const QString row = rows[i % 3].arg(i);
            utf8Bytes += row.toUtf8().size();
            out += row;
        }
        return out;
    }();
    return text;
}

// One temporary folder for the whole run; QTemporaryDir removes it when it is destroyed at exit.
QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString pathOf(const Sample& sample)
{
    return workDir().filePath(QString::fromLatin1(sample.name) + QStringLiteral(".txt"));
}

// The sample's file, written once per run; its bytes stay in memory for the bare decode.
const QByteArray& fileBytes(const Sample& sample)
{
    // Keyed by encoding; an empty array means that sample's file has not been written yet.
    static std::map<QuoteEncoding, QByteArray> files;
    QByteArray& bytes = files[sample.encoding];
    if (bytes.isEmpty()) {
        QuoteEncoding encoding = sample.encoding;
        QString error;
        // write takes the encoding by reference and may hand back another; a failure or a changed
        // encoding aborts, since the timings would then compare different bytes.
        if (!QuoteFile::write(pathOf(sample), quoteText(), encoding, &error) || encoding != sample.encoding) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::abort();
        }
        QFile file(pathOf(sample));
        if (!file.open(QIODevice::ReadOnly)) {
            std::abort();
        }
        // The bytes as written, mark included; BM_BareDecode slices the mark off itself.
        bytes = file.readAll();
    }
    return bytes;
}

void BM_Read(benchmark::State& state)
{
    const Sample& sample = Samples[state.range(0)];
    const QString path = pathOf(sample);
    // Calling fileBytes here also writes the file before timing starts, so the first iteration
    // reads an existing file.
    state.counters["MB"] = double(fileBytes(sample).size()) / 1e6;
    for (auto _ : state) {
        DecodedQuotes quotes;
        QString error;
        // A read that succeeds but yields text of another length also counts as failed.
        if (!QuoteFile::read(path, quotes, &error) || quotes.text.size() != quoteText().size()) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(quotes.text.data());
    }
}

void BM_BareDecode(benchmark::State& state)
{
    const Sample& sample = Samples[state.range(0)];
    // Skips the mark, e.g. 3 bytes for UTF-8 or 2 for UTF-16 LE, leaving only the encoded text.
    const QByteArrayView bytes = QByteArrayView(fileBytes(sample)).sliced(sample.markSize);
    for (auto _ : state) {
        // A new decoder each iteration, so no state carries over between runs; building it is
        // timed too.
        QStringDecoder decoder(sample.decoderName);
        QString text = decoder(bytes);
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_Write(benchmark::State& state)
{
    const Sample& sample = Samples[state.range(0)];
    // Every iteration overwrites this one file, which keeps the sample files that BM_Read reads
    // unchanged.
    const QString path = workDir().filePath(QStringLiteral("written.txt"));
    for (auto _ : state) {
        // A fresh copy each iteration, because write may change the value it is given.
        QuoteEncoding encoding = sample.encoding;
        QString error;
        if (!QuoteFile::write(path, quoteText(), encoding, &error)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

void BM_BareEncode(benchmark::State& state)
{
    const Sample& sample = Samples[state.range(0)];
    for (auto _ : state) {
        QStringEncoder encoder(sample.decoderName);
        QByteArray bytes = encoder(quoteText());
        benchmark::DoNotOptimize(bytes.data());
    }
}

void encodings(benchmark::internal::Benchmark* bench)
{
    // DenseRange(0, 2) yields enc:0, enc:1 and enc:2, the names main's ratios refer to.
    bench->ArgName("enc")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BareDecode)->Apply(encodings);
BENCHMARK(BM_Read)->Apply(encodings);
BENCHMARK(BM_BareEncode)->Apply(encodings);
BENCHMARK(BM_Write)->Apply(encodings);

} // namespace

// Each entry pairs a timed file operation with its bare conversion and the factor 2.0 it must stay
// within.
int main(int argc, char** argv)
{
    // enc:0 UTF-8 with mark, enc:1 UTF-16 LE, enc:2 GB18030 without mark.
    return runWithRatios(argc,
                         argv,
                         {
                             {"BM_Read/enc:0", "BM_BareDecode/enc:0", 2.0},
                             {"BM_Read/enc:1", "BM_BareDecode/enc:1", 2.0},
                             {"BM_Read/enc:2", "BM_BareDecode/enc:2", 2.0},
                             {"BM_Write/enc:0", "BM_BareEncode/enc:0", 2.0},
                             {"BM_Write/enc:1", "BM_BareEncode/enc:1", 2.0},
                             {"BM_Write/enc:2", "BM_BareEncode/enc:2", 2.0},
                         });
}
