// The histogram window's connections: the engine's chart hooks, the main window's chart
// buttons, the commands the window re-runs to redraw, and its own handlers.
#include "ui/HistogramWindow.h"

#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm7.h"
#include "engine/EngineHooks.h"
#include "engine/Groups.h"
#include "engine/Optimisation.h"
#include "engine/RedivisionWindow.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"
#include "sources/Combination.h"
#include "sources/Summation.h"
#include "ui/HistogramWindowForm.h"

#include <array>

std::function<void()>& RedrawCommand(int grafMark)
{
    static std::array<std::function<void()>, 13> commands;
    static std::function<void()> none;
    if (grafMark < 1 || grafMark > 12) {
        none = nullptr;
        return none;
    }
    return commands[size_t(grafMark)];
}

void InstallHistogramWindowHooks()
{
    EngineHooks& e = Engine();
    e.PripravGraf = PripravGraf;
    e.PripravGrafMod = PripravGrafMod;
    e.NastavGraf = NastavGraf;
    e.GrafHistogramu = GrafHistogramu;
    e.Serie_1_2_3_D_Clear = Serie_1_2_3_D_Clear;
    // The histogram window's own buttons; the rest goes to the main window's wiring.
    e.setEnabled = [mainWindow = e.setEnabled](EngineControl control, bool enabled) {
        if (control == EngineControl::VypisHist || control == EngineControl::Graf3D) {
            if (TForm2* f = Form2)
                (control == EngineControl::VypisHist ? f->VypisHist : f->Graf3D)->SetEnabled(enabled);
            return;
        }
        if (mainWindow)
            mainWindow(control, enabled);
    };
    e.setPointClassTick = [](bool ticked) {
        if (TForm2* f = EnsureForm2())
            f->ChB_TypHist->SetChecked(ticked);
    };

    RedrawCommand(1) = GrafHistClick;
    RedrawCommand(2) = GrafModeluClick;
    RedrawCommand(3) = GrafFunSpoClick;
    RedrawCommand(4) = GrafProFunSpoClick;
    RedrawCommand(5) = GrafGrupyClick;
    RedrawCommand(6) = [] { GrafHistGrupyClick(); };
    RedrawCommand(7) = [] {
        if (Form7)
            GrafHistIntClick(*Form7);
    };
    RedrawCommand(8) = [] { GrafHistKombClick(); };
    RedrawCommand(9) = [] { GrafHistSumaClick(); };
    // The optimisation window charts the variable of its current row.
    RedrawCommand(11) = [] { GrafHistOptAnClick(Project().AktRowOpt); };
    RedrawCommand(12) = RedrawCommand(11);

    if (Form1) {
        if (Form1->GrafHist) {
            Form1->GrafHist->OnClick = [](TObject*) { GrafHistClick(); };
            Form1->GrafHist->OnExit = [](TObject*) { GrafHistExit(); };
        }
        if (Form1->GrafModelu) {
            Form1->GrafModelu->OnClick = [](TObject*) { GrafModeluClick(); };
            Form1->GrafModelu->OnExit = [](TObject*) { GrafModeluExit(); };
        }
        if (Form1->GrafFunSpo)
            Form1->GrafFunSpo->OnClick = [](TObject*) { GrafFunSpoClick(); };
        if (Form1->GrafProFunSpo)
            Form1->GrafProFunSpo->OnClick = [](TObject*) { GrafProFunSpoClick(); };
        if (Form1->GrafGrupy) {
            Form1->GrafGrupy->OnClick = [](TObject*) { GrafGrupyClick(); };
            Form1->GrafGrupy->OnExit = [](TObject*) { GrafGrupyExit(); };
        }
    }
    if (Form2)
        EnsureForm2();
}
