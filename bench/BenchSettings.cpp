// Loading all eleven settings and writing them back on a typical settings file in a
// temporary folder, beside the bare file operations they are made of: reading the file
// eleven times for the load, and replacing it once with the bytes the save writes.

#include "RatioReporter.h"
#include "Settings.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int KeyCount = 11;

const QByteArray typicalFile = QStringLiteral("[SpinEdit]\r\n"
                                              "Value=5\r\n"
                                              "[Label]\r\n"
                                              "FontName=微软雅黑\r\n"
                                              "FontSize=18\r\n"
                                              "FontColor=clWindowText\r\n"
                                              "[ReadPosition]\r\n"
                                              "Position=1234\r\n"
                                              "Text= 千里之行，始于足下。 \r\n"
                                              "Combobox1.Text=all.txt\r\n"
                                              "[MainForm]\r\n"
                                              "TopMost=1\r\n"
                                              "AutoMerge=1\r\n"
                                              "BackTransparent=0\r\n"
                                              "Rnd=0\r\n"
                                              "Left=0\r\n"
                                              "Top=1012\r\n"
                                              "Height=40\r\n"
                                              "width=1920\r\n")
                                   .toUtf8();

class SettingsFolder
{
public:
    SettingsFolder()
        : m_path(m_dir.filePath(QStringLiteral("mottobar.ini")))
    {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(typicalFile);
    }

    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void BM_LoadSettings(benchmark::State& state)
{
    const SettingsFolder folder;
    const IniFile ini(folder.path());
    for (auto _ : state) {
        SettingsValues values;
        LoadSettings(ini, values);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_LoadSettings);

void BM_ReadFileElevenTimes(benchmark::State& state)
{
    const SettingsFolder folder;
    for (auto _ : state) {
        for (int i = 0; i < KeyCount; ++i) {
            QFile file(folder.path());
            file.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(file.readAll());
        }
    }
}
BENCHMARK(BM_ReadFileElevenTimes);

// What every save writes: after the first, each save replaces the file with the same
// bytes, the ones the bare replacement writes.
SettingsValues savedValues()
{
    SettingsValues values;
    values.readPos = 1234;
    values.previewText = QStringLiteral(" 千里之行，始于足下。 ");
    return values;
}

void BM_SaveSettings(benchmark::State& state)
{
    const SettingsFolder folder;
    IniFile ini(folder.path());
    const SettingsValues values = savedValues();
    QString error;
    for (auto _ : state) {
        if (!SaveSettings(ini, values, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

// The bytes a save of savedValues() writes over the typical file.
QByteArray savedFile()
{
    const SettingsFolder folder;
    IniFile ini(folder.path());
    if (!SaveSettings(ini, savedValues(), nullptr))
        return {};
    QFile file(folder.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ReplaceFileOnce(benchmark::State& state)
{
    const SettingsFolder folder;
    const QByteArray bytes = savedFile();
    if (bytes.isEmpty())
        state.SkipWithError("no saved file to write");
    for (auto _ : state) {
        QSaveFile file(folder.path());
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        if (!file.commit())
            state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_ReplaceFileOnce)->Unit(benchmark::kMicrosecond);

} // namespace

// A save is one replacement of the file; what it adds to the bare replacement (reading
// the file, setting eleven keys in memory) should stay small beside it.
int main(int argc, char** argv)
{
    return runWithRatios(argc, argv, {{"BM_SaveSettings", "BM_ReplaceFileOnce", 1.5}});
}
