#include "RunProblem.h"

#include "PascalLibrary.h"

#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "tests/support/RunWindowsRecorder.h"
#include "engine/ModelLibrary.h"
#include "engine/ModelTable.h"
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunLimits.h"
#include "engine/RunState.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace runbench {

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
    const double spread = 12.0 * classes / kClasses;
    double sum = 0;
    for (int i = 1; i <= classes; ++i) {
        const double x = (i - centre) / spread;
        p.PoleHist[v][i] = std::exp(-x * x / 2) + 1e-6;
        sum += p.PoleHist[v][i];
    }
    for (int i = 1; i <= classes; ++i)
        p.PoleHist[v][i] /= sum;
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

double Combinations(int classes) { return std::pow(double(classes), 4); }

bool PrepareRun(const QStringList& formulas, bool libraryMode, const QString& library, int classes)
{
    // A question during the preparation means the problem is not as meant: it fails.
    Dialogs::ScriptedResponder refuse;
    refuse.defaultMessageAnswer = 7;
    const Dialogs::ResponderGuard answering(&refuse);
    const auto asked = [&] {
        for (const Dialogs::MessageRequest& m : refuse.messages())
            std::fprintf(stderr, "PrepareRun: %s\n", qUtf8Printable(m.text));
        return !refuse.asked.empty();
    };
    ResetProjectData();
    RunWindows().reset();
    ResetRunState();
    ProjectData& p = Project();
    SetInput(1, classes, 200, 1.0);      // R
    SetInput(2, classes, 0.010, 1e-4);   // A
    SetInput(3, classes, 200000, 500);   // E
    SetInput(4, classes, 0.8e-5, 1e-7);  // B
    p.CelRowP = 4;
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
    if (!ZjistiMeze(p.PolePara, models, 0, 4))
        return refuse.asked.empty() && false;
    ZjistiPocet();
    RozvrhTridModelu();
    return !asked();
}

QString ModelLibrary(const QStringList& formulas, QString& why)
{
    struct Built {
        QString path, failure;
    };
    static std::map<QString, Built> built;
    const QString key = formulas.join(QLatin1Char(';'));
    if (const auto found = built.find(key); found != built.end()) {
        why = found->second.failure;
        return found->second.path;
    }
    // The library the program would write for this project.
    QByteArray text = formulas == OneModel() ? QByteArray(kPascalModel) : QByteArray();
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
