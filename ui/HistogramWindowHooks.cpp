// The histogram window's connections: the main window's chart buttons, the commands the
// window re-runs to redraw, and its own handlers.
#include "ui/HistogramWindow.h"

#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm7.h"
#include "engine/Groups.h"
#include "engine/Optimisation.h"
#include "ui/RedivisionWindow.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"
#include "sources/Combination.h"
#include "sources/Summation.h"
#include "ui/HistogramWindowForm.h"
#include "core/WindowStates.h"

#include <array>

namespace {
// Slot 0 stays unused, so a GrafMark from 1 to 12 is its own index into the array.
struct RedrawCommands {
    std::array<std::function<void()>, 13> commands;
    std::function<void()> none;
};
}  // namespace

// Hands out a reference, so the same call serves to install a command and to fetch it. A fetched
// command can be empty (no command is installed here for 10), and calling an empty std::function
// throws, so test it first.
std::function<void()>& RedrawCommand(int grafMark)
{
    RedrawCommands& r = WindowState<RedrawCommands>();
    if (grafMark < 1 || grafMark > 12) {
        // Emptied on each out-of-range call, so a command assigned through an earlier such
        // reference cannot be fetched later.
        r.none = nullptr;
        return r.none;
    }
    return r.commands[size_t(grafMark)];
}

void InstallHistogramWindowHooks()
{
    RedrawCommand(1) = GrafHistClick;
    RedrawCommand(2) = GrafModeluClick;
    RedrawCommand(3) = GrafFunSpoClick;
    RedrawCommand(4) = GrafProFunSpoClick;
    RedrawCommand(5) = GrafGrupyClick;
    RedrawCommand(6) = [] { GrafHistGrupyClick(); };
    // Form7 is tested when the redraw runs, not at installation, so the window may come and go in
    // between.
    RedrawCommand(7) = [] {
        if (Form7)
            GrafHistIntClick(*Form7);
    };
    RedrawCommand(8) = [] { GrafHistKombClick(); };
    RedrawCommand(9) = [] { GrafHistSumaClick(); };
    // The optimisation window charts the variable of its current row.
    RedrawCommand(11) = [] { GrafHistOptAnClick(Project().AktRowOpt); };
    // This copies the command as it stands now: replacing command 11 later leaves 12 unchanged,
    // and this line has to follow the assignment of 11.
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
    // Sets up a window that already exists; without one, creation is left to the first EnsureForm2
    // call elsewhere.
    if (Form2)
        EnsureForm2();
}
