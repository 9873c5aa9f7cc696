#include "engine/ReliabilityFunction.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/TableMaintenance.h"
#include "engine/CompiledFormula.h"
#include "engine/RunEvaluator.h"
#include "engine/RunSeams.h"
#include "engine/Kalkulacka.h"
#include "engine/ModelTable.h"
#include "engine/Redivision.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#include "engine/RunWidening.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

int Nearest(double x) { return int(std::nearbyint(x)); }


QString FunctionName() { return RunMainWindow().FsGridCell(1, 1); }
QString FunctionExpression() { return RunMainWindow().FsGridCell(1, 2); }

// Copies a variable row's histogram into the trimming table, trims its empty edge
// classes and copies it back.
void TrimFsRow(int r)
{
    ProjectData& p = Project();
    p.PoleVyslZal[r] = p.PoleHistFS[r];
    p.PoleParaVyslZal[r] = p.PoleParaFS[r];
    OrezHistMod(p.PoleVyslZal, p.PoleParaVyslZal, r);
    p.PoleHistFS[r] = p.PoleVyslZal[r];
    p.PoleParaFS[r] = p.PoleParaVyslZal[r];
}

// The evaluator's value of the function at PoleE[1], PoleE[2].
class FsEvaluator {
public:
    FsEvaluator()
    {
        const ProjectData& p = Project();
        formula_ = Kalkulacka::CompiledFormula(p.PoleFormuli[1], std::span<const QString>(p.PoleS.data(), MaxVelicin));
        // Every report of the evaluator is shown and journalled, at each point it arises.
        state_.onReport = ShowEvaluatorReport;
    }
    double evaluate()
    {
        state_.fault = Kalkulacka::Fault::None;
        return formula_.evaluate(std::span<const double>(Project().PoleE.data(), MaxVelicin), state_);
    }
    int errors() const { return state_.BylaKalkChyba; }
    Kalkulacka::Fault fault() const { return state_.fault; }

private:
    Kalkulacka::CompiledFormula formula_;
    Kalkulacka::State state_;
};

// The error message of a floating-point fault of the function, shown; returns its text.
// A value that is not finite without a fault is "any other floating-point fault".
QString ReportFsFault(Kalkulacka::Fault fault)
{
    const int text = fault != Kalkulacka::Fault::None ? Kalkulacka::faultTextNumber(fault) : 129;
    const QString s = QStringLiteral("        Error in FS : \r\n\r\n       ") + TextCis(text);
    DefMessageDlg(TextCis(3), s, 1, Dialogs::mbOK, 1);
    return s;
}

// The three probe points of one histogram: lower edge of class 1, upper edge of the last
// class, and 0 when it lies inside, else the centre.
double ProbePoint(const tPolePP& P, int which)
{
    switch (which) {
    case 1: return P[2] - P[5] / 2;
    case 2: return P[3] + P[5] / 2;
    default: return (P[2] < 0 && 0 < P[3]) ? 0.0 : (P[2] + P[3]) / 2;
    }
}

// The journal's table of the function's variables: name, class count and elements 2 to 6
// of each, within a frame as wide as its header.
void JournalFsVariables(int variables)
{
    const ProjectData& p = Project();
    const QString header = QStringLiteral(
        "| Jméno        Nint      Min           Max           Rozsah        Dint           Suma     |");
    const QString rule = QStringLiteral("     ") + QString(header.size(), QLatin1Char('-'));
    UlozJournal(p.StrZaklOkno + QStringLiteral("Run - Parametry proměnných"));
    WriteJournalLine(rule);
    WriteJournalLine(QStringLiteral("     ") + header);
    WriteJournalLine(rule);
    for (int v = 1; v <= variables; ++v) {
        QString s = StrNa10(p.PolePromFS[v][1]) + StrNa5(p.PoleParaFS[v][1]) + QLatin1Char(' ');
        for (int e = 2; e <= 6; ++e)
            s += StrNaCarku(p.PoleParaFS[v][e]) + QStringLiteral("  ");
        const qsizetype blanks = std::max<qsizetype>(0, header.size() - s.size() - 3);
        WriteJournalLine(QStringLiteral("     | ") + s + QString(blanks, QLatin1Char(' ')) + QLatin1Char('|'));
    }
    WriteJournalLine(rule);
    WriteJournalLine(QString());
}

// The journal's table of the result's layout before the calculation.
void JournalFsEstimate(const tPolePP& r)
{
    const QString header = QStringLiteral("| Nint        Min           Max        Rozsah        Dint        |");
    const QString rule = QStringLiteral("     ") + QString(header.size(), QLatin1Char('-'));
    UlozJournal(Project().StrZaklOkno + QStringLiteral("Run FS - Tabulka odhadů výsledkového histogramu"));
    WriteJournalLine(rule);
    WriteJournalLine(QStringLiteral("     ") + header);
    WriteJournalLine(rule);
    QString line = QStringLiteral("     | ") + QLatin1Char(' ') + FloatToStr(r[1]) + QStringLiteral("  ");
    for (int e = 2; e <= 5; ++e)
        line += StrNaCarku1(r[e]) + QStringLiteral("  ");
    WriteJournalLine(line + QStringLiteral(" |"));
    WriteJournalLine(rule);
}

}  // namespace

bool KontrolaFS()
{
    ProjectData& p = Project();
    int named = 0;
    int withHistogram = 0;
    for (int r = 1; r <= std::clamp(p.CelRowFS, 0, MaxPromFS); ++r) {
        tRadekProm& row = p.PolePromFS[r];
        if (row[1].isEmpty())
            continue;
        ++named;
        if (!row[3].isEmpty()) {
            ++withHistogram;
            continue;
        }
        // The last model is not considered: its result comes through the RUN.
        int model = 0;
        for (int m = 1; m <= std::clamp(p.CelRowM - 1, 0, MaxModelu); ++m)
            if (p.PoleModel[m][1] == row[1])
                model = m;
        if (model > 0) {
            const tPolePP& para = p.PoleParaVysl[model];
            row[2] = QStringLiteral("Histogram");
            row[3] = TextCis(119);
            row[4] = FloatToStr(para[2]);
            row[5] = FloatToStr(para[3]);
            row[6] = QString::number(Nearest(para[1]));
            row[8] = p.PoleModel[model][1] + QStringLiteral(" : ") + p.PoleModel[model][2];
            p.PoleHistFS[r] = p.PoleVysl[model];
            p.PoleParaFS[r] = para;
            p.PoleParaFS[r][7] = 0;
            TrimFsRow(r);
            RunMainWindow().FsVariableRowChanged(r);
            ++withHistogram;
            continue;
        }
        int variable = 0;
        for (int i = 1; i <= std::clamp(p.CelRowP, 0, MaxPromennych); ++i)
            if (p.PoleProm[i][1] == row[1])
                variable = i;
        if (variable > 0) {
            row[3] = TextCis(166);
            for (int c : {4, 5, 6, 8})
                row[c] = p.PoleProm[variable][c];
            p.PoleHistFS[r] = p.PoleHist[variable];
            p.PoleParaFS[r] = p.PolePara[variable];
            p.PoleParaFS[r][7] = 0;
            TrimFsRow(r);
            RunMainWindow().FsVariableRowChanged(r);
            ++withHistogram;
        }
    }
    return withHistogram != named;
}

bool ZjistiMezeFS()
{
    ProjectData& p = Project();
    UlozJournal(Project().StrZaklOkno + QStringLiteral("ZjistiMezeFS"));
    FsEvaluator evaluator;
    bool result = true;
    bool first = true;
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            p.PoleE[1] = ProbePoint(p.PoleParaFS[1], a);
            p.PoleE[2] = ProbePoint(p.PoleParaFS[2], b);
            const double v = evaluator.evaluate();
            // A floating-point fault ends the search at this point, with its own message.
            if (evaluator.fault() != Kalkulacka::Fault::None) {
                ReportFsFault(evaluator.fault());
                p.BylaKalkChyba = evaluator.errors();
                return false;
            }
            // A report counts for every later point too: the counter is not reset here.
            if (evaluator.errors() > 0) {
                result = false;
                continue;
            }
            if (first) {
                p.PoleParaVyslFS[2] = v;
                p.PoleParaVyslFS[3] = v;
                first = false;
            } else {
                p.PoleParaVyslFS[3] = std::max(p.PoleParaVyslFS[3], v);
                p.PoleParaVyslFS[2] = std::min(p.PoleParaVyslFS[2], v);
            }
        }
    }
    p.BylaKalkChyba = evaluator.errors();
    return result;
}

void ZmenaUsekuFS(int n, double lower, double upper, tPoleP& A, const tPoleP& B, tPolePP& PA, const tPolePP& PB)
{
    if (n == 1) {
        PA = PB;
        A = B;
        return;
    }
    const int m = std::clamp(Nearest(PB[1]), 0, MaxTridy);
    const double d = PB[5];
    const double oldFirst = PB[2];  // PA may be PB
    const double w = (upper - lower) / (n - 1);
    PA[1] = n;
    // The bounds are the values of the first and last class. Stored half a class outside
    // them, the value that asked for the widening would sit on the outer edge of the last
    // class, round past it and widen the result again at its next occurrence.
    PA[2] = lower;
    PA[3] = upper;
    PA[4] = (upper - lower) + w;
    PA[5] = w;
    if (JournalOn()) {
        UlozJournal(Project().StrZaklOkno + QStringLiteral(" ZmenaUsekuFS (A->B): "));
        Oddelovac1();
        WriteJournalLine(QStringLiteral("     A: ( n=") + QString::number(m) + QStringLiteral("; min=") + StrNaCarku(PB[2]) +
                         QStringLiteral("; max=") + StrNaCarku(PB[3]) + QStringLiteral("; rozsah=") + StrNaCarku(PB[4]) +
                         QStringLiteral("; d=") + StrNaCarku(PB[5]) + QStringLiteral(")\r\n     B: ( n=") +
                         QString::number(n) + QStringLiteral("; min=") + StrNaCarku(PA[2]) + QStringLiteral("; max=") +
                         StrNaCarku(PA[3]) + QStringLiteral("; rozsah=") + StrNaCarku(PA[4]) + QStringLiteral("; d=") +
                         StrNaCarku(PA[5]) + QStringLiteral(")"));
        Oddelovac();
    }
    // Both lower edges on one count, so widening downwards does not shift probability.
    RozdelTridy(B, m, d, ClassValueStart(oldFirst, d), A, n, w, ClassValueStart(PA[2], w));
}

FsResult ResModelFS(const tPolePP& layout)
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    const RunOptions opt = RunMainWindow().Options();
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
    FsResult r;
    r.params = layout;
    r.surface.SetLength(std::max(0, Nearest(p.PoleParaFS[1][1] + 1)), std::max(0, Nearest(p.PoleParaFS[2][1] + 1)));
    bool result = true;
    p.Preruseni = false;
    RunProgress progress;
    progress.view().header = run.progressHeader;
    progress.view().caption = run.progressCaption;
    if (!p.BOptimalizace)
        p.PrerusIntOpt = false;
    progress.begin(p.SkutPocSim, p.BOptimalizace, false, RunMainWindow().FileCell(1, 3), QStringLiteral("Kalkulačka "));

    const int n1 = std::clamp(p.PoleN[1], 0, MaxTridy);
    const int n2 = std::clamp(p.PoleN[2], 0, MaxTridy);
    FsEvaluator evaluator;
    const bool pfDuring = !p.TypHistVysPurDis && n2 > 0 && opt.failureDuringRun;
    const bool surface = p.CelRowFS == 2 && p.PoleInd[1][1] == 0;
    auto stop = [&] {
        result = false;
        progress.hide();
        if (!p.BOptimalizace)
            RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    };
    // One evaluation at the current PoleE; false when the calculation must stop.
    auto napln = [&](int i, int j) {
        if (progress.tick()) {
            stop();
            return false;
        }
        const int errorsBefore = evaluator.errors();
        const double value = evaluator.evaluate();
        if (evaluator.errors() > errorsBefore) {
            // A replacement value would make the result look valid: the evaluator has
            // shown and journalled its report, the calculation ends without a result.
            result = false;
            progress.hide();
            if (!RunProgressWindows().OptimisationWindowVisible() && !p.BOptimalizace)
                RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
            return false;
        }
        if (evaluator.fault() != Kalkulacka::Fault::None || !std::isfinite(value)) {
            const QString s = ReportFsFault(evaluator.fault());
            UlozJournal(Project().StrZaklOkno + QStringLiteral("( ResModelFS )  Chyba !!!!!! ") + s);
            result = false;
            progress.hide();
            if (!RunProgressWindows().OptimisationWindowVisible() && !p.BOptimalizace)
                RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
            return false;
        }
        r.Hodnota = value;
        r.evaluated = true;
        const int n = Nearest(r.params[1]);
        const double width = r.params[5];
        const double q = width != 0 ? (value - r.params[2]) / width : 0.0;
        int k = int(std::nearbyint(std::clamp(q, -1e9, 1e9))) + 1;
        if (k < 1 || k > n) {
            r.widened = true;
            k = WidenKeepingCount(QStringLiteral("ResModelFS"), value, k, n, r.params, r.classes, r.classesBefore,
                                  r.params, r.paramsBefore, [&](double lower, double upper) {
                                      ZmenaUsekuFS(n, lower, upper, r.classes, r.classesBefore, r.params,
                                                   r.paramsBefore);
                                  });
        }
        k = std::clamp(k, 1, MaxTridy);
        const double probability = p.PPravd[std::clamp(p.CelRowFS, 1, 2)];
        r.classes[k] += probability;
        if (pfDuring) {
            if (value < 0)
                r.pf0 += p.PPravd[2];
            else if (value == 0)
                r.pf0 += p.PPravd[2] / 2;
        }
        if (surface && j > 0 && i < r.surface.Rows() && j < r.surface.Cols()) {
            const double c = r.params[2] + (k - 1) * r.params[5];
            r.surface(i, j) = float(c > 0 ? p.PPravd[2] : -p.PPravd[2]);
        }
        return true;
    };

    bool finished = true;
    for (int i = 1; i <= n1 && finished; ++i) {
        p.PoleE[1] = p.PoleM[1] + (i - 1) * p.PoleD[1];
        const double p1 = p.PoleHistFS[1][i];
        if (p1 == 0)
            continue;
        p.PPravd[1] = p1;
        if (p.CelRowFS == 1 && !napln(i, 0)) {
            finished = false;
            break;
        }
        for (int j = 1; j <= n2; ++j) {
            p.PoleE[2] = p.PoleM[2] + (j - 1) * p.PoleD[2];
            const double p2 = p.PoleHistFS[2][j];
            if (p2 == 0)
                continue;
            p.PPravd[2] = p.PPravd[1] * p2;
            if (!napln(i, j)) {
                finished = false;
                break;
            }
        }
    }
    p.BylaKalkChyba = evaluator.errors();
    if (!finished)
        return r;
    const std::int64_t elapsed = progress.finish();
    progress.hide();
    const QString allPairs = RunMainWindow().FileCell(1, 3);
    RunMainWindow().SetFileCell(0, 3, TextCis(137));
    RunMainWindow().SetFileCell(1, 4, QStringLiteral("FS    : ") + DobaTime(elapsed) + QLatin1Char(' ') + TextCis(136) + allPairs);
    RunMainWindow().SetFileCell(1, 3, run.ZpPocSim);
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    r.completed = result;
    return r;
}

void CommitFsResult(const FsResult& r)
{
    ProjectData& p = Project();
    CopyResultTables<tPoleP, tPolePP>(r, p.PoleVyslFS, p.PoleParaVyslFS, p.PoleVyslFSZal, p.PoleParaVyslFSZal);
    p.Pole3D = r.surface;
    RunState& run = RunGlobals();
    run.pf0 = r.pf0;
    if (r.evaluated)
        run.Hodnota = r.Hodnota;
}

namespace {
void PresentFs(const FsResult& fs);
}

void VypocetFS()
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    p.BylaKalkChyba = 0;
    p.PoleVyslFS.clear();
    p.PoleParaVyslFS.clear();
    const int variables = std::clamp(p.CelRowFS, 1, MaxPromFS);
    for (int v = 1; v <= 11; ++v)
        p.PoleN[v] = v <= variables ? 1 : 0;
    if (KontrolaFS()) {
        DefMessageDlg(TextCis(3), TextCis(49), 1, Dialogs::mbOK, 1);
        return;
    }
    for (int v = 1; v <= variables; ++v)
        p.PoleS[v] = p.PolePromFS[v][1];
    p.PoleFormuli[1] = FunctionExpression();
    Nahrad_E(variables);
    Nahrad_Power(variables);

    double count = 1;
    std::int64_t real = 1;
    for (int v = 1; v <= variables; ++v) {
        p.PoleM[v] = p.PoleParaFS[v][2];
        p.PoleD[v] = p.PoleParaFS[v][5];
        p.PoleN[v] = std::clamp(Nearest(p.PoleParaFS[v][1]), 0, MaxTridy);
        count *= p.PoleN[v];
        p.PoleNN[v] = p.PoleParaFS[v][6];
        std::int64_t nonZero = 0;
        for (int i = 1; i <= p.PoleN[v]; ++i)
            nonZero += p.PoleHistFS[v][i] != 0 ? 1 : 0;
        real *= nonZero;
    }
    p.SkutPocSim = real;
    RunMainWindow().SetFileCell(0, 3, TextCis(136));
    RunMainWindow().SetFileCell(1, 3, FloatToStr(count));
    if (JournalOn()) {
        WriteJournalLine(QString());
        WriteJournalLine(QStringLiteral("Max.počet simulací : ") + StrNaCarku(count) + QStringLiteral("  ") +
                         StrNaCarku(100) + QStringLiteral(" %"));
        WriteJournalLine(QStringLiteral("Min.počet simulací : ") + StrNaCarku(double(real)) + QStringLiteral("  ") +
                         StrNaCarku(count > 0 ? double(real) / count * 100 : 0) + QStringLiteral(" %"));
        WriteJournalLine(QString());
        JournalFsVariables(variables);
    }

    RunMainWindow().SetStatus(1, TextCis(177));
    if (!ZjistiMezeFS()) {
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
        return;
    }
    tPolePP& r = p.PoleParaVyslFS;
    const double lo = r[2];
    const double hi = r[3];
    if (lo == hi) {
        r[1] = 2;
        r[2] = 0;
        r[3] = 1;
        r[4] = 1;
        r[5] = 1;
    } else {
        r[4] = hi - lo;
        r[1] = p.MaxNVysl > 0 ? p.MaxNVysl : 256;
        r[5] = r[4] / r[1];
        r[2] = lo + r[5] / 2;
        r[3] = hi - r[5] / 2;
    }
    if (JournalOn())
        JournalFsEstimate(r);
    run.progressHeader = FunctionName() + QStringLiteral(" = ") + FunctionExpression();
    RunMainWindow().SetStatus(1, TextCis(167));
    FsResult fs = ResModelFS(r);
    if (!fs.completed) {
        // The partial classes stay in the tables; no result is presented.
        CommitFsResult(fs);
        return;
    }

    tPoleP& classes = fs.classes;
    tPolePP& para = fs.params;
    const int n = std::clamp(Nearest(para[1]), 0, MaxTridy);
    double sum = 0;
    for (int k = 1; k <= n; ++k)
        sum += classes[k];
    if (Nearest(sum) != 1 && p.PoleInd[1][1] == 0) {
        if (sum == 0) {
            CommitFsResult(fs);
            DefMessageDlg(TextCis(3), TextCis(125) + QStringLiteral("  ResRovFS (sum=0)"), 1, Dialogs::mbOK, 1);
            RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
            return;
        }
        for (int k = 1; k <= n; ++k)
            classes[k] /= sum;
    }
    double smallest = 1;
    for (int k = 1; k <= n; ++k)
        if (classes[k] > 0 && classes[k] < smallest)
            smallest = classes[k];
    para[6] = 1 / smallest;

    p.PoleVyslZal[1] = classes;
    p.PoleParaVyslZal[1] = para;
    OrezHistMod(p.PoleVyslZal, p.PoleParaVyslZal, 1);
    classes = p.PoleVyslZal[1];
    para = p.PoleParaVyslZal[1];

    const int trimmed = std::clamp(Nearest(para[1]), 0, MaxTridy);
    if (trimmed > 2) {
        bool innerEmpty = true;
        for (int k = 2; k <= trimmed - 1; ++k)
            innerEmpty = innerEmpty && classes[k] == 0;
        if (innerEmpty) {
            // Class 2 keeps the value of the last class: the width spans the whole range.
            classes[2] = classes[trimmed];
            classes[trimmed] = 0;
            para[1] = 2;
            para[4] = para[3] - para[2];
            para[5] = para[4];
        }
    }
    CommitFsResult(fs);
    PresentFs(fs);
}

namespace {

// The result in the histogram window, and the commands that follow on it.
void PresentFs(const FsResult& fs)
{
    ProjectData& p = Project();
    p.VyslHistFS = true;
    RunGlobals().GrafMark = 3;
    p.VyslHist = true;
    RunMainWindow().SetEnabled(EngineControl::SaveVysledky, true);
    RunMainWindow().SetEnabled(EngineControl::Ulozitvysledky1, true);
    RunMainWindow().SetEnabled(EngineControl::VypisHist, false);
    RunCharts().SetPointClassTick(false);
    p.OpenFS1 = true;
    p.PoleGraf = fs.classes;
    p.PoleParaGraf = fs.params;
    RunCharts().Serie_1_2_3_D_Clear();
    RunCharts().GrafHistogramu(1, TextCis(168), FunctionName() + QStringLiteral(" = ") + FunctionExpression(),
                            p.ColorChartVysl, TColor(0xC0C0C0));
    p.BylaZmenaVysledku = true;
}

}  // namespace

void RunFunSpoClick()
{
    ProjectData& p = Project();
    UlozJournal(Project().StrZaklOkno + QStringLiteral("Výpočet Funkce spolehlivosti"));
    if (Test_Na_Prazdny_Radek())
        return;
    if (JournalOn())
        OddelovacRun(1, QStringLiteral("- RUN FS -"), Project().StrZaklOkno + QStringLiteral("RUN FS - spuštěn výpočet "));
    if (FunctionName().isEmpty()) {
        DefMessageDlg(TextCis(2), TextCis(100), 2, Dialogs::mbOK, 1);
        return;
    }
    RunMainWindow().SelectLibraryMode(false);
    p.HodnotaPoruchy = 0;
    ClearSerie1();
    p.RUNstr = QStringLiteral("   (FS)");
    p.BOptimalizace = false;
    p.BOptimalizaceZonova = false;
    p.MaxNVysl = 256;
    p.CelRowFS = p.PolePromFS[2][1].isEmpty() ? 1 : 2;
    if (!p.Bol1Cast)
        RunGlobals().ZpPocSim.clear();
    VypocetFS();
    p.BVypZonOpt = false;
    p.Show3D = true;
    // The 3D chart of the probability surface needs two variables and no zone marks.
    if (p.VyslHistFS && p.CelRowFS == 2)
        RunMainWindow().SetEnabled(EngineControl::Graf3D, p.PoleInd[1][1] == 0);
    RunMainWindow().SelectLibraryMode(!RunMainWindow().FileCell(1, 2).isEmpty());
    if (JournalOn())
        OddelovacRun(2, QStringLiteral("- RUN FS -"), Project().StrZaklOkno + QStringLiteral("RUN FS -  výpočet ukončen"));
}
