// The optimisation command and the failure value of the last model: its range, the
// percentage D and the window's failure-value fields.
#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/ProjectFile.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "engine/RunSeams.h"
#include "engine/ModelTable.h"
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "engine/RunChecks.h"
#include "engine/ReliabilityFunctionTable.h"
#include "engine/RunLimits.h"
#include "platform/dynlib/DynLib.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace {

void Beep() { RunProgressWindows().Beep(); }

}  // namespace

// With a range of 10 to 50, d = 5 gives 10 + 40 / 100 * 5 = 12. EdPosudekExit holds the inverse of
// this formula.
double FailureValueOfD(double minVys, double maxVys, double d) { return minVys + (maxVys - minVys) / 100 * d; }

// The decimal separator comes out as a dot even where the locale writes a comma, matching what
// FilterNumberKey does with typed input.
QString OptNumberText(double v, int precision)
{
    return FloatToStrF(v, ffFixed, precision, 2).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Estimates the range of the last model and narrows it to the middles of its first and last result
// class. MinVys and MaxVys change only when the estimate succeeds.
void OptZjistiMeze()
{
    ProjectData& p = Project();
    // The evaluator works on copies because the replacements below rewrite names and formulas in
    // place; PoleProm and PoleModel keep the text as entered.
    p.PoleE.clear();
    p.PoleS.clear();
    p.PoleFormuli.clear();
    for (int i = 1; i <= 11; ++i)
        p.PoleS[i] = p.PoleProm[i][1];
    for (int i = 1; i <= 31; ++i) {
        // Model names follow the 11 variable names, so model 1 sits in PoleS[12] while its formula
        // is in PoleFormuli[1].
        p.PoleS[11 + i] = p.PoleModel[i][1];
        p.PoleFormuli[i] = p.PoleModel[i][2];
    }
    if (!RunMainWindow().Options().libraryMode) {
        Nahrad_E(p.CelRowM);
        Nahrad_Power(p.CelRowM);
    }
    p.TypHistVysPurDis = false;
    // The estimate writes the result rows; a failed one must leave Min and Max as they were.
    if (!ZjistiMeze(p.PolePara, p.CelRowM, p.AktRowG, p.CelRowP))
        return;
    const int m = std::clamp(p.CelRowM, 1, MaxModelu);
    // At least one class, so the division below can't be by zero.
    const int count = std::max(1, OptimWindow().SpEdVysledku);
    const double w = (p.PoleParaVysl[m][3] - p.PoleParaVysl[m][2]) / count;
    // Half a class is taken off each end: estimated limits 0 and 100 with 50 classes give a width
    // of 2 and a range of 1 to 99.
    p.MinVys = p.PoleParaVysl[m][2] + w / 2;
    p.MaxVys = p.PoleParaVysl[m][3] - w / 2;
}

// Starts the failure value afresh at 5 percent of a newly estimated range, discarding whatever was
// entered before, and opens both fields for editing.
void NastavMeze()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    OptZjistiMeze();
    w.EdMin = OptNumberText(p.MinVys);
    w.EdMax = OptNumberText(p.MaxVys);
    w.EdD = QStringLiteral("5");
    p.DVys = 5;
    p.HodnotaPoruchy = FailureValueOfD(p.MinVys, p.MaxVys, p.DVys);
    w.EdPosudek = OptNumberText(p.HodnotaPoruchy);
    w.CheBoPorZlevaCaption = TextCis(160);
    w.CheBoPorZlevaEnabled = true;
    w.CheBoPorZleva = true;
    w.EdPosudekReadOnly = false;
    w.EdDReadOnly = false;
}

// Returns true when the entry was refused. An unreadable or out-of-range text is replaced by the
// value that belongs to the percentage D, so field and HodnotaPoruchy agree again.
bool EdPosudekExit()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    const std::optional<double> value = ReadPlainNumber(w.EdPosudek);
    if (!value) {
        Beep();
        CatalogueMessage(3, TextCis(180) + w.EdPosudek, 1);
    }
    // A read-only field belongs to the fixed failure value 0, for which no range is kept, so the
    // range check is skipped.
    if (w.EdPosudekReadOnly)
        return !value;
    // A text that is no number keeps the previous failure value for the range check.
    if (value)
        p.HodnotaPoruchy = *value;
    // The limits themselves are refused too: the value has to lie strictly between MinVys and
    // MaxVys.
    if (!value || p.HodnotaPoruchy >= p.MaxVys || p.HodnotaPoruchy <= p.MinVys) {
        if (value)
            CatalogueMessage(2, TextCisF(239, {w.EdPosudek}), 2);
        // If the D field can't be read either, the last valid percentage is used.
        p.DVys = ReadPlainNumber(w.EdD).value_or(p.DVys);
        p.HodnotaPoruchy = FailureValueOfD(p.MinVys, p.MaxVys, p.DVys);
        w.EdPosudek = OptNumberText(p.HodnotaPoruchy);
        return true;
    }
    if (p.MaxVys != p.MinVys) {
        // In a range of 10 to 50, the value 12 gives 2 * 100 / 40 = 5 percent.
        p.DVys = (p.HodnotaPoruchy - p.MinVys) * 100 / (p.MaxVys - p.MinVys);
        w.EdD = OptNumberText(p.DVys, 5);
    }
    return false;
}

// An empty or unreadable field returns false and leaves the failure value as it was; a percentage
// above 100 returns true.
bool EdDExit()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    if (w.EdD.isEmpty())
        return false;
    const std::optional<double> value = ReadPlainNumber(w.EdD);
    if (!value) {
        CatalogueInformation(281);
        return false;
    }
    p.DVys = *value;
    if (p.DVys > 100) {
        CatalogueInformation(280);
        w.EdD = QStringLiteral("5");
        return true;
    }
    p.HodnotaPoruchy = p.MinVys + p.DVys * ((p.MaxVys - p.MinVys) / 100);
    w.EdPosudek = OptNumberText(p.HodnotaPoruchy);
    return false;
}

// The number of result classes sets how far OptZjistiMeze narrows the range, so a new count needs
// new limits. This also resets the failure value to 5 percent.
void SpEdVysledkuExit()
{
    Project().MaxNVysl = OptimWindow().SpEdVysledku;
    const RunOptions opt = RunMainWindow().Options();
    if (opt.assessAsRfEnabled && !opt.assessAsRf)
        NastavMeze();
}

// Changes key in place, so the caller must insert the returned key and not the one typed: a comma
// arrives as a dot. Enter is swallowed silently, other refused keys with a beep.
bool FilterNumberKey(QChar& key, bool allowPlus)
{
    if (key == QLatin1Char('\r'))
        return false;
    if (key == QLatin1Char(','))
        key = QLatin1Char('.');
    if (key.isDigit() || key == QLatin1Char('\b') || key == QLatin1Char('.') ||
        (allowPlus && key == QLatin1Char('+')))
        return true;
    Beep();
    return false;
}

// Prepares the project and window for an optimisation. The checks come first and return early;
// after them the table is filled, the reliability function may be appended as the last model, and
// the failure value is set up according to what that model means.
void OptimVypAnalClick()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    if (JournalOn())
        UlozJournal(p.StrZaklOkno + QStringLiteral("Optimalizace"));
    if (Test_Na_Prazdny_Radek())
        return;
    RunOptions opt = RunMainWindow().Options();
    if (opt.join) {
        CatalogueInformation(170);
        return;
    }
    if (opt.libraryMode) {
        DynLib::LoadError error = DynLib::LoadError::None;
        // The library is loaded just to see whether it can be, then released at once. If it can't,
        // the command goes on without library mode instead of stopping.
        DynLib::ModelLibrary probe = DynLib::LoadFx(p.MyNazevDLL, error);
        probe.Release();
        if (error == DynLib::LoadError::LibraryNotLoaded) {
            CatalogueMessage(3, TextCisF(393, {p.MyNazevDLL}), 1);
            RunMainWindow().SelectLibraryMode(false);
            // Switching the mode changes the options, and the checks below must see the new state.
            opt = RunMainWindow().Options();
        }
    }
    UlozProVys(382);
    RunMainWindow().SetFileCell(1, 4, QString());
    if (!ReloadFsVariablesForOptimisation())
        return;

    p.HodnotaPoruchy = 0;
    w.EdPosudek = QStringLiteral("0.0");
    p.BylaOptim = 0;
    if (!ExistujiHistogramy())
        return;
    if (opt.modelMode() && (p.AktRowM > p.CelRowM || p.AktRowM == 0))
        return;
    if (opt.groupMode() && (p.AktRowG > p.CelRowG || p.AktRowG == 0))
        return;
    if (opt.libraryMode && RunMainWindow().FileCell(1, 2).isEmpty()) {
        CatalogueInformation(53);
        return;
    }
    if (p.CelRowM == 0) {
        CatalogueInformation(55);
        return;
    }
    if (opt.groupMode() && p.CelRowG == 0) {
        CatalogueInformation(56);
        return;
    }

    SetOptimEnabled(OptimCommand::BBZavri, true);
    // Clears all 11 rows, not just the ones in use. A proposal left in column 3 would make
    // GrafHistOptAnClick show a re-divided histogram.
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 3; ++c)
            w.cell(c, r).clear();
    for (int r = 1; r <= std::min(p.CelRowP, MaxPromennych); ++r) {
        w.cell(1, r) = QStringLiteral("    ") + p.PoleProm[r][1];
        w.cell(2, r) = p.PoleProm[r][6];
    }
    if (p.AktRowFSV > 0) {
        // The reliability function becomes the last model for the optimisation.
        NaplnPoleMod();
        // The raised counts stay in force after a successful start, since the code below takes the
        // last row as the model to optimise.
        ++p.CelRowM;
        if (p.RowFsP > 0 && !p.BolOptFS1i2) {
            ++p.CelRowP;
            // Without an entry in column 3 the added variable can't be used. Both counts are taken
            // back so that the refused start doesn't leave an extra model and variable behind.
            if (p.PoleProm[p.CelRowP][3].isEmpty()) {
                CatalogueMessage(2, TextCisF(95, {p.PolePromFS[p.RowFsP][1]}), 2);
                --p.CelRowP;
                --p.CelRowM;
                return;
            }
            w.cell(1, p.CelRowP) = QStringLiteral("    ") + p.PoleProm[p.CelRowP][1];
            w.cell(2, p.CelRowP) = p.PoleProm[p.CelRowP][6];
            w.cell(3, p.CelRowP).clear();
            // The reload of the function's own file kept the extension in the row's file
            // cell; the row names its file without it again.
            tRadekProm& fsRow = p.PolePromFS[p.RowFsP];
            if (fsRow[8].isEmpty()) {
                OdstranDIS(fsRow[3]);
                RunMainWindow().FsVariableRowChanged(p.RowFsP);
            }
        }
    }
    // Has to follow the block above, so that an appended reliability function is the one selected.
    p.AktRowM = p.CelRowM;
    RunMainWindow().SelectObject(CalcObject::Model);
    // Nothing returns between here and the end, where the window is enabled again. An early return
    // added in between would leave it disabled.
    SetOptimEnabled(OptimCommand::Window, false);
    VymazPoleIndikaci();
    w.protocol.clear();
    w.topIndex = 0;
    w.LBDobaVyp.clear();
    p.PrerusIntOpt = false;
    w.EdOPTz.clear();
    w.Nazev = RunMainWindow().FileCell(1, 0).isEmpty() ? RunMainWindow().FileCell(1, 1) : RunMainWindow().FileCell(1, 0);
    w.CheBoPorZleva = true;
    RunCharts().SetPointClassTick(false);
    p.HodnotaPoruchy = 0;

    // Read again because the model has just been selected as the object of calculation, and the
    // choice below depends on that.
    opt = RunMainWindow().Options();
    p.BolFS = opt.assessAsRfEnabled && w.TrendOpt1;
    if (opt.assessAsRfEnabled && !opt.assessAsRf) {
        NastavMeze();
        SetOptimEnabled(OptimCommand::ZonovOptim, false);
    } else {
        // The last model is a reliability margin: failure is a value below 0.
        SetOptimEnabled(OptimCommand::ZonovOptim, true);
        w.CheBoPorZlevaCaption = TextCis(160);
        w.CheBoPorZlevaEnabled = false;
        // Failure from the left at value 0 is also the one case in which FailureProbability
        // accepts the exact pf0 in place of interpolation.
        w.CheBoPorZleva = true;
        w.EdPosudekReadOnly = true;
        w.EdDReadOnly = true;
        w.EdPosudek = QStringLiteral("0");
        w.EdD.clear();
        w.EdMin.clear();
        w.EdMax.clear();
    }
    w.DLL_Kalk = opt.libraryMode ? QStringLiteral("       DLL") : TextCis(164);
    p.BolTSK = true;
    w.visible = true;
    SetOptimEnabled(OptimCommand::Window, true);
}
