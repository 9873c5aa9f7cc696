// The colour window (window 9): 21 colour slots, each with a sample, a default and an
// apply action that pushes the colour into the windows or into a colour variable the
// chart routines read when they next draw. The configuration writer persists what the
// apply actions leave in the controls, the project's colour variables and the window
// colours of the configuration.
#pragma once
#include "platform/ui/Color.h"

class TForm;

namespace Colours {

constexpr int SlotCount = 21;

// The default colour of a slot (0..20); 0 for a slot out of range.
TColor DefaultColour(int slot);
// The colour a slot shows now, read from where its apply action puts it.
TColor CurrentColour(int slot);
// The sample field of a slot (what the colour window shows).
TColor Sample(int slot);
// Runs a slot's apply action with a colour; a slot out of range does nothing.
void ApplySlot(int slot, TColor colour);

// The apply routines shared with the reset to defaults.
void NastavBarvu_0(TColor colour);   // window backgrounds and the main window's mode buttons
void NastavBarvu_1(TColor colour);   // text of grids, value lists, memos and combos
void NastavBarvu_2(TColor colour);   // background of edit boxes and spin edits
void NastavBarvu_3(TColor colour);   // text of edit boxes and spin edits
void NastavBarvu_5(TColor colour);   // text of labels, check and radio buttons, group boxes
void NastavBarvu_7(TColor colour);   // background of the histogram window's look-up boxes
void NastavBarvu_9(TColor colour);   // value look-up highlight
void NastavBarvu_10(TColor colour);  // probability look-up highlight
void NastavBarvu_11(TColor colour);  // background of the design-value fields

// The main window's colour button: fills the samples from the present colours and shows
// the colour window.
void NastavBarvyClick();
// A slot's button: asks for a colour; a confirmed colour goes to the sample and through the
// slot's apply action, a cancelled dialog changes nothing.
void ZmenaBarvy(int slot);

// Every colour back to its default (the colour part of the main window's reset).
void ResetColours();
// Default size of one window at 0, 0 in the normal state.
void DefDoplnek(int width, int height, TForm* form);
// Which windows get their default size: the reset of every setting takes the main window
// too; opening results leaves the window the user works in as it is.
enum class MinimScope { AllWindows, AllButMainWindow };
// Every window to its default size, plus the few boxes the reset puts back.
void Minim(MinimScope scope = MinimScope::AllWindows);

// Hooks the colour window's buttons (slot tags, click handlers), its style, colours and
// close handlers. Needs Form9 and Form1.
void InstallColourWindow();

}  // namespace Colours
