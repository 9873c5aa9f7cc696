/*
 * Clears table rows in the grids and in the project's arrays together. Clearing a variable row
 * also removes the group row it names or, for Histogram2D and Histogram3D, the rows of the same
 * type, and ends with the reliability-function rows that hold a model's result. The row to clear
 * is not passed in: AktRowP or AktRowFS must be set before the call. Without a main window the
 * type is read from the project instead of the grid.
 */
#include "sources/VariableRows.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Deletes the last group row named by the variable in row r of the grid (the main window's).
void DeleteGroupOfRow(TStringGrid* g, int r)
{
    // The last match wins; 0 means that no group has the name, and then nothing is deleted.
    int last = 0;
    for (int i = 1; i <= Project().CelRowG; ++i)
        if (parts::Cell(Form1->StrGrGrupy, 1, i) == parts::Cell(g, 1, r))
            last = i;
    if (last)
        VymazRad(last);
}

}  // namespace

void VymazRadStrGrProm()
{
    ProjectData& P = Project();
    const int r = P.AktRowP;
    TStringGrid* g = Form1 ? Form1->StrGrProm : nullptr;
    const QString type = g ? parts::Cell(g, 2, r) : P.PoleProm[r][2];
    if (type.isEmpty())
        return;
    // The rows of a dependent histogram form one set, so clearing one of them clears each row of
    // that type, its name and type included.
    if (type == u"Histogram2D"_s || type == u"Histogram3D"_s) {
        Nastav2D3D();
        for (int i = 1; i <= MaxPromennych; ++i) {
            if ((g ? parts::Cell(g, 2, i) : P.PoleProm[i][2]) != type)
                continue;
            for (int c = 1; c <= 8; ++c)
                parts::SetCellInside(g, c, i, QString());
            P.PoleProm[i] = tRadekProm{};
        }
        P.Poc2D3D = 0;
        P.PolePara[r][7] = 0;
        if (Form1)
            Form1->OptimVypAnal->SetEnabled(true);
    }
    if (type == TextCis(120) && Form1)
        DeleteGroupOfRow(g, r);
    // Columns 1 and 2, the name and the type, stay as they are; only the source goes.
    for (int c = 3; c <= 8; ++c)
        parts::SetCellInside(g, c, r, QString());
    for (int k = 3; k <= PromTextCount; ++k)
        P.PoleProm[r][k].clear();
    VymazVeFS();
}

void VymazRadStrGrFunSpoProm()
{
    ProjectData& P = Project();
    const int r = P.AktRowFS;
    if (r < 1 || r > MaxPromFS)
        return;
    TStringGrid* g = Form1 ? Form1->StrGrFunSpoProm : nullptr;
    if (g && parts::Cell(g, 4, r).isEmpty())
        return;
    if ((g ? parts::Cell(g, 2, r) : P.PolePromFS[r][2]) == TextCis(120) && Form1) {
        DeleteGroupOfRow(g, r);
        P.VeFSjeGrupa = 0;
    }
    for (int c = 3; c <= 8; ++c)
        parts::SetCellInside(g, c, r, QString());
    for (int k = 3; k <= PromTextCount; ++k)
        P.PolePromFS[r][k].clear();
}

void VymazRad(int r)
{
    ProjectData& P = Project();
    if (r < 1 || r > P.CelRowG || r > MaxGrup)
        return;
    P.BylaZmenaProjektu = true;
    P.BylaZmenaModelu = true;
    if (Form1)
        Form1->RBDLLNe1->SetChecked(true);
    TStringGrid* g = Form1 ? Form1->StrGrGrupy : nullptr;
    // With CelRowG 3 and r 2, row 3 moves to row 2, row 3 is then blanked and the count drops to
    // 2. Grid texts and arrays have to move in step, since the row index is all that ties them
    // together.
    for (int i = r + 1; i <= 11; ++i) {
        parts::SetCellInside(g, 1, i - 1, parts::Cell(g, 1, i));
        parts::SetCellInside(g, 2, i - 1, parts::Cell(g, 2, i));
        P.PoleParaB1[i - 1] = P.PoleParaB1[i];
        P.PoleParaB2[i - 1] = P.PoleParaB2[i];
        P.PoleVyslB1[i - 1] = P.PoleVyslB1[i];
        P.PoleHistGrupy[i - 1] = P.PoleHistGrupy[i];
        P.VyslHistB1[i - 1] = P.VyslHistB1[i];
        P.PoleRunGrup[i - 1] = P.PoleRunGrup[i];
        P.PolePromGrupy[i - 1] = P.PolePromGrupy[i];
        P.PoleParaGrupy[i - 1] = P.PoleParaGrupy[i];
        P.PoleParRozGP[i - 1] = P.PoleParRozGP[i];
    }
    const int last = P.CelRowG;
    parts::SetCellInside(g, 1, last, QString());
    parts::SetCellInside(g, 2, last, QString());
    P.PoleParaB1[last] = tPolePP{};
    P.PoleParaB2[last] = tPolePP{};
    P.PoleVyslB1[last] = tPoleP{};
    P.PoleHistGrupy[last] = tPoleP{};
    P.VyslHistB1[last] = false;
    P.PoleRunGrup[last] = 0;
    P.PolePromGrupy[last] = Array1<tRadekProm, 11>{};
    P.PoleParaGrupy[last] = Array1<tPolePP, 11>{};
    P.PoleParRozGP[last] = Array1<tParRoz, 11>{};
    --P.CelRowG;
}

void VymazVeFS()
{
    ProjectData& P = Project();
    if (!Form1 || parts::Cell(Form1->StrGrFunSpo, 1, 1).isEmpty())
        return;
    const int keep = P.AktRowFS;
    // AktRowFS doubles as the search result here, because VymazRadStrGrFunSpoProm takes its row
    // from it; 0 means no match so far.
    P.AktRowFS = 0;
    for (int m = 1; m <= P.CelRowM; ++m) {
        const QString model = parts::Cell(Form1->StrGrModel, 1, m);
        if (parts::Cell(Form1->StrGrFunSpoProm, 1, 1) == model)
            P.AktRowFS = 1;
        if (parts::Cell(Form1->StrGrFunSpoProm, 1, 2) == model)
            P.AktRowFS = 2;
        if (P.AktRowFS > 0) {
            VymazRadStrGrFunSpoProm();
            Form1->FunkceSpol->SetEnabled(false);
            Form1->RunFunSpo->SetEnabled(false);
        }
    }
    // No row matched: row 0 would index the function's tables out of range later.
    if (P.AktRowFS == 0)
        P.AktRowFS = keep;
    // Reset even when no row matched.
    P.VyslHistFS = false;
}
