/*
 * Turns the rows of window 10, histograms with multipliers, into the histogram of their weighted
 * sum and writes it to the variable that opened the window. Grid, text table, parameter arrays and
 * histogram array hold the same rows side by side, and the shared table code in srcwin reaches
 * them through the callbacks of one descriptor. A calculation recounts the rows, checks the
 * multipliers, copies the grid into the texts, convolves the inputs one after another and stores
 * the result. WireForm10 must have run before the window's buttons respond.
 */
#include "sources/Combination.h"

#include "core/Catalogue.h"
#include "core/ChartBuffer.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/ValueStream.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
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

struct CombinationWindow {
    int maxIntK = 0;  // the number the window shows in MaxIntK
};
// Written by ZjistiPocKomb and read by VypocetKombClick, so a recount has to precede a
// calculation. The parameter of the same name hides it inside CombineHistograms, which therefore
// depends on its arguments alone.
int& maxIntK = WindowState<CombinationWindow>().maxIntK;

// Mirrors classes 1..n of a histogram.
void reverse(tPoleP& h, int n)
{
    for (int i = 1, j = n; i < j; ++i, --j)
        std::swap(h[i], h[j]);
}

// The parameters and texts exist once for an FS target and once for a plain one, and TargetTable
// is handed both. PoleHistKomb and PoleParaK2 exist only once and serve either target.
tPolePP& kombPara(int k) { return srcwin::TargetTable(Project().PoleParaKombFS, Project().PoleParaKomb)[k]; }

tRadekProm& kombTexts(int k) { return srcwin::TargetTable(Project().PolePromKombFS, Project().PolePromKomb)[k]; }

void disableKombCommands()
{
    if (!Form10)
        return;
    Form10->VypocetKomb->SetEnabled(false);
    Form10->SaveKomb->SetEnabled(false);
}

// The file's name up to its first dot.
QString kombRowName(const QString& fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return fileName.left(dot < 0 ? fileName.size() : dot);
}

// The four tables must move together, or a row would pair one file's classes with another's
// parameters. Rows count from 1, so from = 0 means no source and resets the row to empty values.
void moveKombRow(int to, int from)
{
    ProjectData& P = Project();
    kombTexts(to) = from ? kombTexts(from) : tRadekProm{};
    kombPara(to) = from ? kombPara(from) : tPolePP{};
    P.PoleHistKomb[to] = from ? P.PoleHistKomb[from] : tPoleP{};
    P.PoleParaK2[to] = from ? P.PoleParaK2[from] : tPolePP{};
}

// OrezHist works on an array and a row index, so the parameters pass through PoleParaK2 and come
// back as it left them. Afterwards both copies agree, which ZjistiPocKomb needs because it reads
// PoleParaK2.
void kombRowOpened(int r)
{
    ProjectData& P = Project();
    P.PoleParaK2[r] = kombPara(r);
    OrezHist(P.PoleHistKomb, P.PoleParaK2, r);
    kombPara(r) = P.PoleParaK2[r];
}

const srcwin::InputTable& kombTable()
{
    // Built on the first call and then shared. The entries are functions and member pointers
    // rather than addresses of rows, so the grid, the target and the buttons are looked up anew at
    // each use.
    static const srcwin::InputTable t = [] {
        srcwin::InputTable d;
        d.grid = KombGrid;
        d.inputs = MaxVstupuKomb;
        d.textColumns = 7;
        d.journalPrefix = u"Kombinace       : "_s;
        d.deleteQuestion = 224;
        d.count = &ProjectData::CelRowKP;
        d.current = &ProjectData::AktRowKP;
        d.opening = &ProjectData::OpenKomb;
        d.textsFromFile = srcwin::TextsFromFile::EveryRow;
        d.para = kombPara;
        d.hist = [](int k) -> tPoleP& { return Project().PoleHistKomb[k]; };
        d.text = [](int k, int c) -> QString& { return kombTexts(k)[c]; };
        d.moveRow = moveKombRow;
        d.rowName = kombRowName;
        d.folderText = srcwin::HistogramFolderText;
        d.rowOpened = kombRowOpened;
        d.clear = VymazStrGrKombProm;
        d.recount = [] { ZjistiPocKomb(); };
        d.enableButtons = EnableKombButtons;
        d.disableCommands = disableKombCommands;
        d.editableColumns = {1, 7};
        d.numericColumns = {1};
        d.journalDeletedRow = true;
        d.openButton = [] { return Form10 ? static_cast<TControl*>(Form10->OtevHistKomb) : nullptr; };
        d.chartButton = [] { return Form10 ? static_cast<TControl*>(Form10->GrafHistKomb) : nullptr; };
        return d;
    }();
    return t;
}

void kombGridToTexts() { srcwin::GridToTexts(kombTable()); }

}  // namespace

// ---- The calculation --------------------------------------------------------------------

HistogramResult CombineHistograms(const std::vector<HistogramInput>& inputs, int pocetIntKomb,
                                  int maxIntK)
{
    HistogramResult out;
    // A single input is no combination: the caller gets an all-zero result with a class count of
    // 0.
    if (inputs.size() < 2)
        return out;
    // Brings one input to the scale of the sum. A negative multiplier turns the axis round, so the
    // limits are swapped and the classes mirrored: midpoints 2 to 5 times -1 become -5 to -2, and
    // class 1 takes what class n held. The class width stays positive.
    auto scaled = [](const HistogramInput& in, tPoleP& h, int& n, long double& lo, long double& hi,
                     long double& d) {
        const long double m = in.multiplier;
        n = std::clamp(srcwin::RoundEven(in.para[1]), 1, MaxTridy);
        h = in.hist;
        lo = m * in.para[2];
        hi = m * in.para[3];
        d = std::fabs(double(m * in.para[5]));
        if (hi < lo) {
            std::swap(lo, hi);
            reverse(h, n);
        }
    };
    tPoleP A{}, B{};
    int nA = 0, nB = 0;
    long double minA = 0, maxA = 0, dA = 0, minB = 0, maxB = 0, dB = 0;
    scaled(inputs[0], A, nA, minA, maxA, dA);
    // The event count of the result is the product of the inputs' counts, as each value of one
    // input meets each value of the others: 100 and 200 events give 20000.
    long double sumaJevu = srcwin::RoundEven(inputs[0].para[6]);
    tPoleP V{};
    long double minV = 0, maxV = 0, rozsahV = 0, dV = 0;
    int nV = 0;
    for (std::size_t i = 1; i < inputs.size(); ++i) {
        sumaJevu *= srcwin::RoundEven(inputs[i].para[6]);
        scaled(inputs[i], B, nB, minB, maxB, dB);
        // The limits of an input are the midpoints of its first and last class, so half a class of
        // each input is added at both ends to cover the full range. Two inputs with midpoints 0
        // and 1 and width 1 give minV = -1, maxV = 3 and rozsahV = 4.
        minV = minA + minB - (dA + dB) / 2;
        maxV = maxA + maxB + (dA + dB) / 2;
        rozsahV = maxV - minV;
        const long double narrow = std::min(dA, dB);
        // The narrower input class sets the resolution, here 4 / 1 + 1 = 5 classes. A zero width
        // would divide by zero, so it falls back to one class.
        nV = narrow > 0 ? srcwin::RoundEven(rozsahV / narrow) + 1 : 1;
        if (nV > pocetIntKomb)
            nV = pocetIntKomb;
        // Applied after the upper bound, so the lower bound wins when the two conflict: 300
        // classes with bounds of 100 from above and 128 from below end at 128. MaxTridy still
        // limits both.
        if (maxIntK > nV)
            nV = maxIntK;
        nV = std::clamp(nV, 1, MaxTridy);
        dV = rozsahV / nV;
        // Back from outer edges to midpoints: with 5 classes dV is 0.8 and the limits become -0.6
        // and 2.6. rozsahV keeps the full width 4, so element 4 of the result is nV widths while
        // max less min is nV - 1.
        minV += dV / 2;
        maxV -= dV / 2;
        V = tPoleP{};
        for (int j = 1; j <= nA; ++j)
            for (int k = 1; k <= nB; ++k) {
                // Each pair of midpoints adds its product to the class whose midpoint is nearest.
                // In the example the sum 0 gives 0.6 / 0.8 = 0.75, rounded to 1, so class 2; the
                // sum 1 falls into class 3 and the sum 2 into class 4.
                const long double x = (minA + (j - 1) * dA) + (minB + (k - 1) * dB);
                int c = dV > 0 ? srcwin::RoundEven((x - minV) / dV) + 1 : 1;
                // Inconsistent input parameters could put a product outside the grid.
                c = std::clamp(c, 1, nV);
                V[c] += double((long double)A[j] * B[k]);
            }
        // The partial sum becomes the left operand of the next step, so k inputs take k - 1
        // convolutions, and the class bounds apply to each of them.
        A = V;
        minA = minV;
        maxA = maxV;
        dA = dV;
        nA = nV;
    }
    out.hist = V;
    out.para[1] = nV;
    out.para[2] = double(minV);
    out.para[3] = double(maxV);
    out.para[4] = double(rozsahV);
    out.para[5] = double(dV);
    out.para[6] = double(sumaJevu);
    return out;
}

// ---- The window -------------------------------------------------------------------------

void EnableKombButtons()
{
    const bool any = Project().CelRowKP > 0;
    if (!Form10)
        return;
    Form10->VypocetKomb->SetEnabled(any);
    Form10->DelRow->SetEnabled(any);
    Form10->SaveKomb->SetEnabled(any);
}

TStringGrid* KombGrid()
{
    if (Form10)
        return Form10->StrGrKombProm;
    return SecondaryWindowGrids().StrGrKombProm;
}

int ZjistiPocKomb()
{
    ProjectData& P = Project();
    const int count = srcwin::CountInputRows(kombTable());
    // Restarted from 0 so that deleting the row with the most classes lowers the value again. Rows
    // with 20, 64 and 32 classes give 64.
    maxIntK = 0;
    for (int i = 1; i <= std::min(count, MaxVstupuKomb); ++i)
        maxIntK = std::max(maxIntK, srcwin::RoundEven(P.PoleParaK2[i][1]));
    if (Form10)
        Form10->MaxIntK->SetCaption(QString::number(maxIntK));
    return maxIntK;
}

void VypocetKombClick()
{
    ProjectData& P = Project();
    TStringGrid* g = KombGrid();
    UlozJournal(u"Kombinace       : RUN Kombinací"_s);
    ZjistiPocKomb();
    const int n = std::min(P.CelRowKP, MaxVstupuKomb);
    if (n < 2) {
        srcwin::Message(2, TextCis(225), Dialogs::mtInformation);
        return;
    }
    // An empty multiplier passes here because it is dealt with below. The first unreadable one
    // stops the run and its row is quoted in the message.
    for (int r = 1; r <= n; ++r) {
        const QString m = parts::Cell(g, 1, r);
        if (!m.isEmpty() && !ReadPlainNumber(m)) {
            srcwin::Message(3, TextCis(180) + srcwin::GridRowText(g, r, 7), Dialogs::mtError);
            return;
        }
    }
    bool zero = false;
    for (int r = 1; r <= n; ++r)
        if (parts::Cell(g, 1, r) == u"0"_s) {
            // The zeros are blanked in all rows before the message appears, so the next press
            // finds empty cells and offers to fill them.
            zero = true;
            parts::SetCellInside(g, 1, r, QString());
        }
    if (zero) {
        srcwin::Message(3, TextCis(226), Dialogs::mtError);
        return;
    }
    bool empty = false;
    for (int r = 1; r <= n; ++r)
        empty = empty || parts::Cell(g, 1, r).trimmed().isEmpty();
    if (empty) {
        // Either answer ends this run. After a yes the cells hold 1.0 and the command has to be
        // given again.
        if (DefMessageDlg(TextCis(1), TextCis(227), Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) == 6)
            for (int r = 1; r <= n; ++r)
                if (parts::Cell(g, 1, r).trimmed().isEmpty())
                    parts::SetCellInside(g, 1, r, u"1.0"_s);
        return;
    }
    // The class bound below is read from text column 5, so the grid must be copied into the texts
    // first.
    kombGridToTexts();
    int pocetIntKomb = 0;
    const int inputs = std::clamp(srcwin::RoundEven(srcwin::TargetPara()[7]), 0, MaxVstupuKomb);
    for (int r = 1; r <= inputs; ++r)
        pocetIntKomb = std::max(pocetIntKomb, int(ReadPlainInteger(kombTexts(r)[5]).value_or(0)));

    std::vector<HistogramInput> in(n);
    for (int r = 1; r <= n; ++r) {
        in[r - 1].multiplier = ReadPlainNumber(parts::Cell(g, 1, r)).value_or(1);
        in[r - 1].para = kombPara(r);
        in[r - 1].hist = P.PoleHistKomb[r];
    }
    const HistogramResult res = CombineHistograms(in, pocetIntKomb, maxIntK);
    const int nV = srcwin::RoundEven(res.para[1]);

    tPolePP* para = nullptr;
    if (P.BolVyb_FS) {
        const int row = P.AktRowFS;
        P.PoleHistFS[row] = res.hist;
        para = &P.PoleParaFS[row];
        // Only elements 1 to 6 are copied, because element 7 of the target holds its number of
        // inputs.
        for (int i = 1; i <= 6; ++i)
            (*para)[i] = res.para[i];
        // OrezHistMod is given row 1 of the PoleVyslZal tables, so the result is copied there,
        // processed and copied back to its own row.
        P.PoleVyslZal[1] = P.PoleHistFS[row];
        P.PoleParaVyslZal[1] = *para;
        OrezHistMod(P.PoleVyslZal, P.PoleParaVyslZal, 1);
        P.PoleHistFS[row] = P.PoleVyslZal[1];
        *para = P.PoleParaVyslZal[1];
    } else {
        const int row = P.AktRowP;
        P.PoleHist[row] = res.hist;
        para = &P.PolePara[row];
        for (int i = 1; i <= 6; ++i)
            (*para)[i] = res.para[i];
        OrezHist(P.PoleHist, P.PolePara, row);
    }
    QStringList names;
    for (int r = 1; r <= n; ++r)
        names << parts::Cell(g, 2, r);
    srcwin::StoreComputedRow(TextCis(117), *para, nV, names.join(u", "_s));
    if (JournalOn()) {
        const QString header =
            u"|    Násobek       Histogram      Min          Max     Int     Adresa          Poznámka             "_s;
        srcwin::JournalInputRows(kombTable(), header, in);
        srcwin::JournalRaw(u"     "_s + QString(header.size(), u'-'));
    }
}

void OtevHistKombClick() { srcwin::OpenHistogramIntoRow(kombTable()); }

void GrafHistKombClick()
{
    ProjectData& P = Project();
    const int r = P.AktRowKP;
    if (r < 1 || r > P.CelRowKP || r > MaxVstupuKomb || parts::Cell(KombGrid(), 2, r).isEmpty())
        return;
    const QString name = parts::Cell(KombGrid(), 2, r);
    UlozJournal(u"Kombinace       : Otevři graf proměnné kombinace "_s + name);
    // The chart is prepared from PoleParaK2, so the row's current parameters are copied into it
    // first.
    P.PoleParaK2[r] = kombPara(r);
    RunGlobals().GrafMark = 8;
    PripravGraf(P.PoleHistKomb, P.PoleParaK2, r);
    RunCharts().GrafHistogramu(0, TextCis(228), name, P.ColorChart, P.ColorChart);
}

void DelRowKombClick() { srcwin::DeleteInputRow(kombTable()); }

void WriteKombFile(const QString& path) { srcwin::WriteInputTableFile(kombTable(), path); }

void ReadKombFile(const QString& path)
{
    ProjectData& P = Project();
    srcwin::ReadInputTableFile(kombTable(), path);
    // Has to come before the recount, which takes the class counts from PoleParaK2 and not from
    // the table just read.
    for (int k = 1; k <= P.CelRowKP; ++k)
        P.PoleParaK2[k] = kombPara(k);
    ZjistiPocKomb();
    P.AktRowKP = 1;
    EnableKombButtons();
}

void SaveKombClick()
{
    srcwin::SaveValueFile(u"kom"_s, TextCis(229), kombTable().journalPrefix, WriteKombFile);
}

void OtevriKombClick()
{
    srcwin::OpenValueFile(u"kom"_s, kombTable().journalPrefix, ReadKombFile);
}

void FormCloseKomb()
{
    UlozJournal(u"Kombinace       : Ukončení okna"_s);
    srcwin::CloseChartWindows(true);
    // Counts and texts are brought up to date from the grid before TestNaClose and the return to
    // the main window.
    ZjistiPocKomb();
    kombGridToTexts();
    if (Form10) {
        srcwin::WritePlace(10, Form10);
        Form10->GrafHistKomb->Hide();
        Form10->OtevHistKomb->Hide();
    }
    srcwin::TestNaClose();
    srcwin::EnableMain();
}

void WireForm10()
{
    TForm10* F = Form10;
    if (!F)
        return;
    // Registering the grid and buttons lets code without access to Form10 reach them; KombGrid
    // falls back on this entry when the form does not exist.
    SecondaryGrids& w = SecondaryWindowGrids();
    w.StrGrKombProm = F->StrGrKombProm;
    w.MaxIntK = F->MaxIntK;
    w.KombCalculate = F->VypocetKomb;
    w.KombSave = F->SaveKomb;
    srcwin::ColoursFromMainWindow(F, {F->Panel1}, {F->StrGrKombProm}, {F->Label1, F->Label2, F->Label16, F->MaxIntK});
    F->StrGrKombProm->SetCells(3, 0, u" Min"_s);
    F->StrGrKombProm->SetCells(4, 0, u" Max"_s);
    F->GrafHistKomb->Hide();
    F->OtevHistKomb->Hide();
    F->VypocetKomb->OnClick = [](TObject*) { VypocetKombClick(); };
    F->OtevHistKomb->OnClick = [](TObject*) { OtevHistKombClick(); };
    F->GrafHistKomb->OnClick = [](TObject*) { GrafHistKombClick(); };
    F->DelRow->OnClick = [](TObject*) { DelRowKombClick(); };
    F->SaveKomb->OnClick = [](TObject*) { SaveKombClick(); };
    F->OtevriKomb->OnClick = [](TObject*) { OtevriKombClick(); };
    F->ExitForm8->OnClick = [F](TObject*) { F->Close(); };
    srcwin::InstallRowSelection(kombTable(), F->StrGrKombProm);
    F->OnClose = [](TObject*, TCloseAction&) { FormCloseKomb(); };
    // Comes last, when the grid is registered and its handlers are in place, so the window starts
    // with an empty table.
    VymazStrGrKombProm();
}
