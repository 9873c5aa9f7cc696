/*
 * Prepares calculation problems with four, six or eight inputs for the RUN benchmarks. Each
 * preparation resets the global state, writes a normalised histogram and a class layout for every
 * input, then lets PrepareModels run the program's own preparation steps. ModelLibrary prepares a
 * problem the same way to generate Pascal source, which it has compiled and caches. Since
 * everything lives in Project(), only one problem exists at a time, so a library must be obtained
 * before the problem that uses it is prepared.
 */
#include "RunProblem.h"

#include "PascalLibrary.h"

#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "tests/support/RunWindowsRecorder.h"
#include "engine/ModelLibrary.h"
#include "engine/ModelTable.h"
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunModelLevels.h"
#include "engine/RunLimits.h"
#include "engine/RunState.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <map>

namespace runbench {

// One recorder serves the whole process; ResetForRun resets this same object, so references to it
// stay valid.
testsupport::RunWindowsRecorder& RunWindows()
{
    static testsupport::RunWindowsRecorder windows;
    return windows;
}

namespace {

const char* const kNames[] = {"R", "A", "E", "B"};

// A bell-shaped histogram, no class empty; more classes split the same range finer.
void SetInput(int v, int classes, double first, double width)
{
    ProjectData& p = Project();
    p.PoleProm[v][1] = QString::fromLatin1(kNames[v - 1]);
    p.PoleProm[v][3] = p.PoleProm[v][1] + QStringLiteral(".dis");
    const double centre = (classes + 1) / 2.0;
    // The spread is counted in classes and grows with their number, so the bell keeps its shape
    // over the range at any resolution.
    const double spread = 12.0 * classes / kClasses;
    double sum = 0;
    for (int i = 1; i <= classes; ++i) {
        const double x = (i - centre) / spread;
        p.PoleHist[v][i] = std::exp(-x * x / 2) + 1e-6;
        sum += p.PoleHist[v][i];
    }
    for (int i = 1; i <= classes; ++i)
        p.PoleHist[v][i] /= sum;
    // The width passed in applies to kClasses classes. Twice as many classes get half the width,
    // which keeps classes times width constant.
    SetInputLayout(v, classes, first, width * kClasses / classes, 1000);
}

// Used when the generator gives nothing: the bending model written by hand.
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

}  // namespace

// The positions are class midpoints, so the stored range is one width shorter than the classes
// cover: first 200, width 1 and 256 classes give a last midpoint of 455 and a range of 255.
void SetInputLayout(int v, int classes, double first, double width, double total)
{
    tPolePP& para = Project().PolePara[v];
    para[1] = classes;
    para[2] = first;
    para[3] = first + (classes - 1) * width;
    para[4] = para[3] - para[2];
    para[5] = width;
    para[6] = total;
}

QStringList OneModel() { return {QStringLiteral("R*A-E*B")}; }

QStringList FourModels()
{
    return {QStringLiteral("R*A-E*B"), QStringLiteral("R*A*0.9-E*B"), QStringLiteral("R*A-E*B*1.35"),
            QStringLiteral("R*A/(E*B)-1")};
}

// One class is chosen from each of four inputs: 10 classes give 10,000 combinations, and 256 give
// 4,294,967,296, already too many for a 32-bit integer.
double Combinations(int classes) { return std::pow(double(classes), 4); }

namespace {

// The rest of the preparation once the `variables` inputs are set: the models, the value
// tables, the evaluation levels, the limits and class layouts of the results.
bool PrepareModels(const QStringList& formulas, int variables, bool libraryMode, const QString& library)
{
    // A question during the preparation means the problem is not as meant: it fails.
    Dialogs::ScriptedResponder refuse;
    refuse.defaultMessageAnswer = 7;
    const Dialogs::ResponderGuard answering(&refuse);
    // Prints the recorded messages and tells whether anything was asked, so the last return fails
    // even when every step succeeded.
    const auto asked = [&] {
        for (const Dialogs::MessageRequest& m : refuse.messages())
            std::fprintf(stderr, "PrepareRun: %s\n", qUtf8Printable(m.text));
        return !refuse.asked.empty();
    };
    ProjectData& p = Project();
    p.CelRowP = variables;
    const int models = int(formulas.size());
    for (int m = 1; m <= models; ++m) {
        p.PoleModel[m][1] = QStringLiteral("Z%1").arg(m);
        p.PoleModel[m][2] = formulas[m - 1];
    }
    p.CelRowM = models;
    p.AktRowM = 1;
    p.MaxNVysl = 256;
    p.MyNazevDLL = library;
    RunWindows().options.libraryMode = libraryMode;

    StepCounts counts;
    if (!PripravPromenne(counts))
        return false;
    p.SkutPocSim = counts.SkutPocSim;
    // Slots 1 to 11 hold the input names whatever the number of inputs; the models follow, model 1
    // in slot 12.
    for (int v = 1; v <= 11; ++v)
        p.PoleS[v] = p.PoleProm[v][1];
    for (int m = 1; m <= models; ++m) {
        p.PoleS[11 + m] = p.PoleModel[m][1];
        p.PoleFormuli[m] = p.PoleModel[m][2];
    }
    if (!libraryMode) {
        Nahrad_E(models);
        Nahrad_Power(models);
    }
    ZjistiPctPromMod();
    if (!ZjistiMeze(p.PolePara, models, 0, variables)) {
        asked();
        return false;
    }
    ZjistiPocet();
    RozvrhTridModelu();
    return !asked();
}

// Must run before the inputs are set, because they are written into the project data that is reset
// here.
void ResetForRun()
{
    ResetProjectData();
    RunWindows().reset();
    ResetRunState();
}

}  // namespace

bool PrepareRun(const QStringList& formulas, bool libraryMode, const QString& library, int classes)
{
    ResetForRun();
    SetInput(1, classes, 200, 1.0);      // R
    SetInput(2, classes, 0.010, 1e-4);   // A
    SetInput(3, classes, 200000, 500);   // E
    SetInput(4, classes, 0.8e-5, 1e-7);  // B
    return PrepareModels(formulas, 4, libraryMode, library);
}

QStringList SixVariableModel() { return {QStringLiteral("T*R*A-(G+Q+W)")}; }

double SixVariableCombinations(int classes) { return std::pow(double(classes), 6); }

namespace {

constexpr double kEulerGamma = 0.5772156649015329;

// erfc computes the lower tail without subtracting nearly equal numbers, so small values such as
// the 3.4e-6 at z = -4.5 keep their precision.
double NormalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// A continuous input by its distribution function.
struct Distribution {
    // The makers below capture their parameters by value, so the function stays usable after they
    // return.
    std::function<double(double)> cdf;
    double low, high;  // the range the classes cover: far into both tails
};

// Mean and coefficient of variation to the distributions' own parameters.
Distribution Normal(double mean, double sigma)
{
    // Takes the standard deviation itself: mean 0.01 and sigma 0.0002 cover 0.0091 to 0.0109.
    return {[=](double x) { return NormalCdf((x - mean) / sigma); }, mean - 4.5 * sigma, mean + 4.5 * sigma};
}

Distribution LogNormal(double mean, double cov)
{
    // Subtracting s * s / 2 makes `mean` the mean of x rather than its median. Mean 1 and cov 0.05
    // give s of about 0.05 and a range of about 0.80 to 1.25.
    const double s = std::sqrt(std::log(1 + cov * cov));
    const double mu = std::log(mean) - s * s / 2;
    return {[=](double x) { return x > 0 ? NormalCdf((std::log(x) - mu) / s) : 0.0; }, std::exp(mu - 4.5 * s),
            std::exp(mu + 4.5 * s)};
}

Distribution Gumbel(double mean, double cov)
{
    // Mean 0.55 and cov 0.25 give beta of about 0.107 and u of about 0.488. The range, about 0.21
    // to 1.97, reaches much further up than down because the upper tail is the long one.
    const double beta = mean * cov * std::sqrt(6.0) / std::numbers::pi;
    const double u = mean - kEulerGamma * beta;
    // Quantiles 1e-6 and 1 - 1e-6.
    return {[=](double x) { return std::exp(-std::exp(-(x - u) / beta)); }, u - beta * std::log(-std::log(1e-6)),
            u - beta * std::log(-std::log(1 - 1e-6))};
}

Distribution Weibull(double mean, double cov)
{
    // The shape k whose coefficient of variation is `cov` (it falls as k grows).
    const auto covOf = [](double k) {
        const double g1 = std::tgamma(1 + 1 / k);
        return std::sqrt(std::tgamma(1 + 2 / k) / (g1 * g1) - 1);
    };
    // Bisection: a value above `cov` means that k must grow, so lo moves up. The bounds reach
    // coefficients from about 2.24 (k = 0.5) down to about 0.025 (k = 50); outside these the
    // search ends at a bound.
    double lo = 0.5, hi = 50;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (covOf(mid) > cov ? lo : hi) = mid;
    }
    const double k = (lo + hi) / 2;
    // The mean is lambda times gamma(1 + 1/k), solved here for lambda. The range again runs
    // between the quantiles 1e-6 and 1 - 1e-6.
    const double lambda = mean / std::tgamma(1 + 1 / k);
    return {[=](double x) { return x > 0 ? 1 - std::exp(-std::pow(x / lambda, k)) : 0.0; },
            lambda * std::pow(-std::log(1 - 1e-6), 1 / k), lambda * std::pow(-std::log(1e-6), 1 / k)};
}

// Input v: `classes` classes of equal width over the distribution's range, each with the
// probability between its edges.
void SetDistribution(int v, const QString& name, const Distribution& d, int classes)
{
    ProjectData& p = Project();
    p.PoleProm[v][1] = name;
    p.PoleProm[v][3] = name + QStringLiteral(".dis");
    const double width = (d.high - d.low) / classes;
    // Midpoint of the first class. A range of 0 to 10 in 5 classes has width 2 and midpoints 1, 3,
    // 5, 7 and 9; the first class gets cdf(2) - cdf(0).
    const double first = d.low + width / 2;
    double sum = 0;
    for (int i = 1; i <= classes; ++i) {
        const double x = first + (i - 1) * width;
        p.PoleHist[v][i] = d.cdf(x + width / 2) - d.cdf(x - width / 2);
        sum += p.PoleHist[v][i];
    }
    // The range cuts off both tails, so the sum falls slightly short of 1 until it is divided out.
    for (int i = 1; i <= classes; ++i)
        p.PoleHist[v][i] /= sum;
    SetInputLayout(v, classes, first, width, 1000);
}

}  // namespace

bool PrepareSixVariableRun(int classes)
{
    ResetForRun();
    SetDistribution(1, QStringLiteral("T"), LogNormal(1.0, 0.05), classes);   // model factor
    SetDistribution(2, QStringLiteral("R"), LogNormal(280, 0.07), classes);   // strength
    SetDistribution(3, QStringLiteral("A"), Normal(0.01, 0.0002), classes);   // area
    SetDistribution(4, QStringLiteral("G"), Normal(1.0, 0.07), classes);      // permanent load
    SetDistribution(5, QStringLiteral("Q"), Gumbel(0.55, 0.25), classes);     // imposed load
    SetDistribution(6, QStringLiteral("W"), Weibull(0.30, 0.30), classes);    // wind load
    return PrepareModels(SixVariableModel(), 6, false, {});
}

QStringList EightVariableModel() { return {QStringLiteral("T*R*A*K-(G+Q+W+S)")}; }

// 256 classes would give 2 to the power 64, one more than the largest unsigned 64-bit integer.
double EightVariableCombinations(int classes) { return std::pow(double(classes), 8); }

// T, R, A and G are as in the six-variable problem; Q and W have smaller means beside the added K
// and S.
bool PrepareEightVariableRun(int classes)
{
    ResetForRun();
    SetDistribution(1, QStringLiteral("T"), LogNormal(1.0, 0.05), classes);
    SetDistribution(2, QStringLiteral("R"), LogNormal(280, 0.07), classes);
    SetDistribution(3, QStringLiteral("A"), Normal(0.01, 0.0002), classes);
    SetDistribution(4, QStringLiteral("K"), LogNormal(1.0, 0.04), classes);  // section factor
    SetDistribution(5, QStringLiteral("G"), Normal(1.0, 0.07), classes);
    SetDistribution(6, QStringLiteral("Q"), Gumbel(0.45, 0.25), classes);
    SetDistribution(7, QStringLiteral("W"), Weibull(0.25, 0.30), classes);
    SetDistribution(8, QStringLiteral("S"), Gumbel(0.20, 0.30), classes);  // snow load
    return PrepareModels(EightVariableModel(), 8, false, {});
}

QString ModelLibrary(const QStringList& formulas, QString& why)
{
    struct Built {
        QString path, failure;
    };
    static std::map<QString, Built> built;
    const QString key = formulas.join(QLatin1Char(';'));
    // Failures are cached as well, so a second call returns the same reason without compiling
    // again. The key keeps the order of the formulas.
    if (const auto found = built.find(key); found != built.end()) {
        why = found->second.failure;
        return found->second.path;
    }
    // The library the program would write for this project.
    QByteArray text = formulas == OneModel() ? QByteArray(kPascalModel) : QByteArray();
    // Reached only on a cache miss, and replaces the current project data with this problem. If it
    // fails or yields no lines, the handwritten text remains, which exists for OneModel alone.
    if (PrepareRun(formulas, false)) {
        QStringList lines;
        for (const SourceLine& line : GenerateModelLibrarySource(QStringLiteral("Modely.dAN"), {}))
            lines << line.text;
        if (!lines.isEmpty())
            text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    }
    Built b;
    if (text.isEmpty())
        b.failure = QStringLiteral("no model library source");
    else
        b.path = BuildPascalLibrary(text, b.failure);
    built[key] = b;
    why = b.failure;
    return b.path;
}

}  // namespace runbench
