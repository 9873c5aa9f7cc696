#include "engine/RunCompletion.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/Language.h"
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
bool NormalizeAuxiliary(ProjectData& p, int models)
{
    for (int m = 1; m < models; ++m) {
        const int n = PocetTrid(p.PoleParaVysl[m]);
        const double s = SumOfClasses(p.PoleVysl[m], n);
        if (s == 0) {
            DefMessageDlg(TextCis(3), TextCis(62), 1, Dialogs::mbOK, 1);
            return false;
        }
        if (std::nearbyint(s) == 1)
            continue;
        for (int i = 1; i <= n; ++i)
            p.PoleVysl[m][i] /= s;
    }
    return true;
}

// A model's total is the product of the totals of the variables up to its level.
void SetTotals(ProjectData& p, int models)
{
    double total = 1;
    int next = 1;
    for (int m = 1; m <= models; ++m) {
        const int level = int(std::nearbyint(p.PoleParaVysl[m][7]));
        if (level == 0)
            continue;
        for (int j = next; j <= std::min(level, 11); ++j)
            total *= p.PoleNN[j];
        p.PoleParaVysl[m][6] = total;
        next = level + 1;
    }
}

// A result whose inner classes are all empty keeps its two end classes: class 2 takes the
// last class and sits at the last class's value.
void ReduceToTwoClasses(ProjectData& p, int models)
{
    for (int m = 1; m <= models; ++m) {
        tPolePP& para = p.PoleParaVysl[m];
        tPoleP& classes = p.PoleVysl[m];
        const int n = PocetTrid(para);
        if (n <= 2)
            continue;
        bool innerEmpty = true;
        for (int i = 2; i < n && innerEmpty; ++i)
            innerEmpty = classes[i] == 0;
        if (!innerEmpty)
            continue;
        const double lastValue = para[2] + (n - 1) * para[5];
        classes[2] = classes[n];
        for (int i = 3; i <= n; ++i)
            classes[i] = 0;
        para[1] = 2;
        para[3] = lastValue;
        para[4] = lastValue - para[2];
        para[5] = lastValue - para[2];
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
// model when it has that name, else the last model row of that name; 0 when none has it.
int SourceModel(const ProjectData& p, int models, const QString& name)
{
    if (models >= 1 && p.PoleModel[models][1] == name)
        return models;
    for (int m = models; m >= 1; --m)
        if (p.PoleModel[m][1] == name)
            return m;
    return 0;
}

void HandOver(ProjectData& p, int row, int fs)
{
    tRadekProm& cells = p.PolePromFS[row];
    const tPolePP& para = p.PoleParaVysl[fs];
    cells[2] = QStringLiteral("Histogram");
    cells[3] = TextCis(119);
    cells[4] = StrNaCarku(para[2]);
    cells[5] = StrNaCarku(para[3]);
    cells[6] = QString::number(PocetTrid(para));
    cells[8] = ModelText(p, fs);
    p.PoleHistFS[row] = p.PoleVysl[fs];
    p.PoleParaFS[row] = para;
    RunMainWindow().FsVariableRowChanged(row);
    RunMainWindow().ShowPage(2);
    // The toolbar button is the same command as the menu item.
    RunMainWindow().SetEnabled(EngineControl::FunkceSpol, true);
    RunMainWindow().SetEnabled(EngineControl::RunFunSpo, true);
}

void NoSourceModel(const QString& name)
{
    const QString text = IsCzech()
        ? QStringLiteral("\tModel se jménem  %1  neexistuje !\r\n\r\nVýsledek nebyl předán proměnné funkce spolehlivosti.")
        : QStringLiteral("\tNo model is named  %1 !\r\n\r\nThe result was not handed over to the reliability-function variable.");
    DefMessageDlg(TextCis(4), text.arg(name), 0, Dialogs::mbOK, 1);
}

}  // namespace

QString NavrhVysledku(const QString& projectFile)
{
    const int slash = std::max(projectFile.lastIndexOf(QLatin1Char('/')), projectFile.lastIndexOf(QLatin1Char('\\')));
    const int dot = projectFile.indexOf(QLatin1Char('.'), slash + 1);
    return (dot < 0 ? projectFile : projectFile.left(dot)) + QStringLiteral(".Vys");
}

bool DokonceniRunu()
{
    ProjectData& p = Project();
    const RunOptions opt = RunMainWindow().Options();
    const int models = std::clamp(p.CelRowM, 0, MaxModelu);
    if (models < 1)
        return false;
    if (!NormalizeAuxiliary(p, models))
        return false;

    const bool fsRowChosen = p.AktRowFSV >= 1 && p.AktRowFSV <= MaxPromFS && !p.PolePromFS[p.AktRowFSV][1].isEmpty();
    const int nLast = PocetTrid(p.PoleParaVysl[models]);
    if (fsRowChosen && !p.BOptimalizace && p.PoleInd[1][1] != 0)
        p.PoleParaVysl[models][6] = SumOfClasses(p.PoleVysl[models], nLast);
    SetTotals(p, models);
    ReduceToTwoClasses(p, models);
    {
        const int n = PocetTrid(p.PoleParaVysl[models]);
        const double smallest = SmallestPositive(p.PoleVysl[models], n);
        p.PoleParaVysl[models][6] = std::isfinite(smallest) ? 1 / smallest : 1e-300;
    }

    int fs = models;
    bool handedOver = false;
    if (fsRowChosen && !p.BOptimalizace) {
        const QString name = p.PolePromFS[p.AktRowFSV][1];
        fs = SourceModel(p, models, name);
        if (fs == 0) {
            NoSourceModel(name);
            fs = models;
        } else {
            HandOver(p, p.AktRowFSV, fs);
            handedOver = true;
        }
    }

    if (!opt.assessAsRfEnabled && !opt.assessAsRf && !p.BOptimalizace &&
        (RunProgressWindows().OptimisationWindowVisible() || handedOver)) {
        p.AktRowM = models;
        const QString str = ModelText(p, fs);
        const QString hint = TextCisF(146, {str}) + str;
        RunProgressWindows().ShowMessageWindow(str, TextCis(137) + DobaTime(RunGlobals().elapsedMs), hint);
        return true;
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
        PripravGrafMod(p.PoleVysl, p.PoleParaVysl, models);
        RunCharts().SetPointClassTick(p.TypHistVysPurDis);
        RunCharts().Serie_1_2_3_D_Clear();
        const TColor second = PocetTrid(p.PoleParaGraf) > 256 ? p.ColorChartVysl : TColor(0);
        RunCharts().GrafHistogramu(1, TextCis(147), ModelText(p, models), p.ColorChartVysl, second);
        p.BylaZmenaVysledku = true;
        RunMainWindow().SetFileCell(1, 1, NavrhVysledku(RunMainWindow().FileCell(1, 0)));
    }
    p.TiskZpravy = true;
    return true;
}
