// The RUN with the optimised class counts and zones against the closed form: a linear
// reliability margin Z = R - S1 - S2 - S3 of four normal variables of 256 classes each
// (4.3e9 combinations in full). The optimisations (interval, then zonal) and the RUN with
// their results are timed together; the counters give the fraction of the combinations
// the RUN with zones steps through, its probability of failure and the closed form.
// The full RUN goes through the model library (Free Pascal) in a second, longer benchmark.
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/ModelLibrary.h"
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "engine/RunChecks.h"
#include "engine/RunState.h"
#include "platform/ui/Dialogs.h"

#include "PascalLibrary.h"
#include "RunProblem.h"
#include "tests/support/RunWindowsRecorder.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cmath>
#include <memory>

namespace {

constexpr int kOptimisedClasses = 256;
constexpr double kEpsilon = 0.01;

double Phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// R ~ N(16, 1), S1..S3 ~ N(4, 0.4): Z ~ N(4, sqrt(1.48)).
double ClosedForm() { return Phi(-4 / std::sqrt(1.0 + 3 * 0.16)); }

void SetNormal(int v, const QString& name, double mean, double sigma)
{
    ProjectData& p = Project();
    const double span = 5;
    const double first = mean - span * sigma;
    const double width = 2 * span * sigma / (kOptimisedClasses - 1);
    double sum = 0;
    for (int i = 1; i <= kOptimisedClasses; ++i) {
        const double x = first + (i - 1) * width;
        p.PoleHist[v][i] = Phi((x + width / 2 - mean) / sigma) - Phi((x - width / 2 - mean) / sigma);
        sum += p.PoleHist[v][i];
    }
    for (int i = 1; i <= kOptimisedClasses; ++i)
        p.PoleHist[v][i] /= sum;
    p.PoleProm[v][1] = name;
    p.PoleProm[v][2] = QStringLiteral("Histogram");
    p.PoleProm[v][3] = name + QStringLiteral(".dis");
    p.PoleProm[v][6] = QString::number(kOptimisedClasses);
    runbench::SetInputLayout(v, kOptimisedClasses, first, width, 1);
}

// Every question answered Yes, every file dialog cancelled.
struct Answers {
    Dialogs::ScriptedResponder responder;
    std::unique_ptr<Dialogs::ResponderGuard> guard;
    Answers()
    {
        responder.defaultMessageAnswer = 6;
        guard = std::make_unique<Dialogs::ResponderGuard>(&responder);
    }
};

void PrepareProject(bool libraryMode, const QString& library)
{
    ResetProjectData();
    runbench::RunWindows().reset();
    ResetRunState();
    ResetOptimWindow();
    ProjectData& p = Project();
    // R last: the RUN's innermost level stops at the first safe class in trend mode.
    SetNormal(1, QStringLiteral("S1"), 4, 0.4);
    SetNormal(2, QStringLiteral("S2"), 4, 0.4);
    SetNormal(3, QStringLiteral("S3"), 4, 0.4);
    SetNormal(4, QStringLiteral("R"), 16, 1);
    p.CelRowP = 4;
    p.PoleModel[1][1] = QStringLiteral("Z");
    p.PoleModel[1][2] = QStringLiteral("R-S1-S2-S3");
    p.CelRowM = 1;
    p.AktRowM = 1;
    p.MyNazevDLL = library;
    RunOptions& options = runbench::RunWindows().options;
    options.libraryMode = libraryMode;
    options.assessAsRfEnabled = true;  // the last model is a reliability margin
    options.assessAsRf = true;
    RunMainWindow().SetFileCell(1, 2, library);
    OptimWindow().TrendOpt1 = true;
    OptimWindow().EdEpsilon = QString::number(kEpsilon);
}

void BM_Optimised_Run(benchmark::State& state)
{
    Answers answers;
    double pf = 0;
    std::int64_t steps = 0;
    double combinations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareProject(false, {});
        state.ResumeTiming();
        OptimVypAnalClick();
        IntervOptimClick();
        ZonovOptimClick();
        RunOptClick();
        if (Project().BylaOptim != 12) {
            state.SkipWithError("the optimisation did not complete");
            return;
        }
        pf = RunGlobals().pf0 + Project().Kvantil_od_1;
        steps = Project().SkutPocSimOpt;
        combinations = RunGlobals().Suma;  // product of the class counts the RUN enumerated
    }
    const double full = std::pow(double(kOptimisedClasses), 4);
    state.counters["fraction"] = double(steps) / full;
    state.counters["counts_fraction"] = combinations / full;
    state.counters["steps"] = double(steps);
    state.counters["pf"] = pf;
    state.counters["pf_closed"] = ClosedForm();
    state.counters["pf_ratio"] = pf / ClosedForm();
}

const char* const kLibrarySource = R"(library Modely;
function Fx(CisloModelu: integer; P: array of double): double;
begin
  Fx := P[3] - P[0] - P[1] - P[2];
end;
exports Fx;
begin
end.
)";

QString BuildLibrary(QString& why)
{
    static QString built, failure;
    if (built.isEmpty() && failure.isEmpty())
        built = BuildPascalLibrary(kLibrarySource, failure);
    why = failure;
    return built;
}

// The full RUN of all 4.3e9 combinations, for the probability of failure the optimised
// RUN must meet within Epsilon.
void BM_Optimised_FullRun_ModelLibrary(benchmark::State& state)
{
    QString why;
    const QString library = BuildLibrary(why);
    if (library.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    Answers answers;
    double pf = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareProject(true, library);
        state.ResumeTiming();
        Project().BOptimalizace = true;  // no progress window, no questions
        Vypocet();
        pf = RunGlobals().pf0 + Project().Kvantil_od_1;
    }
    state.counters["pf"] = pf;
    state.counters["pf_closed"] = ClosedForm();
}

}  // namespace

BENCHMARK(BM_Optimised_Run)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Optimised_FullRun_ModelLibrary)->Unit(benchmark::kSecond)->Iterations(1);
