/*
 * Clears, moves and deletes rows of the project's parallel tables, which all live in the shared
 * Project() object, together with the matching grid cells and row counts. DelTabClick and
 * DelRowClick are the commands: the selected radio button picks the table, a question is asked,
 * and the rows are removed with the helpers below. Rows are counted from 1, and a removal copies
 * the following rows up by one and then empties what is left behind. Names are often read back
 * from the grids, so a grid must be up to date before ClearRadekGrup or NaplnPoleMod runs.
 * ModelDependents() passes the news to the code that depends on the models.
 */
#include "core/TableMaintenance.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/forms/TForm1.h"
#include "core/Seams.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// The grids keep only the rows they were laid out with; rows past the end (the
// tables clear one row more than some grids have) are skipped rather than written.

void enable(TControl* c, bool on)
{
    // The control of a secondary window that does not exist is null, and the clearing routines run
    // all the same.
    if (c)
        c->SetEnabled(on);
}

int roundedCount(double v, int high)
{
    // Written as a negation so that NaN also ends here; a plain `v <= 0` is false for NaN and
    // would let it through.
    if (!(v > 0))
        return 0;
    // The upper limit is applied before the conversion, because converting a double that does not
    // fit an int is undefined.
    return std::clamp(int(std::nearbyint(std::min(v, double(high)))), 0, high);
}

// A line with the main window's prefix (the delete commands write their other lines
// without it).
void journal(const QString& text) { UlozJournal(Project().StrZaklOkno + text); }

// A variable counts as used by an expression that contains its name anywhere: a name that
// is part of another ("Q" in "Q1*A") keeps the variable, which only widens the enumeration.
bool containsName(const QString& expression, const QString& name)
{
    // Every string contains the empty string, so without the first test a variable row with no
    // name would count as used by whichever model is looked at.
    return !name.isEmpty() && expression.contains(name);
}

// Confirmation with Yes and No, Yes the default; true on Yes.
bool confirm(const QString& text)
{
    return DefMessageDlg(TextCis(1), text, 3, Dialogs::mbYesNo, Dialogs::mrYes) == Dialogs::mrYes;
}

// "|  a  |  b  |  c  |  " for the question about a row of a three-column grid.
QString rowForQuestion(const TStringGrid* g, int r)
{
    QString s = QStringLiteral("|  ");
    for (int c = 0; c <= 2; ++c)
        s += parts::Cell(g, c, r) + QStringLiteral("  |  ");
    return s;
}

// Pads with spaces on the left, so that numbers of one and two digits line up: row 7 with width 3
// becomes two spaces and "7".
QString rowNumber(int r, int width)
{
    return QString::number(r).rightJustified(width, QLatin1Char(' '));
}

// ---- Variable rows ------------------------------------------------------------------

void clearVariableTexts(tRadekProm& row)
{
    row.clear();
    row[9] = QStringLiteral("-1");  // the mark of a cleared row
}

// ---- Group rows: every table indexed by group moves with its group --------------------

void copyGroup(int from, int to)
{
    // A table indexed by group has to appear both here and in clearGroup. If it were left out, its
    // row would stay behind on a removal and then describe a different group. Column 0 is not
    // copied, as the row number belongs to the place and not to the group.
    ProjectData& P = Project();
    TStringGrid* g = Form1 ? Form1->StrGrGrupy : nullptr;
    for (int c = 1; c <= 2; ++c)
        parts::SetCellInside(g, c, to, parts::Cell(g, c, from));
    P.PoleParaB1[to] = P.PoleParaB1[from];
    P.PoleVyslB1[to] = P.PoleVyslB1[from];
    P.VyslHistB1[to] = P.VyslHistB1[from];
    P.PoleRunGrup[to] = P.PoleRunGrup[from];
    P.PolePromGrupy[to] = P.PolePromGrupy[from];
    P.PoleParaGrupy[to] = P.PoleParaGrupy[from];
    P.PoleParRozGP[to] = P.PoleParRozGP[from];
}

// Empties one place in the same tables that copyGroup moves; the row number in column 0 and the
// count CelRowG stay as they are.
void clearGroup(int g)
{
    ProjectData& P = Project();
    TStringGrid* grid = Form1 ? Form1->StrGrGrupy : nullptr;
    for (int c = 1; c <= 2; ++c)
        parts::SetCellInside(grid, c, g, QString());
    P.PoleParaB1[g].clear();
    P.PoleVyslB1[g].clear();
    P.VyslHistB1[g] = false;
    P.PoleRunGrup[g] = 0;
    P.PolePromGrupy[g].clear();
    P.PoleParaGrupy[g].clear();
    P.PoleParRozGP[g].clear();
}

// Removes group position i: the groups below move one place up, the last place empties.
void removeGroupAt(int i)
{
    // The ascending order reads each row before it is overwritten: removing 2 copies 3 to 2, then
    // 4 to 3, and so on. The last copy reads place MaxGrup + 1, so every group table needs that
    // spare row. The callers lower CelRowG themselves.
    for (int k = i; k < MaxGrup + 1; ++k)
        copyGroup(k + 1, k);
    clearGroup(MaxGrup + 1);
}

// ---- Histogram edges ---------------------------------------------------------------

void cutEdges(tPoleP& row, tPolePP& para)
{
    // Works on one histogram row and its parameters: para[1] is the class count, para[2] and
    // para[3] the first and last class, para[4] the width and para[5] the step. Example: values 0
    // 0 3 7 0 with para[2] = 10 and step 2 become 3 7, with count 2, first 14, last 16 and width
    // 16 - 14 + 2 = 4.
    const int n = PocetTrid(para);
    // With both end classes filled there is nothing to cut, and neither the parameters nor the
    // journal change.
    if (n <= 0 || (row[1] != 0 && row[n] != 0))
        return;
    const tPoleP copy = row;
    // Searches from the end and stops at the first filled class; the value stays 0 when the whole
    // row is zero.
    int lastNonZero = 0;
    for (int c = n; c >= 1 && lastNonZero == 0; --c)
        if (copy[c] != 0)
            lastNonZero = c;
    // m counts the classes kept. For a row of zeros it stays 0, and the count and the width then
    // come out as 0.
    int m = 0;
    bool front = true;
    for (int c = 1; c <= n; ++c) {
        // Each empty class dropped at the front moves the first class up by one step, so the
        // values that remain keep their positions on the axis.
        if (front && copy[c] == 0) {
            para[2] += para[5];
            continue;
        }
        front = false;
        // Only the edges are cut. Empty classes between filled ones are copied, because a class is
        // placed by its index times the step and closing a gap would shift everything after it.
        if (c > lastNonZero)
            break;
        row[++m] = copy[c];
    }
    // Places past the new count keep what they held: every reader goes by the count.
    para[3] = para[2] + (m - 1) * para[5];
    para[1] = m;
    para[4] = para[3] - para[2] + para[5];
    journal(QStringLiteral("Ořezání histogramu  ") + QStringLiteral("nPův=") + QString::number(n) +
            QStringLiteral(" nNové=") + QString::number(m));
}

class NoModelDependents final : public IModelDependents {
public:
    void VymazPosudku() override {}
    void ZrusDLL() override {}
    void ZjistiPctPromMod() override {}
    void UpdateModelClick() override {}
    void VymazVeFS() override {}
};

}  // namespace

IModelDependents& ModelDependents()
{
    static NoModelDependents none;
    return SeamOr<IModelDependents>(none);
}

SecondaryGrids& SecondaryWindowGrids()
{
    // One instance for the whole program, returned by reference: the windows write their controls
    // into the same object that the clearing routines read.
    static SecondaryGrids grids;
    return grids;
}

// ---- Clearing routines -------------------------------------------------------------------

void VymazStrGrProm()
{
    // Empties the grid, the two row counters and PoleParRoz, but not the variable texts or
    // parameters; whoever clears the variables entirely also calls VymazPoleProm and
    // VymazPolePara, as VymazCelkovy does.
    ProjectData& P = Project();
    TStringGrid* g = Form1 ? Form1->StrGrProm : nullptr;
    for (int r = 1; r <= 11; ++r) {
        parts::SetCellInside(g, 0, r, QString::number(r));
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(g, c, r, QString());
    }
    P.CelRowP = 0;
    P.AktRowP = 0;
    VymazPoleParRoz();
}

void VymazStrGrModel()
{
    // Clears the grid and its counters only; PoleModel keeps its rows until NaplnPoleMod
    // overwrites them or VymazCelkovy clears them.
    ProjectData& P = Project();
    TStringGrid* g = Form1 ? Form1->StrGrModel : nullptr;
    for (int r = 1; r <= 31; ++r) {
        parts::SetCellInside(g, 0, r, QString::number(r));
        parts::SetCellInside(g, 1, r, QString());
        parts::SetCellInside(g, 2, r, QString());
    }
    P.AktRowM = 0;
    P.CelRowM = 0;
}

void VymazStrGrGrupy()
{
    ProjectData& P = Project();
    TStringGrid* g = Form1 ? Form1->StrGrGrupy : nullptr;
    for (int r = 1; r <= 11; ++r) {
        parts::SetCellInside(g, 0, r, QString::number(r));
        parts::SetCellInside(g, 1, r, QString());
        parts::SetCellInside(g, 2, r, QString());
    }
    P.AktRowG = 0;
    P.CelRowG = 0;
}

void VymazStrGrFunSpo()
{
    TStringGrid* g = Form1 ? Form1->StrGrFunSpo : nullptr;
    parts::SetCellInside(g, 0, 1, QStringLiteral("1"));
    parts::SetCellInside(g, 1, 1, QString());
    parts::SetCellInside(g, 2, 1, QString());
}

void VymazStrGrFunSpoProm()
{
    // Setting AktRowFSV to 0 also has an effect elsewhere: NaplnPoleMod then copies the models
    // only and leaves the reliability-function slot alone.
    ProjectData& P = Project();
    TStringGrid* g = Form1 ? Form1->StrGrFunSpoProm : nullptr;
    for (int r = 1; r <= 2; ++r) {
        parts::SetCellInside(g, 0, r, QLatin1Char(' ') + QString::number(r));
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(g, c, r, QString());
    }
    P.AktRowFS = 0;
    P.AktRowFSV = 0;
}

void VymazStrGrGrupyProm()
{
    ProjectData& P = Project();
    TStringGrid* g = SecondaryWindowGrids().StrGrGrupyProm;
    for (int r = 1; r <= 11; ++r) {
        parts::SetCellInside(g, 0, r, rowNumber(r, 2));
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(g, c, r, QString());
    }
    P.CelRowGP = 0;
    P.AktRowGP = 0;
}

void VymazStrGrKombProm()
{
    // With the table empty there is nothing to calculate or save, so both buttons are switched off
    // along with the reset of the caption.
    ProjectData& P = Project();
    SecondaryGrids& w = SecondaryWindowGrids();
    for (int r = 1; r <= 11; ++r) {
        parts::SetCellInside(w.StrGrKombProm, 0, r, rowNumber(r, 3));
        for (int c = 1; c <= 7; ++c)
            parts::SetCellInside(w.StrGrKombProm, c, r, QString());
    }
    P.CelRowKP = 0;
    P.AktRowKP = 0;
    if (w.MaxIntK)
        w.MaxIntK->SetCaption(QStringLiteral("0"));
    enable(w.KombCalculate, false);
    enable(w.KombSave, false);
}

void VymazStrGrSumaProm()
{
    ProjectData& P = Project();
    SecondaryGrids& w = SecondaryWindowGrids();
    for (int r = 1; r <= 17; ++r) {
        parts::SetCellInside(w.StrGrSumaProm, 0, r, rowNumber(r, 3));
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(w.StrGrSumaProm, c, r, QString());
    }
    P.CelRowSP = 0;
    P.AktRowSP = 0;
    if (w.MaxIntS)
        w.MaxIntS->SetCaption(QStringLiteral("0"));
    enable(w.SumaCalculate, false);
    enable(w.SumaSave, false);
}

namespace {
void clearRecentGrid(TStringGrid* g)
{
    // Starts at row 0, unlike the other grids here, whose row 0 is left untouched.
    for (int r = 0; r <= MaxReOpen; ++r)
        for (int c = 0; c <= 5; ++c)
            parts::SetCellInside(g, c, r, QString());
}
}  // namespace

void VymazStrGrReOpen() { clearRecentGrid(Form1 ? Form1->StrGrReOpen : nullptr); }

void VymazStrGrReOpenVysl() { clearRecentGrid(Form1 ? Form1->StrGrReOpenVysl : nullptr); }

void VymazPoleIndikaci()
{
    ProjectData& P = Project();
    TStringGrid* g = Form1 ? Form1->StringGrid3 : nullptr;
    parts::SetCellInside(g, 0, 3, TextCis(385));
    parts::SetCellInside(g, 1, 3, QString());
    P.PoleInd.clear();
    P.PolePluMin.clear();
}

void VymazPole_S_E()
{
    ProjectData& P = Project();
    P.PoleS.clear();
    P.PoleJmen.clear();
    P.PoleE.clear();
}

void VymazPoleProm()
{
    // Goes row by row rather than clearing the table at once, because each row must end up with
    // its "-1" mark.
    for (tRadekProm& row : Project().PoleProm)
        clearVariableTexts(row);
}

void VymazPolePromGrupy() { Project().PolePromGrupy.clear(); }

void VymazPolePromFS()
{
    for (tRadekProm& row : Project().PolePromFS)
        clearVariableTexts(row);
}

void VymazPolePara()
{
    ProjectData& P = Project();
    P.PolePara.clear();
    P.PoleParaVysl.clear();
}

void VymazPoleParaGrupy()
{
    // Leaves out the groups' variable texts and the VyslHistB1 flags; clearAllGroups adds both
    // when the groups are deleted as a whole.
    ProjectData& P = Project();
    P.PoleRunGrup.clear();
    P.PoleParaB1.clear();
    P.PoleParaGrupy.clear();
    P.PoleParRozGP.clear();
}

void VymazPoleParaFS()
{
    ProjectData& P = Project();
    P.PoleParaFS.clear();
    P.PoleParaVyslFS.clear();
}

void VymazPoleParRoz() { Project().PoleParRoz.clear(); }

// ---- Whole project ---------------------------------------------------------------------

void VymazCelkovy()
{
    // Form1 may be null: the window parts are then passed over, while the project data is still
    // cleared.
    ProjectData& P = Project();
    TForm1* F = Form1;
    if (F && F->PageControl1 && F->TabSheet1)
        F->PageControl1->SetActivePage(F->TabSheet1);
    EnabledEdit();
    P.BVypZonOpt = false;
    if (F) {
        F->ChBRunRozdeleni->SetChecked(false);
        F->ChBRunSpojeni->SetChecked(false);
    }
    P.RowFsM = 0;
    P.RowFsP = 0;
    P.MinVys = 0;
    P.MaxVys = 0;
    P.VeFSjeGrupa = 0;
    P.HodnotaPoruchy = 0;
    VymazStrGrModel();
    VymazStrGrProm();
    VymazStrGrGrupy();
    VymazStrGrGrupyProm();
    VymazPolePara();
    VymazPoleParaGrupy();
    VymazPoleProm();
    VymazPolePromGrupy();
    VymazPole_S_E();
    ModelDependents().VymazPosudku();
    VymazPoleIndikaci();
    VymazStrGrFunSpo();
    VymazStrGrFunSpoProm();
    VymazPolePromFS();
    VymazPoleParaFS();
    VymazPoleParRoz();
    // A new project starts from empty tables: no histogram, result, formula or input of
    // the previous project may surface again through a row that is filled only in part.
    P.PoleModel.clear();
    P.PoleHist.clear();
    P.PoleVysl.clear();
    P.PoleVyslB1.clear();
    P.PoleHistFS.clear();
    P.PoleVyslFS.clear();
    P.PoleHistGrupy.clear();
    P.PoleParaB2.clear();
    P.PoleHistKomb.clear();
    P.PoleParaK2.clear();
    P.PoleHistSuma.clear();
    P.PolePromKomb.clear();
    P.PoleParaKomb.clear();
    P.PolePromKombFS.clear();
    P.PoleParaKombFS.clear();
    P.PolePromSuma.clear();
    P.PoleParaSuma.clear();
    P.PolePromSumaFS.clear();
    P.PoleParaSumaFS.clear();
    P.PoleParRozFS.clear();

    P.VyslHist = false;
    P.VyslHistFS = false;
    P.VyslHistB1.clear();
    if (F) {
        F->StrGrReOpen->SetVisible(false);
        F->StrGrReOpenVysl->SetVisible(false);
        // VymazPoleIndikaci has dealt with row 3 only; here the value column of rows 0 to 4 is
        // emptied and the labels in column 0 stay.
        for (int r = 0; r <= 4; ++r)
            parts::SetCellInside(F->StringGrid3, 1, r, QString());
        F->EditVstupu1->SetText(QString());
    }
    P.StrEditZac.clear();
    P.StrEditKon.clear();
    if (F) {
        F->Nazev->SetText(QString());
        F->MaxIntervalu->SetVisible(false);
    }
    P.ShowVysl = false;
    P.BylaZmenaProjektu = false;
    P.BylaZmenaVysledku = false;
    P.BolNormVyp = true;
    P.TiskZpravy = true;  // the next RUN asks its confirmation again
    if (F) {
        F->OpenDLL->SetEnabled(false);
        F->Otevrit2->SetEnabled(false);
    }
}

// ---- Models and the reliability-function slot ----------------------------------------

void NaplnPoleMod()
{
    ProjectData& P = Project();
    TForm1* F = Form1;
    if (!F)
        return;
    // The counts are limited before they serve as indexes. The slot is written at CelRowM + 1 and
    // CelRowP + 1, so the tables need one row beyond their maximum.
    P.CelRowM = std::clamp(P.CelRowM, 0, MaxModelu);
    P.CelRowP = std::clamp(P.CelRowP, 0, MaxPromennych);
    for (int m = 1; m <= P.CelRowM; ++m) {
        P.PoleModel[m][1] = parts::Cell(F->StrGrModel, 1, m);
        P.PoleModel[m][2] = parts::Cell(F->StrGrModel, 2, m);
    }
    // Without a current reliability-function variable the copy of the models is all that is done,
    // and RowFsP keeps its earlier value.
    if (P.AktRowFSV <= 0)
        return;

    // The reliability function goes in right behind the last model, as if it were one more model.
    // RowFsP is to become the row, 1 or 2, of its variable that is not the last model's result; 0
    // means there is none.
    P.RowFsP = 0;
    P.PoleModel[P.CelRowM + 1][1] = parts::Cell(F->StrGrFunSpo, 1, 1);
    P.PoleModel[P.CelRowM + 1][2] = parts::Cell(F->StrGrFunSpo, 2, 1);
    if (P.CelRowM < 1)
        return;
    const QString last = P.PoleModel[P.CelRowM][1];
    const TStringGrid* fs = F->StrGrFunSpoProm;
    if (parts::Cell(fs, 1, 2) != last && parts::Cell(fs, 1, 1) != last)
        return;
    // The row chosen is the opposite of the one that matched. With a last model "B" and the
    // variables "R" in row 1 and "B" in row 2, RowFsP becomes 1, the row of "R". If both rows name
    // the last model, the second test wins and gives 2.
    if (parts::Cell(fs, 1, 2) == last)
        P.RowFsP = 1;
    if (parts::Cell(fs, 1, 1) == last)
        P.RowFsP = 2;
    if (parts::Cell(fs, 1, P.RowFsP).isEmpty())
        P.RowFsP = 0;

    // Set when the other variable is itself the result of an earlier model. It then needs no input
    // row, and the function returns before filling one.
    P.BolOptFS1i2 = false;
    if (P.RowFsP > 0) {
        const QString other = parts::Cell(fs, 1, P.RowFsP);
        for (int m = 1; m <= P.CelRowM - 1; ++m)
            if (P.PoleModel[m][1] == other)
                P.BolOptFS1i2 = true;
    }
    if (P.RowFsP <= 0 || P.BolOptFS1i2)
        return;
    // The variable takes the first row after the project's own variables, with texts, parameters
    // and histogram together; CelRowP is not raised here.
    const int s = P.CelRowP + 1;
    for (int c = 1; c <= 8; ++c)
        P.PoleProm[s][c] = parts::Cell(fs, c, P.RowFsP);
    P.PolePara[s] = P.PoleParaFS[P.RowFsP];
    P.PoleHist[s] = P.PoleHistFS[P.RowFsP];
}

void NaplnFS_OPTi()
{
    // Reads row CelRowP, while NaplnPoleMod fills row CelRowP + 1, so the two meet only when the
    // count has been raised to take in the slot. The range test also keeps the row index within 1
    // to 11.
    ProjectData& P = Project();
    if (P.RowFsP <= 0 || P.CelRowP < 1 || P.CelRowP > 11)
        return;
    // The current variable is in row AktRowFSV; the result goes to the other of the two rows.
    const int target = P.AktRowFSV == 1 ? 2 : 1;
    P.PoleHistFS[target] = P.PoleHist[P.CelRowP];
    P.PoleParaFS[target] = P.PolePara[P.CelRowP];
    TStringGrid* fs = Form1 ? Form1->StrGrFunSpoProm : nullptr;
    const tPolePP& para = P.PoleParaFS[target];
    // The first class, last class and class count are written to the grid first, because the loop
    // below copies the grid row back into PolePromFS and has to pick up the new values.
    parts::SetCellInside(fs, 4, target, FloatToStr(para[2]));
    parts::SetCellInside(fs, 5, target, FloatToStr(para[3]));
    parts::SetCellInside(fs, 6, target, QString::number(PocetTrid(para)));
    for (int c = 1; c <= 8; ++c)
        P.PolePromFS[target][c] = parts::Cell(fs, c, target);
}

bool Test_Na_Prazdny_Radek()
{
    // With the names "A", "", "C", "" the last row is dropped and the count becomes 3, row 2 is
    // reported, and the result is true. The lower count stays in force even when the result is
    // false.
    ProjectData& P = Project();
    TForm1* F = Form1;
    if (P.CelRowM < 1 || !F)
        return false;
    P.CelRowM = std::min(P.CelRowM, MaxModelu);
    // Only one row is dropped; a second empty row before it is reported by the loop.
    if (parts::Cell(F->StrGrModel, 1, P.CelRowM).isEmpty())
        --P.CelRowM;
    bool found = false;
    for (int i = 1; i <= P.CelRowM; ++i) {
        if (!parts::Cell(F->StrGrModel, 1, i).isEmpty())
            continue;
        QString text = TextCis(9);
        text.replace(QStringLiteral("%s"), QString::number(i));
        DefMessageDlg(TextCis(3), text, 1, Dialogs::mbOK, Dialogs::mrOk);
        // Each empty row found becomes the current one, so after several messages the lowest of
        // them in the table stays selected for editing.
        P.AktRowM = i;
        F->DelRow->SetEnabled(true);
        F->UpdateModel->SetEnabled(true);
        F->RadButModel->SetChecked(true);
        F->EditVstupu1->SetFocus();
        found = true;
    }
    return found;
}

// ---- Histograms -------------------------------------------------------------------------

void OrezHist(tPole& hist, tPolePara& para, int r) { cutEdges(hist[r], para[r]); }

// Both kinds of table consist of the same row types, so one cutEdges serves them.
void OrezHistMod(tPoleMod& hist, tPoleParaMod& para, int r) { cutEdges(hist[r], para[r]); }

// ---- Rows of variables and groups ------------------------------------------------------

void Presun_A_do_B(bool withGrid, int from, int to)
{
    // A copy, not a move: row `from` keeps its content and CelRowP does not change. A caller
    // closing a gap goes upwards through the rows and then clears what is left at the end.
    ProjectData& P = Project();
    // Every table of the variable row moves with it: a row left behind would hand one
    // variable's source definition or input parameters to the next.
    P.PoleProm[to] = P.PoleProm[from];
    if (withGrid && Form1) {
        TStringGrid* g = Form1->StrGrProm;
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(g, c, to, parts::Cell(g, c, from));
    }
    P.PolePara[to] = P.PolePara[from];
    P.PoleHist[to] = P.PoleHist[from];
    P.PolePromKomb[to] = P.PolePromKomb[from];
    P.PoleParaKomb[to] = P.PoleParaKomb[from];
    P.PolePromSuma[to] = P.PolePromSuma[from];
    P.PoleParaSuma[to] = P.PoleParaSuma[from];
    P.PoleParRoz[to] = P.PoleParRoz[from];
}

void ClearRadekProm(int r)
{
    // Must cover the same tables as Presun_A_do_B, or the remains of a removed variable would show
    // up in the next one placed in this row. The row number in column 0 stays.
    ProjectData& P = Project();
    clearVariableTexts(P.PoleProm[r]);
    if (Form1)
        for (int c = 1; c <= 8; ++c)
            parts::SetCellInside(Form1->StrGrProm, c, r, QString());
    P.PolePara[r].clear();
    P.PoleHist[r].clear();
    P.PolePromKomb[r].clear();
    P.PoleParaKomb[r].clear();
    P.PolePromSuma[r].clear();
    P.PoleParaSuma[r].clear();
    P.PoleParRoz[r].clear();
}

void ClearRadekGrup()
{
    // The groups and the variables are both read from the grids, so a caller that removes
    // variables must first have moved the grid rows and lowered CelRowP.
    ProjectData& P = Project();
    TForm1* F = Form1;
    if (!F)
        return;
    P.CelRowG = std::clamp(P.CelRowG, 0, MaxGrup);
    P.CelRowP = std::clamp(P.CelRowP, 0, MaxPromennych);
    // After a removal the group moved into place is tested as well, and the count follows.
    int i = 1;
    while (i <= P.CelRowG) {
        // Names are compared whole here, unlike in containsName. With groups G1, G2, G3 and only
        // G3 in use, position 1 is removed twice, then G3 stands there, i goes to 2 and the loop
        // ends with a count of 1.
        const QString name = parts::Cell(F->StrGrGrupy, 1, i);
        int users = 0;
        for (int r = 1; r <= P.CelRowP; ++r)
            if (parts::Cell(F->StrGrProm, 1, r) == name)
                ++users;
        if (users > 0) {
            ++i;
            continue;
        }
        removeGroupAt(i);
        --P.CelRowG;
    }
}

// ---- Delete commands -----------------------------------------------------------------

namespace {

void clearAllGroups()
{
    ProjectData& P = Project();
    VymazStrGrGrupy();
    VymazPoleParaGrupy();
    VymazPolePromGrupy();
    VymazStrGrGrupyProm();
    P.VyslHistB1.clear();
}

// A variable row whose source was a group loses everything but its name.
void dropGroupSource(TStringGrid* g, tRadekProm& texts, tPolePP& para, int row)
{
    // Column 1, the name, is kept in the grid and in the texts, so expressions that use the
    // variable still find its row.
    for (int k = 1; k <= 6; ++k)
        para[k] = 0;
    for (int c = 2; c <= 8; ++c) {
        parts::SetCellInside(g, c, row, QString());
        texts[c].clear();
    }
}

void deleteWholeTable()
{
    // Form1 is used without a test; DelTabClick has made sure that it exists.
    ProjectData& P = Project();
    TForm1* F = Form1;
    journal(QStringLiteral("Výmaz tabulky modelů (grupy, proměnných modelů)"));
    if (F->RadButModel->Checked() && P.CelRowM > 0) {
        if (confirm(TextCis(30))) {
            UlozJournal(QStringLiteral("Výmaz tabulky modelů"));
            P.BylaZmenaProjektu = true;
            F->EditVstupu1->SetText(QString());
            VymazCelkovy();
            NastavIkony(false);
            F->DelTab->SetEnabled(false);
            ModelDependents().ZrusDLL();
            ModelDependents().VymazVeFS();
        }
    } else if (F->RadButPro->Checked() && P.CelRowP > 0) {
        if (confirm(TextCis(31))) {
            UlozJournal(QStringLiteral("Výmaz tabulky proměnných"));
            P.BylaZmenaProjektu = true;
            VymazStrGrProm();
            VymazPolePara();
            VymazPoleProm();
            clearAllGroups();
            // The casts bring controls of different classes to one pointer type, which the braced
            // list needs.
            for (TControl* b : {static_cast<TControl*>(F->InsertModel), static_cast<TControl*>(F->VytvorTabProm),
                                static_cast<TControl*>(F->UpdateModel),
                                static_cast<TControl*>(F->VlozPrazdnyRadek),
                                static_cast<TControl*>(F->VytvorFunSpo)})
                b->SetEnabled(true);
            F->RadButModel->SetChecked(true);
            F->DelRow->SetEnabled(false);
            ModelDependents().ZrusDLL();
        }
    } else if (F->RadButGrup->Checked() && P.CelRowG > 0) {
        if (confirm(TextCis(32))) {
            UlozJournal(QStringLiteral("Výmaz tabulky grup"));
            P.BylaZmenaProjektu = true;
            P.BylaZmenaModelu = true;
            ModelDependents().VymazVeFS();
            F->EditVstupu1->SetText(QString());
            clearAllGroups();
            // Column 2 tells what kind of source a variable has. Rows whose text equals this one
            // took their values from a group and lose that source; the others are left alone.
            const QString groupType = TextCis(120);
            for (int i = 1; i <= std::min(P.CelRowP, MaxPromennych); ++i)
                if (P.PoleProm[i][2] == groupType)
                    dropGroupSource(F->StrGrProm, P.PoleProm[i], P.PolePara[i], i);
            for (int i = 1; i <= MaxPromFS; ++i)
                if (P.PolePromFS[i][2] == groupType)
                    dropGroupSource(F->StrGrFunSpoProm, P.PolePromFS[i], P.PoleParaFS[i], i);
            P.VeFSjeGrupa = 0;
            ModelDependents().ZrusDLL();
            F->InsertModel->SetEnabled(false);
            F->UpdateModel->SetEnabled(false);
            F->DelRow->SetEnabled(false);
            F->EditVstupu1->SetText(QString());
        }
    }
    // Reached after a No and after an empty table as well, so the current model row goes back to 1
    // in each case.
    P.AktRowM = 1;
    Prepinac();
}

void deleteModelRow()
{
    ProjectData& P = Project();
    TForm1* F = Form1;
    TStringGrid* models = F->StrGrModel;
    // DelRowClick has checked that this row lies within 1 to CelRowM and does not exceed
    // MaxModelu.
    const int row = P.AktRowM;
    const QString question = TextCis(44) + QStringLiteral("\r\n\r\n") + QStringLiteral("   ") +
                             rowForQuestion(models, row);
    // Kept so that answering No puts the edit line back as it was before the question.
    const QString editLine = F->EditVstupu1->Text();
    if (!confirm(question)) {
        F->EditVstupu1->SetText(editLine);
        return;
    }
    UlozJournal(QStringLiteral("Výmaz modelu ") + parts::Cell(models, 1, row) + QStringLiteral(" = ") +
                parts::Cell(models, 2, row));

    if (P.CelRowP > 0) {
        P.BylaZmenaProjektu = true;
        P.BylaZmenaModelu = true;
        const int before = P.CelRowP;
        // Element 7 is used as a running count of variables up to and including a model. If model
        // 1 has 3 and model 2 has 5, deleting model 2 examines variables 4 and 5; deleting model 1
        // examines 1 to 3. This must happen before the models move up, while `row` and the one
        // before it still hold their own counts.
        const int levelF = roundedCount(P.PoleParaVysl[row][7], MaxPromennych + 1);
        const int levelG = row > 1 ? roundedCount(P.PoleParaVysl[row - 1][7], MaxPromennych + 1) + 1 : 1;
        // Runs downwards because a removal shifts the rows behind j up by one; going upwards, the
        // row that moved into place would be skipped.
        for (int j = std::min(levelF, P.CelRowP); j >= std::max(levelG, 1); --j) {
            // A variable goes only when no other model names it. Counting the deleted model
            // as one user whatever it names would take a variable of another model along
            // when the deleted one does not name it (an empty row keeps a stale level).
            const QString name = parts::Cell(F->StrGrProm, 1, j);
            bool usedElsewhere = false;
            for (int m = 1; m <= 31 && !usedElsewhere; ++m)
                usedElsewhere = m != row && containsName(parts::Cell(models, 2, m), name);
            if (usedElsewhere)
                continue;
            // Closes the gap: the rows after j move up one at a time, grid cells included, and the
            // count follows at once so that the next pass uses the right end.
            for (int k = j; k < P.CelRowP; ++k)
                Presun_A_do_B(true, k + 1, k);
            --P.CelRowP;
        }
        // The shifting leaves old copies behind the new end. With 5 variables of which 2 were
        // removed, rows 4 to 11 are emptied.
        if (P.CelRowP < before)
            for (int r = P.CelRowP + 1; r <= 11; ++r)
                ClearRadekProm(r);
        // A group may have lost its last variable just now; this relies on the grid and CelRowP
        // being already updated.
        ClearRadekGrup();
    }

    // The models below move up together with their results, so that every model keeps
    // its own result histogram.
    for (int m = row; m <= MaxModelu; ++m) {
        parts::SetCellInside(models, 1, m, parts::Cell(models, 1, m + 1));
        parts::SetCellInside(models, 2, m, parts::Cell(models, 2, m + 1));
        P.PoleVysl[m] = P.PoleVysl[m + 1];
        P.PoleParaVysl[m] = P.PoleParaVysl[m + 1];
        P.PocPromMod[m] = P.PocPromMod[m + 1];
    }
    // The loop copies from this spare row into the last place but never empties it, so it is
    // cleared separately.
    parts::SetCellInside(models, 1, MaxModelu + 1, QString());
    parts::SetCellInside(models, 2, MaxModelu + 1, QString());
    P.PoleVysl[MaxModelu + 1].clear();
    P.PoleParaVysl[MaxModelu + 1].clear();
    P.PocPromMod[MaxModelu + 1].clear();

    if (!F->Nazev->Text().isEmpty())
        ModelDependents().ZrusDLL();
    F->EditVstupu1->SetText(QString());
    P.StrEditZac.clear();
    P.StrEditKon.clear();
    // The count is lowered before NaplnPoleMod, which copies exactly CelRowM rows and places the
    // reliability function right behind them.
    P.CelRowM = std::max(0, P.CelRowM - 1);
    NaplnPoleMod();
    ModelDependents().ZjistiPctPromMod();

    // The last remaining model becomes the current one. When none remains, the variables and
    // groups have nothing to belong to and the whole project is cleared.
    if (P.CelRowM > 0) {
        P.AktRowM = P.CelRowM;
        ModelDependents().VymazVeFS();
        const QString expression = parts::Cell(models, 2, P.AktRowM);
        if (!expression.isEmpty()) {
            // Rebuilds the line as it is typed, without spaces: "Y" and "A + B" give "Y=A+B".
            // StrEditZac takes the same text as the starting state of the edit.
            QString text = parts::Cell(models, 1, P.AktRowM) + QLatin1Char('=') + expression;
            text.remove(QLatin1Char(' '));
            F->EditVstupu1->SetText(text);
            P.StrEditZac = text;
            Prepinac();
        }
        ModelDependents().UpdateModelClick();
    } else {
        EnabledEdit();
        VymazCelkovy();
        NastavIkony(false);
    }
}

void deleteGroupRow()
{
    ProjectData& P = Project();
    TForm1* F = Form1;
    TStringGrid* groups = F->StrGrGrupy;
    const int row = P.AktRowG;
    const QString question = TextCis(45) + QStringLiteral("\r\n\r\n") + QStringLiteral("   ") +
                             rowForQuestion(groups, row);
    const QString editLine = F->EditVstupu1->Text();
    if (!confirm(question)) {
        F->EditVstupu1->SetText(editLine);
        return;
    }
    // The name is taken before the removal, since afterwards the next group stands in this row;
    // the two loops below still need it. The same holds for the variable count read into CelRowGP.
    const QString name = parts::Cell(groups, 1, row);
    UlozJournal(QStringLiteral("Výmaz grupy ") + name + QStringLiteral(" = ") + parts::Cell(groups, 2, row));
    P.BylaZmenaProjektu = true;
    P.BylaZmenaModelu = true;
    P.CelRowGP = roundedCount(P.PoleParaB1[row][7], MaxPromennych);
    // Every group table moves up with its group, not only the texts and the variable count.
    removeGroupAt(row);
    F->EditVstupu1->SetText(QString());
    P.StrEditZac.clear();
    P.StrEditKon.clear();
    P.CelRowG = std::max(0, P.CelRowG - 1);

    // The variable itself stays, because models may still name it; it only loses its source. The
    // search goes from the end and stops at the first row with the group's name.
    for (int i = std::min(P.CelRowP, MaxPromennych); i >= 1; --i) {
        if (parts::Cell(F->StrGrProm, 1, i) != name)
            continue;
        if (!P.PoleProm[i][2].isEmpty())
            dropGroupSource(F->StrGrProm, P.PoleProm[i], P.PolePara[i], i);
        break;
    }
    // The same for the reliability function's variables. VeFSjeGrupa is reset only when one of
    // them really had a source to lose.
    for (int i = MaxPromFS; i >= 1; --i) {
        if (parts::Cell(F->StrGrFunSpoProm, 1, i) != name)
            continue;
        if (!P.PolePromFS[i][2].isEmpty()) {
            dropGroupSource(F->StrGrFunSpoProm, P.PolePromFS[i], P.PoleParaFS[i], i);
            P.VeFSjeGrupa = 0;
        }
        break;
    }
    ModelDependents().VymazVeFS();
    ModelDependents().ZrusDLL();
}

}  // namespace

void DelTabClick()
{
    if (!Form1)
        return;
    deleteWholeTable();
}

void DelRowClick()
{
    // The journal line is written for every use of the command, even if no row qualifies or the
    // answer is No; the delete routines add their own line once confirmed.
    ProjectData& P = Project();
    TForm1* F = Form1;
    if (!F)
        return;
    UlozJournal(QStringLiteral("Výmaz řádku tabulky modelů (grupy)"));
    // The limits matter, as the delete routines use the current row as an index straight away and
    // read the row after it.
    if (F->RadButModel->Checked() && P.AktRowM >= 1 && P.AktRowM <= std::min(P.CelRowM, MaxModelu))
        deleteModelRow();
    else if (F->RadButGrup->Checked() && P.AktRowG >= 1 && P.AktRowG <= std::min(P.CelRowG, MaxGrup))
        deleteGroupRow();
    Prepinac();
    // Both buttons end up disabled whatever the outcome, so a row has to be selected again before
    // the next deletion.
    F->DelRow->SetEnabled(false);
    F->UpdateModel->SetEnabled(false);
}
