// Class combinations per second of a whole RUN: four input histograms of 64 classes
// (16.7 million combinations) and the model "Z = R*A-E*B", evaluated by the built-in
// evaluator, by the model library the program generates for it (built with Free Pascal),
// and by a hand-written loop doing the same enumeration and accumulation (the floor).
#include "core/ProjectData.h"
#include "engine/EngineHooks.h"
#include "engine/ModelLibrary.h"
#include "engine/ModelTable.h"
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunLimits.h"

#include "PascalLibrary.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kClasses = 64;
const char* const kNames[] = {"R", "A", "E", "B"};

// A bell-shaped histogram of 64 classes, no class empty.
void SetInput(int v, double first, double width)
{
    ProjectData& p = Project();
    p.PoleProm[v][1] = QString::fromLatin1(kNames[v - 1]);
    p.PoleProm[v][3] = p.PoleProm[v][1] + QStringLiteral(".dis");
    double sum = 0;
    for (int i = 1; i <= kClasses; ++i) {
        const double x = (i - 32.5) / 12.0;
        p.PoleHist[v][i] = std::exp(-x * x / 2) + 1e-6;
        sum += p.PoleHist[v][i];
    }
    for (int i = 1; i <= kClasses; ++i)
        p.PoleHist[v][i] /= sum;
    tPolePP& para = p.PolePara[v];
    para[1] = kClasses;
    para[2] = first;
    para[3] = first + (kClasses - 1) * width;
    para[4] = para[3] - para[2];
    para[5] = width;
    para[6] = 1000;
}

// The project and every table the RUN driver prepares before the class combination.
bool PrepareRun(bool libraryMode, const QString& library = {})
{
    ResetProjectData();
    ResetEngineHooks();
    ProjectData& p = Project();
    SetInput(1, 200, 1.0);      // R
    SetInput(2, 0.010, 1e-4);   // A
    SetInput(3, 200000, 500);   // E
    SetInput(4, 0.8e-5, 1e-7);  // B
    p.CelRowP = 4;
    p.PoleModel[1][1] = QStringLiteral("Z");
    p.PoleModel[1][2] = QStringLiteral("R*A-E*B");
    p.CelRowM = 1;
    p.AktRowM = 1;
    p.MaxNVysl = 256;
    p.MyNazevDLL = library;
    Engine().options.libraryMode = libraryMode;

    StepCounts counts;
    if (!PripravPromenne(counts))
        return false;
    p.SkutPocSim = counts.SkutPocSim;
    for (int v = 1; v <= 11; ++v)
        p.PoleS[v] = p.PoleProm[v][1];
    p.PoleS[12] = p.PoleModel[1][1];
    p.PoleFormuli[1] = p.PoleModel[1][2];
    if (!libraryMode) {
        Nahrad_E(1);
        Nahrad_Power(1);
    }
    ZjistiPctPromMod();
    if (!ZjistiMeze(p.PolePara, 1, 0, 4))
        return false;
    ZjistiPocet();
    RozvrhTridModelu();
    return true;
}

double Combinations() { return std::pow(double(kClasses), 4); }

void RunResModel(benchmark::State& state, bool libraryMode, const QString& library)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool prepared = PrepareRun(libraryMode, library);
        state.ResumeTiming();
        if (!prepared || !ResModel(Project().PoleHist, 1, 0, 4)) {
            state.SkipWithError("the RUN did not complete");
            return;
        }
        benchmark::DoNotOptimize(Project().PoleVysl[1][1]);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * Combinations()));
}

void BM_Run_Evaluator(benchmark::State& state) { RunResModel(state, false, {}); }

// The same enumeration and accumulation written directly: the floor of what a RUN can
// cost per combination.
void BM_Run_Baseline(benchmark::State& state)
{
    if (!PrepareRun(false)) {
        state.SkipWithError("preparation failed");
        return;
    }
    const ProjectData& p = Project();
    std::vector<double> value[5], prob[5];
    for (int v = 1; v <= 4; ++v)
        for (int i = 1; i <= kClasses; ++i) {
            value[v].push_back(p.PoleM[v] + (i - 1) * p.PoleD[v]);
            prob[v].push_back(p.PoleHist[v][i]);
        }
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

// Used when the generator gives nothing: the same formula written by hand.
const char* const kPascalModel = R"(library Modely;

function Fx ( CisloModelu : integer; P: array of double) : double;
begin
   case CisloModelu of
    1:  Fx := P[0]*P[1]-P[2]*P[3];
   else Fx := 0;
   end
end;

exports Fx;

begin
end.
)";

// Builds the model library once per process; empty with `why` set when it cannot.
QString BuildModelLibrary(QString& why)
{
    static QString built, failure;
    if (!built.isEmpty() || !failure.isEmpty()) {
        why = failure;
        return built;
    }
    // The library the program would write for this project.
    QByteArray text = kPascalModel;
    if (PrepareRun(false)) {
        QStringList lines;
        for (const SourceLine& line : GenerateModelLibrarySource(QStringLiteral("Modely.dAN"), {}))
            lines << line.text;
        if (!lines.isEmpty())
            text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    }
    built = BuildPascalLibrary(text, failure);
    why = failure;
    return built;
}

void BM_Run_ModelLibrary(benchmark::State& state)
{
    QString why;
    const QString library = BuildModelLibrary(why);
    if (library.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    RunResModel(state, true, library);
}

}  // namespace

BENCHMARK(BM_Run_Evaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Run_ModelLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
