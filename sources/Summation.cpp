/*
 * Pools several histograms into one weighted mixture and stores it as the histogram of the row
 * being edited. The input rows live in a grid with parallel arrays of texts, parameters and
 * classes; sumaTable() describes them to the shared input-table routines, which open, delete, save
 * and load rows. VypocetSumaClick checks the grid, copies the rows into HistogramInput records,
 * calls SumHistograms and writes the result to the target. SumHistograms works on its arguments
 * alone, while the class count it is given comes from ZjistiMaxIntervalu, which must run after the
 * rows change.
 */
#include "sources/Summation.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/ValueStream.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm19.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/InputTable.h"
#include "sources/SourceCommon.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SummationWindow {
    int maxIntS = 0;
};
// The largest class count among the inputs. ZjistiMaxIntervalu sets it and VypocetSumaClick passes
// it on as the class count of the result.
int& maxIntS = WindowState<SummationWindow>().maxIntS;

// Gives the parameters of input row k, from whichever of the two project tables TargetTable
// selects. Rows count from 1.
tPolePP& sumaPara(int k) { return srcwin::TargetTable(Project().PoleParaSumaFS, Project().PoleParaSuma)[k]; }

tRadekSuma& sumaTexts(int k) { return srcwin::TargetTable(Project().PolePromSumaFS, Project().PolePromSuma)[k]; }

void disableSumaCommands()
{
    if (!Form19)
        return;
    Form19->VypocetSuma->SetEnabled(false);
    Form19->SaveSuma->SetEnabled(false);
}

QString sumaRowName(const QString& fileName)
{
    QString name = fileName;
    OdstranDIS(name);
    return name;
}

// Copies row `from` over row `to`, or blanks `to` when `from` is 0. Texts, parameters and classes
// have to move together, because the same row number is used to look up all three.
void moveSumaRow(int to, int from)
{
    sumaTexts(to) = from ? sumaTexts(from) : tRadekSuma{};
    sumaPara(to) = from ? sumaPara(from) : tPolePP{};
    Project().PoleHistSuma[to] = from ? Project().PoleHistSuma[from] : tPoleP{};
}

// The description is built once, on first use. It holds member pointers and functions instead of
// values, so every use sees the current project, window and target table.
const srcwin::InputTable& sumaTable()
{
    static const srcwin::InputTable t = [] {
        srcwin::InputTable d;
        d.grid = SumaGrid;
        d.inputs = MaxVstupuSuma;
        d.textColumns = 8;
        d.journalPrefix = u"Sumární histog. : "_s;
        d.deleteQuestion = 294;
        d.count = &ProjectData::CelRowSP;
        d.current = &ProjectData::AktRowSP;
        d.opening = &ProjectData::OpenSuma;
        d.textsFromFile = srcwin::TextsFromFile::CountedRows;
        d.para = sumaPara;
        d.hist = [](int k) -> tPoleP& { return Project().PoleHistSuma[k]; };
        d.text = [](int k, int c) -> QString& { return sumaTexts(k)[c]; };
        d.moveRow = moveSumaRow;
        d.rowName = sumaRowName;
        d.folderText = srcwin::HistogramFolderText;
        d.clear = VymazStrGrSumaProm;
        d.recount = [] { ZjistiMaxIntervalu(); };
        d.enableButtons = EnableSumaButtons;
        d.disableCommands = disableSumaCommands;
        // Column 1 is the multiplier, 7 the note and 8 the weight; the user may type in these. The
        // weight is listed as unsigned, whereas a multiplier may be negative.
        d.editableColumns = {1, 7, 8};
        d.numericColumns = {1, 8};
        d.unsignedColumns = {8};
        d.openButton = [] { return Form19 ? static_cast<TControl*>(Form19->OtevHistSuma) : nullptr; };
        d.chartButton = [] { return Form19 ? static_cast<TControl*>(Form19->GrafHistSuma) : nullptr; };
        return d;
    }();
    return t;
}

void sumaGridToTexts() { srcwin::GridToTexts(sumaTable()); }

// Whether the target's own histogram is pure discrete.
bool targetPureDiscrete()
{
    return srcwin::TargetTexts()[9] == u"1"_s;
}

QString tooManyClassesText()
{
    return srcwin::Czech()
               ? u"Součet čistě diskrétních histogramů by měl více než %1 tříd !"_s.arg(MaxTridySuma)
               : u"The summation of pure discrete histograms would have more than %1 classes!"_s.arg(
                     MaxTridySuma);
}

QString noObservationsText()
{
    return srcwin::Czech() ? u"Vážený počet pozorování vstupů není kladný !"_s
                           : u"The weighted number of observations of the inputs is not positive!"_s;
}

}  // namespace

SummationOutcome SumHistograms(const std::vector<HistogramInput>& inputs, int maxIntS,
                               bool pureDiscrete)
{
    SummationOutcome out;
    // A sum needs two inputs. With fewer, the outcome comes back with ok and both reason flags
    // false.
    if (inputs.size() < 2)
        return out;
    // One input after scaling: its weighted class counts, the number of classes, the centre of the
    // first class and the distance between centres.
    struct Work {
        tPoleP h{};
        int n = 0;
        long double minA = 0, step = 0;
    };
    std::vector<Work> work(inputs.size());
    long double minV = 0, maxV = 0, sumaJevu = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const HistogramInput& in = inputs[i];
        Work& w = work[i];
        // Keeps the class loops within the histogram row whatever count the parameters hold.
        w.n = std::clamp(srcwin::RoundEven(in.para[1]), 1, MaxTridy);
        const long double N = srcwin::RoundEven(in.para[6]);
        // Turns relative frequencies into weighted counts, so that inputs of different size can be
        // added. A class of 0.25 with N = 200 and weight 2 contributes 100.
        for (int j = 1; j <= w.n; ++j)
            w.h[j] = double((long double)in.hist[j] * N * in.weight);
        const long double m = in.multiplier;
        long double lo = m * in.para[2], hi = m * in.para[3];
        // A negative multiplier mirrors the histogram, so the limits trade places and the classes
        // are reversed. With m = -2, centres 1 to 3 become -6 to -2, and what was in the last
        // class is now in the first.
        if (m < 0) {
            std::swap(lo, hi);
            for (int a = 1, b = w.n; a < b; ++a, --b)
                std::swap(w.h[a], w.h[b]);
        }
        // Parameters 2 and 3 are class centres, so half a class is added on both sides to get the
        // outer edges of the common range.
        const long double half = in.para[5] / 2.0L;
        minV = i == 0 ? lo - half : std::min(minV, lo - half);
        maxV = i == 0 ? hi + half : std::max(maxV, hi + half);
        w.minA = lo;
        // The step stays positive for a mirrored input, because its classes were already reversed
        // to run upwards from minA.
        w.step = std::fabs(double(m)) * in.para[5];
        sumaJevu += N * in.weight;
    }
    const long double rozsahV = maxV - minV;
    long double dV = 0;
    int nV = 0;
    if (pureDiscrete) {
        dV = 1;
        const long double classes = std::nearbyint(double((rozsahV + dV) / dV));
        // The count is compared with the limit while it is still a floating-point number. A huge
        // range is thus refused before the conversion to int could overflow.
        if (classes > MaxTridySuma) {
            out.tooManyClasses = true;
            return out;
        }
        nV = std::max(1, int(classes));
    } else {
        // The common range is cut into nV equal classes. Inputs with centres 1 to 3 and 5 to 7,
        // both 1 wide, span 0.5 to 7.5; with three classes dV is 7/3.
        nV = std::clamp(maxIntS, 1, MaxTridy);
        dV = rozsahV / nV;
    }
    // This total divides the classes below, so it must be positive. Written as a negated test, the
    // condition also catches a total that is not a number.
    if (!(sumaJevu > 0)) {
        out.noObservations = true;
        return out;
    }
    // From here on the limits are the centres of the first and last class, the form in which the
    // parameters are stored.
    minV += dV / 2;
    maxV -= dV / 2;
    tPoleP V{};
    for (const Work& w : work)
        for (int j = 1; j <= w.n; ++j) {
            const long double x = w.minA + (j - 1) * w.step;
            // Class 1 is centred on minV, so the centre's distance in classes plus one, rounded,
            // is the class number. In the example above minV is 1.667 and a centre at 5 gives
            // 2.43, hence class 2. With a zero width everything falls into class 1.
            int c = dV > 0 ? srcwin::RoundEven((x - minV + dV) / dV) : 1;
            // Rounding at the edges must not lose any counts or write outside the grid; the clamp
            // keeps them in the end classes, so the sum stays 1.
            c = std::clamp(c, 1, nV);
            V[c] += w.h[j];
        }
    // The unrounded weighted count: rounding it would leave the sum off 1, or 0.
    for (int k = 1; k <= MaxTridy; ++k)
        out.result.hist[k] = double(V[k] / sumaJevu);
    out.result.para[1] = nV;
    out.result.para[2] = double(minV);
    out.result.para[3] = double(maxV);
    out.result.para[4] = double(rozsahV);
    out.result.para[5] = double(dV);
    // The rounded count, unless that is 0: a total of 0 would make the result count for
    // nothing where it is an input again.
    const double rounded = std::nearbyint(double(sumaJevu));
    out.result.para[6] = rounded >= 1 ? rounded : double(sumaJevu);
    out.ok = true;
    return out;
}

void EnableSumaButtons()
{
    const bool any = Project().CelRowSP > 0;
    if (!Form19)
        return;
    Form19->VypocetSuma->SetEnabled(any);
    Form19->DelRow->SetEnabled(any);
    Form19->SaveSuma->SetEnabled(any);
}

// Without the window the grid comes from the shared set of secondary grids, the same place where
// WireForm19 registers the window's own grid.
TStringGrid* SumaGrid()
{
    if (Form19)
        return Form19->StrGrSumaProm;
    return SecondaryWindowGrids().StrGrSumaProm;
}

// Recounts the filled rows and takes the largest class count among them. The row number is capped
// because the arrays hold no more than MaxVstupuSuma inputs.
int ZjistiMaxIntervalu()
{
    const int count = srcwin::CountInputRows(sumaTable());
    maxIntS = 0;
    for (int i = 1; i <= std::min(count, MaxVstupuSuma); ++i)
        maxIntS = std::max(maxIntS, srcwin::RoundEven(sumaPara(i)[1]));
    if (Form19)
        Form19->MaxIntS->SetCaption(QString::number(maxIntS));
    return maxIntS;
}

// Runs the checks from the mildest to the final one and writes to the target only after
// SumHistograms has succeeded, so each early return leaves the target histogram as it was.
void VypocetSumaClick()
{
    ProjectData& P = Project();
    TStringGrid* g = SumaGrid();
    UlozJournal(u"Sumární histog. : RUN sumarizace"_s);
    ZjistiMaxIntervalu();
    if (P.AktRowSP > P.CelRowSP)
        return;
    const int n = std::min(P.CelRowSP, MaxVstupuSuma);
    if (n < 2) {
        srcwin::Message(2, TextCis(295), Dialogs::mtInformation);
        return;
    }
    // Looks for text that is not a number in the multiplier and weight columns. Empty cells are
    // passed over here, since the next step offers to fill them.
    for (int r = 1; r <= n; ++r)
        for (int c : {1, 8}) {
            const QString t = parts::Cell(g, c, r);
            if (!t.isEmpty() && !ReadPlainNumber(t)) {
                srcwin::Message(3, TextCis(180) + srcwin::GridRowText(g, r, 8), Dialogs::mtError);
                return;
            }
        }
    // An empty multiplier or weight can be filled with "1.0" on request. The run ends here
    // whatever the answer, so the user sees the filled cells and starts the calculation again.
    for (const auto& [col, text] : {std::pair{1, 227}, std::pair{8, 296}}) {
        bool empty = false;
        for (int r = 1; r <= n; ++r)
            empty = empty || parts::Cell(g, col, r).trimmed().isEmpty();
        if (!empty)
            continue;
        if (DefMessageDlg(TextCis(1), TextCis(text), Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) == 6)
            for (int r = 1; r <= n; ++r)
                if (parts::Cell(g, col, r).trimmed().isEmpty())
                    parts::SetCellInside(g, col, r, u"1.0"_s);
        return;
    }
    for (int r = 1; r <= n; ++r)
        if (parts::Cell(g, 1, r) == u"0"_s) {
            srcwin::Message(3, TextCis(226), Dialogs::mtError);
            parts::SetCellInside(g, 1, r, QString());
            return;
        }
    // A weight must be positive. The first offending cell is emptied, and the next run then offers
    // the default for it.
    for (int r = 1; r <= n; ++r)
        if (ReadPlainNumber(parts::Cell(g, 8, r)).value_or(0) <= 0) {
            srcwin::Message(3, u"Je zadána  v á h a  (váhy) <= 0 !"_s, Dialogs::mtError);
            parts::SetCellInside(g, 8, r, QString());
            return;
        }
    // The texts are brought up to date with the grid before the calculation, so edits typed into
    // cells are stored too.
    sumaGridToTexts();

    // Grid rows start at 1 and the vector at 0, so row r goes to in[r - 1].
    std::vector<HistogramInput> in(n);
    for (int r = 1; r <= n; ++r) {
        const auto w = ReadPlainNumber(parts::Cell(g, 8, r));
        if (!w) {
            srcwin::Message(3, TextCis(297), Dialogs::mtError);
            return;
        }
        const auto m = ReadPlainNumber(parts::Cell(g, 1, r));
        if (!m) {
            srcwin::Message(3, TextCis(298), Dialogs::mtError);
            return;
        }
        in[r - 1].weight = *w;
        in[r - 1].multiplier = *m;
        in[r - 1].para = sumaPara(r);
        in[r - 1].hist = P.PoleHistSuma[r];
    }
    const SummationOutcome res = SumHistograms(in, maxIntS, targetPureDiscrete());
    if (res.tooManyClasses) {
        srcwin::Message(3, tooManyClassesText(), Dialogs::mtError);
        return;
    }
    // With at least two inputs and the class limit already handled, the remaining reason for
    // failure is a weighted count that is not positive.
    if (!res.ok) {
        srcwin::Message(3, noObservationsText(), Dialogs::mtError);
        return;
    }
    const int nV = srcwin::RoundEven(res.result.para[1]);
    // BolVyb_FS decides which project table holds the target row; the parameters have to come from
    // the matching table, which TargetPara provides.
    tPoleP& hist = P.BolVyb_FS ? P.PoleHistFS[P.AktRowFS] : P.PoleHist[P.AktRowP];
    tPolePP& para = srcwin::TargetPara();
    hist = res.result.hist;
    for (int i = 1; i <= 6; ++i)
        para[i] = res.result.para[i];
    QStringList names;
    for (int r = 1; r <= n; ++r)
        names << parts::Cell(g, 2, r);
    srcwin::StoreComputedRow(TextCis(118), para, nV, names.join(u", "_s));
    if (JournalOn()) {
        UlozJournal(u"Sumární histog. : Run sumarizace"_s);
        srcwin::JournalInputRows(
            sumaTable(),
            u"|    Násobek       Histogram      Min          Max     Int     Adresa          Poznámka   Váha             "_s,
            in);
        srcwin::JournalRaw(u" ------     "_s);
    }
}

void OtevHistSumaClick() { srcwin::OpenHistogramIntoRow(sumaTable()); }

// Copies the selected row's classes and parameters into the project's chart fields before asking
// for the chart, as the call itself carries just the title, name and colours. Rows without a
// histogram name are ignored.
void GrafHistSumaClick()
{
    ProjectData& P = Project();
    const int r = P.AktRowSP;
    if (r < 1 || r > P.CelRowSP || r > MaxVstupuSuma || parts::Cell(SumaGrid(), 2, r).isEmpty())
        return;
    const QString name = parts::Cell(SumaGrid(), 2, r);
    UlozJournal(u"Sumární histog. : Otevři graf proměnné sumarizace "_s + name);
    RunGlobals().GrafMark = 9;
    P.PoleGraf = P.PoleHistSuma[r];
    P.PoleParaGraf = sumaPara(r);
    RunCharts().GrafHistogramu(0, TextCis(299), name, P.ColorChart, P.ColorChart);
}

void DelRowSumaClick() { srcwin::DeleteInputRow(sumaTable()); }

void WriteSumaFile(const QString& path) { srcwin::WriteInputTableFile(sumaTable(), path); }

// The buttons are enabled from the row count, so EnableSumaButtons has to follow the loading and
// the recount. Row 1 becomes the current row.
void ReadSumaFile(const QString& path)
{
    srcwin::ReadInputTableFile(sumaTable(), path);
    ZjistiMaxIntervalu();
    Project().AktRowSP = 1;
    EnableSumaButtons();
}

void SaveSumaClick()
{
    srcwin::SaveValueFile(u"sum"_s, u"Sumárni_Histogram"_s, sumaTable().journalPrefix, WriteSumaFile);
}

void OtevriSumClick()
{
    srcwin::OpenValueFile(u"sum"_s, sumaTable().journalPrefix, ReadSumaFile);
}

// The grid is copied to the project's texts on closing, so values typed but not yet calculated are
// kept for the next opening.
void FormCloseSuma()
{
    UlozJournal(u"Sumární histog. : Ukončení okna"_s);
    srcwin::CloseChartWindows(true);
    ZjistiMaxIntervalu();
    sumaGridToTexts();
    if (Form19) {
        srcwin::WritePlace(19, Form19);
        Form19->GrafHistSuma->Hide();
        Form19->OtevHistSuma->Hide();
    }
    srcwin::TestNaClose();
    srcwin::EnableMain();
}

void WireForm19()
{
    TForm19* F = Form19;
    if (!F)
        return;
    // Registers this window's controls in the shared set, through which SumaGrid finds the grid
    // when Form19 is absent.
    SecondaryGrids& w = SecondaryWindowGrids();
    w.StrGrSumaProm = F->StrGrSumaProm;
    w.MaxIntS = F->MaxIntS;
    w.SumaCalculate = F->VypocetSuma;
    w.SumaSave = F->SaveSuma;
    srcwin::ColoursFromMainWindow(F, {F->Panel1}, {F->StrGrSumaProm}, {F->Label1, F->Label2, F->Label16, F->MaxIntS});
    F->StrGrSumaProm->SetCells(3, 0, u" Min"_s);
    F->StrGrSumaProm->SetCells(4, 0, u" Max"_s);
    F->GrafHistSuma->Hide();
    F->OtevHistSuma->Hide();
    F->VypocetSuma->OnClick = [](TObject*) { VypocetSumaClick(); };
    F->OtevHistSuma->OnClick = [](TObject*) { OtevHistSumaClick(); };
    F->GrafHistSuma->OnClick = [](TObject*) { GrafHistSumaClick(); };
    F->DelRow->OnClick = [](TObject*) { DelRowSumaClick(); };
    F->SaveSuma->OnClick = [](TObject*) { SaveSumaClick(); };
    F->OtevriSum->OnClick = [](TObject*) { OtevriSumClick(); };
    F->ExitForm19->OnClick = [F](TObject*) {
        UlozJournal(u"Sumární histog. : Ukončení okna"_s);
        F->Close();
    };
    srcwin::InstallRowSelection(sumaTable(), F->StrGrSumaProm);
    F->OnClose = [](TObject*, TCloseAction&) { FormCloseSuma(); };
    VymazStrGrSumaProm();
}
