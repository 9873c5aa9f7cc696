/*
 * Handles the user's actions on the reliability function: builds it from the formula edit line,
 * deletes it, and fills the one or two rows of its variables. The same data lives twice, as cells
 * of the two grids and as tables in Project() (PolePromFS for texts, PoleHistFS for classes,
 * PoleParaFS for parameters), so a change to one side has to reach the other. Selecting a variable
 * cell records AktRowFS and AktColFS, and the type list and the file button later act on that
 * recorded cell. A result taken from the last model is marked by text 119 in column 3.
 */
#include "engine/ReliabilityFunctionTable.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/LocalPath.h"
#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/ProjectData.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "engine/ModelLibrary.h"
#include "engine/ModelTable.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

void JournalMain(const QString& text) { UlozJournal(Project().StrZaklOkno + text); }

using parts::Cell;
using parts::SetCell;

// Null is skipped, so callers can pass the form's fields without testing them first.
void Enable(TControl* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}
void Enable(TMenuItem* m, bool on)
{
    if (m)
        m->SetEnabled(on);
}

// Empties the line together with StrEditZac and StrEditKon. StrGrFunSpoClick sets the same three
// together, so they have to change as a group.
void ClearEditLine()
{
    ProjectData& p = Project();
    Form1->EditVstupu1->SetText(QString());
    p.StrEditZac.clear();
    p.StrEditKon.clear();
}

// Name of the last model: the variable that carries the models' result into the function.
QString LastModelName() { return Cell(Form1->StrGrModel, 1, Project().CelRowM); }

// The offered controls lie over a grid, so showing one is not enough: without BringToFront it
// could stay behind the cells.
void Offer(TControl* c)
{
    if (!c)
        return;
    c->Show();
    c->BringToFront();
}

// Takes columns 1 to 8 of the grid row. Column 9 of PolePromFS is not touched; OtevHistFunSpoClick
// sets it on its own. There is no range check, so r must be 1 or 2.
void CopyRowTexts(int r)
{
    ProjectData& p = Project();
    for (int c = 1; c <= 8; ++c)
        p.PolePromFS[r][c] = Cell(Form1->StrGrFunSpoProm, c, r);
}

}  // namespace

// Works in two halves. First the line is parsed and checked, after which the name, the expression
// and the variable names are read from StrNameMod, StrModelu and PoleJmen. Then these go into the
// grids, and a finished result of the last model is copied into its variable row.
void VytvorFunSpoClick()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    JournalMain(u"Editace funkce spolehlivosti"_s);
    QString line = f.EditVstupu1->Text();
    if (KontrolaPower(line))
        return;
    // The line as checked (a typed "1,5" read as "1.5"), as the journal and the
    // comparison with the old function see it.
    f.EditVstupu1->SetText(line);
    // Read before the row is cleared, because the end of the method still needs it to decide
    // whether the function's own result stays valid.
    const QString oldExpression = Cell(f.StrGrFunSpo, 2, 1);
    if (p.CelRowM == 0 || line.isEmpty())
        return;

    const ModelGridSnapshot models =
        ModelGridSnapshot::FromGrid(*f.StrGrModel, std::clamp(p.CelRowM, 0, MaxModelu));
    // UlozFormuli answers true when the line is refused, and gives back the number of variables in
    // n.
    int n = 0;
    if (UlozFormuli(line, false, n, models))
        return;
    // The variable grid has two rows, so one or two variables are accepted. With n = 0 or n = 3
    // the method leaves before it has written a grid cell.
    if (n != 1 && n != 2) {
        DefMessageDlg(TextCis(3), TextCis(96), Dialogs::mtError, Dialogs::mbOK, 1);
        return;
    }
    // Checked as the model checks are: the function takes the place of the current model
    // row in the comparison.
    if (!TestujFormuli(p.StrModelu, models))
        return;

    // Blanks are removed on both sides of the later comparison, so "R = S-P" and "R=S-P" count as
    // the same function. It has to be built before VymazStrGrFunSpo empties the row.
    const QString oldFunction = WithoutBlanks(Cell(f.StrGrFunSpo, 1, 1) + u'=' + oldExpression);
    VymazStrGrFunSpo();
    const QString last = LastModelName();
    if (p.PoleJmen[1] != last && p.PoleJmen[2] != last) {
        DefMessageDlg(TextCis(3), TextCis(97) + u"\r\n\r\n\t\t\t\t"_s + last, Dialogs::mtError, Dialogs::mbOK, 1);
        return;
    }

    SetCell(f.StrGrFunSpo, 1, 1, p.StrNameMod);
    SetCell(f.StrGrFunSpo, 2, 1, p.StrModelu);
    p.RowFsM = 1;
    // If the type list is empty, the fallback is the same word that StrGrFunSpoPromSelectCell
    // looks for before it offers the file button.
    const QString firstType = f.CBTypPromFS->Items()->Count() > 0 ? f.CBTypPromFS->Items()->Strings(0)
                                                                  : u"Histogram"_s;
    // Both rows are written even for one variable: the second then gets an empty name, which
    // removes a name left by an earlier function of two variables.
    for (int r = 1; r <= 2; ++r) {
        const QString name = r <= n ? p.PoleJmen[r] : QString();
        SetCell(f.StrGrFunSpoProm, 1, r, name);
        if (!name.isEmpty())
            SetCell(f.StrGrFunSpoProm, 2, r, firstType);
        // The calculation reads the rows from the tables: a variable named here is one
        // of the function's variables from now on.
        CopyRowTexts(r);
    }
    p.CelRowFS = n;
    // AktRowFSV is the row whose variable is the last model, or 0 for none. With the names A and
    // M, where M is the last model, it becomes 2.
    p.AktRowFSV = 0;
    if (Cell(f.StrGrFunSpoProm, 1, 1) == last)
        p.AktRowFSV = 1;
    if (n == 2 && Cell(f.StrGrFunSpoProm, 1, 2) == last)
        p.AktRowFSV = 2;
    Enable(f.DelFS, true);

    // The last model already has a result, so its row is filled from it at once, without a file.
    // Text 119 in column 3 is the mark by which ReloadFsVariablesForOptimisation and
    // RunModeluClick later recognise such a row and empty it.
    if (p.VyslHist && p.AktRowFSV > 0) {
        const int r = p.AktRowFSV;
        const tPolePP& para = p.PoleParaVysl[p.CelRowM];
        // The class count is kept among the floating-point parameters, so it is rounded: 255.9999
        // gives 256. The clamp bounds the copy loop below.
        const int classes = std::clamp(int(std::nearbyint(para[1])), 0, MaxTridy);
        TStringGrid* g = f.StrGrFunSpoProm;
        SetCell(g, 3, r, TextCis(119));
        SetCell(g, 4, r, FloatToStr(para[2]));
        SetCell(g, 5, r, FloatToStr(para[3]));
        SetCell(g, 6, r, QString::number(classes));
        SetCell(g, 8, r, Cell(f.StrGrModel, 1, p.CelRowM) + u" : "_s + Cell(f.StrGrModel, 2, p.CelRowM));
        for (int i = 1; i <= classes; ++i)
            p.PoleHistFS[r][i] = p.PoleVysl[p.CelRowM][i];
        p.PoleParaFS[r] = para;
        // The row was copied once above, before columns 3 to 8 had their new texts, so the table
        // needs a second copy.
        CopyRowTexts(r);
        Enable(f.RunFunSpo, true);
        Enable(f.FunkceSpol, true);
    }

    p.BylaZmenaProjektu = true;
    p.BylaZmenaModelu = true;
    if (f.PageControl1 && f.TabSheet2)
        f.PageControl1->SetActivePage(f.TabSheet2);
    // If this is 0, OtevHistFunSpoClick answers with a warning until a variable cell has been
    // selected.
    p.AktRowFS = p.AktRowFSV;
    JournalMain(u"Editace funkce spolehlivosti "_s + f.EditVstupu1->Text());
    // Has to run before ClearEditLine, as it still reads the line. ZrusDLL is skipped when the
    // same function was entered again.
    if (WithoutBlanks(f.EditVstupu1->Text()) != oldFunction)
        ZrusDLL();
    ClearEditLine();
    f.ChB_FS->SetEnabled(false);
    f.ChB_FS->SetChecked(false);
    NaplnPoleMod();
    p.BolFS = false;
    // A new expression makes the function's result outdated. Changing just the name keeps it.
    if (p.StrModelu != oldExpression)
        p.VyslHistFS = false;
}

void DelFSClick()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    JournalMain(u"Výmaz FS - Funkce spolehlivosti"_s);
    if (Cell(f.StrGrFunSpo, 1, 1).isEmpty())
        return;
    if (DefMessageDlg(TextCis(1), TextCis(101), Dialogs::mtConfirmation, Dialogs::mbYesNo, mrYes) != mrYes)
        return;
    VymazStrGrFunSpo();
    VymazStrGrFunSpoProm();
    // The tables are reset along with the grids; otherwise the deleted function's histograms would
    // still be there for a new one.
    for (int r = 1; r <= 2; ++r) {
        p.PoleHistFS[r] = tPoleP{};
        p.PoleParaFS[r] = tPolePP{};
        p.PolePromFS[r] = tRadekProm{};
    }
    p.PolePromKombFS = decltype(p.PolePromKombFS){};
    p.PolePromSumaFS = decltype(p.PolePromSumaFS){};
    p.RowFsM = 0;
    p.RowFsP = 0;
    p.CelRowFS = 0;
    p.VyslHistFS = false;
    Enable(f.DelFS, false);
    ZrusDLL();
    // VeFSjeGrupa is the number of the group that belongs to the function, 0 for none. The group
    // goes through the ordinary row deletion, so the group button and AktRowG are set before
    // DelRowClick is called.
    if (p.VeFSjeGrupa > 0) {
        f.RadButGrup->SetChecked(true);
        p.AktRowG = p.VeFSjeGrupa;
        DelRowClick();
    }
    Enable(f.VytvorFunSpo, false);
    Enable(f.RunFunSpo, false);
    Enable(f.FunkceSpol, false);
    Enable(f.SaveVysledky, false);
    Enable(f.Ulozitvysledky1, false);
    // Without a function the box is usable again, the same rule that ChB_FSExit applies.
    f.ChB_FS->SetEnabled(true);
    ClearEditLine();
}

void StrGrFunSpoClick()
{
    if (!Form1)
        return;
    TForm1& f = *Form1;
    ProjectData& p = Project();
    if (f.StrGrReOpen)
        f.StrGrReOpen->Hide();
    if (f.StrGrReOpenVysl)
        f.StrGrReOpenVysl->Hide();
    if (Cell(f.StrGrFunSpo, 1, 1).isEmpty()) {
        ClearEditLine();
        return;
    }
    Enable(f.VytvorFunSpo, true);
    Enable(f.DelFS, true);
    // While the edit line holds the function, the row commands of the other tables are switched
    // off. The casts give the braced list the single element type it needs.
    for (TControl* c : {static_cast<TControl*>(f.InsertModel), static_cast<TControl*>(f.UpdateModel),
                        static_cast<TControl*>(f.VlozPrazdnyRadek), static_cast<TControl*>(f.DelTab),
                        static_cast<TControl*>(f.DelRow)})
        Enable(c, false);
    const QString text = WithoutBlanks(Cell(f.StrGrFunSpo, 1, 1) + u'=' + Cell(f.StrGrFunSpo, 2, 1));
    f.EditVstupu1->SetText(text);
    p.StrEditZac = text;
    p.StrEditKon.clear();
    // A click on the name cell has just offered the result chart button and focused it;
    // taking the focus into the edit line would hide the button again at once. The caret
    // still waits at the end of the line.
    if (f.GrafFunSpo->Visible() && f.GrafFunSpo->Focused())
        f.EditVstupu1->SetSelStart(int(text.size()));
    else
        Prepinac();
}

void StrGrFunSpoSelectCell(int col, int row)
{
    if (!Form1)
        return;
    TForm1& f = *Form1;
    if (f.MaxIntervalu)
        f.MaxIntervalu->Hide();
    // Offered for the name cell while VyslHistFS says there is a result. The focus is needed too:
    // the button hides itself in its OnExit, which does not come if it never had the focus.
    if (!Test_Na_Prazdny_Radek() && col == 1 && row == 1 && Project().VyslHistFS) {
        Offer(f.GrafFunSpo);
        f.GrafFunSpo->SetFocus();
    }
}

void StrGrFunSpoPromSelectCell(int col, int row, bool& allowed)
{
    // Set before the test of Form1, so the grid gets a definite answer on every path.
    allowed = row >= 1 && row <= 2 && col == 8;
    if (!Form1)
        return;
    TForm1& f = *Form1;
    ProjectData& p = Project();
    // A type list still open belongs to the cell being left.
    if (f.CBTypPromFS->Visible())
        CBTypPromFSExit();
    // Recorded after the call of CBTypPromFSExit, which stores its choice by the old AktRowFS and
    // AktColFS. Set earlier, they would send the choice into the newly selected cell.
    p.AktRowFS = row;
    p.AktColFS = col;
    p.BolVyb_FS = true;
    if (f.MaxIntervalu)
        f.MaxIntervalu->Hide();
    if (row < 1 || row > 2)
        return;
    const QString name = Cell(f.StrGrFunSpoProm, 1, row);
    // The last model's row takes its histogram from the model's result, so neither the type list
    // nor the file button is offered there.
    const bool ownVariable = !name.isEmpty() && name != LastModelName();
    if (col == 2 && ownVariable) {
        TComboBox* list = f.CBTypPromFS;
        // A text that is not in the list gives index -1, and CBTypPromFSExit then leaves the cell
        // as it is.
        list->SetItemIndex(list->Items()->IndexOf(p.PolePromFS[row][2]));
        Offer(list);
        list->SetFocus();
    } else if (col == 3 && ownVariable && Cell(f.StrGrFunSpoProm, 2, row) == u"Histogram"_s) {
        Offer(f.OtevHistFunSpo);
        f.OtevHistFunSpo->SetFocus();
    } else if (col == 1 && !Cell(f.StrGrFunSpoProm, 3, row).isEmpty()) {
        Offer(f.GrafProFunSpo);
        f.GrafProFunSpo->SetFocus();
    }
}

void StrGrFunSpoPromClick()
{
    if (!Form1 || Test_Na_Prazdny_Radek() || Cell(Form1->StrGrFunSpoProm, 1, 1).isEmpty())
        return;
    TForm1& f = *Form1;
    for (TControl* c : {static_cast<TControl*>(f.UpdateModel), static_cast<TControl*>(f.InsertModel),
                        static_cast<TControl*>(f.VlozPrazdnyRadek), static_cast<TControl*>(f.DelTab),
                        static_cast<TControl*>(f.VytvorFunSpo), static_cast<TControl*>(f.DelRow)})
        Enable(c, false);
    Enable(f.DelFS, true);
    ClearEditLine();
}

// The file name comes from the row itself or from the dialog; after that both ways share one path.
// OpenSoubor reads FileName1 and reports through NeniChybaDat, and the row gets its file name,
// folder and trimmed histogram after a good read.
void OtevHistFunSpoClick()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TForm1& f = *Form1;
    TStringGrid* g = f.StrGrFunSpoProm;
    JournalMain(u"Otevři soubor proměnné FS"_s);
    const int r = p.AktRowFS;
    if (r < 1 || r > 2 || Cell(g, 1, r).isEmpty()) {
        DefMessageDlg(TextCis(4), TextCis(98), Dialogs::mtWarning, Dialogs::mbOK, 1);
        RestoreStartFolder();
        return;
    }
    f.OtevHistFunSpo->Hide();
    if (p.BolOptimFS) {
        // The optimisation reloads the file the row names.
        if (Cell(g, 3, r) == TextCis(123))
            return;
        // The reload keeps the extension in the cell; a second reload must not double it.
        QString file = Cell(g, 3, r);
        OdstranDIS(file);
        p.FileName1 = LocalPath(p.DataPathNamePred + Cell(g, 7, r) + u'\\' + file + u".dis"_s);
    } else {
        for (int c = 3; c <= 8; ++c)
            SetCell(g, c, r, QString());
        const Dialogs::FileAnswer answer = Dialogs::FileDialog(HistogramFileRequest(p.DataPathName));
        if (!answer.accepted || answer.fileName.isEmpty()) {
            RestoreStartFolder();
            return;
        }
        p.FileName1 = LocalPath(answer.fileName);
    }
    p.HisPathName = QDir::cleanPath(QFileInfo(p.FileName1).absolutePath());

    // Raised just around the call, so that OpenSoubor reads into the function's variable and later
    // reads are not affected.
    p.OpenFS2 = true;
    OpenSoubor();
    p.OpenFS2 = false;
    p.BylaZmenaProjektu = true;
    if (p.NeniChybaDat) {
        SetCell(g, 2, r, u"Histogram"_s);
        QString name = QFileInfo(p.FileName1).fileName();
        if (!p.BolOptimFS)
            OdstranDIS(name);
        SetCell(g, 3, r, name);
        // The folder from its "Histograms" on, "\"-separated as in files. A project is
        // read back from the documents tree and this folder: one without "Histograms" is
        // kept relative to that tree, as the model variables keep it, or a reopened
        // project would not find the file and drop the row's histogram.
        QString folder = QDir::toNativeSeparators(p.HisPathName).replace(u'/', u'\\');
        // "C:\Data\Histograms\Load" gives "Histograms\Load", since the search finds the backslash
        // and at + 1 steps over it. With the root "D:/Docs/", the folder "D:/Docs/Own/Set" gives
        // "Own\Set". A folder that fits neither case keeps its full path.
        const qsizetype at = folder.indexOf(u"\\Histograms"_s);
        const QString root = QDir::cleanPath(p.DataPathNamePred) + u'/';
        if (at >= 0)
            folder = folder.mid(at + 1);
        else if (QDir::cleanPath(p.HisPathName).startsWith(root))
            folder = QDir::cleanPath(p.HisPathName).mid(root.size()).replace(u'/', u'\\');
        SetCell(g, 7, r, folder);
        CopyRowTexts(r);
        // Written straight into the table, because CopyRowTexts stops at column 8.
        if (!p.TypHistDiscrete)
            p.PolePromFS[r][9] = u"1"_s;
        // Trim through the model tables, which share the row layout.
        p.PoleVyslZal[r] = p.PoleHistFS[r];
        p.PoleParaVyslZal[r] = p.PoleParaFS[r];
        OrezHistMod(p.PoleVyslZal, p.PoleParaVyslZal, r);
        p.PoleHistFS[r] = p.PoleVyslZal[r];
        p.PoleParaFS[r] = p.PoleParaVyslZal[r];
        // The function's result was computed from the previous histogram, so it no longer holds.
        p.VyslHistFS = false;
    }
    RestoreStartFolder();
}

bool ReloadFsVariablesForOptimisation()
{
    ProjectData& p = Project();
    p.BolOptimFS = false;
    if (!Form1 || Cell(Form1->StrGrFunSpo, 1, 1).isEmpty())
        return true;
    TForm1& f = *Form1;
    TStringGrid* g = f.StrGrFunSpoProm;
    for (int r = 1; r <= 2; ++r) {
        const QString name = Cell(g, 1, r);
        // The name in column 1 stays; the rest of the row is emptied in the grid and then in the
        // table.
        if (Cell(g, 3, r) == TextCis(119)) {
            for (int c = 2; c <= 8; ++c)
                SetCell(g, c, r, QString());
            CopyRowTexts(r);
            Enable(f.RunFunSpo, false);
            Enable(f.FunkceSpol, false);
            continue;
        }
        // A note in column 8 means the row was filled from a model or a group, so there is no file
        // to read again.
        if (name.isEmpty() || !Cell(g, 8, r).isEmpty())
            continue;
        bool isModel = false;
        for (int m = 1; m <= std::clamp(p.CelRowM, 0, MaxModelu); ++m)
            isModel = isModel || Cell(f.StrGrModel, 1, m) == name;
        if (isModel)
            continue;
        if (Cell(g, 3, r).isEmpty()) {
            DefMessageDlg(TextCis(4), u"FS: "_s + name + u" -   "_s + TextCis(99), Dialogs::mtWarning, Dialogs::mbOK, 1);
            return false;
        }
        // OtevHistFunSpoClick takes its row from AktRowFS and leaves out the dialog while
        // BolOptimFS is set, so both are prepared for this one call.
        p.BolOptimFS = true;
        p.AktRowFS = r;
        OtevHistFunSpoClick();
        p.BylaZmenaProjektu = false;
        p.BolOptimFS = false;
    }
    return true;
}

void CBTypPromFSExit()
{
    if (!Form1)
        return;
    ProjectData& p = Project();
    TComboBox* list = Form1->CBTypPromFS;
    // A list already put away has handed over its choice.
    if (!list->Visible())
        return;
    // Hidden before the choice is stored, so a second call, from OnExit or from
    // StrGrFunSpoPromSelectCell, ends at the visibility test above.
    list->Hide();
    const int item = list->ItemIndex();
    if (item < 0 || item >= list->Items()->Count())
        return;
    const int r = p.AktRowFS, c = p.AktColFS;
    if (r < 1 || r > 2 || c < 1 || c > 8)
        return;
    const QString chosen = list->Items()->Strings(item);
    SetCell(Form1->StrGrFunSpoProm, c, r, chosen);
    p.PolePromFS[r][c] = chosen;
}

void ChB_FSExit()
{
    if (Form1)
        Form1->ChB_FS->SetEnabled(Cell(Form1->StrGrFunSpo, 1, 1).isEmpty());
}

// The controls are used without null tests, so they must exist before this is called. The lambdas
// capture nothing and go through Form1, which therefore has to point to the window when an event
// arrives.
void WireReliabilityFunctionTable(TForm1& f)
{
    f.VytvorFunSpo->OnClick = [](TObject*) { VytvorFunSpoClick(); };
    f.DelFS->OnClick = [](TObject*) { DelFSClick(); };
    f.StrGrFunSpo->OnClick = [](TObject*) { StrGrFunSpoClick(); };
    f.StrGrFunSpo->OnSelectCell = [](TObject*, int c, int r, bool&) { StrGrFunSpoSelectCell(c, r); };
    f.StrGrFunSpoProm->OnSelectCell = [](TObject*, int c, int r, bool& can) { StrGrFunSpoPromSelectCell(c, r, can); };
    f.StrGrFunSpoProm->OnClick = [](TObject*) { StrGrFunSpoPromClick(); };
    f.OtevHistFunSpo->OnClick = [](TObject*) { OtevHistFunSpoClick(); };
    f.OtevHistFunSpo->OnExit = [](TObject*) { Form1->OtevHistFunSpo->Hide(); };
    f.GrafFunSpo->OnExit = [](TObject*) { Form1->GrafFunSpo->Hide(); };
    f.GrafProFunSpo->OnExit = [](TObject*) { Form1->GrafProFunSpo->Hide(); };
    f.CBTypPromFS->OnExit = [](TObject*) { CBTypPromFSExit(); };
    f.ChB_FS->OnExit = [](TObject*) { ChB_FSExit(); };
}
