/*
 * Puts the command functions of the core behind the click and exit events of the main window's
 * controls, and hands the grids and buttons of three further windows to the shared SecondaryGrids
 * record. The event handlers drop their sender and call a function without arguments. Both
 * functions use the forms as they find them, so they have to run after the forms are created.
 */
#include "core/CoreCommands.h"

#include "core/ConfigCommands.h"
#include "core/Journal.h"
#include "core/RecentFiles.h"
#include "core/ReopenCommands.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm8.h"
#include "platform/ui/Controls.h"

namespace {
// A control the form lacks (null) is passed over, so it does not keep the rest from being
// connected. The assignment replaces an earlier click handler.
template <class C>
void on(C* control, void (*command)())
{
    if (control)
        control->OnClick = [command](TObject*) { command(); };
}
}  // namespace

void ConnectCoreCommands(TForm1* F)
{
    if (!F)
        return;
    on(F->Journal, &JournalClick);

    on(F->OdhadMinMax1, &OdhadMinMax1Click);
    on(F->PrikazRadek, &PrikazRadekClick);
    on(F->PrubehIntOpt, &PrubehIntOptClick);
    on(F->TrendOpt1, &TrendOpt1Click);
    on(F->TypInterpolace, &TypInterpolaceClick);
    on(F->TypRun, &TypRunClick);
    on(F->BolFxZon1, &BolFxZon1Click);
    on(F->RunDelSpu, &RunDelSpuClick);
    on(F->VypocetGrup, &VypocetGrupClick);
    on(F->TcharCom, &TcharComClick);
    on(F->Ne1, &Ne1Click);
    on(F->index1, &index1Click);
    on(F->NonIndex, &NonIndexClick);
    on(F->ChBRunSpojeni, &ChBRunSpojeniClick);
    on(F->ChBRunRozdeleni, &ChBRunRozdeleniClick);
    on(F->tecka1, &tecka1Click);
    on(F->minus1, &minus1Click);
    on(F->lomitko1, &lomitko1Click);
    on(F->tecka2, &tecka2Click);
    on(F->INIsoubor1, &INIsoubor1Click);

    // Two controls start each of these commands, so a change to SpeedButton1Click shows at both
    // BitBtn38 and ReOpen1.
    on(F->BitBtn38, &SpeedButton1Click);
    on(F->ReOpen1, &SpeedButton1Click);
    on(F->BitBtn33, &SpeedButton2Click);
    on(F->ReOtevreni1, &SpeedButton2Click);
    on(F->StrGrReOpen, &StrGrReOpenClick);
    on(F->StrGrReOpenVysl, &StrGrReOpenVyslClick);
    F->StrGrReOpen->OnExit = [](TObject*) { StrGrReOpenExit(); };
    F->StrGrReOpenVysl->OnExit = [](TObject*) { StrGrReOpenVyslExit(); };
    on(F->VymazZasobnik, &VymazZasobnikClick);
    on(F->Zasobnik1, &VymazZasobnikClick);

    on(F->DelTab, &DelTabClick);
    on(F->DelRow, &DelRowClick);
}

void ConnectSecondaryWindowGrids()
{
    SecondaryGrids& g = SecondaryWindowGrids();
    // A window that does not exist leaves its entries as they were. The histogram reader takes its
    // target grids from this same record.
    if (Form8)
        g.StrGrGrupyProm = Form8->StrGrGrupyProm;
    if (Form10) {
        g.StrGrKombProm = Form10->StrGrKombProm;
        g.KombCalculate = Form10->VypocetKomb;
        g.KombSave = Form10->SaveKomb;
    }
    if (Form19) {
        g.StrGrSumaProm = Form19->StrGrSumaProm;
        g.SumaCalculate = Form19->VypocetSuma;
        g.SumaSave = Form19->SaveSuma;
    }
}
