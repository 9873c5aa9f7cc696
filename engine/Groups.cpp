/*
 * Runs the window in which the variables of one group get their type and data, and keeps the
 * results that depend on them in step. Texts are stored in PolePromGrupy and mirrored in the grid
 * of Form8; the numbers are in PoleParaGrupy and PoleHistGrupy. OpenGroupWindow sets the current
 * group and disables the main window, cell selection sets the current row and column, and the
 * click and list handlers wired by WireForm8 work on that state. Changing a variable's type or
 * file also clears the model variable that carries the group's name. CloseGroupWindow writes the
 * grid back and enables the main window again.
 */
#include "engine/Groups.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/MainWindowParts.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowState.h"
#include "core/ProjectData.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm8.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "core/Seams.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString kHistogram = QStringLiteral("Histogram");

// Clamped so it can index the tables at once; 0 stands for no group and is refused by ValidRow.
int CurrentGroup() { return std::clamp(Project().AktRowG, 0, MaxGrup); }
// The count is kept as a double in element 7 of the group's parameters, so it is rounded, then
// limited to the table size before loops use it.
int GroupVariables(int g) { return std::clamp(int(std::nearbyint(Project().PoleParaB1[g][7])), 0, MaxPromennych); }

TStringGrid* GroupVariableGrid() { return Form8 ? Form8->StrGrGrupyProm : nullptr; }

QString GridCell(int col, int row) { return parts::Cell(GroupVariableGrid(), col, row); }

void SetGridCell(int col, int row, const QString& text) { parts::SetCellInside(GroupVariableGrid(), col, row, text); }

// Has no upper test for g: CurrentGroup has clamped it already, and other callers must pass at
// most MaxGrup.
bool ValidRow(int g, int r) { return g >= 1 && r >= 1 && r <= MaxPromennych; }

// Column `col` of group variable r: the table is the store, the grid mirrors it.
void SetVariableText(int g, int r, int col, const QString& text)
{
    Project().PolePromGrupy[g][r][col] = text;
    SetGridCell(col, r, text);
}

}  // namespace

namespace {

// Source with empty bodies, handed to SeamOr as the fallback.
class NoGroupSources final : public IGroupSources {
public:
    void OpenParametric(int, bool, bool) override {}
    void OpenRawData(int, bool, bool) override {}
    void ReloadGroupVariables(int) override {}
};

}  // namespace

IGroupSources& GroupSources()
{
    static NoGroupSources none;
    return SeamOr<IGroupSources>(none);
}

// Finds the project variable that has the same name as group g and returns its row, or 0 when the
// group is unnamed or nothing matches.
int GroupModelVariable(int g)
{
    const ProjectData& p = Project();
    const QString name = RunMainWindow().GroupCell(g, 1);
    if (name.isEmpty())
        return 0;
    int row = 0;
    // The scan does not stop at a hit, so the last match wins: with the name in rows 2 and 5 the
    // result is 5.
    for (int v = 1; v <= std::clamp(p.CelRowP, 0, MaxPromennych); ++v)
        if (p.PoleProm[v][1] == name)
            row = v;
    return row;
}

// Clears the result stored in the group's model variable. True means that something was there to
// clear, which OtevHistGrupyClick uses to decide whether the dependents must go too. A variable
// without a type text counts as having no result.
bool VymazParaModelSpocten(int g)
{
    if (g < 1 || g > MaxGrup)
        return false;
    ProjectData& p = Project();
    const int row = GroupModelVariable(g);
    if (row == 0 || p.PoleProm[row][2].isEmpty())
        return false;
    // Element 7 is left as it stands, and so are the name and type in columns 1 and 2, so the
    // variable can still be found by a later call.
    for (int e = 1; e <= 6; ++e)
        p.PolePara[row][e] = 0;
    // The grid too: it shows the stale result otherwise, and a project saved now takes its
    // texts from it.
    for (int c = 3; c <= 6; ++c) {
        p.PoleProm[row][c].clear();
        parts::SetCellInside(MainParts().StrGrProm, c, row, QString());
    }
    p.VyslHistB1[g] = false;
    return true;
}

// Resets a variable row to an empty "Histogram" row. Another type chosen in the list is stored
// only later, by CBTypPromGrupyExit.
void VymazRadStrGrPromGrupy(int g, int r)
{
    if (!ValidRow(g, r))
        return;
    ProjectData& p = Project();
    // Table and grid are both asked, since either may hold a type the other lacks. This has to
    // precede the write to column 2 below, which would make the test true for every row.
    if (!p.PolePromGrupy[g][r][2].isEmpty() || !GridCell(2, r).isEmpty()) {
        for (int c = 3; c <= 10; ++c)
            SetVariableText(g, r, c, QString());
    }
    VymazParaModelSpocten(g);
    SetVariableText(g, r, 2, kHistogram);
}

void OpenGroupWindow(int g)
{
    if (g < 1 || g > MaxGrup || RunMainWindow().GroupCell(g, 2).isEmpty())
        return;
    ProjectData& p = Project();
    // The handlers take their group from AktRowG and their last row from CelRowGP, so both are set
    // before the window can be used.
    p.AktRowG = g;
    p.OpenGrupa = true;
    p.CelRowGP = GroupVariables(g);
    NaplnGrupyHistogramy();
    if (Form8) {
        // All rows are written, not just the used ones; otherwise a group of 2 variables opened
        // after one of 5 would still show rows 3 to 5 of the other.
        for (int r = 1; r <= MaxPromennych; ++r)
            for (int c = 1; c <= 8; ++c)
                SetGridCell(c, r, p.PolePromGrupy[g][r][c]);
        if (Form8->NazGrupy)
            Form8->NazGrupy->SetCaption(RunMainWindow().GroupCell(g, 1) + QStringLiteral(" = ") + RunMainWindow().GroupCell(g, 2));
    }
    RunMainWindow().SelectObject(CalcObject::GroupVariable);
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
    if (Form8)
        Form8->Show();
}

void StrGrGrupyPromSelectCell(int col, int row)
{
    ProjectData& p = Project();
    RunMainWindow().SelectObject(CalcObject::GroupVariable);
    // Stored before the range test, so a click outside the used rows also moves the current cell,
    // and the button handlers must check the row again.
    p.AktRowGP = row;
    p.AktColGP = col;
    if (!Form8 || row < 1 || row > p.CelRowGP)
        return;
    if (col == 1 && Form8->GrafHistGrupy)
        Form8->GrafHistGrupy->Show();
    if (col == 3 && Form8->OtevHistGrupy)
        Form8->OtevHistGrupy->Show();
    if (col == 2 && Form8->CBTypPromGrupy) {
        TComboBox* list = Form8->CBTypPromGrupy;
        // Rebuilt at each selection from the same catalogue texts, 116 for parametric and 115 for
        // raw data, that OpenGroupSource compares the choice with.
        list->Items()->Clear();
        list->Items()->Add(kHistogram);
        list->Items()->Add(TextCis(116));
        list->Items()->Add(TextCis(115));
        list->SetItemIndex(list->Items()->IndexOf(p.PolePromGrupy[CurrentGroup()][row][2]));
        list->Show();
    }
}

namespace {

// The source of the current row for the type shown in the list. A row of another type is
// cleared first; a stored definition (column 4) is loaded into the source window. The
// double click (`reopen`) leaves a row of type "Histogram" as it is.
void OpenGroupSource(bool reopen)
{
    ProjectData& p = Project();
    const int g = CurrentGroup();
    const int r = p.AktRowGP;
    if (!Form8 || !Form8->CBTypPromGrupy || !ValidRow(g, r))
        return;
    const QString chosen = Form8->CBTypPromGrupy->Text();
    // Must be taken before any clearing, because VymazRadStrGrPromGrupy overwrites column 2 of the
    // grid; the value is needed again for the parametric call.
    const bool differs = GridCell(2, r) != chosen;
    if (chosen == kHistogram) {
        if (!reopen && differs) {
            VymazRadStrGrPromGrupy(g, r);
            p.PoleParaGrupy[g][r][7] = 0;
        }
        return;
    }
    const bool parametric = chosen == TextCis(116);
    if (!parametric && chosen != TextCis(115))
        return;
    if (parametric && !reopen)
        p.PoleParaGrupy[g][r][7] = 0;
    if (differs)
        VymazRadStrGrPromGrupy(g, r);
    // Read after the clearing on purpose: a row whose type changed has lost its column 4 and
    // starts without loading, while an unchanged row keeps its definition and loads it.
    const bool load = !GridCell(4, r).isEmpty();
    Form8->SetEnabled(false);
    p.OpenGrupa = true;
    // The double click reopens a parametric row without touching the raw-data flag.
    if (!(reopen && parametric))
        p.BolPrvData = !parametric;
    if (parametric) {
        p.VarExit = true;
        p.BylaZmenaPD = false;
        // A double click on a row of another type only clears it: no defaults.
        GroupSources().OpenParametric(r, load, !(reopen && differs));
        return;
    }
    GroupSources().OpenRawData(r, load, reopen);
    // Reset after the source has opened, so a change flagged during loading does not count.
    if (reopen)
        p.BylaZmenaPD = false;
}

}  // namespace

void CBTypPromGrupyChange() { OpenGroupSource(false); }

void CBTypPromGrupyDblClick() { OpenGroupSource(true); }

// Stores the list's text in the current cell when the list is left. The target is AktRowGP and
// AktColGP, so this must run before another selection moves them.
void CBTypPromGrupyExit()
{
    ProjectData& p = Project();
    if (!Form8 || !Form8->CBTypPromGrupy)
        return;
    TComboBox* list = Form8->CBTypPromGrupy;
    list->Hide();
    const int g = CurrentGroup();
    if (list->ItemIndex() < 0 || !ValidRow(g, p.AktRowGP) || p.AktColGP < 1 || p.AktColGP > 10)
        return;
    SetVariableText(g, p.AktRowGP, p.AktColGP, list->Text());
}

// Replaces the data of the current variable with a histogram file chosen by the user. Nothing in
// the row changes until the file has been chosen and accepted by DovAdrHistogramu.
void OtevHistGrupyClick()
{
    ProjectData& p = Project();
    const int g = CurrentGroup();
    const int r = p.AktRowGP;
    const QString name = GridCell(1, r);
    UlozJournal(QStringLiteral("Parametry grupy : Otevři soubor proměnné grupy ") + name);
    if (r == 0 || name.isEmpty() || !ValidRow(g, r)) {
        DefMessageDlg(TextCis(4), TextCis(222), 0, Dialogs::mbOK, 1);
        return;
    }
    if (Form8 && Form8->OtevHistGrupy)
        Form8->OtevHistGrupy->Hide();
    const Dialogs::FileAnswer answer =
        Dialogs::FileDialog(HistogramFileRequest(QDir::fromNativeSeparators(p.DataPathName)));
    if (!answer.accepted)
        return;
    p.FileName1 = QDir::fromNativeSeparators(answer.fileName);
    p.HisPathName = QFileInfo(p.FileName1).path();
    if (DovAdrHistogramu()) {
        RestoreStartFolder();
        return;
    }
    // From here the old definition is gone: if the read below fails, the row stays an empty
    // "Histogram" row.
    VymazRadStrGrPromGrupy(g, r);
    if (Form8 && Form8->CBTypPromGrupy)
        Form8->CBTypPromGrupy->SetItemIndex(Form8->CBTypPromGrupy->Items()->IndexOf(kHistogram));
    p.OpenGrupa = true;
    OpenSoubor();
    p.OpenGrupa = false;
    p.BylaZmenaProjektu = true;
    if (p.NeniChybaDat) {
        // OrezHist takes its parameters from PoleParaB2, which has no group index, so the row is
        // copied there for trimming and the trimmed values are copied back.
        p.PoleParaB2[r] = p.PoleParaGrupy[g][r];
        OrezHist(p.PoleHistGrupy, p.PoleParaB2, r);
        p.PoleParaGrupy[g][r] = p.PoleParaB2[r];
        QString file = QFileInfo(p.FileName1).fileName();
        OdstranDIS(file);
        SetGridCell(3, r, file);
        // The folder from "Histograms" on, "\"-separated as the project file keeps it.
        QString folder = QFileInfo(p.FileName1).path().replace(QLatin1Char('/'), QLatin1Char('\\'));
        // For a file in C:/Work/Histograms/Steel the cell becomes Histograms\Steel; a path without
        // that folder name is kept whole.
        const qsizetype at = folder.indexOf(QStringLiteral("Histograms"));
        SetGridCell(7, r, at >= 0 ? folder.mid(at) : folder);
        // Columns 3 and 7 were written to the grid alone, so the row is now copied into the table,
        // which is the store.
        for (int c = 1; c <= 10; ++c)
            p.PolePromGrupy[g][r][c] = GridCell(c, r);
        // The models' results were made from the cleared model variable, and so were the
        // reliability function's variables that took them.
        if (VymazParaModelSpocten(g))
            ModelDependents().VymazVeFS();
        NastavVelikostGrupy();
    }
    // Needed on both ways out after an accepted dialog; a cancelled one returns before this.
    RestoreStartFolder();
}

void GrafHistGrupyClick()
{
    ProjectData& p = Project();
    p.Vypis_V = false;
    const int g = CurrentGroup();
    const int r = p.AktRowGP;
    UlozJournal(QStringLiteral("Parametry grupy : Otevři graf proměnné grupy ") + GridCell(1, r));
    NastavGraf(false);
    if (Form8 && Form8->GrafHistGrupy)
        Form8->GrafHistGrupy->Hide();
    if (r == 0 || GridCell(1, r).isEmpty() || !ValidRow(g, r)) {
        DefMessageDlg(TextCis(4), TextCis(222), 0, Dialogs::mbOK, 1);
        return;
    }
    // A row without a type, or one met while NeniChybaDat is false, gives no chart and no message.
    if (GridCell(2, r).isEmpty() || !p.NeniChybaDat)
        return;
    RunGlobals().GrafMark = 6;
    RunCharts().Serie_1_2_3_D_Clear();
    // The chart routine reads the same group-less PoleParaB2 as the trimming does, so the row's
    // parameters are copied there first.
    p.PoleParaB2[r] = p.PoleParaGrupy[g][r];
    RunMainWindow().SetEnabled(EngineControl::VypisHist, true);
    PripravGraf(p.PoleHistGrupy, p.PoleParaB2, r);
    RunCharts().GrafHistogramu(0, TextCis(223), GridCell(1, r) + QStringLiteral("  (") + GridCell(2, r) + QStringLiteral(")"),
                            p.ColorChart, TColor(47545));
}

void CloseGroupWindow()
{
    ProjectData& p = Project();
    UlozJournal(QStringLiteral("Parametry grupy : Ukončení okna"));
    const int g = CurrentGroup();
    if (Form8) {
        for (TControl* c : {static_cast<TControl*>(Form8->CBTypPromGrupy), static_cast<TControl*>(Form8->GrafHistGrupy),
                            static_cast<TControl*>(Form8->OtevHistGrupy)})
            if (c)
                c->Hide();
        // Only the used rows and columns 1 to 8 go back, the same columns OpenGroupWindow filled;
        // columns 9 and 10 keep their table texts.
        if (g >= 1)
            for (int r = 1; r <= std::min(p.CelRowGP, MaxPromennych); ++r)
                for (int c = 1; c <= 8; ++c)
                    p.PolePromGrupy[g][r][c] = GridCell(c, r);
    }
    // The charts of the group's variables go with it.
    if (Form23 && Form23->Visible())
        Form23->Close();
    RunCharts().CloseHistogramWindow();
    // Undoes what OpenGroupWindow set: the group object is selected again, the main window accepts
    // input and OpenGrupa falls.
    RunMainWindow().SelectObject(CalcObject::Group);
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    p.OpenGrupa = false;
}

void WireForm8(TForm8& form)
{
    if (form.StrGrGrupyProm) {
        form.StrGrGrupyProm->OnSelectCell = [](TObject*, int col, int row, bool& allowed) {
            StrGrGrupyPromSelectCell(col, row);
            // With 3 used rows, cell (8, 3) is allowed but (8, 4) and (2, 3) are not. The handler
            // has run by then, so a refused cell still becomes the current one and brings up its
            // button or list.
            allowed = col == 8 && row >= 1 && row <= Project().CelRowGP;
        };
    }
    if (form.CBTypPromGrupy) {
        form.CBTypPromGrupy->OnChange = [](TObject*) { CBTypPromGrupyChange(); };
        form.CBTypPromGrupy->OnExit = [](TObject*) { CBTypPromGrupyExit(); };
        form.CBTypPromGrupy->OnDblClick = [](TObject*) { CBTypPromGrupyDblClick(); };
    }
    if (form.OtevHistGrupy)
        form.OtevHistGrupy->OnClick = [](TObject*) { OtevHistGrupyClick(); };
    if (form.GrafHistGrupy)
        form.GrafHistGrupy->OnClick = [](TObject*) { GrafHistGrupyClick(); };
    if (form.ExitForm8)
        form.ExitForm8->OnClick = [&form](TObject*) {
            UlozJournal(QStringLiteral("Parametry grupy : Ukončení"));
            form.Close();
        };
    // The write-back hangs on OnClose and not on the exit button, so closing the form in another
    // way also saves the grid and frees the main window.
    form.OnClose = [](TObject*, TCloseAction&) { CloseGroupWindow(); };
}
