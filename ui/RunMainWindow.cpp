/*
 * Carries a RUN's reads and writes to the controls of the main window. Each method of
 * MainWindowForRun takes the global Form1 afresh and gives up quietly when it is null, so the
 * engine can call at any time. Reads go either through ReadOptions, which copies the control
 * states into a RunOptions value, or through the cell methods, which return grid texts. Writes set
 * check marks, cells, status panels and enabled states directly on the controls, with the
 * histogram window's two buttons reached through Form2. WireMainWindow closes the circle by
 * letting the user's click start the RUN.
 */
#include "ui/RunMainWindow.h"

#include "core/Language.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "engine/RunSeams.h"
#include "engine/RunChecks.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Peer.h"
#include "platform/ui/StdControls.h"

namespace {

// A control that was not created counts as not ticked, so ReadOptions needs no null checks of its
// own for these.
bool Ticked(const TMenuItem* item) { return item && item->Checked(); }
bool Checked(const TCheckBox* box) { return box && box->Checked(); }
bool Selected(const TRadioButton* radio) { return radio && radio->Checked(); }

// Two overloads with the same null check, so SetEnabled can pass a control or a menu item without
// caring which it holds.
void Enable(TControl* control, bool enabled)
{
    if (control)
        control->SetEnabled(enabled);
}

void Enable(TMenuItem* item, bool enabled)
{
    if (item)
        item->SetEnabled(enabled);
}

// Takes a snapshot: a control changed after the call does not change the options already returned.
RunOptions ReadOptions(const TForm1& f)
{
    RunOptions o;
    o.libraryMode = Selected(f.RBDLLAno1);
    // The buttons are asked in this order and the first selected one wins; None comes out when no
    // button is selected or present.
    o.object = Selected(f.RadButModel)      ? CalcObject::Model
               : Selected(f.RadButPro)      ? CalcObject::ModelVariable
               : Selected(f.RadButGrup)     ? CalcObject::Group
               : Selected(f.RadButProGrupy) ? CalcObject::GroupVariable
                                            : CalcObject::None;
    o.assessAsRf = Checked(f.ChB_FS);
    // Kept apart from the tick, because a box can be ticked and greyed out: assessAsRf is then
    // true and this is false.
    o.assessAsRfEnabled = f.ChB_FS && f.ChB_FS->Enabled();
    o.failureDuringRun = Ticked(f.TypRun);
    o.evaluateZone1 = Ticked(f.BolFxZon1);
    o.checkLibrarySource = Ticked(f.KontrolaDLL1);
    o.estimateTable = Ticked(f.OdhadMinMax1);
    o.split = Checked(f.ChBRunRozdeleni);
    o.join = Checked(f.ChBRunSpojeni);
    // Without the control the limit falls back to MaxTridy.
    o.MaxIntervalu = f.MaxIntervalu ? f.MaxIntervalu->Value() : MaxTridy;
    o.journal = Ticked(f.Journal);
    o.czech = IsCzech();
    // Here a missing control means true, the opposite of what Ticked would give.
    o.automaticWorkers = !f.RunDelSpu || f.RunDelSpu->Checked();
    return o;
}

}  // namespace

// Without the window the options are those of a default-constructed RunOptions.
RunOptions MainWindowForRun::Options() const { return Form1 ? ReadOptions(*Form1) : RunOptions{}; }

void MainWindowForRun::SelectObject(CalcObject object)
{
    TForm1* f = Form1;
    if (!f)
        return;
    // Stays null for None, and also when the wanted button does not exist.
    TRadioButton* radio = object == CalcObject::Model           ? f->RadButModel
                          : object == CalcObject::ModelVariable ? f->RadButPro
                          : object == CalcObject::Group         ? f->RadButGrup
                          : object == CalcObject::GroupVariable ? f->RadButProGrupy
                                                                : nullptr;
    if (radio) {
        radio->SetChecked(true);
        return;
    }
    if (f->RadButModel)
        f->RadButModel->SetChecked(false);
}

void MainWindowForRun::SelectLibraryMode(bool library)
{
    TForm1* f = Form1;
    if (!f)
        return;
    // Both buttons of the pair are set explicitly to opposite states, so the result does not
    // depend on one button releasing the other.
    if (f->RBDLLAno1)
        f->RBDLLAno1->SetChecked(library);
    if (f->RBDLLNe1)
        f->RBDLLNe1->SetChecked(!library);
}

void MainWindowForRun::SetFailureDuringRun(bool during)
{
    TForm1* f = Form1;
    if (!f)
        return;
    // TypRun and TypInterpolace are alternatives: one is ticked exactly when the other is not.
    if (f->TypRun)
        f->TypRun->SetChecked(during);
    if (f->TypInterpolace)
        f->TypInterpolace->SetChecked(!during);
}

void MainWindowForRun::SetSplitTicked(bool ticked)
{
    if (Form1 && Form1->ChBRunRozdeleni)
        Form1->ChBRunRozdeleni->SetChecked(ticked);
}

void MainWindowForRun::SetJoinTicked(bool ticked)
{
    if (Form1 && Form1->ChBRunSpojeni)
        Form1->ChBRunSpojeni->SetChecked(ticked);
}

void MainWindowForRun::SetEvaluateZone1(bool on)
{
    if (Form1 && Form1->BolFxZon1)
        Form1->BolFxZon1->SetChecked(on);
}

QString MainWindowForRun::FileCell(int col, int row) const
{
    return Form1 ? parts::Cell(Form1->StringGrid3, col, row) : QString();
}

void MainWindowForRun::SetFileCell(int col, int row, const QString& text)
{
    if (!Form1)
        return;
    TStringGrid* grid = Form1->StringGrid3;
    parts::SetCellInside(grid, col, row, text);
    // A text wider than its column (the summary of a joined RUN names every part) widens
    // the column, and the table scrolls sideways to show it whole.
    if (col >= 0 && col < grid->ColCount()) {
        // The column only grows. A text 100 wide needs 104 with the margin of 4: a column of 90
        // becomes 104, while one of 120 stays.
        const int needed = TextWidthOf(grid->Font(), text) + 4;
        if (needed > grid->ColWidths(col))
            grid->SetColWidths(col, needed);
    }
}

// The group comes first here but is the grid's row, so the arguments swap places on the way to
// Cell.
QString MainWindowForRun::GroupCell(int g, int col) const
{
    return Form1 ? parts::Cell(Form1->StrGrGrupy, col, g) : QString();
}

QString MainWindowForRun::VariableCell(int col, int row) const
{
    return Form1 ? parts::Cell(Form1->StrGrProm, col, row) : QString();
}

// Row first, unlike FileCell and VariableCell; a caller that mixes up the order reads another cell
// without any error.
QString MainWindowForRun::FsGridCell(int row, int col) const
{
    return Form1 ? parts::Cell(Form1->StrGrFunSpo, col, row) : QString();
}

// Copies columns 1 to 8 of one project row into the grid and leaves column 0 alone. Rows outside 1
// to MaxPromFS are ignored, which also keeps the index into PolePromFS within that range.
void MainWindowForRun::FsVariableRowChanged(int row)
{
    if (!Form1 || row < 1 || row > MaxPromFS)
        return;
    const tRadekProm& cells = Project().PolePromFS[row];
    for (int c = 1; c <= 8; ++c)
        parts::SetCellInside(Form1->StrGrFunSpoProm, c, row, cells[c]);
}

void MainWindowForRun::SetStatus(int panel, const QString& text)
{
    TForm1* f = Form1;
    // A panel number at or past the panel count is dropped.
    if (f && f->StatusBar1 && panel < f->StatusBar1->PanelCount())
        f->StatusBar1->SetPanelText(panel, text);
}

void MainWindowForRun::SetEnabled(EngineControl control, bool enabled)
{
    // These two belong to the histogram window, so they are handled before the check of Form1 and
    // do not depend on the main window.
    if (control == EngineControl::VypisHist || control == EngineControl::Graf3D) {
        if (TForm2* h = Form2)
            Enable(control == EngineControl::VypisHist ? h->VypisHist : h->Graf3D, enabled);
        return;
    }
    TForm1* f = Form1;
    if (!f)
        return;
    switch (control) {
    case EngineControl::MainWindow:
        f->SetEnabled(enabled);
        break;
    case EngineControl::RunFunSpo:
        Enable(f->RunFunSpo, enabled);
        break;
    case EngineControl::FunkceSpol:
        Enable(f->FunkceSpol, enabled);
        break;
    case EngineControl::SaveVysledky:
        Enable(f->SaveVysledky, enabled);
        break;
    case EngineControl::Ulozitvysledky1:
        Enable(f->Ulozitvysledky1, enabled);
        break;
    // Not reached, as both values have returned above.
    case EngineControl::VypisHist:
    case EngineControl::Graf3D:
        break;
    }
}

void MainWindowForRun::ShowPage(int page)
{
    TForm1* f = Form1;
    // Only 2 selects TabSheet2; 1 and every other number select TabSheet1.
    if (f && f->PageControl1)
        f->PageControl1->SetActivePage(page == 2 ? f->TabSheet2 : f->TabSheet1);
}

void MainWindowForRun::ShowRecentGrids(bool shown)
{
    TForm1* f = Form1;
    if (!f)
        return;
    if (f->StrGrReOpen)
        f->StrGrReOpen->SetVisible(shown);
    if (f->StrGrReOpenVysl)
        f->StrGrReOpenVysl->SetVisible(shown);
}

void WireMainWindow(TForm1& form)
{
    // The RUN command: the button and the menu item (F3).
    const TNotifyEvent run = [](TObject*) { RunModeluClick(); };
    if (form.RunModelu)
        form.RunModelu->OnClick = run;
    if (form.Vypocet1)
        form.Vypocet1->OnClick = run;
}
