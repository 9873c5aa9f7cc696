// The divided RUN on real OrmetaDV processes: the split (the part description and its
// copies), N workers started at once, waiting for their result files, and the join, on the
// problem of the RUN benchmarks through its model library. The undivided RUN of the same
// library is BM_Run_ModelLibrary; the wall-clock time is what the user waits.
#include "core/ProjectData.h"
#include "engine/DividedRun.h"
#include "engine/RunSeams.h"
#include "tests/support/RunWindowsRecorder.h"
#include "engine/RunState.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

#include "RunProblem.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

namespace {

// A private documents folder for the bench and the workers it starts (they inherit HOME).
class PrivateHome {
public:
    PrivateHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~PrivateHome()
    {
        qputenv("HOME", oldHome_);
        if (!oldConfig_.isEmpty())
            qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    bool valid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
};

bool WaitForFiles(const QStringList& paths, int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        bool all = true;
        for (const QString& path : paths)
            all = all && QFileInfo::exists(path);
        if (all)
            return true;
        if (timer.elapsed() > ms)
            return false;
        QThread::usleep(2000);
    }
}

void BM_DividedRun_Parts(benchmark::State& state)
{
    const int parts = int(state.range(0));
    QString why;
    const QString built = runbench::ModelLibrary(runbench::OneModel(), why);
    if (built.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    if (!QFileInfo(WorkerProgram()).isExecutable()) {
        state.SkipWithError("OrmetaDV is not built beside the benchmarks");
        return;
    }
    PrivateHome home;
    const QString docs = Shell::DocumentsFolder() + QStringLiteral("/Deriduradad");
    const QString dllFolder = docs + QStringLiteral("/Ormeta/DLL");
    const QString runFolder = docs + QStringLiteral("/Ormeta/RunDivide");
    QDir().mkpath(dllFolder);
    QDir().mkpath(runFolder);
    const QString libraryName = QStringLiteral("libModely.so");
    const QString library = dllFolder + QLatin1Char('/') + libraryName;
    QFile::remove(library);
    if (!home.valid() || !QFile::copy(built, library)) {
        state.SkipWithError("cannot set up the documents folder");
        return;
    }
    Dialogs::ScriptedResponder answers;
    answers.defaultMessageAnswer = 1;
    const Dialogs::ResponderGuard answering(&answers);

    // Where the time goes: the split (description, copies, starts), the workers (until the
    // last result file is there) and the join.
    double splitMs = 0, workersMs = 0, joinMs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& file : QDir(runFolder).entryList(QDir::Files))
            QFile::remove(runFolder + QLatin1Char('/') + file);
        const bool prepared = runbench::PrepareRun(runbench::OneModel(), true, library);
        ProjectData& p = Project();
        p.DokumentPath = docs;
        p.DLLPathName = dllFolder;
        p.RunDivPathName = runFolder;
        runbench::RunWindows().SetFileCell(1, 2, libraryName);
        DividedRunWindow() = DividedRunState{};
        answers.asked.clear();
        state.ResumeTiming();

        clock.start();
        if (!prepared || !ProcRunRozdeleni()) {
            state.SkipWithError("the split was refused");
            return;
        }
        SetPartCount(parts);
        if (!StartAllParts()) {
            state.SkipWithError("the workers did not start");
            return;
        }
        splitMs += double(clock.nsecsElapsed()) / 1e6;
        clock.start();
        QStringList results;
        for (int k = 1; k <= parts; ++k)
            results << dividedrun::PathIn(dividedrun::DFileName(k, dividedrun::RunNameOf(libraryName)));
        if (!WaitForFiles(results, 300000)) {
            state.SkipWithError("a worker did not write its result");
            return;
        }
        workersMs += double(clock.nsecsElapsed()) / 1e6;
        clock.start();
        ProcRunSpojeni();
        joinMs += double(clock.nsecsElapsed()) / 1e6;
        if (RunGlobals().ChybaRunSpojeni) {
            state.SkipWithError("the join failed");
            return;
        }
        benchmark::DoNotOptimize(Project().PoleVysl[1][1]);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["split_ms"] = splitMs / n;
    state.counters["workers_ms"] = workersMs / n;
    state.counters["join_ms"] = joinMs / n;
    state.counters["parts"] = parts;
    state.counters["cores"] = QThread::idealThreadCount();
    state.SetItemsProcessed(std::int64_t(state.iterations() * runbench::Combinations()));
}

}  // namespace

BENCHMARK(BM_DividedRun_Parts)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
