// The options page of arrow series: the heads' width and height, the shaft's size in
// percent, transparency, colours and 2D filling; the pointer's pen and brush.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TArrowSeries;
class TButtonColor;

class TArrowSeriesEditor : public ::TForm {
public:
    explicit TArrowSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void CBColorEachClick();
    void PageControl1Change();

    TArrowSeries* Arrow = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEArrowWidth = nullptr;
    ::TUpDown* UDArrowWidth = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* SEArrowHeight = nullptr;
    ::TUpDown* UDArrowHeight = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TScrollBar* SBPercent = nullptr;
    ::TLabel* LPercent = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TEdit* ETransp = nullptr;
    ::TUpDown* UDTransp = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    TButtonColor* BArrowColor = nullptr;
    ::TCheckBox* CBFill2D = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
