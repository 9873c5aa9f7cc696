// The editor of a series' three-band frame: visibility, width, shape, the outer, middle
// and inner brushes, shadow, emboss and pattern; embedded by the circled series' editors.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TFramedBorder;
class TBrushDialog;
class TDuzShadowEditor;

class TFramedBorderEditor : public ::TForm {
public:
    explicit TFramedBorderEditor(::TComponent* AOwner = nullptr);

    static TFramedBorderEditor* InsertDialog(::TWinControl* AParent, TFramedBorder* AFrame);

    void FormShow();
    void CBFrameVisibleClick();
    void EWidthChange();
    void RGStyleClick();
    void PageControl2Change();

    TFramedBorder* Frame = nullptr;
    TBrushDialog* IPattern = nullptr;
    bool Filled = false;

    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabSheet8 = nullptr;
    ::TTabSheet* TabSheet4 = nullptr;
    ::TTabSheet* TabSheet5 = nullptr;
    ::TTabSheet* TabSheet6 = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TCheckBox* CBFrameVisible = nullptr;
    ::TLabel* LWidth = nullptr;
    ::TEdit* EWidth = nullptr;
    ::TUpDown* UDWidth = nullptr;
    ::TRadioGroup* RGStyle = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
