// The editors of the axis arrow, grid band and axis scroll tools.
#pragma once

#include "chart/editors/tools/AxisToolEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TAxisArrowTool;
class TAxisScrollTool;
class TGridBandTool;

class TAxisArrowToolEditor : public TAxisToolEditor {
public:
    // The base constructor builds the top panel with the axis list and the border button before
    // this one runs, so the pages here come below it.
    explicit TAxisArrowToolEditor(::TComponent* AOwner = nullptr);

    // The base FormShow fills its own AxisTool and not this typed pointer, which stays null until
    // it is assigned.
    TAxisArrowTool* AxisArrowTool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    // A number box bundles a label, an edit and an up-down; the trailing comment gives the
    // component names of the edit and the up-down.
    TNumberBox Length;  // ELength/UDLength
    ::TComboBox* CBPos = nullptr;
    TNumberBox Scroll;  // Edit1/UDScroll
    ::TCheckBox* CBInv = nullptr;
    TNumberBox Size, Width;  // ESize/UDSize, EWidth/UDWidth

    // The OnShow handler set by the base constructor calls FormShow virtually, so this override is
    // reached without hooking the event again.
    void FormShow() override;
};

class TGridBandToolEdit : public TAxisToolEditor {
public:
    explicit TGridBandToolEdit(::TComponent* AOwner = nullptr);

    TGridBandTool* GridBand = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabBand1 = nullptr;
    ::TTabSheet* TabBand2 = nullptr;
    ::TTrackBar* TBTransp1 = nullptr;
    ::TLabel* LTransp1 = nullptr;
    ::TTrackBar* TBTransp2 = nullptr;
    ::TLabel* LTransp2 = nullptr;

    void FormShow() override;
};

class TAxisScrollEditor : public TAxisToolEditor {
public:
    explicit TAxisScrollEditor(::TComponent* AOwner = nullptr);

    TAxisScrollTool* ScrollTool = nullptr;
    ::TCheckBox* CBInverted = nullptr;
    ::TComboBox* CBLimit = nullptr;

    void FormShow() override;
};

}  // namespace duz
