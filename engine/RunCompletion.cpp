#include "engine/RunCompletion.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double SumOfClasses(const tPoleP& classes, int n)
{
    long double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += classes[i];
    return double(sum);
}

// Auxiliary models (all but the last) are divided by their sum unless it is already 1
// to the nearest integer. False when one of them is empty.
bool NormalizeAuxiliary(ModelResults& r, int models)
{
    for (int m = 1; m < models; ++m) {
        const int n = PocetTrid(r.params[m]);
        const double s = SumOfClasses(r.classes[m], n);
        if (s == 0) {
            DefMessageDlg(TextCis(3), TextCis(62), 1, Dialogs::mbOK, 1);
            return false;
        }
        if (std::nearbyint(s) == 1)
            continue;
        for (int i = 1; i <= n; ++i)
            r.classes[m][i] /= s;
    }
    return true;
}

// A model's total is the product of the totals of the variables up to its level.
void SetTotals(ModelResults& r, const tPoleD& totals, int models)
{
    double total = 1;
    int next = 1;
    for (int m = 1; m <= models; ++m) {
        const int level = int(std::nearbyint(r.params[m][7]));
        if (level == 0)
            continue;
        for (int j = next; j <= std::min(level, 11); ++j)
            total *= totals[j];
        r.params[m][6] = total;
        next = level + 1;
    }
}

// A result whose inner classes are all empty keeps its two end classes: class 2 takes the
// last class; the bounds stay, and class 2 sits at the upper one (a width of 1 would put it
// at the lower bound + 1).
void ReduceToTwoClasses(ModelResults& r, int models)
{
    for (int m = 1; m <= models; ++m) {
        tPolePP& para = r.params[m];
        tPoleP& classes = r.classes[m];
        const int n = PocetTrid(para);
        if (n <= 2)
            continue;
        bool innerEmpty = true;
        for (int i = 2; i < n && innerEmpty; ++i)
            innerEmpty = classes[i] == 0;
        if (!innerEmpty)
            continue;
        classes[2] = classes[n];
        para[1] = 2;
        para[4] = para[3] - para[2];
        para[5] = para[4];
    }
}

double SmallestPositive(const tPoleP& classes, int n)
{
    double smallest = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= n; ++i)
        if (classes[i] > 0 && classes[i] < smallest)
            smallest = classes[i];
    return smallest;
}

QString ModelText(const ProjectData& p, int m) { return p.PoleModel[m][1] + QStringLiteral(" = ") + p.PoleModel[m][2]; }

// The model whose result the reliability-function variable named `name` takes: the last
// model when it has that name, else the last model row of that name, else model 1.
int SourceModel(const ProjectData& p, int models, const QString& name)
{
    if (models >= 1 && p.PoleModel[models][1] == name)
        return models;
    for (int m = models; m >= 1; --m)
        if (p.PoleModel[m][1] == name)
            return m;
    return 1;
}

void HandOver(ProjectData& p, const ModelResults& r, int row, int fs)
{
    tRadekProm& cells = p.PolePromFS[row];
    const tPolePP& para = r.params[fs];
    cells[2] = QStringLiteral("Histogram");
    cells[3] = TextCis(119);
    cells[4] = StrNaCarku(para[2]);
    cells[5] = StrNaCarku(para[3]);
    cells[6] = QString::number(PocetTrid(para));
    cells[8] = ModelText(p, fs);
    p.PoleHistFS[row] = r.classes[fs];
    p.PoleParaFS[row] = para;
    RunMainWindow().FsVariableRowChanged(row);
    RunMainWindow().ShowPage(2);
    RunMainWindow().SetEnabled(EngineControl::FunkceSpol, true);
}

}  // namespace

QString NavrhVysledku(const QString& projectFile)
{
    const int slash = std::max(projectFile.lastIndexOf(QLatin1Char('/')), projectFile.lastIndexOf(QLatin1Char('\\')));
    const int dot = projectFile.indexOf(QLatin1Char('.'), slash + 1);
    return (dot < 0 ? projectFile : projectFile.left(dot)) + QStringLiteral(".Vys");
}

namespace {
void PresentRun(const ModelResults& r);
}

bool DokonceniRunu(ModelResults& r)
{
    ProjectData& p = Project();
    const int models = std::clamp(p.CelRowM, 0, MaxModelu);
    if (models < 1)
        return false;
    const bool normalised = NormalizeAuxiliary(r, models);
    if (normalised) {
        const bool fsRowChosen =
            p.AktRowFSV >= 1 && p.AktRowFSV <= MaxPromFS && !p.PolePromFS[p.AktRowFSV][1].isEmpty();
        if (fsRowChosen && !p.BOptimalizace && p.PoleInd[1][1] != 0)
            r.params[models][6] = SumOfClasses(r.classes[models], PocetTrid(r.params[models]));
        SetTotals(r, p.PoleNN, models);
        ReduceToTwoClasses(r, models);
        const double smallest = SmallestPositive(r.classes[models], PocetTrid(r.params[models]));
        r.params[models][6] = std::isfinite(smallest) ? 1 / smallest : 1e-300;
    }
    // The results stay in the tables as computed also when an auxiliary model is empty.
    CommitTables(r);
    if (!normalised)
        return false;
    PresentRun(r);
    return true;
}

namespace {

// The hand-over to the chosen reliability-function variable, then the message window or
// the result chart.
void PresentRun(const ModelResults& r)
{
    ProjectData& p = Project();
    const RunOptions opt = RunMainWindow().Options();
    const int models = std::clamp(p.CelRowM, 1, MaxModelu);
    const bool fsRowChosen = p.AktRowFSV >= 1 && p.AktRowFSV <= MaxPromFS && !p.PolePromFS[p.AktRowFSV][1].isEmpty();
    int fs = models;
    const bool handedOver = fsRowChosen && !p.BOptimalizace;
    if (handedOver) {
        fs = SourceModel(p, models, p.PolePromFS[p.AktRowFSV][1]);
        HandOver(p, r, p.AktRowFSV, fs);
    }

    if (!opt.assessAsRfEnabled && !opt.assessAsRf && !p.BOptimalizace &&
        (RunProgressWindows().OptimisationWindowVisible() || handedOver)) {
        p.AktRowM = models;
        const QString str = ModelText(p, fs);
        const QString hint = TextCisF(146, {str}) + str;
        RunProgressWindows().ShowMessageWindow(str, TextCis(137) + RunProgressWindows().ProgressTimeCell(3, 1), hint);
        return;
    }

    p.VyslHist = true;
    NastavGraf(true);
    p.Vypis_V = true;
    RunMainWindow().SetEnabled(EngineControl::SaveVysledky, true);
    RunMainWindow().SetEnabled(EngineControl::Ulozitvysledky1, true);
    if (!p.BOptimalizace) {
        p.AktRowM = models;
        RunGlobals().GrafMark = 2;
        RunMainWindow().SetEnabled(EngineControl::VypisHist, false);
        PripravGrafMod(r.classes, r.params, models);
        RunCharts().SetPointClassTick(p.TypHistVysPurDis);
        RunCharts().Serie_1_2_3_D_Clear();
        const TColor second = PocetTrid(p.PoleParaGraf) > 256 ? p.ColorChartVysl : TColor(0);
        RunCharts().GrafHistogramu(1, TextCis(147), ModelText(p, models), p.ColorChartVysl, second);
        p.BylaZmenaVysledku = true;
        RunMainWindow().SetFileCell(1, 1, NavrhVysledku(RunMainWindow().FileCell(1, 0)));
    }
    p.TiskZpravy = true;
}

}  // namespace
