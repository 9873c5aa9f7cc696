// Class combinations per second of a whole RUN: four input histograms of 64 classes
// (16.7 million combinations) and the model "Z = R*A-E*B" (or four models over the same
// variables), evaluated by the built-in evaluator, by the model library the program
// generates for it (built with Free Pascal), and by a hand-written loop doing the same
// enumeration and accumulation (the floor); and six inputs of 16 classes (16.7 million
// combinations) with the margin "Z = T*R*A-(G+Q+W)", by the evaluator and by its
// hand-written loop.
//
// The hand-written loops are written as a user would write them: the probabilities
// multiplied level by level, the model computed whole and its class found one combination
// at a time. The evaluator against them measures all it costs beyond the arithmetic.
#include "core/ProjectData.h"
#include "engine/RunCombination.h"
#include "engine/RunPool.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"

#include "RunProblem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using runbench::Combinations;
using runbench::kClasses;
using runbench::PrepareRun;

// The RUN of the project `prepare` makes, `combinations` of them.
template <typename Prepare>
void TimeResModel(benchmark::State& state, Prepare prepare, double combinations)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool prepared = prepare();
        state.ResumeTiming();
        const ProjectData& p = Project();
        if (!prepared || !CommitResult(ResModel(p.PoleHist, p.CelRowM, 0, p.CelRowP))) {
            state.SkipWithError("the RUN did not complete");
            return;
        }
        benchmark::DoNotOptimize(Project().PoleVysl[1][1]);
    }
    state.counters["pf"] = RunGlobals().pf0;
    state.SetItemsProcessed(std::int64_t(state.iterations() * combinations));
}

void RunResModel(benchmark::State& state, const QStringList& formulas, bool libraryMode, const QString& library)
{
    TimeResModel(state, [&] { return PrepareRun(formulas, libraryMode, library); }, Combinations());
}

void BM_Run_Evaluator(benchmark::State& state) { RunResModel(state, runbench::OneModel(), false, {}); }
void BM_Run_Evaluator_FourModels(benchmark::State& state) { RunResModel(state, runbench::FourModels(), false, {}); }

// The class values and probabilities of the prepared variables 1 .. Variables (their first
// Classes classes), for the hand-written loops; index 0 stays empty.
void ClassTables(int Variables, int Classes, std::vector<double>* value, std::vector<double>* prob)
{
    const ProjectData& p = Project();
    for (int v = 1; v <= Variables; ++v)
        for (int i = 1; i <= Classes; ++i) {
            value[v].push_back(p.PoleM[v] + (i - 1) * p.PoleD[v]);
            prob[v].push_back(p.PoleHist[v][i]);
        }
}

using Table = std::vector<double>[5];

bool PrepareBaseline(benchmark::State& state, const QStringList& formulas, Table& value, Table& prob)
{
    if (!PrepareRun(formulas, false)) {
        state.SkipWithError("preparation failed");
        return false;
    }
    ClassTables(4, kClasses, value, prob);
    return true;
}

// The same enumeration and accumulation written directly: the floor of what a RUN can
// cost per combination.
void BM_Run_Baseline(benchmark::State& state)
{
    std::vector<double> value[5], prob[5];
    if (!PrepareBaseline(state, runbench::OneModel(), value, prob))
        return;
    const ProjectData& p = Project();
    for (auto _ : state) {
        std::vector<double> classes(MaxTridy + 1, 0.0);
        double first = p.PoleParaVysl[1][2];
        const double width = p.PoleParaVysl[1][5];
        const int n = int(p.PoleParaVysl[1][1]);
        double pf0 = 0;
        for (int a = 0; a < kClasses; ++a)
            for (int b = 0; b < kClasses; ++b) {
                const double pab = prob[1][a] * prob[2][b];
                for (int c = 0; c < kClasses; ++c) {
                    const double pabc = pab * prob[3][c];
                    for (int d = 0; d < kClasses; ++d) {
                        const double pr = pabc * prob[4][d];
                        const double z = value[1][a] * value[2][b] - value[3][c] * value[4][d];
                        const int index = std::clamp(int(std::nearbyint((z - first) / width)) + 1, 1, n);
                        classes[std::size_t(index)] += pr;
                        if (z < 0)
                            pf0 += pr;
                    }
                }
            }
        benchmark::DoNotOptimize(classes.data());
        benchmark::DoNotOptimize(pf0);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * Combinations()));
}

// The four models of BM_Run_Evaluator_FourModels in one hand-written loop.
void BM_Run_Baseline_FourModels(benchmark::State& state)
{
    std::vector<double> value[5], prob[5];
    if (!PrepareBaseline(state, runbench::FourModels(), value, prob))
        return;
    const ProjectData& p = Project();
    struct Layout {
        double first, width;
        int n;
    };
    Layout layout[4];
    for (int m = 0; m < 4; ++m)
        layout[m] = {p.PoleParaVysl[m + 1][2], p.PoleParaVysl[m + 1][5], int(p.PoleParaVysl[m + 1][1])};
    for (auto _ : state) {
        std::vector<double> classes(std::size_t(4) * (MaxTridy + 1), 0.0);
        double pf0 = 0;
        const auto add = [&](int m, double z, double pr) {
            const Layout& l = layout[m];
            const int index = std::clamp(int(std::nearbyint((z - l.first) / l.width)) + 1, 1, l.n);
            classes[std::size_t(m) * (MaxTridy + 1) + std::size_t(index)] += pr;
            if (z < 0)
                pf0 += pr;
        };
        for (int a = 0; a < kClasses; ++a)
            for (int b = 0; b < kClasses; ++b) {
                const double pab = prob[1][a] * prob[2][b];
                for (int c = 0; c < kClasses; ++c) {
                    const double pabc = pab * prob[3][c];
                    for (int d = 0; d < kClasses; ++d) {
                        const double pr = pabc * prob[4][d];
                        const double ra = value[1][a] * value[2][b];
                        const double eb = value[3][c] * value[4][d];
                        add(0, ra - eb, pr);
                        add(1, ra * 0.9 - eb, pr);
                        add(2, ra - eb * 1.35, pr);
                        add(3, ra / eb - 1, pr);
                    }
                }
            }
        benchmark::DoNotOptimize(classes.data());
        benchmark::DoNotOptimize(pf0);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * Combinations()));
}

void BM_Run_Evaluator_SixVariables(benchmark::State& state)
{
    TimeResModel(state, [] { return runbench::PrepareSixVariableRun(); }, runbench::SixVariableCombinations());
}

// BM_Run_Evaluator_SixVariables' margin in a hand-written loop.
void BM_Run_Baseline_SixVariables(benchmark::State& state)
{
    if (!runbench::PrepareSixVariableRun()) {
        state.SkipWithError("preparation failed");
        return;
    }
    constexpr int n = runbench::kSixClasses;
    const ProjectData& p = Project();
    std::vector<double> value[7], prob[7];
    ClassTables(6, n, value, prob);
    const std::vector<double> &T = value[1], &R = value[2], &A = value[3], &G = value[4], &Q = value[5], &W = value[6];
    double failure = 0;
    for (auto _ : state) {
        std::vector<double> classes(MaxTridy + 1, 0.0);
        const double first = p.PoleParaVysl[1][2];
        const double width = p.PoleParaVysl[1][5];
        const int count = int(p.PoleParaVysl[1][1]);
        double pf0 = 0;
        for (int t = 0; t < n; ++t)
            for (int r = 0; r < n; ++r) {
                const double ptr = prob[1][t] * prob[2][r];
                for (int a = 0; a < n; ++a) {
                    const double ptra = ptr * prob[3][a];
                    for (int g = 0; g < n; ++g) {
                        const double ptrag = ptra * prob[4][g];
                        for (int q = 0; q < n; ++q) {
                            const double ptragq = ptrag * prob[5][q];
                            for (int w = 0; w < n; ++w) {
                                const double pr = ptragq * prob[6][w];
                                const double z = T[t] * R[r] * A[a] - (G[g] + Q[q] + W[w]);
                                const int index = std::clamp(int(std::nearbyint((z - first) / width)) + 1, 1, count);
                                classes[std::size_t(index)] += pr;
                                if (z < 0)
                                    pf0 += pr;
                            }
                        }
                    }
                }
            }
        benchmark::DoNotOptimize(classes.data());
        failure = pf0;
    }
    state.counters["pf"] = failure;
    state.SetItemsProcessed(std::int64_t(state.iterations() * runbench::SixVariableCombinations()));
}

void BM_Run_ModelLibrary(benchmark::State& state)
{
    QString why;
    const QString library = runbench::ModelLibrary(runbench::OneModel(), why);
    if (library.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    RunResModel(state, runbench::OneModel(), true, library);
}

// The RUN on range(1) workers at range(0) = 6 or 8 variables: the speed-up from one worker
// to eight is what the pool gives (wall time; the workers' threads are not counted by the
// process's CPU time).
void BM_Run_Workers(benchmark::State& state)
{
    const bool eight = state.range(0) == 8;
    RunWorkersSetting() = int(state.range(1));
    // Under a slow profiler the estimate may pass a day: go on without asking.
    RunPacing().continueLongRun = [](const QString&) { return true; };
    TimeResModel(
        state, [eight] { return eight ? runbench::PrepareEightVariableRun() : runbench::PrepareSixVariableRun(); },
        eight ? runbench::EightVariableCombinations() : runbench::SixVariableCombinations());
    RunWorkersSetting() = 0;
    RunPacing().continueLongRun = nullptr;
}

// The six-variable RUN at the size of a real assessment (24 classes each, 191 million
// combinations, about half a second on one core): the short RUN above pays a fixed cost
// (waking the workers, their engines; BM_Run_Workers_Tiny measures it) that a real RUN
// does not feel. range(1) classes each: 49 is the fewest whose pf comes within 1 % of the
// reference failure probability (bench/peer/), the RUN to set against a peer library at
// that accuracy.
void BM_Run_Workers_SixLarge(benchmark::State& state)
{
    const int classes = int(state.range(1));
    RunWorkersSetting() = int(state.range(0));
    RunPacing().continueLongRun = [](const QString&) { return true; };
    TimeResModel(
        state, [classes] { return runbench::PrepareSixVariableRun(classes); },
        runbench::SixVariableCombinations(classes));
    RunWorkersSetting() = 0;
    RunPacing().continueLongRun = nullptr;
}

// The RUN's fixed cost on range(0) workers: six inputs of 6 classes (46656 combinations)
// in about 128 chunks, as many as a large RUN has, each of a few microseconds. What it
// takes beyond the one-worker time is what the pool costs a RUN whatever its size (the
// workers woken, their engines made, the chunks handed out and added).
void BM_Run_Workers_Tiny(benchmark::State& state)
{
    constexpr int kClassesTiny = 6;
    RunWorkersSetting() = int(state.range(0));
    RunChunkEvaluations() = std::int64_t(runbench::SixVariableCombinations(kClassesTiny) / 128);
    TimeResModel(
        state, [] { return runbench::PrepareSixVariableRun(kClassesTiny); },
        runbench::SixVariableCombinations(kClassesTiny));
    ResetRunPoolSettings();
}

// The same RUN in one loop on the calling thread, without chunks: the one-core RUN the
// workers are measured against.
void BM_Run_OneLoop(benchmark::State& state)
{
    const bool eight = state.range(0) == 8;
    RunChunked() = false;
    TimeResModel(
        state, [eight] { return eight ? runbench::PrepareEightVariableRun() : runbench::PrepareSixVariableRun(); },
        eight ? runbench::EightVariableCombinations() : runbench::SixVariableCombinations());
    RunChunked() = true;
}

}  // namespace

BENCHMARK(BM_Run_OneLoop)->ArgName("variables")->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_Workers)
    ->ArgsProduct({{6, 8}, {1, 2, 4, 8}})
    ->ArgNames({"variables", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_Run_Workers_SixLarge)
    ->ArgNames({"workers", "classes"})
    ->ArgsProduct({{1, 2, 4, 8}, {24}})
    ->Args({8, 49})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_Run_Workers_Tiny)
    ->ArgName("workers")
    ->Arg(1)->Arg(2)->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(100);
BENCHMARK(BM_Run_Evaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_Evaluator_FourModels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_Baseline_FourModels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_Evaluator_SixVariables)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_Baseline_SixVariables)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_ModelLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
