// The divided RUN on real OrmetaDV processes: N parts against 1 part, in one run of the
// benchmarks. The problem is the bending problem of the RUN benchmarks through its model
// library at 128 classes per variable (2.7·10⁸ combinations, seconds of work), so that
// starting the workers is small beside the work.
//
//   BM_DividedRun_Undivided     the undivided RUN in this process.
//   BM_DividedRun_PartWork/N    the largest of N parts computed in this process: the parts'
//                               own work, as it scales with N on free cores.
//   BM_DividedRun_FixedCost/N/W the whole divided RUN of a problem of 8 classes per
//                               variable, where the parts have next to nothing to do: the
//                               split, the worker starts (with their window, W = 1, or
//                               without a display, W = 0), the part files and the join.
//   BM_DividedRun_Parts/N       the whole divided RUN as the user waits for it: split, N
//                               workers with their windows, their result files, the join.
//
// Each runs three times and reports the best ("_min"), with the cores this process may
// use and the load average when it started, and how evenly fast the cores are just then:
// on some virtual machines a call of the model library's "Fx" (which copies its 62 values
// into fresh memory and sets up an exception frame) takes up to 1.8 times as long on some
// cores as on others, whichever process makes it, and which cores are slow changes every
// few tens of seconds. A part that lands on a slow core takes that much longer, and so
// does the whole divided RUN. `slow_cores` counts the cores at least 1.25 times slower
// than the fastest at the start (and `slow_cores_end` at the end); `core_spread` is the
// slowest over the fastest of both probes. `worker_cpu_ms_min` and `_max` are the CPU
// times of the quickest and the slowest worker of the last repetition: equal parts of the
// work, so a gap between them is a gap in the speed of the cores they ran on, and a wall
// time above the largest is time the workers waited for a core.
//
// `ratio` of Parts/N is its time over the best time of Parts/1 in this run: the same worker
// program with the same start-up, so that the ratio is the gain of dividing alone. (Against
// the undivided RUN in this process it would not be: each worker runs in a scheduling
// group of its own, which on a busy machine gets it more of a core than this process.)
// `compute_ms_max` is the longest computation a worker reports for its part (the time in
// its result file) and `overhead_ms` the rest of the whole divided RUN: for 1 part what a
// worker costs beyond its work (the split, its start, its files, the join).
// `overhead_per_added_worker_ms` of Parts/N is what each worker beyond the first adds to
// a divided RUN without work: (FixedCost/N/1 - FixedCost/1/1) / (N - 1), best times.
// `projected_ratio` of Parts/N is (FixedCost/N/1 + PartWork/N) over (FixedCost/1/1 +
// Undivided): what the ratio approaches on a machine with N free cores. `ratio` of
// PartWork/N is its time over the undivided RUN's (both in this process).
#include "core/ProjectData.h"
#include "engine/DividedRun.h"
#include "engine/RunCombination.h"
#include "engine/RunSeams.h"
#include "tests/support/RunWindowsRecorder.h"
#include "engine/RunState.h"
#include "platform/dynlib/DynLib.h"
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
#include <array>
#include <cstdlib>
#include <ctime>
#include <map>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWorkClasses = 128;
constexpr int kFixedClasses = 8;
constexpr int kRepetitions = 3;

// The best wall times of this run, in milliseconds.
struct Bests {
    double undivided = 0;
    std::map<int, double> partWork, fixedCost, parts;
};
Bests& Best()
{
    static Bests bests;
    return bests;
}
void KeepBest(double& best, double ms) { best = best > 0 ? std::min(best, ms) : ms; }

double Cores()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : QThread::idealThreadCount();
}

double Load()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// CPU nanoseconds per call of `fx` on core `cpu` (a thread pinned there), 0 when the thread
// cannot run there. Thread CPU time, so that other work sharing the core does not count.
double FxNsOn(int cpu, DynLib::TFx fx)
{
    double ns = 0;
    std::thread probe([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (pthread_setaffinity_np(pthread_self(), sizeof(one), &one) != 0)
            return;
        std::array<double, MaxVelicin> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = 1.0 + double(i);
        constexpr int kCalls = 200000;
        double sum = 0;
        for (int i = 0; i < kCalls / 10; ++i)
            sum += fx(1, values.data(), MaxVelicin - 1);
        const double start = ThreadCpuNs();
        for (int i = 0; i < kCalls; ++i) {
            values[std::size_t(i & 3)] += 1e-12;
            sum += fx(1, values.data(), MaxVelicin - 1);
        }
        ns = (ThreadCpuNs() - start) / kCalls;
        benchmark::DoNotOptimize(sum);
    });
    probe.join();
    return ns;
}

struct CoreSpeeds {
    double fastest = 0, slowest = 0;  // ns per call of "Fx"
    int slow = 0;  // cores at least 1.25 times slower than the fastest
};

CoreSpeeds ProbeCores()
{
    CoreSpeeds speeds;
    QString why;
    const QString library = runbench::ModelLibrary(runbench::OneModel(), why);
    if (library.isEmpty())
        return speeds;
    DynLib::LoadError error = DynLib::LoadError::None;
    const DynLib::ModelLibrary bound = DynLib::LoadFx(library, error);
    cpu_set_t set;
    if (error != DynLib::LoadError::None || sched_getaffinity(0, sizeof(set), &set) != 0)
        return speeds;
    std::vector<double> perCore;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            if (const double ns = FxNsOn(cpu, bound.Fx()); ns > 0)
                perCore.push_back(ns);
    if (perCore.empty())
        return speeds;
    speeds.fastest = *std::min_element(perCore.begin(), perCore.end());
    speeds.slowest = *std::max_element(perCore.begin(), perCore.end());
    speeds.slow = int(std::count_if(perCore.begin(), perCore.end(), [&](double ns) { return ns >= 1.25 * speeds.fastest; }));
    return speeds;
}

// The machine as a benchmark found it: the load and the cores' speeds when it started
// (`atStart`), and the cores' speeds now.
void ReportMachine(benchmark::State& state, double load, const CoreSpeeds& atStart)
{
    state.counters["cores"] = Cores();
    state.counters["load1"] = load;
    const CoreSpeeds atEnd = ProbeCores();
    if (atStart.fastest > 0 && atEnd.fastest > 0) {
        state.counters["slow_cores"] = atStart.slow;
        state.counters["slow_cores_end"] = atEnd.slow;
        state.counters["core_spread"] = std::max(atStart.slowest / atStart.fastest, atEnd.slowest / atEnd.fastest);
    }
}

// Sets an environment variable (or removes it: null value) for the lifetime of the object.
class EnvironmentChange {
public:
    EnvironmentChange(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentChange()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A private documents folder with the model library in it, for the bench and the workers
// it starts (they inherit HOME); the divided RUN's questions are answered.
class DividedRunSetup {
public:
    explicit DividedRunSetup(benchmark::State& state)
    {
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
        docs = Shell::DocumentsFolder() + QStringLiteral("/Deriduradad");
        dllFolder = docs + QStringLiteral("/Ormeta/DLL");
        runFolder = docs + QStringLiteral("/Ormeta/RunDivide");
        QDir().mkpath(dllFolder);
        QDir().mkpath(runFolder);
        library = dllFolder + QLatin1Char('/') + libraryName;
        QFile::remove(library);
        if (!home_.isValid() || !QFile::copy(built, library)) {
            state.SkipWithError("cannot set up the documents folder");
            return;
        }
        answers.defaultMessageAnswer = 1;
        ok = true;
    }

    bool ok = false;
    const QString libraryName = QStringLiteral("libModely.so");
    QString docs, dllFolder, runFolder, library;
    Dialogs::ScriptedResponder answers;

private:
    QTemporaryDir home_;
    EnvironmentChange homeVariable_{"HOME", home_.path().toUtf8()};
    EnvironmentChange configVariable_{"XDG_CONFIG_HOME", QByteArray()};
    Dialogs::ResponderGuard answering_{&answers};
};

// Fields 3.. of /proc/<pid>/stat (state, ppid, ...); empty when there is no such process.
QList<QByteArray> ProcessStat(const QString& pid)
{
    QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // pid (comm) state ppid ...: the name may hold blanks and parentheses.
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// User and system CPU time (fields 14 and 15) in milliseconds.
double CpuMs(const QList<QByteArray>& fields)
{
    static const double msPerTick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    return fields.size() > 12 ? double(fields[11].toLongLong() + fields[12].toLongLong()) * msPerTick : 0.0;
}

// The processes this process started that are still there.
QStringList OurChildren()
{
    const QByteArray parent = QByteArray::number(getpid());
    QStringList children;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QList<QByteArray> fields = ProcessStat(pid);
        if (fields.size() > 1 && fields[1] == parent)
            children << pid;
    }
    return children;
}

// The largest CPU time seen of each worker, by process id.
using WorkerCpu = std::map<QString, double>;

void NoteCpu(const QStringList& workers, WorkerCpu& cpu)
{
    for (const QString& pid : workers)
        if (const double ms = CpuMs(ProcessStat(pid)); ms > 0)
            cpu[pid] = std::max(cpu[pid], ms);
}

// Waits for the result files; whenever one more is there, notes the workers' CPU times (a
// worker ends soon after writing its result).
bool WaitForFiles(const QStringList& paths, int ms, const QStringList& workers, WorkerCpu& cpu)
{
    QElapsedTimer timer;
    timer.start();
    int seen = 0;
    for (;;) {
        int there = 0;
        for (const QString& path : paths)
            there += QFileInfo::exists(path) ? 1 : 0;
        if (there > seen) {
            seen = there;
            NoteCpu(workers, cpu);
        }
        if (there == int(paths.size()))
            return true;
        if (timer.elapsed() > ms)
            return false;
        QThread::usleep(1000);
    }
}

// Workers still ending (their settings file, their exit) after the result files are there
// would take cores from the next repetition: it waits for them, noting their CPU times.
void WaitForOurWorkersToEnd(int ms, WorkerCpu* cpu = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QStringList ours;
        for (const QString& pid : OurChildren()) {
            QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "OrmetaDV")
                ours << pid;
        }
        if (ours.isEmpty())
            return;
        if (cpu)
            NoteCpu(ours, *cpu);
        QThread::msleep(5);
    }
}

struct DividedTimes {
    double split = 0, workers = 0, join = 0;
    double workerCpuMin = 0, workerCpuMax = 0;  // CPU time of the quickest and slowest worker
    double computeMax = 0;  // the longest computation a worker reports
    double total() const { return split + workers + join; }
};

// Milliseconds of a worker's time text ("HH:MM:SS.mmm ( ... )"); 0 when it has none.
double ReportedMs(const QString& text)
{
    const QStringList parts = text.section(QLatin1Char(' '), 0, 0).split(QLatin1Char(':'));
    if (parts.size() != 3)
        return 0;
    return (parts[0].toDouble() * 60 + parts[1].toDouble()) * 60000 + parts[2].toDouble() * 1000;
}

// One whole divided RUN of the problem at `classes` classes per variable in `parts` parts;
// false (with the benchmark skipped) when any step fails. Its preparation and waiting are
// left out of the timing when it runs in the timed loop (`timed`).
bool DividedRun(benchmark::State& state, DividedRunSetup& setup, int classes, int parts, DividedTimes& times,
                bool timed = true)
{
    const auto pause = [&] {
        if (timed)
            state.PauseTiming();
    };
    const auto resume = [&] {
        if (timed)
            state.ResumeTiming();
    };
    pause();
    WaitForOurWorkersToEnd(30000);
    for (const QString& file : QDir(setup.runFolder).entryList(QDir::Files))
        QFile::remove(setup.runFolder + QLatin1Char('/') + file);
    const bool prepared = runbench::PrepareRun(runbench::OneModel(), true, setup.library, classes);
    ProjectData& p = Project();
    p.DokumentPath = setup.docs;
    p.DLLPathName = setup.dllFolder;
    p.RunDivPathName = setup.runFolder;
    runbench::RunWindows().SetFileCell(1, 2, setup.libraryName);
    DividedRunWindow() = DividedRunState{};
    setup.answers.asked.clear();
    QStringList results;
    for (int k = 1; k <= parts; ++k)
        results << dividedrun::PathIn(dividedrun::DFileName(k, dividedrun::RunNameOf(setup.libraryName)));
    resume();

    QElapsedTimer clock;
    clock.start();
    if (!prepared || !ProcRunRozdeleni()) {
        state.SkipWithError("the split was refused");
        return false;
    }
    SetPartCount(parts);
    if (!StartAllParts()) {
        state.SkipWithError("the workers did not start");
        return false;
    }
    times.split = double(clock.nsecsElapsed()) / 1e6;
    clock.start();
    const QStringList workers = OurChildren();
    WorkerCpu cpu;
    if (!WaitForFiles(results, 600000, workers, cpu)) {
        state.SkipWithError("a worker did not write its result");
        return false;
    }
    times.workers = double(clock.nsecsElapsed()) / 1e6;
    clock.start();
    ProcRunSpojeni();
    times.join = double(clock.nsecsElapsed()) / 1e6;
    if (RunGlobals().ChybaRunSpojeni) {
        state.SkipWithError("the join failed");
        return false;
    }
    times.computeMax = 0;
    for (int k = 1; k <= parts; ++k)
        times.computeMax = std::max(times.computeMax, ReportedMs(Project().PoleDeleniCasy[k]));
    benchmark::DoNotOptimize(Project().PoleVysl[1][1]);
    // Workers that compute equal parts in unequal CPU time ran on cores of unequal speed.
    pause();
    WaitForOurWorkersToEnd(30000, &cpu);
    times.workerCpuMin = times.workerCpuMax = 0;
    for (const auto& [pid, ms] : cpu) {
        times.workerCpuMin = times.workerCpuMin > 0 ? std::min(times.workerCpuMin, ms) : ms;
        times.workerCpuMax = std::max(times.workerCpuMax, ms);
    }
    resume();
    return true;
}

void ReportPhases(benchmark::State& state, const DividedTimes& t, int parts)
{
    state.counters["split_ms"] = t.split;
    state.counters["workers_ms"] = t.workers;
    state.counters["join_ms"] = t.join;
    if (t.workerCpuMax > 0) {
        state.counters["worker_cpu_ms_min"] = t.workerCpuMin;
        state.counters["worker_cpu_ms_max"] = t.workerCpuMax;
    }
    state.counters["parts"] = parts;
}

QString BuiltLibrary(benchmark::State& state)
{
    QString why;
    const QString library = runbench::ModelLibrary(runbench::OneModel(), why);
    if (library.isEmpty())
        state.SkipWithError(why.toStdString().c_str());
    return library;
}

// Classes firstClass..lastClass of the first variable against all classes of the others,
// through the model library, in this process; the wall time in milliseconds, or a
// negative value (benchmark skipped) when the RUN fails.
double RunInProcess(benchmark::State& state, const QString& library, int firstClass, int lastClass)
{
    state.PauseTiming();
    const bool prepared = runbench::PrepareRun(runbench::OneModel(), true, library, kWorkClasses);
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    if (!prepared || !CommitResult(ResModelPart(Project().PoleHist, 1, 0, 4, firstClass, lastClass))) {
        state.SkipWithError("the RUN did not complete");
        return -1;
    }
    benchmark::DoNotOptimize(Project().PoleVysl[1][1]);
    return double(clock.nsecsElapsed()) / 1e6;
}

// The best undivided RUN of this run; a benchmark run alone measures one itself (before
// its timed loop) for its ratio.
double UndividedMs(benchmark::State& state)
{
    if (Best().undivided <= 0) {
        const QString library = BuiltLibrary(state);
        if (library.isEmpty())
            return 0;
        QElapsedTimer clock;
        runbench::PrepareRun(runbench::OneModel(), true, library, kWorkClasses);
        clock.start();
        if (CommitResult(ResModelPart(Project().PoleHist, 1, 0, 4, 1, kWorkClasses)))
            KeepBest(Best().undivided, double(clock.nsecsElapsed()) / 1e6);
    }
    return Best().undivided;
}

void BM_DividedRun_Undivided(benchmark::State& state)
{
    const double load = Load();
    const CoreSpeeds speeds = ProbeCores();
    const QString library = BuiltLibrary(state);
    if (library.isEmpty())
        return;
    for (auto _ : state) {
        const double ms = RunInProcess(state, library, 1, kWorkClasses);
        if (ms < 0)
            return;
        KeepBest(Best().undivided, ms);
    }
    ReportMachine(state, load, speeds);
    state.SetItemsProcessed(std::int64_t(state.iterations() * runbench::Combinations(kWorkClasses)));
}

void BM_DividedRun_PartWork(benchmark::State& state)
{
    const double load = Load();
    const CoreSpeeds speeds = ProbeCores();
    const int parts = int(state.range(0));
    const QString library = BuiltLibrary(state);
    if (library.isEmpty())
        return;
    dividedrun::PartRange largest = dividedrun::PartRangeOf(kWorkClasses, parts, 1);
    for (int k = 2; k <= parts; ++k) {
        const dividedrun::PartRange r = dividedrun::PartRangeOf(kWorkClasses, parts, k);
        if (r.to - r.from > largest.to - largest.from)
            largest = r;
    }
    const double undivided = UndividedMs(state);
    double ms = 0;
    for (auto _ : state) {
        ms = RunInProcess(state, library, largest.from, largest.to);
        if (ms < 0)
            return;
        KeepBest(Best().partWork[parts], ms);
    }
    if (undivided > 0)
        state.counters["ratio"] = ms / undivided;
    state.counters["parts"] = parts;
    ReportMachine(state, load, speeds);
}

void BM_DividedRun_FixedCost(benchmark::State& state)
{
    const double load = Load();
    const CoreSpeeds speeds = ProbeCores();
    const int parts = int(state.range(0));
    const bool windowed = state.range(1) != 0;
    DividedRunSetup setup(state);
    if (!setup.ok)
        return;
    // Without a display the workers keep their windows without widgets.
    std::unique_ptr<EnvironmentChange> noPlatform, noDisplay, noWayland;
    if (!windowed) {
        noPlatform = std::make_unique<EnvironmentChange>("QT_QPA_PLATFORM", QByteArray());
        noDisplay = std::make_unique<EnvironmentChange>("DISPLAY", QByteArray());
        noWayland = std::make_unique<EnvironmentChange>("WAYLAND_DISPLAY", QByteArray());
    }
    DividedTimes times;
    for (auto _ : state) {
        if (!DividedRun(state, setup, kFixedClasses, parts, times))
            return;
        if (windowed)
            KeepBest(Best().fixedCost[parts], times.total());
    }
    WaitForOurWorkersToEnd(30000);
    ReportPhases(state, times, parts);
    ReportMachine(state, load, speeds);
}

void BM_DividedRun_Parts(benchmark::State& state)
{
    const double load = Load();
    const CoreSpeeds speeds = ProbeCores();
    const int parts = int(state.range(0));
    DividedRunSetup setup(state);
    if (!setup.ok)
        return;
    DividedTimes times;
    // The reference: a 1-part divided RUN of this run (measured first when Parts/1 did not run).
    if (parts != 1 && Best().parts[1] <= 0) {
        if (!DividedRun(state, setup, kWorkClasses, 1, times, false))
            return;
        KeepBest(Best().parts[1], times.total());
    }
    for (auto _ : state) {
        if (!DividedRun(state, setup, kWorkClasses, parts, times))
            return;
        KeepBest(Best().parts[parts], times.total());
    }
    WaitForOurWorkersToEnd(30000);
    ReportPhases(state, times, parts);
    state.counters["compute_ms_max"] = times.computeMax;
    state.counters["overhead_ms"] = times.total() - times.computeMax;
    if (const double one = Best().parts[1]; one > 0)
        state.counters["ratio"] = times.total() / one;
    const auto fixed = Best().fixedCost.find(parts);
    const auto fixedOne = Best().fixedCost.find(1);
    if (parts > 1 && fixed != Best().fixedCost.end() && fixedOne != Best().fixedCost.end())
        state.counters["overhead_per_added_worker_ms"] = (fixed->second - fixedOne->second) / (parts - 1);
    const auto work = Best().partWork.find(parts);
    if (Best().undivided > 0 && fixed != Best().fixedCost.end() && fixedOne != Best().fixedCost.end() &&
        work != Best().partWork.end())
        state.counters["projected_ratio"] = (fixed->second + work->second) / (fixedOne->second + Best().undivided);
    ReportMachine(state, load, speeds);
    state.SetItemsProcessed(std::int64_t(state.iterations() * runbench::Combinations(kWorkClasses)));
}

double Smallest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

void Repeated(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", Smallest)
        ->DisplayAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_DividedRun_Undivided)->Apply(Repeated);
BENCHMARK(BM_DividedRun_PartWork)->Arg(2)->Arg(4)->Arg(8)->Apply(Repeated);
BENCHMARK(BM_DividedRun_FixedCost)->ArgsProduct({{1, 2, 4, 8}, {1, 0}})->Apply(Repeated);
BENCHMARK(BM_DividedRun_Parts)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Apply(Repeated);
