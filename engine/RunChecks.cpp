/*
 * Runs the calculation of the models or of one group: checks the input, works out class counts and
 * step totals, and hands them to ResModel. RunModeluClick does the checks and resets of a RUN
 * started by the user and calls Vypocet, which chooses ModelBranch or GroupBranch. ModelBranch can
 * pause at the estimate table; the next call of Vypocet then finds BForm11 or BForm11DV set and
 * goes straight to AfterLayout. What the second pass needs stays in Project() and RunGlobals(), so
 * it must survive the pause.
 */
#include "engine/RunChecks.h"
#include "engine/DividedRun.h"
#include "engine/ModelLibrary.h"
#include "core/ProjectFile.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/MainWindowParts.h"
#include "engine/RunSeams.h"
#include "engine/Groups.h"
#include "engine/ModelTable.h"
#include "engine/OptimWindow.h"
#include "engine/RunCombination.h"
#include "engine/RunCompletion.h"
#include "engine/RunLimits.h"
#include "engine/RunModelLevels.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#include "platform/dynlib/DynLib.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace {

void Error(int n, int title = 3) { DefMessageDlg(TextCis(title), TextCis(n), 1, Dialogs::mbOK, 1); }
// True for the answer 6, the Yes button; every other way of closing the dialog counts as a
// refusal.
bool AskYes(const QString& text) { return DefMessageDlg(TextCis(1), text, 3, Dialogs::mbYesNo, 6) == 6; }


// Name and type in columns 1 and 2 stay; the window is told to show the changed row. Rows outside
// the table are ignored, so AktRowFSV can be passed even when it is 0.
void ClearFsColumns(int row)
{
    ProjectData& p = Project();
    if (row < 1 || row > MaxPromFS)
        return;
    for (int c = 3; c <= 8; ++c)
        p.PolePromFS[row][c].clear();
    RunMainWindow().FsVariableRowChanged(row);
}

// Both counts are clamped, so the loops over variables and models stay inside their tables
// whatever the project holds.
int VariableCount() { return std::clamp(Project().CelRowP, 0, MaxPromennych); }
int ModelCount() { return std::clamp(Project().CelRowM, 0, MaxModelu); }

// "     | name  count  min  max  range  width  total |" rows of the journal tables.
void JournalVariableTable(const QString& title)
{
    ProjectData& p = Project();
    const QString header =
        QStringLiteral("| Prom         Nint       Min           Max         Rozsah         Dint         Suma   |");
    // The rule takes its length from the header, so a changed header needs no second edit here.
    const QString rule = QStringLiteral("     ") + QString(header.size(), QLatin1Char('-'));
    UlozJournal(Project().StrZaklOkno + title);
    WriteJournalLine(rule);
    WriteJournalLine(QStringLiteral("     ") + header);
    WriteJournalLine(rule);
    for (int v = 1; v <= VariableCount(); ++v) {
        QString row = QStringLiteral("     | ") + StrNa10(p.PoleProm[v][1]) + StrNa5(p.PoleN[v]) + QLatin1Char(' ');
        // Elements 2 to 6 are minimum, maximum, range, class width and total, in the order of the
        // header's columns.
        for (int e = 2; e <= 6; ++e)
            row += StrNaCarku1(p.PolePara[v][e]) + QLatin1Char(' ');
        WriteJournalLine(row + QStringLiteral(" |"));
    }
    WriteJournalLine(rule);
}

// Same layout as the variable table, with two differences: the class count comes from element 1 of
// the parameters, and element 7 is added as the last column.
void JournalResultTable(const QString& title)
{
    ProjectData& p = Project();
    const QString header = QStringLiteral(
        "| Prom         Nint       Min           Max         Rozsah         Dint         Suma        Cyklus |");
    const QString rule = QStringLiteral("     ") + QString(header.size(), QLatin1Char('-'));
    UlozJournal(Project().StrZaklOkno + title);
    WriteJournalLine(rule);
    WriteJournalLine(QStringLiteral("     ") + header);
    WriteJournalLine(rule);
    for (int m = 1; m <= ModelCount(); ++m) {
        const tPolePP& para = p.PoleParaVysl[m];
        QString row = QStringLiteral("     | ") + StrNa10(p.PoleModel[m][1]) + StrNa5(para[1]) + QLatin1Char(' ');
        for (int e = 2; e <= 6; ++e)
            row += StrNaCarku1(para[e]) + QLatin1Char(' ');
        WriteJournalLine(row + QString::number(para[7]) + QStringLiteral(" |"));
    }
    WriteJournalLine(rule);
}

// Declared early because Vypocet calls them. The unnamed namespace further down is the same one
// within this source, so the definitions there match.
bool ModelBranch();
bool GroupBranch();
bool AfterLayout();

}  // namespace

bool ExistujiHistogramy()
{
    ProjectData& p = Project();
    int named = 0;
    int withHistogram = 0;
    for (int v = 1; v <= VariableCount(); ++v) {
        named += p.PoleProm[v][1].isEmpty() ? 0 : 1;
        withHistogram += p.PoleProm[v][3].isEmpty() ? 0 : 1;
    }
    // Three named variables with two entries in column 3 stop the RUN with message 49.
    if (named != withHistogram) {
        Error(49);
        return false;
    }
    // A group counts as calculated when PoleRunGrup is 1, which GroupBranch sets after storing its
    // result. With the flags 1, 0, 0 upToDate is 1 and stale ends at 3, so the message shows the
    // last group that still has to be calculated.
    const int groups = std::clamp(p.CelRowG, 0, MaxGrup);
    int upToDate = 0;
    int stale = 0;
    for (int g = 1; g <= groups; ++g) {
        if (p.PoleRunGrup[g] == 1)
            ++upToDate;
        else
            stale = g;
    }
    if (groups > 0 && upToDate != groups) {
        QString row = QStringLiteral("|  ");
        for (int c = 0; c <= 2; ++c)
            row += RunMainWindow().GroupCell(stale, c) + QStringLiteral("  |  ");
        DefMessageDlg(TextCis(3), TextCisF(50, {row}), 1, Dialogs::mbOK, 1);
        return false;
    }
    return true;
}

// An overflowing product becomes kStepCountLimit instead of wrapping round to a small or negative
// number. For example, 4,000,000,000 times itself is 1.6e19, above the 64-bit limit of about
// 9.2e18. A later factor of 0 still gives 0.
std::int64_t StepProduct(std::int64_t count, std::int64_t factor)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(count, factor, &product))
        return kStepCountLimit;
    return product;
}

bool PripravPromenne(StepCounts& counts)
{
    ProjectData& p = Project();
    const int variables = VariableCount();
    // Scan first, write afterwards: a variable without classes refuses the RUN and
    // leaves every table as it was.
    for (int v = 1; v <= variables; ++v) {
        if (std::nearbyint(p.PolePara[v][1]) < 1) {
            Error(49);
            return false;
        }
    }
    counts = StepCounts{};
    // Starts as true, and one variable with an empty or "-1" entry in column 9 turns it false for
    // the whole RUN.
    p.TypHistVysPurDis = true;
    for (int v = 1; v <= variables; ++v) {
        const QString& pure = p.PoleProm[v][9];
        if (pure.isEmpty() || pure == QStringLiteral("-1"))
            p.TypHistVysPurDis = false;
        // PoleM, PoleD and PoleNN receive the minimum, the class width and the total of the
        // variable's histogram.
        p.PoleM[v] = p.PolePara[v][2];
        p.PoleD[v] = p.PolePara[v][5];
        p.PoleN[v] = PocetTrid(p.PolePara[v]);
        counts.Suma *= p.PoleN[v];
        p.PoleNN[v] = p.PolePara[v][6];
        // Classes with a zero count add nothing, so two totals are kept: Suma over all classes and
        // SkutPocSim over those that are not zero. Two variables of 256 classes, with 200 and 100
        // of them filled, contribute 65,536 to the first and 20,000 to the second.
        long long nonZero = 0;
        for (int i = 1; i <= p.PoleN[v]; ++i)
            nonZero += p.PoleHist[v][i] != 0 ? 1 : 0;
        counts.SkutPocSim = StepProduct(counts.SkutPocSim, nonZero);
    }
    return true;
}

// Called for a new calculation and again to resume one that paused at the estimate table. The
// return values of the branches are not used: the outcome is left in the project's tables and
// flags.
void Vypocet()
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    if (p.CelRowM == 0)
        return;
    if (run.BForm11 || run.BForm11DV) {
        // Second pass after the estimate table; see AfterLayout.
        AfterLayout();
        return;
    }
    RunMainWindow().ShowRecentGrids(false);
    const RunOptions opt = RunMainWindow().Options();
    if (opt.modelMode() && p.AktRowM > p.CelRowM)
        return;
    // Group mode needs a selected group between 1 and CelRowG.
    if (opt.groupMode() && (p.AktRowG > p.CelRowG || p.AktRowG == 0 || p.CelRowG < 1))
        return;
    if (opt.modelMode() && (p.AktRowM == 0 || p.CelRowP < 1))
        return;
    // In library mode the formula comes from a file, so without its name in the file table there
    // is nothing to calculate.
    if (opt.libraryMode && RunMainWindow().FileCell(1, 2).isEmpty()) {
        CatalogueInformation(53);
        return;
    }
    if (opt.variableRadio()) {
        CatalogueInformation(54);
        return;
    }
    p.BylaKalkChyba = 0;
    // 1 is the neutral value in a product of class counts. Counts left by an earlier RUN with more
    // variables would otherwise stay in the unused rows.
    for (int v = 1; v <= 11; ++v)
        p.PoleN[v] = 1;

    // An optimisation calls this repeatedly and is not asked to confirm.
    if (!p.BOptimalizace) {
        const int lead = opt.modelMode() ? (opt.assessAsRf ? 138 : 139) : 140;
        const QString object = opt.modelMode()
            ? p.PoleModel[ModelCount()][1] + QStringLiteral(" = ") + p.PoleModel[ModelCount()][2]
            : RunGroupText(p.AktRowG);
        const QString str = TextCis(lead) + kCrLf + kCrLf + QLatin1Char('\t') + object + QStringLiteral(" ?") + kCrLf + kCrLf;
        // TiskZpravy decides whether the question is put. Yes switches it off, so the next pass
        // starts without asking; a refusal leaves it on.
        if (p.TiskZpravy && !p.BolVypGrup) {
            const QString question = opt.libraryMode ? TextCisF(57, {str, RunMainWindow().FileCell(1, 2)}) : TextCisF(58, {str});
            if (!AskYes(question)) {
                p.TiskZpravy = true;
                p.AktRowM = 1;
                return;
            }
            p.TiskZpravy = false;
        }
    }
    p.TypHistDiscrete = false;
    // The function's row fed by the last model would show the result of the previous calculation,
    // so it is emptied before the new one starts.
    ClearFsColumns(p.AktRowFSV);
    p.BolUlozVysl = true;

    if (opt.groupMode())
        GroupBranch();
    else if (opt.modelMode())
        ModelBranch();
}

// Order matters: the checks that can refuse the RUN come first, then the old results and flags are
// reset, and Vypocet is called last. Options are read again after steps that may have switched the
// mode.
void RunModeluClick()
{
    ProjectData& p = Project();
    UlozJournal(Project().StrZaklOkno + QStringLiteral("RunModeluClick"));
    if (Test_Na_Prazdny_Radek())
        return;
    RunMainWindow().SetFailureDuringRun(true);
    if (p.Bol2D && p.Poc2D3D != 2) {
        Error(423);
        return;
    }
    if (p.Bol3D && p.Poc2D3D != 3) {
        Error(424);
        return;
    }
    p.BolNormVyp = true;
    p.BolNormVypDV = true;
    // Left set by an estimate table that was not continued, this flag would send Vypocet straight
    // to AfterLayout instead of starting a new calculation.
    RunGlobals().BForm11 = false;

    // The library is loaded just to learn whether it can be, and released at once. If it cannot,
    // the user is told, library mode is switched off and the RUN goes on with the typed formulas.
    if (RunMainWindow().Options().libraryMode) {
        DynLib::LoadError error = DynLib::LoadError::None;
        DynLib::ModelLibrary probe = DynLib::LoadFx(p.MyNazevDLL, error);
        probe.Release();
        if (error == DynLib::LoadError::LibraryNotLoaded) {
            DefMessageDlg(TextCis(2), TextCisF(393, {p.MyNazevDLL}), 1, Dialogs::mbOK, 1);
            RunMainWindow().SelectLibraryMode(false);
        }
    }

    p.RUNstr = QStringLiteral("   (RUN)");
    RunMainWindow().SetFileCell(1, 4, QString());
    if (JournalOn())
        OddelovacRun(1, QStringLiteral("- RUN -"), Project().StrZaklOkno + QStringLiteral("RUN - spuštěn výpočet "));

    // With a function present, rows marked by text 119 hold a model's result that this RUN is
    // about to replace.
    if (!RunMainWindow().FsGridCell(1, 1).isEmpty())
        for (int row = 1; row <= MaxPromFS; ++row)
            if (p.PolePromFS[row][3] == TextCis(119))
                ClearFsColumns(row);

    for (int m = 1; m <= ModelCount(); ++m) {
        if (p.PoleModel[m][1].isEmpty()) {
            Error(68);
            return;
        }
    }
    // Read after the library test above, which may have switched library mode off.
    RunOptions opt = RunMainWindow().Options();
    if (opt.groupMode() && p.AktRowG == 0) {
        DefMessageDlg(TextCis(4), TextCis(69), 0, Dialogs::mbOK, 1);
        return;
    }
    UlozProVys(381);
    if (opt.libraryMode && opt.checkLibrarySource && p.TiskZpravy && KontrolaDLL())
        return;
    // A RUN works on a whole model or group, so a selected variable is replaced by the table it
    // belongs to.
    if (opt.object == CalcObject::ModelVariable)
        RunMainWindow().SelectObject(CalcObject::Model);
    else if (opt.object == CalcObject::GroupVariable)
        RunMainWindow().SelectObject(CalcObject::Group);

    ClearSerie1();
    VymazPoleIndikaci();
    p.HodnotaPoruchy = 0;
    // ModelBranch and AfterLayout leave out questions, journal tables or whole steps while these
    // flags are set, so a RUN started by the user has to clear them.
    p.BOptimalizace = false;
    p.BOptimalizaceZonova = false;
    p.MaxNVysl = 256;
    RunMainWindow().ShowPage(1);
    // The function's result rests on the models about to be recalculated. Its result flag and the
    // commands that use it are switched off until there are new values.
    p.VyslHistFS = false;
    RunMainWindow().SetEnabled(EngineControl::RunFunSpo, false);
    RunMainWindow().SetEnabled(EngineControl::FunkceSpol, false);
    RunMainWindow().SetEnabled(EngineControl::SaveVysledky, false);
    RunMainWindow().SetEnabled(EngineControl::Ulozitvysledky1, false);
    ClearFsColumns(p.AktRowFSV);
    p.BolFS = false;

    // A group skips ExistujiHistogramy, which demands that every group is already calculated and
    // would therefore block the very RUN that calculates it.
    if (RunMainWindow().Options().groupMode()) {
        Vypocet();
    } else if (ExistujiHistogramy()) {
        RunMainWindow().SetFailureDuringRun(true);
        RunGlobals().pf0 = 0;
        bool allHistograms = true;
        for (int v = 1; v <= VariableCount(); ++v)
            allHistograms = allHistograms && !RunMainWindow().VariableCell(3, v).isEmpty();
        RunMainWindow().SelectObject(allHistograms ? CalcObject::Model : CalcObject::None);
        Vypocet();
    }
    if (JournalOn())
        OddelovacRun(2, QStringLiteral("- RUN -"), Project().StrZaklOkno + QStringLiteral("RUN -  výpočet ukončen"));
}

namespace {

// Prepares the tables for the models, finds the limits and class layout, and goes on to
// AfterLayout or pauses at the estimate table. True is also returned for the pause, so it does not
// prove that a result exists.
bool ModelBranch()
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    const RunOptions opt = RunMainWindow().Options();

    StepCounts counts;
    if (!PripravPromenne(counts)) {
        p.AktRowM = 1;
        return false;
    }
    run.progressCaption = opt.czech ? QStringLiteral("  Ormeta - průběh výpočtu modelu")
                                    : QStringLiteral("  Ormeta – process of the model calculation");
    p.PoleVysl.clear();
    p.PoleParaVysl.clear();
    p.VyslHist = false;
    // The last model is the one calculated. The exits below that give up set the row back to 1.
    p.AktRowM = p.CelRowM;

    p.PoleE.clear();
    p.PoleS.clear();
    p.PoleFormuli.clear();
    // PoleS is one list of symbols: variables take the places 1 to 11 and models follow from 12,
    // so model 3 is found at 14. PoleFormuli is indexed by the model number alone.
    for (int v = 1; v <= 11; ++v)
        p.PoleS[v] = p.PoleProm[v][1];
    for (int i = 1; i <= 31; ++i) {
        p.PoleS[11 + i] = p.PoleModel[i][1];
        p.PoleFormuli[i] = p.PoleModel[i][2];
    }
    // Nahrad_E and Nahrad_Power prepare the typed formulas. In library mode the function comes
    // from the library, so they are not needed.
    if (!opt.libraryMode) {
        Nahrad_E(p.CelRowM);
        Nahrad_Power(p.CelRowM);
    }

    run.Suma = counts.Suma;
    p.SkutPocSim = counts.SkutPocSim;
    RunMainWindow().SetFileCell(0, 3, TextCis(136));
    const QString sumaText = StepCountText(counts.Suma);
    RunMainWindow().SetFileCell(1, 3, sumaText);
    // For 20,000 steps out of 65,536 this gives 30.52 percent. The test keeps an empty total from
    // being a divisor.
    const double percent = counts.Suma > 0 ? double(counts.SkutPocSim) * 100.0 / counts.Suma : 0.0;
    RunMainWindow().SetFileCell(1, 4, sumaText + QStringLiteral("  /  ") + StepCountText(double(counts.SkutPocSim)) +
                                QStringLiteral("  (") + FloatToStrF(percent, ffNumber, 5, 2) +
                                QStringLiteral("% not zero)"));
    if (!p.BOptimalizace && JournalOn()) {
        WriteJournalLine(QString());
        UlozJournal(QStringLiteral("Max.počet výp.kroků : ") + StrNaCarku(counts.Suma) + QStringLiteral("  ") +
                    StrNaCarku(100) + QStringLiteral(" %"));
        UlozJournal(QStringLiteral("Min.počet výp.kroků : ") + StrNaCarku(double(counts.SkutPocSim)) +
                    QStringLiteral("  ") + StrNaCarku(counts.Suma > 0 ? counts.SkutPocSim / counts.Suma * 100 : 0) +
                    QStringLiteral(" %"));
        WriteJournalLine(QString());
        JournalVariableTable(QStringLiteral("Run - Parametry proměnných"));
    }

    ZjistiPctPromMod();
    RunMainWindow().SetStatus(1, TextCis(p.BOptimalizace ? 142 : 141));
    // Zone optimisation just needs the limits of the tested variable, so it ends here in any case.
    // False is no sign of failure on this path; ChybaOptim is.
    if (p.BOptimalizaceZonova) {
        if (!ZjistiMezeOpt(p.PolePara, p.CelRowP, OptimWindow().testedVariable))
            p.ChybaOptim = true;
        p.AktRowM = 1;
        return false;
    }
    // Without limits no classes can be laid out. The optimisation learns of it through ChybaOptim,
    // and the main window is enabled again for the user.
    if (!ZjistiMeze(p.PolePara, p.CelRowM, p.AktRowG, p.CelRowP)) {
        p.AktRowM = 1;
        p.ChybaOptim = true;
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
        return false;
    }
    ZjistiPocet();
    RozvrhTridModelu();
    if (!p.BOptimalizace && opt.estimateTable) {
        RunProgressWindows().TabulkaMinMax();
        if (JournalOn())
            JournalResultTable(QStringLiteral("Run - Parametry výsledkových histogramů"));
        run.BEditTO = false;
        // A divided calculation uses its own flag, BForm11DV, so that the second pass knows which
        // question to ask. A split with BolNormVyp set waits for the continue button; otherwise
        // AfterLayout follows at once and finds the flag set.
        if (opt.split || opt.join) {
            run.BForm11DV = true;
            if (p.BolNormVyp && opt.split)
                return true;  // resumed by the table's continue button
            return AfterLayout();
        }
        run.BForm11 = true;
        return true;  // resumed by the table's continue button
    }
    return AfterLayout();
}

// The estimate table's second pass (when it was used) and the rest of the model RUN.
bool AfterLayout()
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    const RunOptions opt = RunMainWindow().Options();
    // The flags are cleared before anything else, so that a refusal leaves no half-finished pass
    // behind and the next call of Vypocet starts afresh. The local copy remembers which kind of
    // table it was.
    if (run.BForm11DV || run.BForm11) {
        const bool divided = run.BForm11DV;
        run.BForm11DV = false;
        run.BForm11 = false;
        int counts[MaxModelu + 1] = {};
        for (int m = 1; m <= ModelCount(); ++m) {
            // A negative number means the table gives no count for this model, and the count
            // already laid out is used instead.
            const int typed = RunProgressWindows().EstimateCount(m);
            counts[m] = typed >= 0 ? typed : PocetTrid(p.PoleParaVysl[m]);
        }
        // Has to run before the journal table below, which shows the histograms as corrected by
        // the estimate table.
        OpravaMinMax(counts, ModelCount());
        QString question;
        if (divided) {
            RunProgressWindows().HideEstimateContinue();
            question = kCrLf + TextCis(384) + TextCis(opt.split ? 143 : 144) + kCrLf + QLatin1Char('\t') + TextCis(59) + kCrLf;
        } else {
            if (JournalOn())
                JournalResultTable(QStringLiteral("Run - Parametry výsledkových histogramů po úpravě v TabOdhadu"));
            question = TextCis(60);
        }
        // Refused: the table is closed, and TiskZpravy is set so that the next RUN asks its
        // opening question again.
        if (!AskYes(question)) {
            p.TiskZpravy = true;
            RunProgressWindows().CloseEstimateTable();
            p.AktRowM = 1;
            return false;
        }
        // With a wrong entry the table stays open and BForm11 is raised again, so the continue
        // button leads back here after the entry is corrected.
        if (!divided && p.ErrTabOdh) {
            Error(404);
            run.BForm11 = true;
            run.BEditTO = false;
            return false;
        }
        RunProgressWindows().CloseEstimateTable();
    }

    if (!p.BOptimalizace) {
        // Above 1,000,000,000 steps with non-zero classes the user has to agree first, as the
        // calculation may take long. An optimisation skips this whole block, together with split
        // and join.
        if (p.SkutPocSim > 1000000000LL && !AskYes(TextCisF(61, {FloatToStr(run.Suma)}))) {
            p.AktRowM = 1;
            p.TiskZpravy = true;
            return false;
        }
        const int last = ModelCount();
        run.progressHeader = p.PoleModel[last][1] + QStringLiteral(" = ") + p.PoleModel[last][2];
        RunMainWindow().SetStatus(1, TextCis(145));
        // Splitting hands the work to ProcRunRozdeleni. No complete result exists at this point,
        // so DokonceniRunu is not called and the answer is false.
        if (opt.split) {
            run.BVypZonOptDV = p.BVypZonOpt;
            ProcRunRozdeleni();
            p.AktRowM = 1;
            return false;
        }
        if (opt.join) {
            // Set to failure in advance: if ProcRunSpojeni leaves early without clearing the flag,
            // the join counts as failed and its option is unticked.
            run.ChybaRunSpojeni = true;
            ProcRunSpojeni();
            p.BolNormVyp = p.BolNormVypDV;
            if (run.ChybaRunSpojeni) {
                RunMainWindow().SetJoinTicked(false);
                return false;
            }
            // The join left its result in the project's tables.
            return DokonceniRunu(*ModelResultsOfProject());
        }
    }
    // The result comes back as an object and enters the project's tables through a commit, which
    // precedes DokonceniRunu. Optimisation and ordinary RUN share this step.
    CombinationResult result = ResModel(p.PoleHist, p.CelRowM, p.AktRowG, p.CelRowP);
    if (!result.completed || !result.models) {
        // What was computed until the stop stays in the tables, not presented.
        CommitResult(result);
        if (!p.BOptimalizace)
            RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
        p.AktRowM = 1;
        p.ChybaOptim = true;
        return false;
    }
    CommitGathered(result);
    return DokonceniRunu(*result.models);
}

// Calculates one group from its own variables and passes the result on, either to a variable of
// the reliability function or to a variable of the models with the group's name. True means the
// result was stored there.
bool GroupBranch()
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    const RunOptions opt = RunMainWindow().Options();
    const int g = p.AktRowG;
    run.progressCaption = opt.czech ? QStringLiteral("  Ormeta - průběh výpočtu grupy")
                                    : QStringLiteral("  Ormeta – process of the grup calculation");
    // Has to come first: the number of variables read next and the histograms in PoleHistGrupy
    // belong to this group.
    GroupSources().ReloadGroupVariables(g);
    const int variables = std::clamp(int(std::nearbyint(p.PoleParaB1[g][7])), 0, MaxPromennych);
    p.CelRowGP = variables;
    double suma = 1;
    double sumaJevu = 1;
    long long real = 1;
    for (int r = 1; r <= variables; ++r) {
        p.AktRowGP = r;
        tRadekProm& row = p.PolePromGrupy[g][r];
        if (row[3].isEmpty()) {
            // The variable is the result of an earlier group of the same name.
            int source = 0;
            for (int e = 1; e <= g; ++e)
                if (RunMainWindow().GroupCell(e, 1) == row[1])
                    source = e;
            // The variable has neither a histogram nor a group of its name, so the RUN stops with
            // a message that names it.
            if (source == 0) {
                DefMessageDlg(TextCis(4), TextCisF(63, {row[1]}), 0, Dialogs::mbOK, 1);
                return false;
            }
            row[3] = QStringLiteral("spočten");
            row[4] = FloatToStr(p.PoleParaB1[source][2]);
            row[5] = FloatToStr(p.PoleParaB1[source][3]);
            row[6] = QString::number(PocetTrid(p.PoleParaB1[source]));
            // Elements 1 to 6 describe the histogram. Element 7 is left out, because for a group
            // it holds the number of its variables.
            for (int e = 1; e <= 6; ++e)
                p.PoleParaGrupy[g][r][e] = p.PoleParaB1[source][e];
            p.PoleHistGrupy[r] = p.PoleVyslB1[source];
        }
        p.PoleParaB2[r] = p.PoleParaGrupy[g][r];
        p.PoleM[r] = p.PoleParaB2[r][2];
        p.PoleD[r] = p.PoleParaB2[r][5];
        p.PoleN[r] = PocetTrid(p.PoleParaB2[r]);
        suma *= p.PoleN[r];
        // Product of the variables' totals, kept apart from the step count. Totals of 1,000 and
        // 500 give 500,000, which becomes the total of the result histogram further down.
        sumaJevu *= p.PoleParaB2[r][6];
        long long nonZero = 0;
        for (int i = 1; i <= p.PoleN[r]; ++i)
            nonZero += p.PoleHistGrupy[r][i] != 0 ? 1 : 0;
        real = StepProduct(real, nonZero);
    }
    p.SkutPocSim = real;
    run.Suma = suma;
    RunMainWindow().SetFileCell(0, 3, TextCis(136));
    RunMainWindow().SetFileCell(1, 3, FloatToStr(suma));

    p.PoleS.clear();
    // The models' calculation is reused, so the group's variable names and the group formulas take
    // the places of the models' symbols and formulas. Places above MaxGrup get an empty formula.
    for (int i = 1; i <= 11; ++i) {
        p.PoleS[i] = p.PolePromGrupy[g][i][1];
        p.PoleFormuli[i] = i <= MaxGrup ? RunMainWindow().GroupCell(i, 2) : QString();
    }
    if (!opt.libraryMode) {
        Nahrad_E(p.CelRowG);
        Nahrad_Power(p.CelRowG);
    }
    RunMainWindow().SetStatus(1, TextCis(148));
    p.TypHistVysPurDis = false;
    if (!ZjistiMeze(p.PoleParaB2, p.CelRowM, g, variables)) {
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
        return false;
    }
    // Vypocet has set this to 0, so a positive value comes from the present calculation.
    if (p.BylaKalkChyba > 0) {
        p.AktRowM = 1;
        return false;
    }
    RozvrhTridGrupy(g, variables);
    // Here all steps are counted, not just those with non-zero classes. Three variables of 256
    // classes give 16,777,216 and pass without a question; four give 4,294,967,296 and ask.
    if (suma > 1000000000.0 &&
        DefMessageDlg(TextCis(2), TextCisF(61, {FloatToStr(suma)}), 2, Dialogs::mbYesNo, 6) != 6)
        return false;
    p.PoleVyslB1[g].clear();
    run.progressHeader = RunGroupText(g);
    RunMainWindow().SetStatus(1, TextCis(149));
    CombinationResult result = ResModel(p.PoleHistGrupy, p.CelRowM, g, variables);
    if (!result.completed || !result.groups) {
        CommitResult(result);
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
        return false;
    }
    CommitGathered(result);
    GroupResults& groupResult = *result.groups;
    // The total is set before OrezHist trims the histogram, and CommitTables comes after both. The
    // code below reads PoleParaB1 and PoleVyslB1, so it depends on that commit.
    groupResult.params[g][6] = sumaJevu;
    OrezHist(groupResult.classes, groupResult.params, g);
    CommitTables(groupResult);
    p.VyslHistB1[g] = true;
    RunMainWindow().SetEnabled(EngineControl::VypisHist, false);
    NastavGraf(true);
    PripravGraf(groupResult.classes, groupResult.params, g);
    RunCharts().Serie_1_2_3_D_Clear();
    // While BolVypGrup is set no chart is drawn, just as Vypocet then leaves out its opening
    // question.
    if (!p.BolVypGrup)
        RunCharts().GrafHistogramu(0, TextCis(150), RunGroupText(g), p.ColorChart, 0);

    const QString name = RunMainWindow().GroupCell(g, 1);
    // Fills the cells of the receiving variable; name, folder and column 9 stay as they are. Text
    // 123 in column 3 tells OtevHistFunSpoClick that there is no file to reload.
    auto fillCells = [&](tRadekProm& cells) {
        cells[2] = TextCis(120);
        cells[3] = TextCis(123);
        cells[4] = StrNaCarku(p.PoleParaB1[g][2]);
        cells[5] = StrNaCarku(p.PoleParaB1[g][3]);
        cells[6] = QString::number(PocetTrid(p.PoleParaB1[g]));
        cells[8] = RunMainWindow().GroupCell(g, 2);
    };
    // The group belonging to the reliability function delivers its result to the function's
    // variable row. A VeFSjeGrupa of 0 means there is no such group, hence the second test.
    if (p.VeFSjeGrupa == g && g != 0) {
        int row = 0;
        for (int r = 1; r <= MaxPromFS; ++r)
            if (p.PolePromFS[r][1] == name)
                row = r;
        if (row == 0) {
            Error(64);
            return false;
        }
        p.AktRowFS = row;
        p.PoleRunGrup[g] = 1;
        fillCells(p.PolePromFS[row]);
        for (int e = 1; e <= 6; ++e)
            p.PoleParaFS[row][e] = p.PoleParaB1[g][e];
        p.PoleHistFS[row] = p.PoleVyslB1[g];
        RunMainWindow().FsVariableRowChanged(row);
        return true;
    }
    int row = 0;
    for (int v = 1; v <= VariableCount(); ++v)
        if (p.PoleProm[v][1] == name)
            row = v;
    // No variable carries the group's name. The method leaves before PoleRunGrup is set, so this
    // result does not make the group count as calculated.
    if (row == 0) {
        Error(64);
        return false;
    }
    p.AktRowP = row;
    // From here on ExistujiHistogramy accepts the group as calculated.
    p.PoleRunGrup[g] = 1;
    fillCells(p.PoleProm[row]);
    // The variable grid shows the result, and a project saved now takes its texts from it.
    for (const int c : {2, 3, 4, 5, 6, 8})
        parts::SetCellInside(MainParts().StrGrProm, c, row, p.PoleProm[row][c]);
    for (int e = 1; e <= 6; ++e)
        p.PolePara[row][e] = p.PoleParaB1[g][e];
    // With its parameters and classes in place, the variable goes through PripravPromenne in the
    // next model RUN like one read from a file.
    p.PoleHist[row] = p.PoleVyslB1[g];
    return true;
}

}  // namespace
