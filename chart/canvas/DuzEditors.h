// What the chart editor dialogs take from the drawing layer: the colour dialog with
// remembered custom colours, the check box glyph drawn on canvases and class lookup
// by name. (The symbol buttons and flat combo boxes come with the editor dialogs.)
#pragma once

#include "chart/canvas/DuzObject.h"
#include "platform/ui/Color.h"

#include <cstdint>
#include <vector>

namespace duz {


class TCanvas;

// The colour dialog: preset with AColor and the remembered custom colours; returns the
// chosen colour, or AColor when the user cancels. The custom colours of an accepted
// dialog are remembered for the next one.
TColor EditColor(TObject* AOwner, TColor AColor, bool FullOpen = true);
// True (and AColor changed) when the user chose a different colour.
bool EditColorDialog(TObject* AOwner, TColor& AColor, bool FullOpen = true);
// The remembered custom colours (nullptr before the first colour dialog).
std::vector<TColor>* DuzCustomEditColors();
void DuzFreeCustomEditColors();

// A 13 × 13 check box (or radio button when CheckBox is False) at (X, Y).
void DuzDrawCheckBox(int X, int Y, TCanvas* Canvas, bool Checked, TColor ABackColor, bool CheckBox = true);

void DuzActivateGroup();
const TClassInfo* DuzGetClass(const QString& AClassName);
inline std::intptr_t ObjectToTag(TObject* AObject)
{
    return reinterpret_cast<std::intptr_t>(AObject);
}

}  // namespace duz
