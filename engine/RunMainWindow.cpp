/*
 * Binds the main window's controls to the engine's hooks, so that a calculation reads its settings
 * and shows its state without holding the form itself. WireMainWindow hands each hook to
 * SetWhileAlive together with the form and captures the form as a plain pointer. Data goes both
 * ways: ReadOptions gathers the controls into one RunOptions value each time the hook is called,
 * while the other hooks read grid cells or write texts, ticks and enabled states. Controls may be
 * absent, so pointers are tested before use and a missing one turns a write into nothing and a
 * read into a default.
 */
#include "engine/RunMainWindow.h"

#include "core/Language.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "engine/EngineHooks.h"
#include "engine/RunChecks.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

namespace {

// A missing control counts as not ticked; the two functions below follow the same rule.
bool Ticked(const TMenuItem* item) { return item && item->Checked(); }
bool Checked(const TCheckBox* box) { return box && box->Checked(); }
bool Selected(const TRadioButton* radio) { return radio && radio->Checked(); }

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

// Returns a copy of the settings at the moment of the call, so a later click does not change
// options already read.
RunOptions ReadOptions(const TForm1& f)
{
    RunOptions o;
    o.libraryMode = Selected(f.RBDLLAno1);
    // Tested in this order, the first selected button decides; None results when no button is
    // selected or none exists.
    o.object = Selected(f.RadButModel)      ? CalcObject::Model
               : Selected(f.RadButPro)      ? CalcObject::ModelVariable
               : Selected(f.RadButGrup)     ? CalcObject::Group
               : Selected(f.RadButProGrupy) ? CalcObject::GroupVariable
                                            : CalcObject::None;
    // Tick and enabled state are kept apart: a box that is ticked but greyed gives assessAsRf true
    // and assessAsRfEnabled false.
    o.assessAsRf = Checked(f.ChB_FS);
    o.assessAsRfEnabled = f.ChB_FS && f.ChB_FS->Enabled();
    o.failureDuringRun = Ticked(f.TypRun);
    o.evaluateZone1 = Ticked(f.BolFxZon1);
    o.checkLibrarySource = Ticked(f.KontrolaDLL1);
    o.estimateTable = Ticked(f.OdhadMinMax1);
    o.split = Checked(f.ChBRunRozdeleni);
    o.join = Checked(f.ChBRunSpojeni);
    // Without the control the class limit falls back to MaxTridy.
    o.MaxIntervalu = f.MaxIntervalu ? f.MaxIntervalu->Value() : MaxTridy;
    o.journal = Ticked(f.Journal);
    o.czech = IsCzech();
    // Here a missing menu item means true, the opposite of the other ticks: workers are automatic
    // unless an existing item is unticked.
    o.automaticWorkers = !f.RunDelSpu || f.RunDelSpu->Checked();
    return o;
}

}  // namespace

void WireMainWindow(TForm1& form)
{
    TForm1* f = &form;
    EngineHooks& h = Engine();
    SetWhileAlive(h.readOptions, f, [f] { return ReadOptions(*f); });
    SetWhileAlive(h.selectObject, f, [f](CalcObject object) {
        TRadioButton* radio = object == CalcObject::Model           ? f->RadButModel
                              : object == CalcObject::ModelVariable ? f->RadButPro
                              : object == CalcObject::Group         ? f->RadButGrup
                              : object == CalcObject::GroupVariable ? f->RadButProGrupy
                                                                    : nullptr;
        // None has no button of its own and so passes on to the code below, as does an object
        // whose button is absent.
        if (radio) {
            radio->SetChecked(true);
            return;
        }
        if (f->RadButModel)
            f->RadButModel->SetChecked(false);
    });
    // Both buttons are set explicitly, to opposite values, so either one is right even when the
    // other is absent.
    SetWhileAlive(h.selectLibraryMode, f, [f](bool library) {
        if (f->RBDLLAno1)
            f->RBDLLAno1->SetChecked(library);
        if (f->RBDLLNe1)
            f->RBDLLNe1->SetChecked(!library);
    });
    SetWhileAlive(h.setFailureDuringRun, f, [f](bool during) {
        if (f->TypRun)
            f->TypRun->SetChecked(during);
        if (f->TypInterpolace)
            f->TypInterpolace->SetChecked(!during);
    });
    SetWhileAlive(h.setJoinTicked, f, [f](bool ticked) {
        if (f->ChBRunSpojeni)
            f->ChBRunSpojeni->SetChecked(ticked);
    });
    // Mind the argument order: the file grid hooks take column then row, while groupCell and
    // fsGridCell take the row (or group) first and swap the two for parts::Cell.
    SetWhileAlive(h.fileCell, f, [f](int col, int row) { return parts::Cell(f->StringGrid3, col, row); });
    SetWhileAlive(h.setFileCell, f, [f](int col, int row, const QString& text) { parts::SetCellInside(f->StringGrid3, col, row, text); });
    SetWhileAlive(h.groupCell, f, [f](int g, int col) { return parts::Cell(f->StrGrGrupy, col, g); });
    SetWhileAlive(h.fsGridCell, f, [f](int row, int col) { return parts::Cell(f->StrGrFunSpo, col, row); });
    // A panel number past the last panel is ignored.
    SetWhileAlive(h.setStatus, f, [f](int panel, const QString& text) {
        if (f->StatusBar1 && panel < f->StatusBar1->PanelCount())
            f->StatusBar1->SetPanelText(panel, text);
    });
    SetWhileAlive(h.setEnabled, f, [f](EngineControl control, bool enabled) {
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
        case EngineControl::VypisHist:
        case EngineControl::Graf3D:
            break;  // the histogram window's buttons: wired with that window
        }
    });
    // Page 2 shows TabSheet2; every other number shows TabSheet1.
    SetWhileAlive(h.showPage, f, [f](int page) {
        if (f->PageControl1)
            f->PageControl1->SetActivePage(page == 2 ? f->TabSheet2 : f->TabSheet1);
    });
    // The RUN command: the button and the menu item (F3).
    const TNotifyEvent run = [](TObject*) { RunModeluClick(); };
    // The handler captures nothing from the form, so it is assigned directly, without
    // SetWhileAlive.
    if (f->RunModelu)
        f->RunModelu->OnClick = run;
    if (f->Vypocet1)
        f->Vypocet1->OnClick = run;
    SetWhileAlive(h.showRecentGrids, f, [f](bool shown) {
        if (f->StrGrReOpen)
            f->StrGrReOpen->SetVisible(shown);
        if (f->StrGrReOpenVysl)
            f->StrGrReOpenVysl->SetVisible(shown);
    });
}
