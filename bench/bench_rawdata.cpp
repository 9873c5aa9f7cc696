// The raw-data window on half a million measured values: reading, sorting, listing and
// binning the file (one command), then fitting every parametric type to the histogram.
// Targets: read and bin under one second, the fit under five.
#include "core/ChartHooks.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdControls.h"
#include "sources/ParamRozdel.h"
#include "sources/PrvotniData.h"
#include "sources/TabChar.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

// 500000 values of a normal distribution, one per line, as a measuring device writes them.
QString WriteDataFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Raw_Data.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The fixed seed gives the same values on each run, so timings compare like with like.
    std::mt19937 gen(12345);
    std::normal_distribution<double> dist(250.0, 12.5);
    QByteArray bytes;
    // A value such as 250.123456 with its line end takes 12 bytes, so 20 a value leaves room and
    // the array need not grow in the loop.
    bytes.reserve(MaxDat * 20);
    for (int i = 0; i < MaxDat; ++i)
        bytes += QByteArray::number(dist(gen), 'f', 6) + "\r\n";
    f.write(bytes);
    return path;
}

void BM_RawData_ReadBinFit(benchmark::State& state)
{
    // Declared first, so it is destroyed last: the folder and its file stay until the forms are
    // gone.
    QTemporaryDir dir;
    const QString path = WriteDataFile(dir);
    ResetProjectData();
    // The local pointers own the forms; the globals only borrow them.
    auto main = std::make_unique<TForm1>(nullptr);
    Form1 = main.get();
    auto param = std::make_unique<TForm26>(nullptr);
    Form26 = param.get();
    auto raw = std::make_unique<TForm28>(nullptr);
    Form28 = raw.get();
    auto table = std::make_unique<TForm33>(nullptr);
    Form33 = table.get();
    WireForm26();
    WireForm28();
    WireForm33();
    Dialogs::ScriptedResponder dialogs;
    dialogs.defaultMessageAnswer = 1;
    Dialogs::ResponderGuard guard(&dialogs);
    Project().BolPrvData = true;
    Form28->EdPocetIntervalu->SetText(QStringLiteral("128"));

    double readBin = 0, fit = 0;
    for (auto _ : state) {
        // One answer is queued per iteration, before the click that asks for a file, and outside
        // both stopwatch readings.
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = path;
        dialogs.fileAnswers.push_back(a);
        QElapsedTimer t;
        t.start();
        Form28->OpenData->Click();
        readBin += t.nsecsElapsed() * 1e-9;
        t.restart();
        Form28->BuParam->Click();
        fit += t.nsecsElapsed() * 1e-9;
        // Closing falls outside the fit reading but still counts in the benchmark's own time.
        Form33->Close();
        benchmark::DoNotOptimize(Project().TypTesn[0]);
    }
    // The sums become means per iteration: 1.2 s over 2 iterations reports 0.6.
    state.counters["read_bin_s"] = benchmark::Counter(readBin / state.iterations());
    state.counters["fit_s"] = benchmark::Counter(fit / state.iterations());
    state.SetItemsProcessed(state.iterations() * MaxDat);

    // The globals are cleared before the local owners destroy the forms at return, so none is left
    // dangling.
    UnwireForm28();
    UnwireForm26();
    Form33 = nullptr;
    Form28 = nullptr;
    Form26 = nullptr;
    Form1 = nullptr;
}

}  // namespace

// A fixed count keeps the library from choosing its own number of these long iterations.
BENCHMARK(BM_RawData_ReadBinFit)->Unit(benchmark::kMillisecond)->Iterations(2);
