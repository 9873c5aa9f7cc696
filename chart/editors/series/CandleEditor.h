// The options page of candle series: the candle style and its ticks and 3D, the up and
// down colours and gradients, the candle size, and the pens of the border and of the
// high-low line with their colour choice.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TCandleSeries;

class TCandleEditor : public ::TForm {
public:
    explicit TCandleEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    // Enables the controls the style and automatic width leave editable.
    void RefreshControls();
    void PageControl1Change();

    TCandleSeries* Candle = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabColors = nullptr;
    ::TTabSheet* TabSize = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabHighLow = nullptr;
    // Options
    ::TRadioGroup* RGStyle = nullptr;
    ::TCheckBox* CBShowOpen = nullptr;
    ::TCheckBox* CBShowClose = nullptr;
    ::TCheckBox* CBDraw3D = nullptr;
    ::TCheckBox* CBDark3D = nullptr;
    ::TCheckBox* CBRemoveGaps = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    // Colors
    ::TLabel* Label2 = nullptr;
    ::TComboBox* CBColorStyle = nullptr;
    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabColorButtons = nullptr;
    ::TTabSheet* TabGradients = nullptr;
    TButtonColor* BUpClose = nullptr;
    TButtonColor* BDownClose = nullptr;
    ::TPageControl* PageGradients = nullptr;
    ::TTabSheet* TabUpGradient = nullptr;
    ::TTabSheet* TabDownGradient = nullptr;
    // Size
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEWidth = nullptr;
    ::TUpDown* UDWidth = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TEdit* SEDepth = nullptr;
    ::TUpDown* UDDepth = nullptr;
    ::TCheckBox* CBAutoSize = nullptr;
    ::TCheckBox* CBInflate = nullptr;
    // Border and High-Low: a colour choice above the pen editor
    ::TPanel* PanelBorder = nullptr;
    ::TLabel* Label6 = nullptr;
    ::TComboBox* CBBorderColor = nullptr;
    ::TPanel* PanelHighLow = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TComboBox* CBHighLowColor = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
