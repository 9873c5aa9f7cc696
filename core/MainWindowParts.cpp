/*
 * Gives the commands one set of pointers to the main window's controls, together with access
 * functions that accept null. MainParts refreshes the set from Form1 at each call, and the
 * functions in parts turn a missing control into an empty read or a dropped write. Commands can
 * thus run without a main window.
 */
#include "core/MainWindowParts.h"

#include "core/forms/TForm1.h"
#include "platform/ui/Control.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

namespace {

// A field added to MainWindowParts needs its own line here; without one it stays null even while
// the window exists.
void FillFromMainWindow(TForm1* f, MainWindowParts& w)
{
    w.MainForm = f;
    w.StrGrModel = f->StrGrModel;
    w.StrGrProm = f->StrGrProm;
    w.StrGrGrupy = f->StrGrGrupy;
    w.StrGrFunSpo = f->StrGrFunSpo;
    w.StrGrFunSpoProm = f->StrGrFunSpoProm;
    w.StringGrid3 = f->StringGrid3;
    w.StrGrReOpen = f->StrGrReOpen;
    w.StrGrReOpenVysl = f->StrGrReOpenVysl;
    w.Nazev = f->Nazev;
    w.EditVstupu1 = f->EditVstupu1;
    w.ChB_FS = f->ChB_FS;
    w.Cestina = f->Cestina;
    w.Anglictina = f->Anglictina;
    w.Journal = f->Journal;
    w.BolFxZon1 = f->BolFxZon1;
    w.TypRun = f->TypRun;
    w.TypInterpolace = f->TypInterpolace;
    w.FunkceSpol = f->FunkceSpol;
    w.Otevrit2 = f->Otevrit2;
    w.Ulozitvysledky1 = f->Ulozitvysledky1;
    w.KontrolaDLL1 = f->KontrolaDLL1;
    w.Delphi1 = f->Delphi1;
    w.C1 = f->C1;
    w.Fortran1 = f->Fortran1;
    w.RBDLLAno1 = f->RBDLLAno1;
    w.RBDLLNe1 = f->RBDLLNe1;
    w.RadButModel = f->RadButModel;
    w.RadButGrup = f->RadButGrup;
    // The one field whose name differs from its source control.
    w.Rad = f->RadButRadian2;
    w.PageControl1 = f->PageControl1;
    w.TabSheet2 = f->TabSheet2;
    w.BTrasnel = f->BTrasnel;
    w.RunFunSpo = f->RunFunSpo;
    w.OptimVypAnal = f->OptimVypAnal;
    w.OpenDLL = f->OpenDLL;
    w.SaveVysledky = f->SaveVysledky;
    w.InsertModel = f->InsertModel;
    w.UpdateModel = f->UpdateModel;
    w.DelEditRow = f->DelEditRow;
    w.DelRow = f->DelRow;
    w.VlozPrazdnyRadek = f->VlozPrazdnyRadek;
    w.VytvorTabProm = f->VytvorTabProm;
    w.VytvorFunSpo = f->VytvorFunSpo;
}

}  // namespace

MainWindowParts& MainParts()
{
    // All callers share this object. A pointer copied out of it is not refreshed, so call
    // MainParts again rather than keep one beyond the life of the window. Without a window, values
    // stored through the reference last only until the next call.
    static MainWindowParts parts;
    // Always the controls of the main window in use; none once it is gone, so no
    // pointer into a destroyed window is ever handed out.
    if (Form1)
        FillFromMainWindow(Form1, parts);
    else
        parts = MainWindowParts{};
    return parts;
}

namespace parts {

// Only a null grid is caught here; column and row are passed on unchecked.
QString Cell(const TStringGrid* grid, int col, int row)
{
    return grid ? grid->Cells(col, row) : QString();
}

void SetCellInside(TStringGrid* grid, int col, int row, const QString& text)
{
    if (grid && col >= 0 && row >= 0 && col < grid->ColCount() && row < grid->RowCount())
        grid->SetCells(col, row, text);
}

// In a grid of 3 columns and 5 rows, writing cell (4, 7) makes it 5 columns by 8 rows, since
// indexes start at 0. Negative indexes are dropped before any growth.
void SetCell(TStringGrid* grid, int col, int row, const QString& text)
{
    if (!grid || col < 0 || row < 0)
        return;
    // The program's grids grow where a file or a command needs more cells.
    if (col >= grid->ColCount())
        grid->SetColCount(col + 1);
    if (row >= grid->RowCount())
        grid->SetRowCount(row + 1);
    grid->SetCells(col, row, text);
}

// A missing control reads as unticked, so callers cannot tell the two cases apart.
bool Checked(const TMenuItem* item) { return item && item->Checked(); }
void SetChecked(TMenuItem* item, bool checked)
{
    if (item)
        item->SetChecked(checked);
}
bool Checked(const TRadioButton* button) { return button && button->Checked(); }
void SetChecked(TRadioButton* button, bool checked)
{
    if (button)
        button->SetChecked(checked);
}
bool Checked(const TCheckBox* box) { return box && box->Checked(); }
void SetChecked(TCheckBox* box, bool checked)
{
    if (box)
        box->SetChecked(checked);
}
void SetEnabled(TControl* control, bool enabled)
{
    if (control)
        control->SetEnabled(enabled);
}
void SetEnabled(TMenuItem* item, bool enabled)
{
    if (item)
        item->SetEnabled(enabled);
}
void SetVisible(TControl* control, bool visible)
{
    if (control)
        control->SetVisible(visible);
}
QString Text(const TEdit* edit) { return edit ? edit->Text() : QString(); }
void SetText(TEdit* edit, const QString& text)
{
    if (edit)
        edit->SetText(text);
}

}  // namespace parts
