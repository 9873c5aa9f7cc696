// Results files grown to their limits, read as the programs read them: one of the older
// encoding followed by 250 MB of zeros (the converter once held all of it, 529 MB, and read
// it as sound), and a current one whose model grid is at every limit of its shape and its
// texts (130 MB of text, once held twice over: 277 MB). Each is written once into a
// temporary folder. The counters give the process's peak resident memory while reading,
// in MB, and what the reading added to what the process held before.
#include "converter/ConverterData.h"
#include "converter/LegacyResultsFile.h"
#include "core/ProjectData.h"
#include "core/ResultsFile.h"
#include "core/ResultsFileShared.h"
#include "core/ValueStream.h"
#include "platform/ui/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

// The process's high-water mark of resident memory goes back to what it holds now.
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A line of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 where there is none.
double StatusMB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

const QTemporaryDir& Folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// The oldest layout of the older encoding (untagged texts: a length byte, then the
// bytes), about 1.9 KB of model grid texts, then 250 MB of zeros (sparse: nothing of them
// needs the disk).
QString LegacyFileWithZeros()
{
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("legacy_then_zeros.Vys"));
        QByteArray bytes;
        const auto text = [&](const QByteArray& t) { bytes += char(t.size()) + t; };
        const auto integer = [&](int v) { bytes += char(valuestream::kTagInt16) + QByteArray(1, char(v & 0xFF)) + char(v >> 8); };
        text("title");
        text("");
        integer(0);
        integer(8);
        integer(1);
        for (int c = 0; c < 8; ++c)
            text(QByteArray(235, 'x'));
        integer(0);
        integer(0);
        integer(0);
        QFile file(p);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
            file.resize(bytes.size() + (qint64(250) << 20));
        }
        return p;
    }();
    return path;
}

// No header; 30 models whose grid has the largest shape and every cell a text of 64 K
// characters (130 MB of text in all).
QString CurrentFileAtEveryLimit()
{
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("every_limit.Vys"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly))
            return p;
        TValueWriter w(file);
        const QString cell(qsizetype(1) << 16, QLatin1Char('x'));
        w.WriteString(QStringLiteral("title"));
        w.WriteString(QString());
        w.WriteInteger(std::int32_t(MaxModelu));
        w.WriteInteger(std::int32_t(resultsfile::kMaxGridCols));
        w.WriteInteger(std::int32_t(resultsfile::kMaxGridRows));
        for (int r = 0; r <= MaxModelu; ++r)
            for (int c = 0; c < resultsfile::kMaxGridCols; ++c)
                w.WriteString(cell);
        for (int m = 1; m <= MaxModelu; ++m) {
            w.WriteFloat(MaxTridy);
            for (int k = 2; k <= HistParaCount; ++k)
                w.WriteFloat(0);
            for (int k = 1; k <= MaxTridy; ++k)
                w.WriteFloat(1.0 / MaxTridy);
        }
        for (int k = 0; k < 3; ++k)
            w.WriteInteger(std::int32_t(0));  // no variable, no group, no reliability function
        w.FlushBuffer();
        return p;
    }();
    return path;
}

void Counters(benchmark::State& state, double before)
{
    const double peak = StatusMB("VmHWM");
    state.counters["peak_MB"] = peak;
    state.counters["added_MB"] = peak - before;
}

void BM_ResultsFile_OlderEncodingThen250MBOfZeros(benchmark::State& state)
{
    const QString path = LegacyFileWithZeros();
    LegacyReadOptions options;
    options.dllFolder = QStringLiteral("/data/DLL");
    ResetPeakMemory();
    const double before = StatusMB("VmRSS");
    qint64 ignored = 0;
    for (auto _ : state) {
        ConverterData data;
        const LegacyReadResult result = ReadLegacyResults(path, options, data);
        ignored = result.kind == LegacyReadResult::Ok ? result.ignoredBytes : -1;
    }
    Counters(state, before);
    state.counters["ignored_MB"] = double(ignored) / (1 << 20);
}
BENCHMARK(BM_ResultsFile_OlderEncodingThen250MBOfZeros)->Unit(benchmark::kMillisecond);

void BM_ResultsFile_CurrentAtEveryLimit(benchmark::State& state)
{
    const QString path = CurrentFileAtEveryLimit();
    Dialogs::ScriptedResponder answers;
    answers.defaultMessageAnswer = 1;
    const Dialogs::ResponderGuard answering(&answers);
    ResetProjectData();
    ResetPeakMemory();
    const double before = StatusMB("VmRSS");
    for (auto _ : state)
        benchmark::DoNotOptimize(OtevriVysledky(path));
    Counters(state, before);
    state.counters["file_MB"] = double(QFile(path).size()) / (1 << 20);
}
BENCHMARK(BM_ResultsFile_CurrentAtEveryLimit)->Unit(benchmark::kMillisecond);

}  // namespace
